// qiv/platform/font_render.h
//
// Text from real fonts: fontconfig finds the font file for a TFont's name
// and style, FreeType scales and renders its glyphs. The pixel size follows
// the font's height (size in points times pixels per inch / 72). Glyphs are
// rendered with grey-level coverage and cached, so drawing the same
// characters again is cheap. One process-wide engine serves every canvas; its
// caches are guarded, so canvases may measure and draw from several threads.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/canvas.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/types.h"

namespace qiv::detail {

// Metrics of the font that the TFont resolves to.
TTextMetric FontTextMetrics(const TFont& font);

// The sum of the characters' advances in pixels.
int32_t FontTextWidth(const TFont& font, const String& text);

// Blends the text in the pixel value onto the surface, the cell's top-left
// corner at (x, y); what falls outside the surface is left out. Underline
// and strike-out lines are included.
void RenderText(const TFont& font, const String& text, int64_t x, int64_t y,
                const TPixelSurface& surface, uint32_t value);

// The installed family that fontconfig draws a font name with when it names
// that family as the name's metric-compatible twin (Arial to Liberation Sans);
// "" when the name has no installed twin.
String MetricCompatibleFamily(const String& name);

// Every family name of every installed font (a face may have several), each
// once, sorted without regard to case.
std::vector<String> InstalledFontFamilies();

}  // namespace qiv::detail
