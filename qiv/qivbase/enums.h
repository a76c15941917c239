// qiv/qivbase/enums.h
//
// The suite's enumerated settings. Each is stored in one byte; ordinals count
// from 0 in the order listed.
#pragma once

#include <cstdint>

namespace qiv {

enum class TBkgFill : uint8_t { bfSimple, bfStretch, bfTile };
enum class TBoundingBox : uint8_t { bbNone, bbFrame, bbFaces };
enum class TColorScheme : uint8_t { csBWG, csSystem };
enum class TDecPSep : uint8_t { dsSystem, dsDot, dsComma, dsBoth };
enum class TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum class TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
enum class TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
enum class TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
enum class TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
enum class TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
enum class TShadowStyle : uint8_t { ssFlying, ssBox };
enum class TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum class TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
enum class TDirection : uint8_t { dirUpward, dirDownward, dirLeftward, dirRightward };
enum class TOrientation : uint8_t { orVert, orHoriz };
enum class TCrossHMode : uint8_t { chOff, chHoriz, chVert, chBoth, chCrossBox, chBox };
enum class TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum class TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };
enum class TDegreeFormat : uint8_t { dfDeg, dfDegMin, dfDegMinSec, dfNumeric };
enum class TLanguage : uint8_t { lgUnknown, lgEnglish, lgGerman, lgFrench, lgSpanish };
enum class TVarKind : uint8_t { rnum, dnum, snum, inum, lnum, Bool, strg };
enum class TMouseBoxState : uint8_t { msNormal, msFirstCorner, msRectDraw, msFinished };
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
enum class TZoomState : uint8_t { zsNormal, zsDrawWin };

}  // namespace qiv
