// Scans arbitrary bytes for tags with the stream searches (the next tag of a
// name, the text up to listed tags, copying listed elements out), over a
// stream that can seek and over a pipe-like one that cannot report its
// position and hands out pieces of a few bytes: both must read the same. Then
// runs a search and replace whose settings come from the first bytes (a
// search text of up to 7 bytes cut from the text, a replacement, a list of
// modifiers, the first occurrence and the most to replace, in place or into
// another stream) and checks the result against a plain reference.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/streams/search_replace.h"
#include "qiv/streams/stream_text.h"
#include "qiv/streams/tag_reader.h"
#include "qiv/streams/tag_search.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

// A stream like a pipe: no seeking, no position, short reads.
class TPipe : public qiv::TStream {
 public:
  TPipe(std::string data, int64_t piece) : FData(std::move(data)), FPiece(piece) {}
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n = std::min<int64_t>({count, FPiece, static_cast<int64_t>(FData.size() - FPos)});
    if (n <= 0) return 0;
    FData.copy(static_cast<char*>(buffer), static_cast<size_t>(n), FPos);
    FPos += static_cast<size_t>(n);
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

 private:
  std::string FData;
  int64_t FPiece;
  size_t FPos = 0;
};

void CheckTagSearches(const std::string& bytes, int64_t piece) {
  qiv::String attributes, contents, pipeAttributes, pipeContents;
  qiv::TStringStream scan{bytes};
  TPipe scanPipe(bytes, piece);
  for (int i = 0; i < 1000; ++i) {
    const bool found = qiv::ScanStreamForXMLTag(scan, u"a", attributes, contents);
    MustHold(qiv::ScanStreamForXMLTag(scanPipe, u"a", pipeAttributes, pipeContents) == found);
    MustHold(attributes == pipeAttributes && contents == pipeContents);
    if (!found) break;
  }
  MustHold(scan.Position() == scan.Size());

  static const std::vector<qiv::String> tags = {u"b", u"/a", u"p"};
  qiv::TStringStream until{bytes};
  for (int i = 0; i < 1000 && until.Position() < until.Size(); ++i) {
    int32_t ix = 0;
    const int64_t before = until.Position();
    const qiv::String text = qiv::ReadStreamUntilTagList(until, tags, ix);
    MustHold(until.Position() == before + static_cast<int64_t>(text.size()));
    if (i == 0) {
      // A pipe is left after the tag instead of at its "<"; the text is the same.
      TPipe pipe(bytes, piece);
      int32_t pipeIx = 0;
      MustHold(qiv::ReadStreamUntilTagList(pipe, tags, pipeIx) == text && pipeIx == ix);
    }
    if (ix < 0) break;
    // Reading the tag found moves past it.
    (void)qiv::ReadNextTagInStream(until, tags, attributes, contents);
  }

  qiv::TStringList names;
  names.Add(u"a");
  names.Add(u"P");
  qiv::TStringStream extract{bytes};
  qiv::TMemoryStream out, pipeOut;
  const int32_t copied = qiv::ExtractFromStream(extract, out, names);
  MustHold(copied >= 0 && out.Size() <= extract.Size());
  TPipe extractPipe(bytes, piece);
  MustHold(qiv::ExtractFromStream(extractPipe, pipeOut, names) == copied);
  MustHold(out.Bytes() == pipeOut.Bytes());
}

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}
bool IsLetter(char c) {
  return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z';
}

