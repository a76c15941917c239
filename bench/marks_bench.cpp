// Plot marks: 1,000,000 marks of mixed codes (every geometric mark and some
// text marks) drawn on a 2000 x 2000 bitmap, against cairo drawing the same
// figures (rectangles, arcs, polygons, line pairs, glyphs) without
// antialiasing on an image surface of the same size. Reports marks per second
// and the time ratio.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <vector>

#include "bench/bench_reporter.h"
#include "qiv/platform/bitmap.h"
#include "qiv/qivbase/marks.h"

namespace {

constexpr int32_t kSide = 2000;
constexpr int kMarks = 1000000;

// One mark to draw: its code and its pixel position, each coordinate from 0 to 1999.
struct Placed {
  uint8_t Code;
  int32_t X, Y;
};

// Nine marks in ten are geometric (0 to 51), one in ten a letter or digit.
const std::vector<Placed>& Marks() {
  static const std::vector<Placed> marks = [] {
    std::vector<Placed> m;
    m.reserve(kMarks);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> pos(0, kSide - 1), geo(0, 51), text(0, 35);
    for (int i = 0; i < kMarks; ++i) {
      uint8_t code;
      if (i % 10 == 9) {
        const int32_t t = text(rng);
        // For text codes, t from 0 to 9 becomes 200 to 209 for the digits, and t from 10 to 35
        // becomes 'A' to 'Z'; for example, t = 12 gives 'C'.
        code = static_cast<uint8_t>(t < 10 ? 200 + t : 'A' + (t - 10));
      } else {
        code = static_cast<uint8_t>(geo(rng));
      }
      m.push_back({code, pos(rng), pos(rng)});
    }
    return m;
  }();
  return marks;
}

void BM_QivMarks(benchmark::State& state) {
  qiv::TBitmap b;
  b.SetSize(kSide, kSide);
  qiv::TCanvas& c = b.Canvas();
  for (auto _ : state) {
    for (const Placed& m : Marks()) {
      // The colour comes from the same product of X that the cairo run uses, so both runs change
      // colour mark by mark in the same pattern.
      c.Pen().SetColor(static_cast<qiv::TColor>(m.X * 2654435761u) & 0xFFFFFF);
      qiv::DrawMarkOnCanvas(c, m.Code, m.X, m.Y);
    }
    // Passing a pixel pointer through DoNotOptimize keeps the drawing from being discarded.
    benchmark::DoNotOptimize(c.Pixels(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kMarks);
}

// The cairo figure closest to each mark family.
void CairoMark(cairo_t* cr, const Placed& m) {
  // The half-pixel offset puts the 1-pixel strokes on pixel centres, so that without antialiasing
  // they cover whole pixels.
  const double x = m.X + 0.5, y = m.Y + 0.5;
  const int code = m.Code;
  if (code >= 52) {
    // Codes 200 to 209 become '0' to '9'; letter codes are already their ASCII character.
    const char text[2] = {static_cast<char>(code >= 200 && code <= 209 ? '0' + code - 200 : code),
                          0};
    cairo_move_to(cr, x - 3, y + 4);
    cairo_show_text(cr, text);
    return;
  }
  // Crosses: codes 0 to 6, 18 to 23, 25 and 37 to 51.
  if (code <= 6 || code == 18 || (code >= 19 && code <= 23) || code == 25 || code >= 37) {
    cairo_move_to(cr, x - 3, y - 3);
    cairo_line_to(cr, x + 3, y + 3);
    cairo_move_to(cr, x - 3, y + 3);
    cairo_line_to(cr, x + 3, y - 3);
    cairo_stroke(cr);
  } else if (code <= 12) {
    cairo_rectangle(cr, x - 3, y - 3, 7, 7);
    code <= 9 ? cairo_fill(cr) : cairo_stroke(cr);
  } else if (code == 16 || code == 17 || code == 24 || (code >= 26 && code <= 28)) {
    cairo_arc(cr, x, y, 3, 0, 6.283185307);
    code == 16 || code == 17 || code == 27 ? cairo_stroke(cr) : cairo_fill(cr);
  } else {
    cairo_move_to(cr, x - 4, y - 3);
    cairo_line_to(cr, x, y + 4);
    cairo_line_to(cr, x + 4, y - 3);
    cairo_close_path(cr);
    code % 2 == 0 ? cairo_fill(cr) : cairo_stroke(cr);
  }
}

void BM_CairoMarks(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (auto _ : state) {
    for (const Placed& m : Marks()) {
      // The low three bytes of the same product as in the other run become red, green and blue,
      // each scaled to the range 0 to 1.
      const uint32_t rgb = m.X * 2654435761u;
      cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                           ((rgb >> 16) & 0xFF) / 255.0);
      CairoMark(cr, m);
    }
    // Flushes before the surface data is read, so all pending drawing has been done.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  state.SetItemsProcessed(state.iterations() * kMarks);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_QivMarks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CairoMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qiv::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Example: 500 ms per pass gives 1,000,000 / 0.5 = 2,000,000 marks per second.
  const double qiv = reporter.Time("BM_QivMarks");
  if (qiv > 0) std::cout << "qiv marks per second: " << kMarks / (qiv / 1000.0) << "\n";
  // This is the time of qiv over the time of cairo, so a value below 1 means qiv is faster.
  const double ratio = reporter.Ratio("BM_QivMarks", "BM_CairoMarks");
  if (ratio > 0) std::cout << "qiv / cairo, time for the same marks: " << ratio << " (goal <= 1)\n";
  return 0;
}
