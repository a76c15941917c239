/*
 * Checks the character reductions on allowed and forbidden sets and the umlaut spelling in mixed
 * case.
 */
#include "qiv/stringl/normalizers.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

TEST(Normalizers, ReduceToSafeCharacters) {
  EXPECT_EQ(ReduceStringToAZ09(u"a-b c"), u"a_b_c");
  EXPECT_EQ(ReduceStringToAZ09(u"Zä9"), u"Z_9");
  EXPECT_EQ(ReduceStringToFN83CompliantChars(u"my file?.txt"), u"my_file_.txt");
  const String allowed = u"!#$%&'()-.09@AZ^_`az{}~";
  EXPECT_EQ(ReduceStringToFN83CompliantChars(allowed), allowed);
  // Eighteen forbidden characters, including DEL, "é" and tab, each turn into "_".
  EXPECT_EQ(ReduceStringToFN83CompliantChars(u"\"*+,/:;<=>?[\\]|\x7f\u00e9\t"), String(18, u'_'));
}

TEST(Normalizers, ExpandDiphthongs) {
  EXPECT_EQ(ExpandDiphthongs(u"Übel, ÜBEL, Fuß"), u"Uebel, UEBEL, Fuss");
  // A trailing "Ö" has no lower-case letter after it, so it gives "OE".
  EXPECT_EQ(ExpandDiphthongs(u"Äpfel ÄRGER Ö"), u"Aepfel AERGER OE");
  EXPECT_EQ(ExpandDiphthongs(u"äöü µm"), u"aeoeue um");
  EXPECT_EQ(ExpandDiphthongs(u""), u"");
}

}  // namespace
}  // namespace qiv