std::string Upper(std::string s) {
  for (char& c : s) c = AsciiUpper(c);
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = AsciiLower(c);
  return s;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The replacement of one occurrence, shaped by the modifiers in order.
std::string Shape(std::string r, const std::string& found, const std::string& modifiers) {
  size_t from = 0;
  for (;;) {
    const size_t semi = modifiers.find(';', from);
    const std::string command = Trim(modifiers.substr(from, semi - from));
    const std::string name = Lower(command);
    if (name == "upper") {
      r = Upper(r);
    } else if (name == "lower") {
      r = Lower(r);
    } else if (name == "keepcase") {
      int letters = 0;
      bool allCapitals = true;
      for (char c : found)
        if (IsLetter(c)) ++letters, allCapitals = allCapitals && c == AsciiUpper(c);
      if (letters >= 2 && allCapitals)
        r = Upper(r);
      else if (!found.empty() && IsLetter(found[0]) && found[0] == AsciiUpper(found[0]) &&
               !r.empty())
        r[0] = AsciiUpper(r[0]);
    } else if (!command.empty()) {
      r += "[" + command + "]";
    }
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return r;
}

// The text from the position on, with the chosen occurrences replaced.
std::string Reference(const std::string& text, const std::string& search, const std::string& repl,
                      bool ignoreCase, int32_t first, int32_t maxCount,
                      const std::string& modifiers, int32_t& count) {
  count = 0;
  if (search.empty()) return text;
  const std::string hay = ignoreCase ? Lower(text) : text;
  const std::string needle = ignoreCase ? Lower(search) : search;
  std::string out;
  size_t at = 0;
  int32_t seen = 0;
  for (size_t hit; (hit = hay.find(needle, at)) != std::string::npos; at = hit + needle.size()) {
    out += text.substr(at, hit - at);
    const std::string found = text.substr(hit, needle.size());
    ++seen;
    if (seen >= std::max(first, 1) && (maxCount < 1 || count < maxCount)) {
      out += Shape(repl, found, modifiers);
      ++count;
    } else {
      out += found;
    }
  }
  return out + text.substr(at);
}

void CheckSearchAndReplace(const uint8_t* data, size_t size) {
  constexpr size_t kHead = 8;
  if (size < kHead) return;
  const std::string body(reinterpret_cast<const char*>(data + kHead), size - kHead);
  const size_t pos = data[0] % (body.size() + 1);
  // Cut from the text, so that it is found.
  const size_t searchAt = data[1] % (body.size() + 1);
  const std::string search = body.substr(searchAt, data[2] % 8);
  const std::string repl = body.substr(body.size() - std::min<size_t>(body.size(), data[3] % 8));
  const bool ignoreCase = data[4] & 1, inPlace = data[4] & 2;
  const int32_t first = (data[4] >> 2) % 5 - 1, maxCount = data[5] % 5 - 1;
  static const char* const kCommands[] = {"upper",    "lower", "keepcase", " LOWER ",
                                          "KeepCase", "",      "x y",      "Upper"};
  std::string modifiers;
  for (int i = 0; i < 4; ++i) {
    const uint8_t b = static_cast<uint8_t>(data[6 + i / 2] >> (4 * (i % 2)));
    if (b & 8) modifiers += std::string(modifiers.empty() ? "" : ";") + kCommands[b % 8];
  }

  int32_t want = 0;
  const std::string wantText =
      Reference(body.substr(pos), search, repl, ignoreCase, first, maxCount, modifiers, want);
  qiv::TMemoryStream source, target;
  qiv::WriteStringStream(source, qiv::BytesToString(body));
  source.SetPosition(static_cast<int64_t>(pos));
  const int32_t got = qiv::SearchAndReplace(
      source, inPlace ? source : target, qiv::BytesToString(search), qiv::BytesToString(repl),
      ignoreCase, first, maxCount, qiv::BytesToString(modifiers),
      [](const qiv::String& command, qiv::String& s) { s += u"[" + command + u"]"; });
  MustHold(got == want);
  const std::vector<uint8_t>& result = inPlace ? source.Bytes() : target.Bytes();
  const std::string expected = inPlace ? body.substr(0, pos) + wantText : wantText;
  MustHold(std::string(result.begin(), result.end()) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckTagSearches(bytes, size > 0 ? 1 + data[size - 1] % 7 : 1);
  CheckSearchAndReplace(data, size);
  return 0;
}
