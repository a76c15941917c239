// qiv/qivbase/enums.h
//
// The suite's enumerated settings. Each is stored in one byte; ordinals count
// from 0 in the order listed.
#pragma once

#include <cstdint>

namespace qiv {

// How a background picture fills its area: drawn once, stretched to the
// area, or repeated as tiles.
enum class TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
// What a 3D chart draws round its plot: nothing, the frame of the box, or
// its faces.
enum class TBoundingBox : uint8_t { bbNone, bbFrame, bbFaces };
// The colors of a chart's decorations: black, white and gray, or the
// system's colors.
enum class TColorScheme : uint8_t { csBWG, csSystem };
// The decimal separator that number input accepts: the system's, the
// point, the comma, or either.
enum class TDecPSep : uint8_t { dsSystem, dsDot, dsComma, dsBoth };
// What an axis writes at its ticks: nothing, numbers, times, dates with
// times, or the caller's texts.
enum class TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
// Where a scale sits: x at the bottom or top, y on the left or right.
enum class TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
// Vertical alignment of text: top, centre or bottom on its position.
enum class TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
// How dates show the year: not at all, with two or with four digits.
enum class TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
// The order of month, day and year in dates.
enum class TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
// Where a time axis also writes the date: nowhere, once per chart, once
// per day, or at every tick.
enum class TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
// How a shadow is drawn: offset like a flying object's, or as a box.
enum class TShadowStyle : uint8_t { ssFlying, ssBox };
// The frame drawn round an area: none, a simple outline, or one of the
// four 3D looks (see DrawFrame).
enum class TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
// How times are written: hh:mm:ss, hh"h"mm, or with AM/PM.
enum class TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
// A direction on the screen.
enum class TDirection : uint8_t { dirUpward, dirDownward, dirLeftward, dirRightward };
// Vertical or horizontal.
enum class TOrientation : uint8_t { orVert, orHoriz };
// How a crosshair is drawn: not at all, as a horizontal or vertical
// line, as both, as a cross in a box, or as a box.
enum class TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
// Which coordinates of a text label follow the data (the others stay
// in screen pixels): none, x only, y only, or both.
enum class TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
// How a text label is displayed: hidden, plain text, in a box,
// underlined, or with a shadow.
enum class TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
// How angles are written: degrees, degrees and minutes, degrees, minutes
// and seconds, or a plain number.
enum class TDegreeFormat : uint8_t { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };
// The languages of the name tables.
enum class TLanguage : uint8_t { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
// The kind of a value: real, double, single, integer, long integer,
// Boolean or string.
enum class TVarKind : uint8_t { rnum, dnum, snum, inum, lnum, Bool, strg };
// The steps of drawing a box with the mouse: none yet, first corner set,
// drawing, finished.
enum class TMouseBoxState : uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
// What a mouse drag does in a chart: nothing, panning (free, horizontal,
// vertical, the grid), a rubber band, zooming (by steps, by window, by
// window position, by dragging), dragging a crosshair or a label, rotating
// (freely, with zooming, about x or z only), selecting a rectangle, drawing
// a trace, or panning and zooming the color scale.
enum class TMouseActMode : uint8_t {
  maNone,
  maPan,
  maPanHoriz,
  maPanVert,
  maPanGrid,
  maRubberBand,
  maZoom,
  maZoomWind,
  maZoomWindPos,
  maZoomDrag,
  maDragCrossH,
  maDragLabel,
  maRotate,
  maRotAndZoom,
  maRotXOnly,
  maRotZOnly,
  maSelectRect,
  maDrawMTrace,
  maZoomPanColors
};
// Whether a zoom window is being drawn.
enum class TZoomState : uint8_t { zsNormal, zsDrawWin };

}  // namespace qiv
