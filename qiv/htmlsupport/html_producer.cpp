#include "qiv/htmlsupport/html_producer.h"

#include <algorithm>

#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/streams/stream_text.h"
#include "qiv/stringl/trimming.h"

namespace qiv {

THtmlProducer::THtmlProducer(TComponent* AOwner) : TComponent(AOwner) {}

THtmlProducer::~THtmlProducer() = default;

void THtmlProducer::SetTemplate(const String& value) {
  FTemplate = value;
}

void THtmlProducer::ReadTemplateFromFile(const String& FName) {
  TTextFile file(FName);
  file.Reset();
  String text;
  while (!file.Eof()) {
    text += file.ReadLn();
    text += u"\r\n";
  }
  file.Close();
  FTemplate = std::move(text);
}

void THtmlProducer::ReadTemplateFromStream(TStream& InStream) {
  InStream.SetPosition(0);
  FTemplate = StreamAsString(InStream);
}

String THtmlProducer::Convert() {
  // A handler may replace the template or convert again while it runs, so
  // the scan works on its own copy and position.
  const String tpl = FTemplate;
  const size_t n = tpl.size();
  String result;
  result.reserve(n);
  size_t pos = 0;  // characters consumed so far (the 1-based position of the last one)
  FSPos = 0;
  try {
    while (pos < n) {
      const Char c = tpl[pos++];
      FSPos = static_cast<int32_t>(pos);
      if (c != u'<' || pos == n || tpl[pos] != u'#') {
        result.push_back(c);
        continue;
      }
      const size_t start = pos - 1;  // the "<"
      const size_t close = tpl.find(u'>', pos + 1);
      const size_t end = close == String::npos ? n : close + 1;  // after the tag
      const size_t inner = close == String::npos ? n : close;    // before ">"
      const size_t nameEnd =
          static_cast<size_t>(std::find(tpl.begin() + static_cast<std::ptrdiff_t>(pos + 1),
                                        tpl.begin() + static_cast<std::ptrdiff_t>(inner), u' ') -
                              tpl.begin());
      String replacement = tpl.substr(start, end - start);
      if (FOnHTMLTag) {
        const String name = LowerCase(tpl.substr(pos + 1, nameEnd - pos - 1));
        const String params = nameEnd < inner
                                  ? StripLTBlanks(tpl.substr(nameEnd + 1, inner - nameEnd - 1))
                                  : String();
        FOnHTMLTag(this, name, params, replacement);
      }
      result += replacement;
      pos = end;
    }
  } catch (...) {
    FConvertedHTML = std::move(result);
    throw;
  }
  FSPos = static_cast<int32_t>(pos);
  FConvertedHTML = result;
  return result;
}

void THtmlProducer::WriteConvertedHTMLToFile(const String& FName) {
  TTextFile file(FName);
  file.Rewrite();
  file.Write(FConvertedHTML);
  // Close cannot report errors; flushing first makes a full disk raise
  // instead of silently losing the end of the page.
  file.Flush();
  file.Close();
}

TStringStream* THtmlProducer::ConvertedHTMLAsStream() {
  FStrStream.reset();
  FStrStream = std::make_unique<TStringStream>(StringToAnsi(FConvertedHTML));
  FStrStream->SetPosition(0);
  return FStrStream.get();
}

}  // namespace qiv
