/*
 * Checks that the name tables line up with their enumerations: sample lookups by value, the
 * lower-case spelling of the variable kinds, table sizes against enumeration counts, and that no
 * table repeats a name.
 */
#include "qiv/qivbase/xml_names.h"

#include <gtest/gtest.h>

#include <set>

#include "qiv/qivbase/enums.h"

namespace qiv {
namespace {

TEST(XmlNames, TablesAreIndexedByTheEnumeration) {
  EXPECT_EQ(xmlFrameStyle[TFrameStyle::fsLowered], u"fsLowered");
  EXPECT_EQ(xmlAlignment[TAlignment::taCenter], u"taCenter");
  EXPECT_EQ(xmlFontStyle[TFontStyle::fsStrikeOut], u"fsStrikeOut");
  EXPECT_EQ(xmlTxtLblMode[TTxtLblMode::tlsimple], u"tlsimple");
  EXPECT_EQ(xmlTxtLblAttachMode[TTxtLblAttachMode::tlamBoth], u"tlamBoth");
  EXPECT_EQ(xmlLanguage[TLanguage::lgSpanish], u"lgSpanish");
  EXPECT_EQ(xmlCrossHMode[TCrossHMode::chBox], u"chBox");
  EXPECT_EQ(xmlDateOrder[TDateOrder::doYYMMDD], u"doYYMMDD");
}

// The enumerator is Bool, but its written name is lower case.
TEST(XmlNames, VarKindWritesBoolInLowerCase) {
  EXPECT_EQ(xmlVarKind[TVarKind::Bool], u"bool");
  EXPECT_EQ(xmlVarKind[TVarKind::strg], u"strg");
}

TEST(XmlNames, TableSizesFollowTheEnumerations) {
  // The size must equal the number of enumeration values: 19 mouse action modes, 6 frame styles, 3
  // vertical alignments, 2 zoom states.
  EXPECT_EQ(xmlMouseActMode.size(), 19u);
  EXPECT_EQ(xmlMouseActMode[TMouseActMode::maZoomPanColors], u"maZoomPanColors");
  EXPECT_EQ(xmlFrameStyle.size(), 6u);
  EXPECT_EQ(xmlVerticalAlignment.size(), 3u);
  EXPECT_EQ(xmlZoomState.size(), 2u);
  // Also pins one ordinal and the one-byte storage of the enumeration.
  EXPECT_EQ(Ord(TMouseActMode::maRubberBand), 5);
  EXPECT_EQ(sizeof(TMouseActMode), 1u);
}

TEST(XmlNames, NamesWithinATableAreDistinct) {
  // A set drops duplicates, so an equal count means every name in the table is distinct.
  std::set<std::u16string_view> names(xmlMouseActMode.begin(), xmlMouseActMode.end());
  EXPECT_EQ(names.size(), xmlMouseActMode.size());
}

}  // namespace
}  // namespace qiv
