// qiv/qivbase/xml_names.h
//
// The names under which enumerated settings are written to XML, indexed by the
// enumeration value: xmlFrameStyle[TFrameStyle::fsLowered] is u"fsLowered".
// The tables are constant for the life of the program.
#pragma once

#include <string_view>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/enums.h"

namespace qiv {

// A table of XML names indexed by every value of the enumeration E.
template <typename E, E Last>
using TXmlNameTable = TEnumArray<std::u16string_view, E, Last>;

// The XML names of the values of each enumeration, in ordinal order; each
// name is the value's own name.
inline constexpr TXmlNameTable<TVerticalAlignment, TVerticalAlignment::vaBottom>
    xmlVerticalAlignment{{u"vaTop", u"vaCenter", u"vaBottom"}};
// The second template argument is the enumeration's last value and fixes the table's size; the
// list holds one name per value from the first to that one, taCenter being third.
inline constexpr TXmlNameTable<TAlignment, TAlignment::taCenter> xmlAlignment{
    {u"taLeftJustify", u"taRightJustify", u"taCenter"}};
inline constexpr TXmlNameTable<TBkgFill, TBkgFill::bfTile> xmlBkgFill{
    {u"bfSimple", u"bfStretch", u"bfTile"}};
inline constexpr TXmlNameTable<TBoundingBox, TBoundingBox::bbFaces> xmlBoundingBox{
    {u"bbNone", u"bbFrame", u"bbFaces"}};
// Two values, so two names; csSystem is last.
inline constexpr TXmlNameTable<TColorScheme, TColorScheme::csSystem> xmlColorScheme{
    {u"csBWG", u"csSystem"}};
// ftUserText is the last value, so five names from ftNoFigs.
inline constexpr TXmlNameTable<TFigType, TFigType::ftUserText> xmlFigType{
    {u"ftNoFigs", u"ftNum", u"ftTime", u"ftDateTime", u"ftUserText"}};
inline constexpr TXmlNameTable<TScaleType, TScaleType::sctYR> xmlScaleType{
    {u"sctXB", u"sctXT", u"sctYL", u"sctYR"}};
inline constexpr TXmlNameTable<TYearLength, TYearLength::ylYYYY> xmlYearLength{
    {u"ylNone", u"ylYY", u"ylYYYY"}};
inline constexpr TXmlNameTable<TDateOrder, TDateOrder::doYYMMDD> xmlDateOrder{
    {u"doMMDDYY", u"doDDMMYY", u"doYYMMDD"}};
// Four names, ending with dtAllTicks.
inline constexpr TXmlNameTable<TDateForTime, TDateForTime::dtAllTicks> xmlDateForTime{
    {u"dtNone", u"dtOnePerChart", u"dtOnePerDay", u"dtAllTicks"}};
inline constexpr TXmlNameTable<TShadowStyle, TShadowStyle::ssBox> xmlShadowStyle{
    {u"ssFlying", u"ssBox"}};
// Six names; xmlFrameStyle[TFrameStyle::fsLowered] is the third.
inline constexpr TXmlNameTable<TFrameStyle, TFrameStyle::fsEngraved> xmlFrameStyle{
    {u"fsNone", u"fsSimple", u"fsLowered", u"fsRaised", u"fsEmbossed", u"fsEngraved"}};
inline constexpr TXmlNameTable<TTimeFormat, TTimeFormat::tfAMPM> xmlTimeFormat{
    {u"tfHHMMSS", u"tfHHhMM", u"tfAMPM"}};
inline constexpr TXmlNameTable<TDirection, TDirection::dirRightward> xmlDirection{
    {u"dirUpward", u"dirDownward", u"dirLeftward", u"dirRightward"}};
// lgUnknown comes first, at ordinal 0.
inline constexpr TXmlNameTable<TLanguage, TLanguage::lgSpanish> xmlLanguage{
    {u"lgUnknown", u"lgEnglish", u"lgGerman", u"lgFrench", u"lgSpanish"}};
// These names are short and lower case, unlike the other tables. The value Bool is written "bool",
// and XmlScanName compares names exactly, so this spelling is the one a reader must match.
inline constexpr TXmlNameTable<TVarKind, TVarKind::strg> xmlVarKind{
    {u"rnum", u"dnum", u"snum", u"inum", u"lnum", u"bool", u"strg"}};
inline constexpr TXmlNameTable<TMouseBoxState, TMouseBoxState::msFinished> xmlMouseBoxState{
    {u"msNormal", u"msFirstCorner", u"msRectDraw", u"msFinished"}};
// Nineteen names, from maNone to maZoomPanColors; maRubberBand is the sixth, at ordinal 5. Adding
// a value to the enumeration means adding its name at the same place.
inline constexpr TXmlNameTable<TMouseActMode, TMouseActMode::maZoomPanColors> xmlMouseActMode{
    {u"maNone", u"maPan", u"maPanHoriz", u"maPanVert", u"maPanGrid", u"maRubberBand", u"maZoom",
     u"maZoomWind", u"maZoomWindPos", u"maZoomDrag", u"maDragCrossH", u"maDragLabel", u"maRotate",
     u"maRotAndZoom", u"maRotXOnly", u"maRotZOnly", u"maSelectRect", u"maDrawMTrace",
     u"maZoomPanColors"}};
// Two names; zsDrawWin is last.
inline constexpr TXmlNameTable<TZoomState, TZoomState::zsDrawWin> xmlZoomState{
    {u"zsNormal", u"zsDrawWin"}};
// Six names, ending with chBox.
inline constexpr TXmlNameTable<TCrossHMode, TCrossHMode::chBox> xmlCrossHMode{
    {u"chOff", u"chHoriz", u"chVert", u"chBoth", u"chCrossBox", u"chBox"}};
// "tlsimple" keeps its lower-case "s" as written, and exact lookups depend on it.
inline constexpr TXmlNameTable<TTxtLblMode, TTxtLblMode::tlShadow> xmlTxtLblMode{
    {u"tlOff", u"tlsimple", u"tlBox", u"tlUnderline", u"tlShadow"}};
inline constexpr TXmlNameTable<TTxtLblAttachMode, TTxtLblAttachMode::tlamBoth> xmlTxtLblAttachMode{
    {u"tlamNone", u"tlamXOnly", u"tlamYOnly", u"tlamBoth"}};
// This order is the order in which XmlFontStyleStr writes the styles of a set.
inline constexpr TXmlNameTable<TFontStyle, TFontStyle::fsStrikeOut> xmlFontStyle{
    {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"}};

}  // namespace qiv
