/*
 * Tests for TCustomTextLabel: its defaults, the setters and when they notify, Assign, and the
 * `custtextlbl` form as written and read through an open file, a file of its own and text in
 * memory. The fixture keeps one file in a temporary directory: Written writes a label through
 * WriteToOpenXMLFile and returns the file's raw bytes, WriteBytes plants hand-made bytes, and Read
 * reads them back through ReadFromOpenXMLFile. SetEverything moves every setting off its default
 * and ExpectSameSettings compares every readable one, so together they check that a round trip
 * keeps each setting.
 */
#include "qiv/qivbase/text_label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <utility>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/crosshair.h"

namespace qiv {
namespace {

// Every setting a label holds, compared in one go.
void ExpectSameSettings(const TCustomTextLabel& a, const TCustomTextLabel& b) {
  // Doubles are compared exactly; the positions SetEverything uses have at most four significant
  // digits, so they survive the file form without rounding. The OnChange handler is not compared:
  // tests that care count calls instead.
  EXPECT_EQ(a.PosX(), b.PosX());
  EXPECT_EQ(a.PosY(), b.PosY());
  EXPECT_EQ(a.Layer(), b.Layer());
  EXPECT_EQ(a.ShadowDx(), b.ShadowDx());
  EXPECT_EQ(a.ShadowDy(), b.ShadowDy());
  EXPECT_EQ(a.ColorShadow(), b.ColorShadow());
  EXPECT_EQ(a.Alignment(), b.Alignment());
  EXPECT_EQ(a.VertAlignment(), b.VertAlignment());
  EXPECT_EQ(a.AttachMode(), b.AttachMode());
  EXPECT_EQ(a.ColorBkg(), b.ColorBkg());
  EXPECT_EQ(a.ColorBrd(), b.ColorBrd());
  EXPECT_EQ(a.Transparent(), b.Transparent());
  // The fonts are compared by their settings, not by pointer, because each label owns a separate
  // font.
  EXPECT_EQ(a.Font()->Name(), b.Font()->Name());
  EXPECT_EQ(a.Font()->Size(), b.Font()->Size());
  EXPECT_EQ(a.Font()->Color(), b.Font()->Color());
  EXPECT_EQ(a.Font()->Style(), b.Font()->Style());
  EXPECT_EQ(a.Caption(), b.Caption());
  EXPECT_EQ(a.Mode(), b.Mode());
  EXPECT_EQ(a.Visible(), b.Visible());
}

// A label that differs from the defaults in every setting. Positions are
// written with four significant digits, so these are exact in the file.
void SetEverything(TCustomTextLabel& l) {
  // -1250 and 0.0625 need only four significant digits (1.250E+0003 and 6.250E-0002 in magnitude),
  // so they read back as the same doubles.
  l.SetTxtLblPosX(-1250);
  l.SetTxtLblPosY(0.0625);
  // 16 is the top of the accepted layer range, so the setter stores it.
  l.SetTxtLblLayer(16);
  l.SetTxtLblShadowDx(-3);
  l.SetTxtLblShadowDy(4);
  l.SetTxtLblColorShadow(0x123456);
  l.SetTxtLblAlignment(TAlignment::taRightJustify);
  l.SetTxtLblVertAlignment(TVerticalAlignment::vaTop);
  l.SetTxtLblScreenPos(TTxtLblAttachMode::tlamYOnly);
  l.SetTxtLblColorBkg(0xABCDEF);
  l.SetTxtLblColorBrd(clBlue);
  l.SetTxtLblTranspar(true);
  l.Font()->SetName(u"Arial Black");
  l.Font()->SetSize(14);
  l.Font()->SetColor(clRed);
  l.Font()->SetStyle({TFontStyle::fsItalic, TFontStyle::fsStrikeOut});
  // The line feed passes SetTxtLblCaption unchanged, and the accented letter lies inside
  // Windows-1252, so this caption round-trips through a file as well as through text.
  l.SetTxtLblCaption(u"Two\nlines \u00e9");
  l.SetTxtLblMode(TTxtLblMode::tlShadow);
  l.SetTxtLblVisible(false);
}

class TextLabelTest : public ::testing::Test {
 protected:
  // Every fixture test uses this one name in its own temporary directory, so each write replaces
  // what the file held before.
  String Name() const { return FDir.File(u"label.xml"); }
  void WriteBytes(const std::string& bytes) {
    // Binary mode keeps the bytes exactly as given, with no line-end translation on any platform.
    std::ofstream(StringToUtf8(Name()), std::ios::binary) << bytes;
  }
  std::string ReadBytes() {
    std::ifstream in(StringToUtf8(Name()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Written(TCustomTextLabel& l, bool header, const String& id, int32_t indent) {
    TTextFile f(Name());
    f.Rewrite();
    l.WriteToOpenXMLFile(f, header, id, indent);
    // The file is closed before ReadBytes so that everything written has reached it.
    f.Close();
    return ReadBytes();
  }
  // Reads a label from the file; `rest` gets what the file holds afterwards.
  bool Read(TCustomTextLabel& l, const String& id, std::string* rest = nullptr) {
    TTextFile f(Name());
    f.Reset();
    const bool ok = l.ReadFromOpenXMLFile(f, id);
    // Each remaining line is followed by "|", so the test sees exactly where reading stopped, for
    // example "after|last line|".
    if (rest) {
      rest->clear();
      while (!f.Eof()) *rest += StringToUtf8(f.ReadLn()) + "|";
    }
    return ok;
  }
  testutil::TempDir FDir;
};

TEST(TextLabel, Defaults) {
  TCustomTextLabel l;
  EXPECT_EQ(l.PosX(), 100.0);
  EXPECT_EQ(l.PosY(), 10.0);
  EXPECT_EQ(l.Layer(), 1);
  EXPECT_EQ(l.ShadowDx(), 0);
  EXPECT_EQ(l.ShadowDy(), 0);
  EXPECT_EQ(l.ColorShadow(), clGray);
  EXPECT_EQ(l.Alignment(), TAlignment::taCenter);
  EXPECT_EQ(l.VertAlignment(), TVerticalAlignment::vaBottom);
  EXPECT_EQ(l.AttachMode(), TTxtLblAttachMode::tlamNone);
  EXPECT_EQ(l.ColorBkg(), clSilver);
  EXPECT_EQ(l.ColorBrd(), clBlack);
  EXPECT_FALSE(l.Transparent());
  EXPECT_EQ(l.Font()->Name(), TFont().Name());
  EXPECT_EQ(l.Font()->Size(), TFont().Size());
  EXPECT_EQ(l.Caption(), u"");
  EXPECT_EQ(l.Mode(), TTxtLblMode::tlsimple);
  EXPECT_TRUE(l.Visible());
  // A default label has no handler, so a setter called on it notifies no one.
  EXPECT_FALSE(l.OnChange());
}

TEST(TextLabel, SettersNotifyEvenWithoutChangeExceptAnOutOfRangeLayer) {
  TCustomTextLabel l;
  int calls = 0;
  l.SetOnChange([&](TObject* sender) {
    EXPECT_EQ(sender, &l);
    ++calls;
  });
  l.SetTxtLblPosX(l.PosX());
  l.SetTxtLblMode(l.Mode());
  TFont font;
  font.SetName(u"Courier New");
  font.SetStyle({TFontStyle::fsUnderline});
  l.SetTxtLblFont(&font);
  // Three calls although the position and the mode were set to their current values: setters do
  // not compare before notifying.
  EXPECT_EQ(calls, 3);
  EXPECT_NE(l.Font(), &font);  // the settings are copied into the label's own font
  EXPECT_EQ(l.Font()->Name(), u"Courier New");
  EXPECT_EQ(l.Font()->Style(), TFontStyles{TFontStyle::fsUnderline});

  // 0 and 17 lie just outside 1..16: nothing is stored and no call is made, so the layer stays 1
  // and the count stays 3; 16 is then accepted and makes it 4.
  l.SetTxtLblLayer(0);
  l.SetTxtLblLayer(17);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(l.Layer(), 1);
  l.SetTxtLblLayer(16);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(l.Layer(), 16);
}

TEST(TextLabel, PlainSettersMatchTheDescribedOnesAndAConstLabelsFontIsReadOnly) {
  // Checked at compile time: a const label hands out its font only as const TFont*.
  static_assert(
      std::is_same_v<decltype(std::declval<const TCustomTextLabel&>().Font()), const TFont*>);
  TCustomTextLabel described;
  SetEverything(described);
  TCustomTextLabel plain;
  int calls = 0;
  plain.SetOnChange([&](TObject*) { ++calls; });
  plain.SetPosX(-1250);
  plain.SetPosY(0.0625);
  plain.SetLayer(16);
  plain.SetLayer(17);  // ignored like SetTxtLblLayer(17)
  plain.SetShadowDx(-3);
  plain.SetShadowDy(4);
  plain.SetColorShadow(0x123456);
  plain.SetAlignment(TAlignment::taRightJustify);
  plain.SetVertAlignment(TVerticalAlignment::vaTop);
  plain.SetAttachMode(TTxtLblAttachMode::tlamYOnly);
  plain.SetColorBkg(0xABCDEF);
  plain.SetColorBrd(clBlue);
  plain.SetTransparent(true);
  const TCustomTextLabel& constDescribed = described;
  // SetFont takes a const TFont*, so the const label's font can be passed; its settings are
  // copied.
  plain.SetFont(constDescribed.Font());
  plain.SetCaption(u"Two\nlines \u00e9");
  plain.SetMode(TTxtLblMode::tlShadow);
  plain.SetVisible(false);
  ExpectSameSettings(plain, described);
  // Seventeen setter calls, minus the ignored SetLayer(17), give 16 notifications.
  EXPECT_EQ(calls, 16);
}

TEST(TextLabel, CaptionTurnsControlCharactersButLineFeedIntoBlanks) {
  TCustomTextLabel l;
  // Tab, CR and 0x1F become blanks while the LF stays: "a\tb\rc\nd\x1f" turns into "a b c\nd ".
  l.SetTxtLblCaption(u"a\tb\rc\nd\x1f");
  EXPECT_EQ(l.Caption(), u"a b c\nd ");
}

TEST(TextLabel, AssignCopiesEverySettingAndTheHandlerWithoutNotifying) {
  TCustomTextLabel source;
  SetEverything(source);
  int sourceCalls = 0;
  source.SetOnChange([&](TObject*) { ++sourceCalls; });
  TCustomTextLabel target;
  int targetCalls = 0;
  target.SetOnChange([&](TObject*) { ++targetCalls; });

  target.Assign(&source);
  ExpectSameSettings(target, source);
  EXPECT_NE(target.Font(), source.Font());  // each label keeps its own font
  EXPECT_EQ(targetCalls + sourceCalls, 0);
  // Changed on the target runs the source's counter, which proves Assign carried the handler over.
  target.Changed();
  EXPECT_EQ(sourceCalls, 1);  // the handler came along

  TCustomTextLabel viaAssignTo;
  source.AssignTo(&viaAssignTo);
  ExpectSameSettings(viaAssignTo, source);

  // TCrossHair is a TPersistent but not a label, so both directions end in EConvertError.
  TCrossHair other;
  EXPECT_THROW(target.Assign(&other), EConvertError);
  EXPECT_THROW(target.AssignTo(&other), EConvertError);
}

TEST_F(TextLabelTest, WritesTheElementByteForByte) {
  TCustomTextLabel l;
  l.SetTxtLblCaption(u"Hello");
  l.Font()->SetStyle({TFontStyle::fsBold});
  // Indentation 2 applies to the declaration, comment and element lines, children get two more
  // blanks, and the empty line gets none. Size 8 and "Arial" come from the default font.
  EXPECT_EQ(Written(l, true, u"L1", 2),
            "  <?xml version=\"1.0\"?>\n"
            "\n"
            "  <!-- TCustomTextLabel / QIV Component Suite -->\n"
            "  <custtextlbl sig=\"VERUZuded\" vers=\"1.0\" id=\"L1\">\n"
            "    <posxy x= 1.000E+0002 y= 1.000E+0001 />\n"
            "    <caption>Hello</caption>\n"
            "    <colors brd=$000000 bg=$C0C0C0 shdw=$808080 />\n"
            "    <shadowofs dx=0 dy=0 />\n"
            "    <layer val=1 />\n"
            "    <transparent val=0 />\n"
            "    <visible val=1 />\n"
            "    <alignment horiz=taCenter vert=vaBottom />\n"
            "    <attachmode val=tlamNone />\n"
            "    <font name=\"Arial\" size=8 color=$000000 style=\"fsBold\" />\n"
            "    <style val=tlsimple />\n"
            "  </custtextlbl>\n");

  // Without the header the empty line comes first; indentation 0 is one blank.
  const std::string plain = Written(l, false, u"", 0);
  // Indentation 0 is clamped to 1, so children sit at three blanks, and an empty identifier is
  // written as id="".
  EXPECT_TRUE(plain.starts_with("\n <!-- TCustomTextLabel"));
  EXPECT_NE(plain.find("\n <custtextlbl sig=\"VERUZuded\" vers=\"1.0\" id=\"\">\n   <posxy"),
            std::string::npos);
  EXPECT_TRUE(plain.ends_with("\n </custtextlbl>\n"));
}

TEST_F(TextLabelTest, AWrittenLabelReadsBackEqualInEverySetting) {
  TCustomTextLabel original;
  SetEverything(original);
  // Indentation 5 differs from the other tests; reading does not depend on it.
  Written(original, true, u"chart7", 5);
  TCustomTextLabel copy;
  int calls = 0;
  copy.SetOnChange([&](TObject*) { ++calls; });
  ASSERT_TRUE(Read(copy, u"chart7"));
  ExpectSameSettings(copy, original);
  EXPECT_EQ(calls, 1);  // one notification for the whole read
}

TEST_F(TextLabelTest, IdentifierMatchingAndSignature) {
  // The first element lacks the signature and is skipped despite its id. The last spells the
  // element, attribute names and signature in other cases and pads its id with blanks.
  WriteBytes(
      "<custtextlbl id=\"l1\">\n"  // no signature on the line: not a label
      "<caption>unsigned</caption></custtextlbl>\n"
      "<custtextlbl sig=\"VERUZuded\" vers=\"1.0\" id=\"first\">\n"
      "<caption>first</caption></custtextlbl>\n"
      "<CUSTTEXTLBL SIG=\"veruzuded\" VERS=\"1.0\" ID=\" L1 \">\n"
      "<caption>second</caption></custtextlbl>\n");
  const struct {
    const char16_t* id;
    bool found;
    const char16_t* caption;
  } cases[] = {
      {u"", true, u"first"},
      {u"l1", true, u"second"},  // the identifier ignores case and surrounding blanks
      {u"L1", true, u"second"},
      {u"none", false, u"before"},
  };
  for (const auto& c : cases) {
    TCustomTextLabel l;
    l.SetTxtLblCaption(u"before");
    int calls = 0;
    l.SetOnChange([&](TObject*) { ++calls; });
    EXPECT_EQ(Read(l, c.id), c.found) << StringToUtf8(c.id);
    EXPECT_EQ(l.Caption(), c.caption) << StringToUtf8(c.id);
    // The caption was set before the handler, so only a successful read is counted.
    EXPECT_EQ(calls, c.found ? 1 : 0);
  }
}

TEST_F(TextLabelTest, ReadingStopsJustPastTheFirstGreaterThanAfterTheLabel) {
  TCustomTextLabel l;
  std::string bytes = Written(l, false, u"a", 2);
  // After "</custtextlbl>" reading consumes up to the next ">", which here closes "<next x=1>", so
  // the rest starts at "after".
  WriteBytes(bytes + "<next x=1>after\nlast line\n");
  std::string rest;
  ASSERT_TRUE(Read(l, u"a", &rest));
  EXPECT_EQ(rest, "after|last line|");
}

TEST_F(TextLabelTest, MalformedValuesReadAsZeroBlackOrUnchanged) {
  WriteBytes(
      "<custtextlbl sig=\"VERUZuded\" id=\"m\">\n"
      "<posxy x=abc y=2,5E1 />\n"
      "<colors bg=$00FF00 />\n"
      "<layer val=99 />\n"                         // stored without the setter's range check
      "<alignment horiz=tacenter vert=vaTop />\n"  // names need their exact case
      "<attachmode val=both />\n"
      "<font name=\"Courier New\" size=11 style=\"fsBold bold fsUnderline\" />\n"
      "<transparent val=yes /><visible val=1 />\n"
      "<unknown>ignored</unknown><style val=tlBox />\n"
      "<caption>\tkept as read</caption>\n"
      "</custtextlbl>");
  TCustomTextLabel l;
  l.SetTxtLblAlignment(TAlignment::taLeftJustify);
  // The file's id is "m": the match ignores case.
  ASSERT_TRUE(Read(l, u"M"));
  // "abc" reads as 0; "2,5E1" reads as 25, the comma taken as the decimal point.
  EXPECT_EQ(l.PosX(), 0);
  EXPECT_EQ(l.PosY(), 25);
  // Missing colors are black, not unchanged; only bg is given.
  EXPECT_EQ(l.ColorBrd(), clBlack);  // missing
  EXPECT_EQ(l.ColorBkg(), 0x00FF00);
  EXPECT_EQ(l.ColorShadow(), clBlack);
  EXPECT_EQ(l.Layer(), 99);
  // "tacenter" is not an exact name, so the alignment set before the read remains; the unknown
  // "both" likewise leaves the attachment as it was.
  EXPECT_EQ(l.Alignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(l.VertAlignment(), TVerticalAlignment::vaTop);
  EXPECT_EQ(l.AttachMode(), TTxtLblAttachMode::tlamNone);
  EXPECT_EQ(l.Font()->Name(), u"Courier New");
  EXPECT_EQ(l.Font()->Size(), 11);
  // The unknown word "bold" is skipped and the known styles around it are kept.
  EXPECT_EQ(l.Font()->Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  // "yes" is not 1, so it reads as false.
  EXPECT_FALSE(l.Transparent());
  EXPECT_TRUE(l.Visible());
  // The unknown element is skipped and the style after it on the same line is still read.
  EXPECT_EQ(l.Mode(), TTxtLblMode::tlBox);
  EXPECT_EQ(l.Caption(), u"\tkept as read");  // not filtered like SetTxtLblCaption
}

TEST_F(TextLabelTest, FileAndTextFormsMatchTheOpenFileForm) {
  TCustomTextLabel original;
  SetEverything(original);
  original.SaveAsXMLFile(Name(), u"c1");
  const std::string saved = ReadBytes();
  // The standalone file equals the open-file form with header and indentation 1, and XMLText
  // converted to ANSI equals it too.
  EXPECT_EQ(saved, Written(original, true, u"c1", 1));
  EXPECT_EQ(saved, StringToAnsi(original.XMLText(true, u"c1", 1)));

  TCustomTextLabel fromFile, fromText;
  int calls = 0;
  fromFile.SetOnChange([&](TObject*) { ++calls; });
  ASSERT_TRUE(fromFile.LoadFromXMLFile(Name(), u"C1"));
  ExpectSameSettings(fromFile, original);
  EXPECT_EQ(calls, 1);
  // Text without the header and at indentation 3 still reads, found here through the empty
  // identifier.
  ASSERT_TRUE(fromText.ReadFromXMLText(original.XMLText(false, u"c1", 3), u""));
  ExpectSameSettings(fromText, original);

  // Missing file or label: false, unchanged, no notification.
  const TCustomTextLabel fresh;
  TCustomTextLabel l;
  l.SetOnChange([&](TObject*) { ++calls; });
  EXPECT_FALSE(l.LoadFromXMLFile(FDir.File(u"none.xml"), u""));
  EXPECT_FALSE(l.LoadFromXMLFile(Name(), u"c2"));
  EXPECT_FALSE(
      l.ReadFromXMLText(u"<custtextlbl sig=\"VERUZuded\" id=\"c1\">\n<layer val=3 />", u""));
  ExpectSameSettings(l, fresh);
  // The counter is shared: the 1 is the earlier LoadFromXMLFile, and none of the three failed
  // reads added to it.
  EXPECT_EQ(calls, 1);

  // Path forms keep a name that is not UTF-8; an unwritable file raises.
  const std::filesystem::path odd = StringToPath(FDir.Path()) / std::string("l\xE9.xml");
  original.SaveAsXMLFile(odd, u"c1");
  ASSERT_TRUE(l.LoadFromXMLFile(odd, u"c1"));
  ExpectSameSettings(l, original);
  // Writes to /dev/full fail on systems that have it, so saving there must raise; elsewhere the
  // check is skipped.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_THROW(original.SaveAsXMLFile(u"/dev/full", u"c1"), EInOutError);
  }
}

TEST_F(TextLabelTest, WhatTheFormCanAndCannotHold) {
  const struct {
    const char* caption;  // UTF-8
    const char* fromFile;
    const char* fromText;
  } cases[] = {
      {"a & b < c", "a & b < c", "a & b < c"},
      {"two\nlines", "two\nlines", "two\nlines"},
      {"temp \u00b0C \u20ac", "temp \u00b0C \u20ac", "temp \u00b0C \u20ac"},
      {"\u6e29\u5ea6", "??", "\u6e29\u5ea6"},  // outside Windows-1252
      {"a > b", "a ", "a "},                   // ends the element early
      {"a </b>", "a ", "a "},
  };
  for (const auto& c : cases) {
    TCustomTextLabel l;
    l.SetTxtLblCaption(U(c.caption));
    l.SaveAsXMLFile(Name(), u"");
    TCustomTextLabel fromFile, fromText;
    EXPECT_TRUE(fromFile.LoadFromXMLFile(Name(), u""));
    // The text form is read straight from memory, with no file involved.
    EXPECT_TRUE(fromText.ReadFromXMLText(l.XMLText(true, u"", 1), u""));
    EXPECT_EQ(fromFile.Caption(), U(c.fromFile)) << c.caption;
    EXPECT_EQ(fromText.Caption(), U(c.fromText)) << c.caption;
  }
  // Positions keep four significant digits; CR LF line ends read as well.
  TCustomTextLabel l;
  // 1234.5678 is written with four significant digits as 1.235E+0003 and reads back as 1235;
  // -0.00012346 becomes -0.0001235.
  l.SetTxtLblPosX(1234.5678);
  l.SetTxtLblPosY(-0.00012346);
  String text = l.XMLText(true, u"", 1);
  // A CR goes before each LF; the search resumes at at+2, past the inserted CR and that LF. For
  // "a\nb\n": LF at 1 gives "a\r\nb\n", and the search from 3 finds the next LF at 4.
  for (size_t at = text.find(u'\n'); at != String::npos; at = text.find(u'\n', at + 2)) {
    text.insert(at, 1, u'\r');
  }
  TCustomTextLabel back;
  ASSERT_TRUE(back.ReadFromXMLText(text, u""));
  EXPECT_EQ(back.PosX(), 1235);
  // EXPECT_DOUBLE_EQ allows four ulps, as -0.0001235 has no exact binary value.
  EXPECT_DOUBLE_EQ(back.PosY(), -0.0001235);
}

TEST_F(TextLabelTest, ATruncatedFileGivesFalseAndLeavesTheLabelUnchanged) {
  TCustomTextLabel written;
  SetEverything(written);
  const std::string full = Written(written, true, u"t", 2);
  // end is the index just past the closing tag; every shorter prefix of the file is tried.
  const size_t end = full.find("</custtextlbl>") + std::string("</custtextlbl>").size();
  for (size_t n = 0; n < full.size(); ++n) {
    WriteBytes(full.substr(0, n));
    TCustomTextLabel l;
    const TCustomTextLabel fresh;
    int calls = 0;
    l.SetOnChange([&](TObject*) { ++calls; });
    const bool ok = Read(l, u"t");
    // A prefix reads only once it holds the whole closing tag, even with nothing after it; shorter
    // ones give false, the default settings and no call.
    EXPECT_EQ(ok, n >= end) << n;
    if (ok) {
      ExpectSameSettings(l, written);
    } else {
      ExpectSameSettings(l, fresh);
      EXPECT_EQ(calls, 0) << n;
    }
  }
}

}  // namespace
}  // namespace qiv
