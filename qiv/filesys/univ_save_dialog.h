// qiv/filesys/univ_save_dialog.h
//
// TUnivSaveDialog asks for the name of a file to save to, either through the
// platform's save dialog or through a file selector the application supplies
// (OnFileSelect), and in both cases runs the same checks on the answer: a
// forbidden directory, and an existing file that would be overwritten. Its
// dialog settings come from one attribute text, Parameters
// (filter="Text files|*.txt" ext="txt" caption="..." initialdir="..."), which
// an application can hand unchanged to its own selector.
#pragma once

#include <functional>

#include "qiv/platform/file_save_dialog.h"
#include "qiv/platform/graphics_types.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/errors.h"

namespace qiv {

// The application's file selector: sets UserAction (mrOk to accept) and may
// change SelectedFileName.
using TOnFileSelectEvent = std::function<void(TObject* Sender, const String& Parameters,
                                              TModalResult& UserAction, String& SelectedFileName)>;
// Tells whether FileName exists, for the application's selector.
using TOnFileCheckEvent =
    std::function<void(TObject* Sender, const String& FileName, bool& FileDoesExist)>;
// Asks whether to overwrite FileName: mrYes, mrNo (choose again) or mrCancel.
using TOnOverwriteEvent =
    std::function<void(TObject* Sender, const String& FileName, TModalResult& OverwriteReply)>;
// Asks what to do with a name in the forbidden directory Path: mrYes (accept),
// mrCancel, or anything else to choose again.
using TOnForbiddenDirEvent =
    std::function<void(TObject* Sender, const String& Path, TModalResult& ForbiddenDirReply)>;

// The save dialog component: see the top of this header.
class TUnivSaveDialog : public TCommonDialog {
 public:
  // UseStandardDialog true, FilterIndex 1, everything else empty.
  explicit TUnivSaveDialog(TComponent* AOwner);
  ~TUnivSaveDialog() override;
  String ClassName() const override { return u"TUnivSaveDialog"; }

  // Asks until the choice is settled; true when a file name was accepted
  // (FileName holds it). FileName and FilterIndex keep the dialog's last
  // values even after a cancel, so the next Execute starts from them. The
  // standard dialog asks again, with the reason, when its answer cannot be
  // saved to (a folder, a name in a missing folder or under a file),
  // starting again from the FileName that Execute began with. After a
  // forbidden folder the chosen name is offered again in the folder of that
  // first FileName (a "no" to overwriting stays in the chosen folder). Raises
  // EQIVFileSysError "Component "<Name>": ..." when the standard dialog fails
  // ("Error in standard dialog (errnum = $XXXX)."), when OnFileSelect is
  // missing in custom mode, when an existing file meets no OnOverwrite, and
  // when OnOverwrite gives a reply other than mrYes, mrNo or mrCancel.
  bool Execute();

  // The value of attribute ParName in Parameters ("" when missing).
  String ExtractParamAsString(const String& ParName) const;
  // The integer at the start of the attribute's value: leading blanks, an
  // optional sign, then digits up to the first non-digit ("-42abc" is -42, no
  // digits give 0; the value wraps at 32 bits). A missing or empty attribute
  // raises EQIVFileSysError with the component message naming ParName as
  // missing from the Parameters property.
  int32_t ExtractParamAsInt(const String& ParName) const;
  // The real number at the start of the attribute's value; "." and "," both
  // separate decimals, an exponent is allowed ("1,5e3" is 1500). No number
  // gives 0; results are limited to +-uc_MaxDouble. A missing or empty
  // attribute raises as ExtractParamAsInt does.
  double ExtractParamAsDouble(const String& ParName) const;

  // The dialog settings as attribute text (filter, ext, caption, initialdir).
  const String& Parameters() const { return FParams; }
  void SetParameters(const String& value) { FParams = value; }
  // The proposed name before Execute, the accepted (or last) one after it.
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  // The application's file selector, used when UseStandardDialog is off.
  const TOnFileSelectEvent& OnFileSelect() const { return FOnFileSelect; }
  void SetOnFileSelect(TOnFileSelectEvent value) { FOnFileSelect = std::move(value); }
  // The existence check for names from the application's selector.
  const TOnFileCheckEvent& OnFileCheck() const { return FOnFileCheck; }
  void SetOnFileCheck(TOnFileCheckEvent value) { FOnFileCheck = std::move(value); }
  // Asked before an existing file is accepted.
  const TOnOverwriteEvent& OnOverwrite() const { return FOnOverwrite; }
  void SetOnOverwrite(TOnOverwriteEvent value) { FOnOverwrite = std::move(value); }
  // Asked when the chosen name lies in ForbiddenDir.
  const TOnForbiddenDirEvent& OnForbiddenDir() const { return FOnForbiddenDir; }
  void SetOnForbiddenDir(TOnForbiddenDirEvent value) { FOnForbiddenDir = std::move(value); }
  // Whether Execute shows the platform's save dialog (else OnFileSelect).
  bool UseStandardDialog() const { return FUseStdDiag; }
  void SetUseStandardDialog(bool value) { FUseStdDiag = value; }
  // The 1-based index of the chosen file type in the filter list.
  int32_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int32_t value) { FFilterIndex = value; }
  // A directory that names must not be saved in without OnForbiddenDir's
  // consent; empty for none.
  const String& ForbiddenDir() const { return FForbiddenDir; }
  void SetForbiddenDir(const String& value) { FForbiddenDir = value; }

 private:
  bool IsForbiddenDir(const String& Path) const;
  void SaveDiagTypeChange(TObject* Sender);
  // Shows the standard dialog once, with notice (why the last answer was
  // refused, or ""); the user's action.
  TModalResult SelectWithStandardDialog(String& forcedExt, const String& notice);
  // Settles an accepted name: sets done and result, or leaves done false to
  // choose again.
  void CheckOverwrite(bool& done, bool& result);
  // "Component "<Name>": " + text as EQIVFileSysError.
  [[noreturn]] void RaiseComponentError(const String& text) const;
  String RequiredParam(const String& ParName) const;

  String FParams;
  String FFileName;
  TOnFileSelectEvent FOnFileSelect;
  TOnFileCheckEvent FOnFileCheck;
  TOnOverwriteEvent FOnOverwrite;
  TOnForbiddenDirEvent FOnForbiddenDir;
  bool FUseStdDiag = true;
  int32_t FFilterIndex = 1;
  String FForbiddenDir;
  TFileSaveDialog* SDiag = nullptr;  // owned by this component; only while shown
};

}  // namespace qiv
