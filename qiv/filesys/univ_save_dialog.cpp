#include "qiv/filesys/univ_save_dialog.h"

#include <algorithm>

#include "qiv/filesys/path_names.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/stringl/words_and_tokens.h"
#include "qiv/univconst/constants.h"

namespace qiv {

namespace {

bool IsDigitChar(Char c) {
  return c >= u'0' && c <= u'9';
}
bool IsSeparatorChar(Char c) {
  return c == u'\\' || c == u'/';
}

// The integer at the start of text: blanks, one sign, digits; the rest is
// ignored. Unsigned arithmetic makes the value wrap instead of overflowing.
int32_t ScanLeadingInt(const String& text) {
  std::size_t i = 0;
  while (i + 1 < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  uint32_t value = 0;
  for (; i < text.size() && IsDigitChar(text[i]); ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - u'0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

enum TRealState : int8_t {
  rsNoNumber,
  rsStart,
  rsSign,
  rsIntDigits,
  rsFraction,
  rsExponent,
  rsExpSign,
  rsExpDigits,
  rsDone
};

// One step of the real-number scan; c is 0 at the end of the text, which
// counts as "anything else".
TRealState NextRealState(TRealState s, Char c) {
  const bool digit = IsDigitChar(c);
  const bool sep = c == u'.' || c == u',';
  const bool sign = c == u'+' || c == u'-';
  const bool exp = c == u'E' || c == u'e';
  switch (s) {
    case rsStart:
      if (c == u' ') return rsStart;
      return sign ? rsSign : digit ? rsIntDigits : sep ? rsFraction : rsNoNumber;
    case rsSign:
      return digit ? rsIntDigits : sep ? rsFraction : rsNoNumber;
    case rsIntDigits:
      return digit ? rsIntDigits : sep ? rsFraction : exp ? rsExponent : rsDone;
    case rsFraction:
      return digit ? rsFraction : sep ? rsNoNumber : exp ? rsExponent : rsDone;
    case rsExponent:
      if (sign) return rsExpSign;
      if (digit) return rsExpDigits;
      return (c == u' ' || sep || exp) ? rsNoNumber : rsDone;
    case rsExpSign:
      if (digit) return rsExpDigits;
      return (c == u' ' || sign || sep || exp) ? rsNoNumber : rsDone;
    case rsExpDigits:
      return digit ? rsExpDigits : rsDone;
    default:
      return s;
  }
}

// Exponent digits beyond this magnitude are not collected: the text then
// always converts within the extended range before the final limit.
constexpr int32_t kMaxExponent = 4200;

// The real number at the start of text ("." or "," as decimal separator,
// exponent allowed); 0 when there is none, limited to +-uc_MaxDouble.
double ScanLeadingReal(const String& text) {
  String number;
  int32_t exponent = 0;
  bool exponentCapped = false;
  bool mantissaDigits = false;
  TRealState state = rsStart;
  for (std::size_t i = 0; state != rsDone && state != rsNoNumber; ++i) {
    const Char c = i < text.size() ? text[i] : Char(0);
    state = NextRealState(state, c);
    if (state == rsDone || state == rsNoNumber || (state == rsStart && c == u' ')) continue;
    if (state == rsIntDigits || state == rsFraction)
      mantissaDigits = mantissaDigits || IsDigitChar(c);
    if (state == rsExpDigits) {
      if (exponentCapped) continue;
      const int32_t next = exponent * 10 + (c - u'0');
      if (next > kMaxExponent) {
        exponentCapped = true;
        continue;
      }
      exponent = next;
    }
    number.push_back(c == u',' ? u'.' : c);
  }
  // A separator without digits (".", "-.e5") is no number rather than a text
  // that fails to convert.
  if (state == rsNoNumber || !mantissaDigits) return 0.0;
  // The number may end right after "E" or its sign ("2e", "2e+x"); such a
  // dangling exponent does not make the text unconvertible, it is dropped.
  while (number.back() == u'+' || number.back() == u'-' || number.back() == u'E' ||
         number.back() == u'e')
    number.pop_back();
  if (number.back() == u'.') number.push_back(u'0');
  Extended value = 0;
  if (!TryStrToFloat(number, value)) {
    // The collected text is well formed, so a failed conversion is an overflow.
    value = number.front() == u'-' ? -uc_MaxDouble : uc_MaxDouble;
  }
  return static_cast<double>(std::clamp(value, -uc_MaxDouble, uc_MaxDouble));
}

// The directory part of a name, separator included ("" when none), split the
// way StripPath splits so that both separators count.
String PathPart(const String& fileName) {
  return fileName.substr(0, fileName.size() - StripPath(fileName).size());
}

}  // namespace

TUnivSaveDialog::TUnivSaveDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

TUnivSaveDialog::~TUnivSaveDialog() = default;

void TUnivSaveDialog::RaiseComponentError(const String& text) const {
  throw EQIVFileSysError(ComponentErrorPrefix(Name()) + text);
}

bool TUnivSaveDialog::Execute() {
  bool result = false;
  bool done = false;
  String forcedExt;
  // A selection that starts again starts in the folder this one started in,
  // not in the folder of the refused name.
  const String startName = FFileName;
  const String startFolder = PathPart(FFileName);
  // Why the last answer was refused; the dialog shows it when it reopens.
  String notice;
  while (!done) {
    TModalResult userAction = mrCancel;
    if (FUseStdDiag) {
      userAction = SelectWithStandardDialog(forcedExt, notice);
      notice.clear();
    } else {
      if (!FOnFileSelect) RaiseComponentError(u"File select dialog is not assigned");
      FOnFileSelect(this, FParams, userAction, FFileName);
    }
    if (userAction != mrOk) return false;
    // A folder, a name in a missing folder or under a file cannot be saved
    // to; returning it would report success for a save that must fail. The
    // check follows the forced extension, which can turn "dir" into an
    // existing folder "dir.csv". The application's own selector may name
    // things that are no files, so its answers pass as they are.
    if (FUseStdDiag) {
      notice = SaveTargetProblem(FFileName);
      if (!notice.empty()) {
        // The refused name may be a folder itself ("dir.csv"); the dialog
        // opens again as it first did, the notice saying why.
        FFileName = startName;
        continue;
      }
    }
    const String path = PathPart(FFileName);
    if (!IsForbiddenDir(path)) {
      CheckOverwrite(done, result);
      continue;
    }
    TModalResult reply = mrYes;
    if (FOnForbiddenDir) FOnForbiddenDir(this, path, reply);
    if (reply == mrCancel) return false;
    if (reply == mrYes) {
      CheckOverwrite(done, result);
    } else {
      FFileName = startFolder + StripPath(FFileName);
    }
  }
  return result;
}

TModalResult TUnivSaveDialog::SelectWithStandardDialog(String& forcedExt, const String& notice) {
  SDiag = new TFileSaveDialog(this);
  TStrArray tokens;
  const int32_t n = Tokenize(ExtractParamAsString(u"filter"), u"|", tokens);
  for (int32_t i = 1; i <= n / 2; ++i) {
    TFileTypeItem& item = SDiag->FileTypes().Add();
    item.DisplayName = tokens[static_cast<std::size_t>(2 * i - 2)];
    item.FileMask = tokens[static_cast<std::size_t>(2 * i - 1)];
  }
  forcedExt = ExtractParamAsString(u"ext");
  SDiag->SetTitle(ExtractParamAsString(u"caption"));
  SDiag->SetDefaultFolder(ExtractParamAsString(u"initialdir"));
  SDiag->SetFileTypeIndex(FFilterIndex);
  SDiag->SetFileName(FFileName);
  SDiag->SetMessage(notice);
  SDiag->SetOnTypeChange([this](TObject* Sender) { SaveDiagTypeChange(Sender); });

  TModalResult userAction = mrOk;
  if (!SDiag->Execute()) {
    userAction = mrCancel;
    const uint32_t code = CommDlgExtendedError();
    // SDiag stays with its owner, this component, which frees it later.
    if (code != 0)
      RaiseComponentError(u"Error in standard dialog (errnum = $" + IntToHex(code & 0xFFFFu, 4) +
                          u").");
  }
  FFileName = SDiag->FileName();
  FFilterIndex = SDiag->FileTypeIndex();
  // The forced extension replaces everything from the first dot of the name
  // on. A name without a file-name part (a cancel without one, or a folder
  // "newdir/") stays as it is instead of becoming a file named by the bare
  // extension.
  if (!forcedExt.empty() && !StripPath(FFileName).empty())
    FFileName = StripExtension(FFileName) + u"." + forcedExt;
  delete SDiag;
  SDiag = nullptr;
  return userAction;
}

void TUnivSaveDialog::CheckOverwrite(bool& done, bool& result) {
  bool exists = false;
  if (FUseStdDiag) {
    exists = FileExists(FFileName);
  } else if (FOnFileCheck) {
    FOnFileCheck(this, FFileName, exists);
  }
  if (!exists) {
    done = true;
    result = true;
    return;
  }
  if (!FOnOverwrite) RaiseComponentError(u"Overwrite dialog is not assigned");
  TModalResult reply = mrNo;
  FOnOverwrite(this, FFileName, reply);
  switch (reply) {
    case mrCancel:
      done = true;
      result = false;
      break;
    case mrYes:
      done = true;
      result = true;
      break;
    case mrNo:
      break;
    default:
      RaiseComponentError(u"Invalid reply argument from overwrite dialog");
  }
}

bool TUnivSaveDialog::IsForbiddenDir(const String& Path) const {
  if (Path.empty() || FForbiddenDir.empty()) return false;
  const String forbidden = LowerCase(FForbiddenDir);
  const String path = LowerCase(Path);
  if (path.compare(0, forbidden.size(), forbidden) != 0) return false;
  // Only the directory itself and what lies below it: "/data" must not
  // forbid "/database/".
  return path.size() == forbidden.size() || IsSeparatorChar(forbidden.back()) ||
         IsSeparatorChar(path[forbidden.size()]);
}

void TUnivSaveDialog::SaveDiagTypeChange(TObject*) {
  if (!SDiag) return;
  String ext = SDiag->FileTypes().Items(SDiag->FileTypeIndex() - 1).FileMask;
  // A mask of several patterns ("*.png;*.jpg") proposes its first one.
  ext = ext.substr(0, ext.find(u';'));
  if (!ext.empty()) ext.erase(0, 1);
  // ".*" keeps the typed extension; so does any other mask that names no
  // single extension ("*", "data*.t?t"), which would otherwise be pasted
  // onto the name as it is.
  if (ext == u".*" || ext.empty() || ext[0] != u'.' || ext.find_first_of(u"*?") != String::npos)
    return;
  String name = SDiag->GetFileName();
  if (name.empty()) name = SDiag->FileName();
  if (name.empty()) return;
  // A name that already fits the type ("pic.jpeg" for "*.jpg;*.jpeg") is
  // left as the person wrote it.
  if (FitsFileTypeMask(StripPath(name),
                       SDiag->FileTypes().Items(SDiag->FileTypeIndex() - 1).FileMask))
    return;
  SDiag->SetFileName(ChangeFileExt(StripPath(name), ext));
}

String TUnivSaveDialog::ExtractParamAsString(const String& ParName) const {
  return ScanForXMLAttrib(FParams, ParName);
}

String TUnivSaveDialog::RequiredParam(const String& ParName) const {
  String value = ExtractParamAsString(ParName);
  if (value.empty()) RaiseComponentError(ParName + u" is not specified in property Parameters");
  return value;
}

int32_t TUnivSaveDialog::ExtractParamAsInt(const String& ParName) const {
  return ScanLeadingInt(RequiredParam(ParName));
}

double TUnivSaveDialog::ExtractParamAsDouble(const String& ParName) const {
  return ScanLeadingReal(RequiredParam(ParName));
}

}  // namespace qiv
