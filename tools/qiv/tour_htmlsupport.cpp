// Tour lines of the htmlsupport unit: the template producer, URL coding and
// the HTML word counter.
#include <ostream>

#include "qiv/htmlsupport.h"
#include "qiv/platform/text.h"
#include "qiv/streams/tag_reader.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section about htmlsupport. A producer fills a template's <#name ...> tags
// through a hook, and URL coding, path extraction, word counting and HTML-to-text conversion are
// each called on a fixed input. Utf8 converts each result for output.
std::string Utf8(const qiv::String& s) {
  return qiv::StringToUtf8(s);
}

void ShowHtmlSupport(std::ostream& out) {
  qiv::THtmlProducer producer(nullptr);
  producer.SetTemplate(u"<p>Run <#run id=7> finished at <#time>.</p>");
  // Convert hands the hook each tag's name and parameter text, and the hook puts the replacement
  // in r; tags the hook does not match leave r unchanged.
  producer.SetOnHTMLTag(
      [](qiv::TObject*, const qiv::String& name, const qiv::String& params, qiv::String& r) {
        // For "<#run id=7>", the id attribute is read from the parameter text, giving "#7".
        if (name == u"run") r = u"#" + qiv::ScanForXMLAttrib(params, u"id");
        if (name == u"time") r = u"12:30";
      });
  out << "THtmlProducer fills \"" << Utf8(producer.Template()) << "\"\n  as \""
      << Utf8(producer.Convert()) << "\"\n";
  out << "URLEncode(\"a b&c\") = \"" << Utf8(qiv::URLEncode(u"a b&c"))
      << "\", URLDecode(\"%252F\") = \"" << Utf8(qiv::URLDecode(u"%252F")) << "\"\n";
  out << "ExtractHTTPPath(\"http://example.org/data/run.html\") = \""
      << Utf8(qiv::ExtractHTTPPath(u"http://example.org/data/run.html")) << "\"\n";
  // inTag is passed by reference, so the counter can report whether the text ended inside a tag;
  // it starts false for text that begins outside any tag.
  bool inTag = false;
  out << "CountWordsHTML(\"<p class=x>hello world</p> \") = "
      << qiv::CountWordsHTML(u"<p class=x>hello world</p> ", false, inTag) << "\n";
  out << "MakeStringHTMLCompatible(\"R&D <Café>\") = \""
      << Utf8(qiv::MakeStringHTMLCompatible(u"R&D <Café>")) << "\"\n";
  out << "ConvertHTMLBodyToText(\"<h1>Caf&eacute;</h1><p>a<br>b</p>\") = \""
      << Utf8(qiv::ConvertHTMLBodyToText(u"<h1>Caf&eacute;</h1><p>a<br>b</p>", u'|')) << "\"\n";
}

qiv::tool::TourRegistrar htmlSupportTour{60, "htmlsupport", ShowHtmlSupport};

}  // namespace
