/*
 * Keeps the settings of a chart text label: position, layer, colors, shadow offset, alignment,
 * attach mode, font, mode and caption. Each setter stores its value and then calls Changed, which
 * passes the label to FOnChange. XmlLines builds the XML element once, and it is used both for
 * writing to a file and for building a string. Reading works on an open file or on a text source
 * through the template ReadFrom: FindOpeningLine finds the opening line by its signature and
 * identifier, then ReadElements fills a copy of the label, and the copy is taken over only once
 * the closing element has been read.
 */
#include "qiv/qivbase/text_label.h"

#include <string_view>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_element_reader.h"
#include "qiv/qivbase/xml_encoding.h"
#include "qiv/qivbase/xml_names.h"
#include "qiv/qivbase/xml_value_scan.h"

namespace qiv {

namespace {

// The setter enforces this layer range, but reading from XML stores the layer value unchecked.
constexpr int32_t kMinLayer = 1;
constexpr int32_t kMaxLayer = 16;

// The elements of a label, in the order of kElementNames; an unknown element
// yields the final placeholder and is skipped.
enum class TLabelElement : uint8_t {
  lePosXY,
  leColors,
  leShadowOfs,
  leLayer,
  leTransparent,
  leVisible,
  leAlignment,
  leAttachMode,
  leFont,
  leStyle,
  leCaption,
  leEnd,
  leUnknown
};

constexpr std::u16string_view kElementNames[] = {
    u"posxy",      u"colors", u"shadowofs", u"layer",   u"transparent",  u"visible", u"alignment",
    u"attachmode", u"font",   u"style",     u"caption", u"/custtextlbl", u"dummy"};

// Looks for the opening line of a label: it holds "<custtextlbl" and the
// signature and, unless id (lower case) is empty, id="..." with that
// identifier between the quotes (blanks around it ignored). The file then
// stands at the start of the next line.
template <typename Source>
bool FindOpeningLine(Source& f, const String& id) {
  // Each line is lowercased, so the tag, the signature and the id match whatever their case in the
  // file. The signature written as "VERUZuded" becomes the lowercase literal searched for here.
  while (!f.Eof()) {
    const String line = LowerCase(f.ReadLn());
    if (line.find(u"<custtextlbl") == String::npos || line.find(u"veruzuded") == String::npos) {
      continue;
    }
    if (id.empty()) return true;
    // The value starts 4 characters after the match, just past the opening quote. It ends at the
    // next quote, and a line with no closing quote is skipped.
    const size_t at = line.find(u"id=\"");
    if (at == String::npos) continue;
    const size_t from = at + 4;
    const size_t to = line.find(u'"', from);
    if (to != String::npos &&
        XmlStripBlanks(std::u16string_view(line).substr(from, to - from)) == id) {
      return true;
    }
  }
  return false;
}

// The font element: name, size, color and the blank-separated style names.
// Unknown style names are ignored.
void ReadFont(const String& attributes, TFont& font) {
  font.SetName(XmlAttributeValue(attributes, u"name"));
  font.SetSize(XmlScanInt(XmlAttributeValue(attributes, u"size")));
  font.SetColor(static_cast<TColor>(XmlScanHex(XmlAttributeValue(attributes, u"color"))));
  const String names = XmlAttributeValue(attributes, u"style");
  TFontStyles styles;
  size_t start = 0;
  // Using <= lets the piece after the last blank be read too. For "bold italic" the pieces are
  // "bold" and "italic", and the loop ends once start passes the length. Two blanks in a row give
  // an empty piece.
  while (start <= names.size()) {
    size_t end = names.find(u' ', start);
    if (end == String::npos) end = names.size();
    TFontStyle s{};
    if (XmlScanEnum(std::u16string_view(names).substr(start, end - start), xmlFontStyle, s)) {
      styles.Include(s);
    }
    start = end + 1;
  }
  font.SetStyle(styles);
}

}  // namespace

// The label owns its font. Copying and reading change that font's contents through Assign and
// never replace the object.
TCustomTextLabel::TCustomTextLabel() : FFont(std::make_unique<TFont>()) {}

TCustomTextLabel::~TCustomTextLabel() = default;

// Copies every setting but not FOnChange, and calls no Changed. ReadFrom relies on this to move
// settings into and out of its scratch copy without firing events.
void TCustomTextLabel::CopySettings(const TCustomTextLabel& source) {
  FPosX = source.FPosX;
  FPosY = source.FPosY;
  FLayer = source.FLayer;
  FXShadow = source.FXShadow;
  FYShadow = source.FYShadow;
  FColorShadow = source.FColorShadow;
  FAlignment = source.FAlignment;
  FVertAlign = source.FVertAlign;
  FAttachDat = source.FAttachDat;
  FColorBkg = source.FColorBkg;
  FColorBrd = source.FColorBrd;
  FTransPar = source.FTransPar;
  FFont->Assign(source.FFont.get());
  FCaption = source.FCaption;
  FMode = source.FMode;
  FVisible = source.FVisible;
}

// Unlike CopySettings, this also takes over the source's change handler. Assigning a label to
// itself returns early, and any other source type goes to the base class.
void TCustomTextLabel::Assign(TPersistent* Source) {
  if (const auto* src = dynamic_cast<const TCustomTextLabel*>(Source)) {
    if (src == this) return;
    CopySettings(*src);
    FOnChange = src->FOnChange;
    return;
  }
  TPersistent::Assign(Source);
}

void TCustomTextLabel::AssignTo(TPersistent* Dest) {
  if (!AssignToSameClass(*this, Dest)) TPersistent::AssignTo(Dest);
}

void TCustomTextLabel::Changed() {
  if (FOnChange) FOnChange(this);
}

void TCustomTextLabel::SetTxtLblScreenPos(TTxtLblAttachMode value) {
  FAttachDat = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblAlignment(TAlignment value) {
  FAlignment = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVertAlignment(TVerticalAlignment value) {
  FVertAlign = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblPosX(double value) {
  FPosX = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblPosY(double value) {
  FPosY = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblLayer(int32_t value) {
  // A layer outside 1 to 16 is dropped silently: nothing is stored and Changed is not called.
  if (value < kMinLayer || value > kMaxLayer) return;
  FLayer = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBkg(TColor value) {
  FColorBkg = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBrd(TColor value) {
  FColorBrd = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorShadow(TColor value) {
  FColorShadow = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblShadowDx(int32_t value) {
  FXShadow = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblShadowDy(int32_t value) {
  FYShadow = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVisible(bool value) {
  FVisible = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblFont(const TFont* value) {
  // TFont::Assign only reads a font it is given; a null one raises.
  FFont->Assign(const_cast<TFont*>(value));
  Changed();
}

void TCustomTextLabel::SetTxtLblCaption(const String& value) {
  FCaption = value;
  // Control characters other than a newline become spaces, so a tab in the caption is stored as a
  // blank.
  for (Char& c : FCaption) {
    if (c < u' ' && c != u'\n') c = u' ';
  }
  Changed();
}

void TCustomTextLabel::SetTxtLblTranspar(bool value) {
  FTransPar = value;
  Changed();
}

void TCustomTextLabel::SetTxtLblMode(TTxtLblMode value) {
  FMode = value;
  Changed();
}

// Both WriteToOpenXMLFile and XMLText build on these lines, so a file and a string get the same
// content. The reader goes by element names, so the order of the lines does not matter to it.
std::vector<String> TCustomTextLabel::XmlLines(bool createHeader, const String& identifier,
                                               int32_t indentation) const {
  const String outer = XmlIndentation(indentation);
  const String inner = outer + u"  ";
  std::vector<String> lines;
  if (createHeader) lines.push_back(outer + u"<?xml version=\"1.0\"?>");
  // An empty line comes before the comment line whether or not the XML header was written.
  lines.push_back(String());
  lines.push_back(outer + u"<!-- TCustomTextLabel / QIV Component Suite -->");
  lines.push_back(outer + u"<custtextlbl sig=\"VERUZuded\" vers=\"1.0\" id=\"" + identifier +
                  u"\">");
  lines.push_back(inner + u"<posxy x=" + XmlRealStr(FPosX) + u" y=" + XmlRealStr(FPosY) + u" />");
  lines.push_back(inner + u"<caption>" + FCaption + u"</caption>");
  lines.push_back(inner + u"<colors brd=" + XmlColorStr(FColorBrd) + u" bg=" +
                  XmlColorStr(FColorBkg) + u" shdw=" + XmlColorStr(FColorShadow) + u" />");
  lines.push_back(inner + u"<shadowofs dx=" + IntToStr(FXShadow) + u" dy=" + IntToStr(FYShadow) +
                  u" />");
  lines.push_back(inner + u"<layer val=" + IntToStr(FLayer) + u" />");
  lines.push_back(inner + u"<transparent val=" + XmlBoolStr(FTransPar) + u" />");
  lines.push_back(inner + u"<visible val=" + XmlBoolStr(FVisible) + u" />");
  lines.push_back(inner + u"<alignment horiz=" + XmlNameOf(xmlAlignment, FAlignment) + u" vert=" +
                  XmlNameOf(xmlVerticalAlignment, FVertAlign) + u" />");
  lines.push_back(inner + u"<attachmode val=" + XmlNameOf(xmlTxtLblAttachMode, FAttachDat) +
                  u" />");
  // The font name and style are quoted because they may contain blanks. ReadFont splits the style
  // at blanks.
  lines.push_back(inner + u"<font name=\"" + FFont->Name() + u"\" size=" + IntToStr(FFont->Size()) +
                  u" color=" + XmlColorStr(FFont->Color()) + u" style=\"" +
                  XmlFontStyleStr(FFont->Style()) + u"\" />");
  lines.push_back(inner + u"<style val=" + XmlNameOf(xmlTxtLblMode, FMode) + u" />");
  lines.push_back(outer + u"</custtextlbl>");
  return lines;
}

void TCustomTextLabel::WriteToOpenXMLFile(TTextFile& f, bool createHeader, const String& identifier,
                                          int32_t indentation) {
  for (const String& line : XmlLines(createHeader, identifier, indentation)) f.WriteLn(line);
}

String TCustomTextLabel::XMLText(bool createHeader, const String& identifier,
                                 int32_t indentation) const {
  String text;
  for (const String& line : XmlLines(createHeader, identifier, indentation)) {
    text += line;
    // Every line gets a newline after it, including the last one.
    text += u'\n';
  }
  return text;
}

void TCustomTextLabel::SaveAsXMLFile(const String& FName, const String& identifier) {
  TTextFile f(FName);
  f.Rewrite();
  WriteToOpenXMLFile(f, true, identifier, 1);
  // Close cannot report a failed final write; Flush does.
  f.Flush();
  f.Close();
}

bool TCustomTextLabel::LoadFromXMLFile(const String& FName, const String& identifier) {
  // A missing file gives false without opening anything, and the label is left unchanged.
  if (!FileExists(FName)) return false;
  TTextFile f(FName);
  f.Reset();
  return ReadFromOpenXMLFile(f, identifier);
}

bool TCustomTextLabel::ReadFromXMLText(std::u16string_view text, const String& identifier) {
  TXmlTextSource src(text);
  return ReadFrom(src, identifier);
}

bool TCustomTextLabel::ReadFromOpenXMLFile(TTextFile& f, const String& identifier) {
  return ReadFrom(f, identifier);
}

template <typename Source>
bool TCustomTextLabel::ReadFrom(Source& f, const String& identifier) {
  // The identifier is lowercased to match the lowercased lines that FindOpeningLine compares it
  // with.
  if (!FindOpeningLine(f, LowerCase(identifier))) return false;
  // The settings are gathered in a copy and taken over only when the element
  // is complete, so that a truncated file leaves the label as it was.
  TCustomTextLabel read;
  // The copy starts from the current settings, so any element the file leaves out keeps its
  // present value.
  read.CopySettings(*this);
  if (!read.ReadElements(f)) return false;
  // Changed fires once for the whole load and reaches this label's own handler, since CopySettings
  // did not copy the handler into the scratch copy.
  CopySettings(read);
  Changed();
  return true;
}

// Reads elements up to the closing one, storing values without the setters'
// checks; false when the file ends first.
template <typename Source>
bool TCustomTextLabel::ReadElements(Source& f) {
  TXmlElement e;
  for (;;) {
    const int32_t ix = XmlReadElement(f, kElementNames, e);
    // A negative index means the source ran out before the closing element. The scratch copy is
    // then thrown away.
    if (ix < 0) return false;
    auto attr = [&e](std::u16string_view name) { return XmlAttributeValue(e.Attributes, name); };
    switch (static_cast<TLabelElement>(ix)) {
      case TLabelElement::lePosXY:
        FPosX = XmlScanReal(attr(u"x"));
        FPosY = XmlScanReal(attr(u"y"));
        break;
      case TLabelElement::leColors:
        FColorBrd = static_cast<TColor>(XmlScanHex(attr(u"brd")));
        FColorBkg = static_cast<TColor>(XmlScanHex(attr(u"bg")));
        FColorShadow = static_cast<TColor>(XmlScanHex(attr(u"shdw")));
        break;
      case TLabelElement::leShadowOfs:
        FXShadow = XmlScanInt(attr(u"dx"));
        FYShadow = XmlScanInt(attr(u"dy"));
        break;
      case TLabelElement::leLayer:
        FLayer = XmlScanInt(attr(u"val"));
        break;
      case TLabelElement::leTransparent:
        FTransPar = XmlScanBool(attr(u"val"));
        break;
      case TLabelElement::leVisible:
        FVisible = XmlScanBool(attr(u"val"));
        break;
      case TLabelElement::leAlignment:
        XmlScanEnum(attr(u"horiz"), xmlAlignment, FAlignment);
        XmlScanEnum(attr(u"vert"), xmlVerticalAlignment, FVertAlign);
        break;
      case TLabelElement::leAttachMode:
        XmlScanEnum(attr(u"val"), xmlTxtLblAttachMode, FAttachDat);
        break;
      case TLabelElement::leFont:
        // This reads into the scratch copy's own font, and the loaded font reaches the label later
        // through CopySettings.
        ReadFont(e.Attributes, *FFont);
        break;
      case TLabelElement::leStyle:
        XmlScanEnum(attr(u"val"), xmlTxtLblMode, FMode);
        break;
      case TLabelElement::leCaption:
        FCaption = e.Content;
        break;
      case TLabelElement::leEnd:
        return true;
      // leUnknown, the placeholder for any unrecognised element name, lands here and is skipped.
      default:
        break;
    }
  }
}

}  // namespace qiv
