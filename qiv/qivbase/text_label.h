// qiv/qivbase/text_label.h
//
// The settings of a text label that a chart places over its plot: caption,
// font, position, alignment, display style, colors and drawing layer. The
// label notifies its owner of every change through OnChange and writes and
// reads itself as a `custtextlbl` element inside a text file that holds other
// elements too (or a file of its own, or text in memory). Drawing it is the
// business of the chart that owns it.
//
// The `custtextlbl` form is the suite's own line-oriented text format. It
// looks like XML but is not well-formed XML, and XML tools reject it; it stays
// as it is because stored settings files rely on it:
//
//    <?xml version="1.0"?>
//
//    <!-- TCustomTextLabel / QIV Component Suite -->
//    <custtextlbl sig="VERUZuded" vers="1.0" id="label1">
//      <posxy x= 1.235E+0003 y= 1.000E+0001 />
//      <caption>temp & more</caption>
//      <colors brd=$000000 bg=$C0C0C0 shdw=$808080 />
//      ...
//      <font name="Arial" size=8 color=$000000 style="fsBold" />
//      <style val=tlsimple />
//    </custtextlbl>
//
// - Attribute values are unquoted, except id, the font name and style.
// - Identifier, caption and font name are written raw, nothing is escaped: a
//   "&" or a lone "<" in a caption reads back as written, but a caption that
//   holds ">" or "</" does not, nor an identifier or font name with a '"'.
// - A file holds 8-bit Windows-1252 text: characters outside the code page are
//   written as "?". The String form (XMLText) keeps every character.
// - Positions keep four significant digits: 1234.5678 reads back as 1235.
// - The declaration, when written, is indented like every other line.
// Reading restores every setting that writing produces (the attachment,
// font and display style included).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/enums.h"

namespace qiv {

// A text label over a chart's plot: see the top of this header.
class TCustomTextLabel : public TPersistent {
 public:
  // Position 100/10, layer 1, no shadow offset, gray shadow, centred at the
  // bottom, not attached, silver background, black border, opaque, the
  // framework's default font, empty caption, style tlsimple, visible.
  TCustomTextLabel();
  ~TCustomTextLabel() override;
  String ClassName() const override { return u"TCustomTextLabel"; }

  // Copies every setting, the font's settings and the OnChange handler from
  // another TCustomTextLabel (or descendant) without notifying; any other
  // source goes to TPersistent::Assign.
  void Assign(TPersistent* Source) override;
  // Dest->Assign(this) when Dest is a TCustomTextLabel; otherwise raises the
  // assignment error.
  void AssignTo(TPersistent* Dest) override;

  // The position of the label, x and y.
  double PosX() const { return FPosX; }
  double PosY() const { return FPosY; }
  // The drawing layer, 1..16.
  int32_t Layer() const { return FLayer; }
  // The shadow's offset in pixels, x and y.
  int32_t ShadowDx() const { return FXShadow; }
  int32_t ShadowDy() const { return FYShadow; }
  // The shadow color.
  TColor ColorShadow() const { return FColorShadow; }
  // The horizontal alignment of the caption on the position.
  TAlignment Alignment() const { return FAlignment; }
  // The vertical alignment of the caption on the position.
  TVerticalAlignment VertAlignment() const { return FVertAlign; }
  // Which coordinates the chart attaches to its data (set by SetTxtLblScreenPos).
  TTxtLblAttachMode AttachMode() const { return FAttachDat; }
  // The background color (of the box styles).
  TColor ColorBkg() const { return FColorBkg; }
  // The border color.
  TColor ColorBrd() const { return FColorBrd; }
  // Whether the background is left undrawn.
  bool Transparent() const { return FTransPar; }
  // The label's own font; it lives as long as the label. A const label gives
  // it read-only.
  const TFont* Font() const { return FFont.get(); }
  TFont* Font() { return FFont.get(); }
  // The text shown.
  const String& Caption() const { return FCaption; }
  // The display style; tlOff hides the label.
  TTxtLblMode Mode() const { return FMode; }
  // Whether the chart draws the label.
  bool Visible() const { return FVisible; }
  // Called by Changed: after every setter, and once after reading.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

  // Each setter stores its value and calls Changed, even when the value is
  // the same.
  void SetTxtLblScreenPos(TTxtLblAttachMode value);
  // Set alignment and position, storing and notifying as above.
  void SetTxtLblAlignment(TAlignment value);
  void SetTxtLblVertAlignment(TVerticalAlignment value);
  void SetTxtLblPosX(double value);
  void SetTxtLblPosY(double value);
  // Only 1..16 are layers; other values are ignored without notification.
  void SetTxtLblLayer(int32_t value);
  // Set the colors, the shadow offset and the visibility, storing and
  // notifying as above.
  void SetTxtLblColorBkg(TColor value);
  void SetTxtLblColorBrd(TColor value);
  void SetTxtLblColorShadow(TColor value);
  void SetTxtLblShadowDx(int32_t value);
  void SetTxtLblShadowDy(int32_t value);
  void SetTxtLblVisible(bool value);
  // Copies the given font's settings into the label's font; a null font
  // raises EConvertError.
  void SetTxtLblFont(const TFont* value);
  // Stores the caption with every character below 32 except the line feed
  // replaced by a blank.
  void SetTxtLblCaption(const String& value);
  // Set transparency and display style, storing and notifying as above.
  void SetTxtLblTranspar(bool value);
  void SetTxtLblMode(TTxtLblMode value);

