// qiv/platform/file_save_dialog.h
//
// The save dialog the library's components show, and the process-wide backend
// that really asks the user. TFileSaveDialog only holds the settings and the
// answer; what appears on screen comes from the installed backend. The default
// backend asks through zenity when a display is available and on the terminal
// when standard input is one; applications and tests install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "qiv/platform/graphics_types.h"
#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

// The base of the framework's dialog components.
class TCommonDialog : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return u"TCommonDialog"; }
};

// One entry of a dialog's file-type list: "Text files" and "*.txt". A mask
// may hold several patterns separated by ";".
struct TFileTypeItem {
  String DisplayName;  // what the dialog shows
  String FileMask;     // the patterns the files of this type match
};

// The file-type list of a save dialog, in display order.
class TFileTypeItems {
 public:
  // Appends an empty item and returns it (valid until the next Add or Clear).
  TFileTypeItem& Add();
  // Removes every item.
  void Clear() { FItems.clear(); }
  // The number of items.
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // The item at ix (0-based); an empty item when ix is out of range.
  TFileTypeItem Items(int32_t ix) const;

 private:
  std::vector<TFileTypeItem> FItems;
};

// The framework's save dialog, shown through the process-wide backend (see
// the top of this header).
class TFileSaveDialog : public TCommonDialog {
 public:
  using TCommonDialog::TCommonDialog;
  String ClassName() const override { return u"TFileSaveDialog"; }

  // The file types the user may choose from.
  TFileTypeItems& FileTypes() { return FFileTypes; }
  const TFileTypeItems& FileTypes() const { return FFileTypes; }
  // The dialog's title; empty for the backend's own.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  // The folder the dialog opens in when FileName names none.
  const String& DefaultFolder() const { return FDefaultFolder; }
  void SetDefaultFolder(const String& value) { FDefaultFolder = value; }
  // 1-based index of the selected file type. Any value is stored; a backend
  // treats one outside 1..Count as "none selected".
  int32_t FileTypeIndex() const { return FFileTypeIndex; }
  void SetFileTypeIndex(int32_t value) { FFileTypeIndex = value; }
  // The initial name before Execute and the chosen one after a confirmed
  // Execute; a cancelled Execute leaves it unchanged.
  const String& FileName() const { return FFileName; }
  // Called by a backend (through DoTypeChange) when the user picks another
  // file type while the dialog is shown.
  const TNotifyEvent& OnTypeChange() const { return FOnTypeChange; }
  void SetOnTypeChange(TNotifyEvent value) { FOnTypeChange = std::move(value); }

  // The file-name field. While the dialog is shown these read and set the
  // live field, which starts as FileName and which a backend fills with the
  // chosen name before it confirms; otherwise they read and set FileName.
  String GetFileName() const { return FShowing ? FLiveName : FFileName; }
  void SetFileName(const String& value) { (FShowing ? FLiveName : FFileName) = value; }
  // True while Execute shows the dialog.
  bool Showing() const { return FShowing; }
  // A notice the backend shows when the dialog opens, before it asks: why
  // the last answer was refused, for instance. Empty for none.
  const String& Message() const { return FMessage; }
  void SetMessage(const String& value) { FMessage = value; }

  // Shows the dialog through the installed backend; true when the user
  // confirmed a name (then FileName holds it). Clears the extended error code
  // first, so after a false result CommDlgExtendedError() tells a cancel (0)
  // from a failure. What the backend raises passes through.
  bool Execute();
  // Calls OnTypeChange when it is assigned.
  void DoTypeChange();

 private:
  TFileTypeItems FFileTypes;
  String FTitle;
  String FDefaultFolder;
  int32_t FFileTypeIndex = 1;
  String FFileName;
  String FLiveName;
  String FMessage;
  bool FShowing = false;
  TNotifyEvent FOnTypeChange;
};

// Shows a save dialog: returns true after putting the chosen name into the
// dialog's file-name field (SetFileName while shown), false when the user
// cancels or the dialog cannot be shown (then with SetCommDlgExtendedError).
using TSaveDialogBackend = std::function<bool(TFileSaveDialog&)>;

// Installs the backend every TFileSaveDialog uses; an empty one restores the
// default (DefaultSaveDialog).
void SetSaveDialogBackend(TSaveDialogBackend backend);

// The code of the last dialog failure, 0 when the last Execute had none.
uint32_t CommDlgExtendedError();
void SetCommDlgExtendedError(uint32_t code);

// Extended error codes of the shipped backends.
// Nobody can be asked: no display with zenity installed, and standard input
// is not a terminal.
inline constexpr uint32_t cdErrDialogFailure = 0xFFFF;
// The zenity program could not be started, or ended with an error of its own
// (it could not open the display, for instance).
inline constexpr uint32_t cdErrInitialization = 0x0002;

// True when name fits one of the ";"-separated patterns of a file-type mask
// (DOS rules, as MatchesMask: "*.*" fits every name, case is ignored).
bool FitsFileTypeMask(const String& name, const String& mask);

// Why nothing can be saved under fileName, as a sentence for the person who
// chose it: the name is a folder or ends in a separator, its folder does not
// exist or cannot be reached, or a part of that folder is a file. "" when the
// name can be saved to (its folder exists and the name is free or an
// existing file, whose replacement is asked about elsewhere).
String SaveTargetProblem(const String& fileName);

// The default backend: zenity when DISPLAY or WAYLAND_DISPLAY is set and
// zenity is on the PATH, else the terminal when standard input is one (the
// dialog talks on standard error), else false with cdErrDialogFailure.
bool DefaultSaveDialog(TFileSaveDialog& dialog);

// Asks through `zenity --file-selection --save` (program names the zenity
// binary, found on the PATH when it has no "/"; its standard input is
// /dev/null). Exit status 1 is a cancel, unless zenity could not open the
// display; that and any other failure give false with cdErrInitialization.
// The dialog's Message, and the reason for refusing a chosen name that
// cannot be saved to (SaveTargetProblem), show in `zenity --error`; after a
// refusal the selection opens again where it started. zenity cannot report
// which file type was selected, so FileTypeIndex moves only when the chosen
// name does not fit the current type: then it becomes the first type whose
// mask fits, and OnTypeChange runs on the chosen name as it does when a
// type is picked on the terminal (a name the handler leaves without a folder
// stays in the chosen one).
bool ZenitySaveDialog(TFileSaveDialog& dialog, const std::string& program = "zenity");
// The command line ZenitySaveDialog runs, program name excluded (UTF-8).
std::vector<std::string> ZenitySaveArguments(const TFileSaveDialog& dialog);

// Asks on a text terminal: lists the file types, proposes the name, and reads
// answers from in until one settles it. A name (relative ones are taken in the
// dialog's folder: FileName's, else DefaultFolder, else the working directory;
// "~/" is the home folder) is confirmed as an absolute path;
// "=" takes the proposed name; ":N" selects file type N (calling
// OnTypeChange); an existing folder becomes the dialog's folder; a name that
// cannot be saved to (SaveTargetProblem) is refused with the reason and asked
// again; an empty line or the end of the input cancels. The dialog's Message
// is shown first.
bool TerminalSaveDialog(TFileSaveDialog& dialog, std::istream& in, std::ostream& out);

// Asks a yes/no question where the default backend would ask for a name:
// through `zenity --question`, or on the terminal (y, n, or an empty line to
// cancel). Gives mrYes, mrNo or mrCancel; mrCancel also when nobody can be
// asked.
TModalResult AskYesNoCancel(const String& question);

}  // namespace qiv
