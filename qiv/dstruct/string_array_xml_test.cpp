/*
 * Checks that TStringArray's XML form round-trips exactly through files, open text files and
 * strings. The fixture fills a 3x4 table whose four non-empty cells hold every byte value, markup
 * characters and edge blanks. Each test writes that table out, reads it into another table and
 * compares the two with Dump. Each test works in its own temporary directory, which is kept for
 * inspection when the test fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

namespace fs = std::filesystem;

class StringArrayXml : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the run's random seed and the test name, so tests of one run never
    // share files.
    dir = fs::temp_directory_path() /
          ("qiv_strarray_xml_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    // Every byte value appears in some cell, column 0 included.
    t.Resize(3, 4);
    // all holds the 256 byte values 0 to 255 in order. The first 255 go into one cell, the most a
    // cell takes. Byte 255 goes into another cell, followed by a closing tag that must be escaped
    // to survive.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    t.SetString(0, 1, all.substr(0, 255));
    t.SetString(1, 2, all.substr(255) + "</strarray>");
    // Leading and trailing blanks must survive the round trip; this cell also lies in the last
    // column and the last row.
    t.SetString(3, 4, "  spaced  ");
    // Supplies '&' and '<', which the writer must escape; the bad-input cases below edit the
    // resulting &amp;.
    t.SetString(2, 3, "a & b < c");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  String File(const char* name) const { return Utf8ToString((dir / name).string()); }
  static std::string Dump(const TStringArray& a) {
    // Lists the size, then every cell row by row, rows 1..NrOfRows and columns 0..NrOfColumns; a
    // 2x2 table with "keep" at (1,2) gives "2x2|||||keep|".
    std::string s = std::to_string(a.NrOfColumns()) + "x" + std::to_string(a.NrOfRows());
    for (int32_t r = 1; r <= a.NrOfRows(); ++r)
      for (int32_t c = 0; c <= a.NrOfColumns(); ++c) s += "|" + a.GetString(c, r);
    return s;
  }
  fs::path dir;
  std::string all;
  TStringArray t{nullptr};
};

TEST_F(StringArrayXml, FileRoundTripIsExactAndStoresOnlyNonEmptyCells) {
  t.Sort(2, 0, false);  // written in the order shown
  const String name = File("t.xml");
  t.SaveAsXMLFile(name, u"set1");
  TStringArray back(nullptr);
  // back starts with a cell of its own and a change counter: loading must replace the whole
  // content, not merge into it, and must fire OnChange at least once.
  back.SetString(1, 1, "old");
  int changes = 0;
  back.SetOnChange([&](TObject*) { ++changes; });
  ASSERT_TRUE(back.LoadFromXMLFile(name, u"set1"));
  EXPECT_EQ(Dump(back), Dump(t));
  EXPECT_GE(changes, 1);
  const std::string text = t.XMLText(true, u"set1");
  // The 4 in the sum matches the four non-empty cells; the total of nine holds only if the
  // line-feed byte inside cell (0,1) is written escaped.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 1 + 2 + 4 + 1) << text;
  EXPECT_NE(text.find("<cell col=\"0\" row=\""), std::string::npos);
}

TEST_F(StringArrayXml, FileFormsTakePathsAndReportAFullDisk) {
  // A name that is not UTF-8 reaches the disk byte for byte.
  const fs::path odd = dir / std::string("t\xE9.xml");
  // The path overload takes the filesystem path directly, and fs::exists confirms that the 0xE9
  // byte reached the created file's name unchanged.
  t.SaveAsXMLFile(odd, u"set1");
  ASSERT_TRUE(fs::exists(odd));
  TStringArray back(nullptr);
  ASSERT_TRUE(back.LoadFromXMLFile(odd, u"set1"));
  EXPECT_EQ(Dump(back), Dump(t));
  // A small document fails only at the final flush, which must not go unnoticed.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Writes to /dev/full fail for lack of space, so the save must raise EInOutError rather than
  // return as if it had written.
  EXPECT_THROW(t.SaveAsXMLFile(u"/dev/full", u"set1"), EInOutError);
}

TEST_F(StringArrayXml, StandardToolsAcceptTheDocument) {
  if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  const String name = File("lint.xml");
  // The data id carries a quote, an ampersand, angle brackets and a non-ASCII letter, so it must
  // be escaped as an attribute value for xmllint to accept the file.
  t.SaveAsXMLFile(name, u"quote\" & <id>\u00e9");
  const std::string cmd = "xmllint --noout '" + (dir / "lint.xml").string() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  // A reformatted document still reads back.
  const std::string fmt = "xmllint --format '" + (dir / "lint.xml").string() + "' > '" +
                          (dir / "fmt.xml").string() + "'";
  // xmllint --format re-indents the document, so the reader must tolerate whitespace added between
  // elements.
  ASSERT_EQ(std::system(fmt.c_str()), 0);
  TStringArray back(nullptr);
  ASSERT_TRUE(back.LoadFromXMLFile(File("fmt.xml"), u"quote\" & <id>\u00e9"));
  EXPECT_EQ(Dump(back), Dump(t));
}

TEST_F(StringArrayXml, OpenFileHoldsSeveralDataSets) {
  TStringArray other(nullptr);
  other.SetString(1, 1, "other");
  // Two data sets are written by hand inside one <settings> root, A before B, so the file forms a
  // single document.
  TTextFile f(File("many.xml"));
  f.Rewrite();
  f.WriteLn(u"<settings>");
  other.WriteToOpenXMLFile(f, false, u"A");
  t.WriteToOpenXMLFile(f, false, u"B");
  f.WriteLn(u"</settings>");
  f.Close();

  // Reset reopens the file for reading from its start; reading B first means the reader must skip
  // past data set A.
  f.Reset();
  TStringArray b(nullptr);
  ASSERT_TRUE(b.ReadFromOpenXMLFile(f, u"B"));
  EXPECT_EQ(Dump(b), Dump(t));
  f.Close();
  // Closing and resetting rewinds the file, so A can be read first this time.
  f.Reset();
  TStringArray a(nullptr);
  ASSERT_TRUE(a.ReadFromOpenXMLFile(f, u"A"));
  EXPECT_EQ(Dump(a), Dump(other));
  // Reading goes on from where the first data set ended.
  ASSERT_TRUE(a.ReadFromOpenXMLFile(f, u"B"));
  EXPECT_EQ(Dump(a), Dump(t));
  f.Close();
  // As one document the whole file is well-formed too.
  ASSERT_TRUE(a.LoadFromXMLFile(File("many.xml"), u"A"));
  EXPECT_EQ(Dump(a), Dump(other));
}

TEST_F(StringArrayXml, BadInputLeavesTheTableUnchanged) {
  // good is the valid document for data id "id"; each case below is either one edit of it or not
  // XML at all.
  const std::string good = t.XMLText(true, u"id");
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    return s.replace(p, from.size(), to);
  };
  // 99999999999 exceeds the int32 range. Col 4 lies past the last column 3, and row 0 lies before
  // row 1. &#x4E00; names a character no 8-bit cell can hold, and 300 bytes exceed the 255-byte
  // cell limit.
  const std::string cases[] = {
      "",
      "not xml at all",
      good.substr(0, good.size() / 2),                // cut off
      replace("dataid=\"id\"", "dataid=\"other\""),   // another data set
      replace("<numcols>3", "<numcols>0"),            // no columns
      replace("<numrows>4", "<numrows>x"),            // not a number
      replace("<numrows>4", "<numrows>99999999999"),  // far too large
      replace("<numcols>3</numcols>", ""),            // size missing
      replace("col=\"0\"", "col=\"4\""),              // cell outside
      replace("row=\"4\"", "row=\"0\""),
      replace("col=\"0\"", "kol=\"0\""),         // coordinate missing
      replace("&amp;", "&bogus;"),               // bad escape
      replace("&amp;", "&#x4E00;"),              // no 8-bit character
      replace("spaced", std::string(300, 'L')),  // longer than a cell
      replace("</strarray>", "</strarra>"),
  };
  // target has its own content, a row attribute and a change counter, and a failed read must leave
  // all three untouched.
  TStringArray target(nullptr);
  target.Resize(2, 2);
  target.SetString(1, 2, "keep");
  target.SetRowAttrib(2, 5);
  int changes = 0;
  target.SetOnChange([&](TObject*) { ++changes; });
  for (const std::string& doc : cases) {
    EXPECT_FALSE(target.ReadFromXMLText(doc, u"id")) << doc;
    // Dump compares cells only, so the row attribute is checked separately.
    EXPECT_EQ(Dump(target), "2x2|||||keep|");
    EXPECT_EQ(target.GetRowAttrib(2), 5);
  }
  EXPECT_EQ(changes, 0);
  // A missing file gives false, not an exception.
  EXPECT_FALSE(target.LoadFromXMLFile(File("missing.xml"), u"id"));
  // Unknown elements are skipped.
  EXPECT_TRUE(
      target.ReadFromXMLText(replace("<numrows>", "<future a='1'><x/></future><numrows>"), u"id"));
  EXPECT_EQ(Dump(target), Dump(t));
}

}  // namespace
}  // namespace qiv