  // The same setters under the names of their readers (PosX / SetPosX).
  void SetPosX(double value) { SetTxtLblPosX(value); }
  void SetPosY(double value) { SetTxtLblPosY(value); }
  void SetLayer(int32_t value) { SetTxtLblLayer(value); }
  void SetShadowDx(int32_t value) { SetTxtLblShadowDx(value); }
  void SetShadowDy(int32_t value) { SetTxtLblShadowDy(value); }
  void SetColorShadow(TColor value) { SetTxtLblColorShadow(value); }
  void SetAlignment(TAlignment value) { SetTxtLblAlignment(value); }
  void SetVertAlignment(TVerticalAlignment value) { SetTxtLblVertAlignment(value); }
  void SetAttachMode(TTxtLblAttachMode value) { SetTxtLblScreenPos(value); }
  void SetColorBkg(TColor value) { SetTxtLblColorBkg(value); }
  void SetColorBrd(TColor value) { SetTxtLblColorBrd(value); }
  void SetTransparent(bool value) { SetTxtLblTranspar(value); }
  void SetFont(const TFont* value) { SetTxtLblFont(value); }
  void SetCaption(const String& value) { SetTxtLblCaption(value); }
  void SetMode(TTxtLblMode value) { SetTxtLblMode(value); }
  void SetVisible(bool value) { SetTxtLblVisible(value); }

  // Calls OnChange with the label as sender, if assigned.
  void Changed();

  // Writes the label as a `custtextlbl` element to a text file opened for
  // writing: the XML declaration first when createHeader, then an empty
  // line, a comment and the element, one line each, every line but the
  // empty one indented by `indentation` blanks (clamped to 1..255).
  // Identifier, caption and font name are written unchanged. Raises
  // EInOutError when the file cannot be written.
  void WriteToOpenXMLFile(TTextFile& f, bool createHeader, const String& identifier,
                          int32_t indentation);

  // Reads a label from a text file opened for reading: skips lines up to the
  // opening element with the signature and, unless identifier is empty, with
  // that id (case ignored), then reads its elements up to "</custtextlbl>"
  // and the characters after it up to and including the next ">". Unknown
  // elements are skipped, malformed values read as 0, black or "unchanged".
  // On success stores every setting read, calls Changed once and returns
  // true. Returns false, with the label unchanged and no notification, when
  // no opening element matches or the file ends before "</custtextlbl>".
  // Raises EInOutError when the file cannot be read (the label is then
  // unchanged too).
  bool ReadFromOpenXMLFile(TTextFile& f, const String& identifier);

  // The label alone in a file of its own: the declaration, then the element,
  // indented by one blank. Raises EInOutError when the file cannot be
  // created or written in full.
  void SaveAsXMLFile(const String& FName, const String& identifier);
  template <FileSystemPath P>
  void SaveAsXMLFile(const P& fileName, const String& identifier) {
    SaveAsXMLFile(PathToString(fileName), identifier);
  }
  // Reads the first label with this identifier (any label for "") from a
  // file, as ReadFromOpenXMLFile does; false, with the label unchanged, when
  // the file does not exist or holds no such complete label. Raises
  // EInOutError when the file exists but cannot be read.
  bool LoadFromXMLFile(const String& FName, const String& identifier);
  template <FileSystemPath P>
  bool LoadFromXMLFile(const P& fileName, const String& identifier) {
    return LoadFromXMLFile(PathToString(fileName), identifier);
  }
  // The lines WriteToOpenXMLFile writes, each ended by "\n", as UTF-16 text
  // (every caption character kept).
  String XMLText(bool createHeader, const String& identifier, int32_t indentation) const;
  // ReadFromOpenXMLFile on text in memory (lines end with LF, CR LF or CR).
  bool ReadFromXMLText(std::u16string_view text, const String& identifier);

 private:
  void CopySettings(const TCustomTextLabel& source);
  // The element's lines, without line ends.
  std::vector<String> XmlLines(bool createHeader, const String& identifier,
                               int32_t indentation) const;
  template <typename Source>
  bool ReadFrom(Source& f, const String& identifier);
  template <typename Source>
  bool ReadElements(Source& f);

  double FPosX = 100.0;
  double FPosY = 10.0;
  int32_t FLayer = 1;
  int32_t FXShadow = 0;
  int32_t FYShadow = 0;
  TColor FColorShadow = clGray;
  TAlignment FAlignment = TAlignment::taCenter;
  TVerticalAlignment FVertAlign = TVerticalAlignment::vaBottom;
  TTxtLblAttachMode FAttachDat = TTxtLblAttachMode::tlamNone;
  TColor FColorBkg = clSilver;
  TColor FColorBrd = clBlack;
  bool FTransPar = false;
  std::unique_ptr<TFont> FFont;
  String FCaption;
  TTxtLblMode FMode = TTxtLblMode::tlsimple;
  TNotifyEvent FOnChange;
  bool FVisible = true;
};

}  // namespace qiv
