// Runs arbitrary text through the HTML producer: as a template read from a
// stream and from a text file, converted without a handler (which must give
// the template back unchanged) and with one that drops, replaces or keeps
// tags by their names; then counts the words of the text outside tags, whole
// and line by line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "qiv/htmlsupport/html_producer.h"
#include "qiv/htmlsupport/html_text.h"
#include "qiv/platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qiv_html_fuzz_" + std::to_string(getpid()) + ".html";
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  qiv::THtmlProducer producer(nullptr);
  qiv::TStringStream in(bytes);
  producer.ReadTemplateFromStream(in);
  if (producer.Template() != qiv::BytesToString(bytes)) __builtin_trap();
  if (producer.Convert() != producer.Template()) __builtin_trap();

  producer.SetOnHTMLTag([](qiv::TObject*, const qiv::String& name, const qiv::String& params,
                           qiv::String& replacement) {
    if (name.empty()) return;
    if (name[0] == u'a') replacement.clear();
    if (name[0] == u'b') replacement = params + params;
    if (name[0] == u'c') replacement = u"<#" + name + u">";
  });
  const qiv::String converted = producer.Convert();
  qiv::TStringStream* out = producer.ConvertedHTMLAsStream();
  if (out->Position() != 0 || out->Size() != static_cast<int64_t>(converted.size()))
    __builtin_trap();

  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    producer.ReadTemplateFromFile(qiv::Utf8ToString(path));
    producer.Convert();
  }

  const qiv::String text = qiv::BytesToString(bytes);
  for (const bool skipNumbers : {false, true}) {
    bool insideTag = false;
    if (qiv::CountWordsHTML(text, skipNumbers, insideTag) < 0) __builtin_trap();
    insideTag = false;
    for (size_t start = 0; start < text.size();) {
      const size_t feed = text.find(u'\n', start);
      const size_t end = feed == qiv::String::npos ? text.size() : feed + 1;
      if (qiv::CountWordsHTML(text.substr(start, end - start), skipNumbers, insideTag) < 0)
        __builtin_trap();
      start = end;
    }
  }
  return 0;
}
