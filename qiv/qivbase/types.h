// qiv/qivbase/types.h
//
// The shared vocabulary of the suite: dynamic array types, fixed buffers, the
// point/rectangle/quad records, the axis and dimension enumerations, and the
// event and callback types that long-running operations report through.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"
#include "qiv/platform/variant.h"

namespace qiv {

// A point in data coordinates.
struct TPointDouble {
  double X = 0;  // the horizontal coordinate
  double Y = 0;  // the vertical coordinate
  constexpr bool operator==(const TPointDouble&) const = default;
};

// The dynamic arrays of the interface: of doubles, singles, integers,
// Booleans, strings and variants, their two- and three-dimensional forms, and
// of points.
using TDoubleArray = std::vector<double>;
using TSingleArray = std::vector<float>;
using TIntArray = std::vector<int32_t>;
using TBoolArray = std::vector<bool>;
using TStrArray = std::vector<String>;
using TVariantArray = std::vector<Variant>;
using TDouble2DArray = std::vector<std::vector<double>>;
using TDouble3DArray = std::vector<std::vector<std::vector<double>>>;
using TInt2DArray = std::vector<std::vector<int32_t>>;
using TBool2DArray = std::vector<std::vector<bool>>;
using TPDblArray = std::vector<TPointDouble>;

// Fixed byte buffers of 4096 and 16384 bytes.
using TBuf4096 = std::array<uint8_t, 4096>;
using TBuf16K = std::array<uint8_t, 16384>;
// A view of raw memory of any size, indexed from 0; never allocated itself.
using TDataBuffer = uint8_t*;

// Left, Top, Right, Bottom in that order; TopLeft() and BottomRight() view the
// same storage as two points.
struct TRectDouble {
  // The edges in data coordinates.
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  // (Left, Top) as a point, stored in place: writing it moves the edges.
  TPointDouble& TopLeft() { return *reinterpret_cast<TPointDouble*>(&Left); }
  const TPointDouble& TopLeft() const { return *reinterpret_cast<const TPointDouble*>(&Left); }
  // (Right, Bottom) as a point, stored in place.
  TPointDouble& BottomRight() { return *reinterpret_cast<TPointDouble*>(&Right); }
  const TPointDouble& BottomRight() const { return *reinterpret_cast<const TPointDouble*>(&Right); }
};
static_assert(sizeof(TRectDouble) == 2 * sizeof(TPointDouble));

// A data point with a color and a flag word of the caller's own meaning.
struct TColoredPoint {
  double X = 0;       // the horizontal coordinate
  double Y = 0;       // the vertical coordinate
  uint16_t Flag = 0;  // free for the caller (a mark code, a selection state)
  TColor Color = 0;   // the point's color
};

// Four integer corners of a quadrilateral, indexed 0 to 3.
using TQuad = std::array<TPoint, 4>;

// An axis of a chart.
enum class TAxis : uint8_t { atXAxis, atYAxis, atZAxis };
// A dimension of a data set: x, y, a layer and time.
enum class TDims : uint8_t { dimX, dimY, dimL, dimT };

// Events: bound callables that receive the sending object first.
using TZoomPanEvent = std::function<void(TObject* Sender)>;
using TSelectRectEvent = std::function<void(TObject* Sender, int32_t Layer, double LoX, double LoY,
                                            double HiX, double HiY)>;
using TOnPercentDoneEvent = std::function<void(TObject* Sender, int32_t PercentDone)>;
using TOnCheckAbortEvent = std::function<void(TObject* Sender, bool& Abort)>;
using TOnRubberBandActionEvent = std::function<void(TObject* Sender, const TPoint& APoint)>;
using TSortExchgEvent = std::function<void(TObject* Sender, uint8_t ExchgWhat, int32_t index1,
                                           int32_t index2, int32_t first, int32_t last)>;

// Plain callbacks.
using TFeedbackProc = std::function<void(TObject* Sender, double StateCnt, double PercentDone)>;
using FeedBackProcType = std::function<void(double StateCnt)>;

}  // namespace qiv
