// qiv/qivbase/text_label.h
//
// The settings of a text label that a chart places over its plot: caption,
// font, position, alignment, display style, colors and drawing layer. The
// label notifies its owner of every change through OnChange and writes and
// reads itself as a `custtextlbl` element inside a text file that holds other
// elements too. Drawing it is the business of the chart that owns it.
#pragma once

#include <cstdint>
#include <memory>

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
  // The label's own font; it lives as long as the label.
  TFont* Font() const { return FFont.get(); }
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
  void SetTxtLblFont(TFont* value);
  // Stores the caption with every character below 32 except the line feed
  // replaced by a blank.
  void SetTxtLblCaption(const String& value);
  // Set transparency and display style, storing and notifying as above.
  void SetTxtLblTranspar(bool value);
  void SetTxtLblMode(TTxtLblMode value);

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

 private:
  void CopySettings(const TCustomTextLabel& source);
  bool ReadElements(TTextFile& f);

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
