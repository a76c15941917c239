// qiv html: fills an HTML template. Each tag "<#name params>" whose name was
// given on the command line is replaced by its value; other tags stay as
// they are. With --to-text it prints the text of a page's body instead.
// Template, values and output are UTF-8.
#include <iostream>
#include <map>

#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/htmlsupport/html_producer.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"
#include "tools/qiv/html5_entities.h"
#include "tools/qiv/utf8_input.h"

namespace {

void UsageHtml(std::ostream& out) {
  out << "Usage: qiv html [--lossy] [-o FILE] TEMPLATE [NAME=VALUE ...]\n"
         "       qiv html --to-text [--lossy] [-o FILE] PAGE\n"
         "  Fills the template (\"-\" reads standard input): each tag <#NAME ...> whose\n"
         "  NAME is given (case ignored) becomes VALUE, other tags are kept. The page\n"
         "  goes to standard output or to FILE. --to-text prints the text of the\n"
         "  page's body instead: tags removed, character references resolved (every\n"
         "  HTML5 name ending in \";\", such as &euro; &hellip; &mdash;).\n"
         "  Input and values are UTF-8; a byte that is not is refused with its line\n"
         "  and column, unless --lossy, which replaces it with U+FFFD and warns.\n"
         "Examples:\n  qiv html page.html title=Results author='A. Smith' -o out.html\n"
         "  qiv html --to-text page.html\n"
         "  iconv -f latin1 -t utf-8 old.html | qiv html - title=Results\n"
         "  qiv html --lossy old.html title=Results  # stray bytes as U+FFFD, with a warning\n";
}

// The text of the page's body as lines, each ended by a line feed. Every
// HTML5 named reference is resolved, not only those the library knows.
std::string BodyText(const std::string& page) {
  // The body is cut out first and its HTML5 named references are spelled as numeric ones, so the
  // converter below has only numbers left to resolve.
  const qiv::String body =
      qiv::tool::SpellHtml5EntitiesAsNumbers(qiv::ExtractHTMLBody(qiv::Utf8ToString(page)));
  qiv::String text = qiv::ConvertHTMLBodyToText(body, u'\n');
  // This ends the last line too, so every line carries a line feed; an empty body gives an empty
  // string, not a lone line feed.
  if (!text.empty()) text.push_back(u'\n');
  return qiv::StringToUtf8(text);
}

int RunHtml(const qiv::tool::Args& args) {
  std::string templateName;
  std::string outputName;
  std::map<qiv::String, qiv::String> values;
  bool toText = false;
  bool lossy = false;
  // This counts the faults of the values and of the template together, so one warning covers both.
  size_t replaced = 0;  // sequences that are not UTF-8 (replaced with --lossy)
  qiv::tool::Utf8Fault fault;
  // Only the first bad value is named in the refusal, but replaced still adds up the faults of
  // every bad value.
  std::string badValue;  // the name of the first value that is not UTF-8
  qiv::tool::Utf8Fault valueFault;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (w.IsOption() && a == "-o") {
      if (!w.TakeValue(outputName)) return qiv::tool::UsageError("html", "-o needs a file name");
    } else if (w.IsOption() && a == "--to-text") {
      toText = true;
    } else if (w.IsOption() && a == "--lossy") {
      lossy = true;
    } else if (w.IsOption()) {
      return qiv::tool::UsageError("html", "unknown option '" + a + "'");
    } else if (templateName.empty()) {
      templateName = a;
    } else {
      const size_t eq = a.find('=');
      // The text is split at the first '=', so "title=a=b" gives the value "a=b" and "title="
      // gives an empty one; "=x" has no name and is refused.
      if (eq == std::string::npos || eq == 0)
        return qiv::tool::UsageError("html", "expected NAME=VALUE, got '" + a + "'");
      // The value is checked as raw bytes, before it is converted below.
      if (qiv::tool::FindNonUtf8(std::string_view(a).substr(eq + 1), fault)) {
        if (badValue.empty()) {
          badValue = a.substr(0, eq);
          valueFault = fault;
        }
        replaced += fault.Count;
      }
      // Names are stored lowercased, so a later pair whose name differs only in case overwrites an
      // earlier one.
      values[qiv::LowerCase(qiv::Utf8ToString(a.substr(0, eq)))] =
          qiv::Utf8ToString(a.substr(eq + 1));
    }
  }
  if (templateName.empty()) return qiv::tool::UsageError("html", "no template given");
  // This is checked after the whole walk, so the order of --to-text and the pairs on the command
  // line does not matter.
  if (toText && !values.empty())
    return qiv::tool::UsageError("html", "--to-text takes no NAME=VALUE");

  // Bad values are refused before the template is read, so this error comes even when the template
  // cannot be opened.
  if (!badValue.empty() && !lossy)
    return qiv::tool::UsageError("html", "value of " + badValue + ": " +
                                             qiv::tool::DescribeNonUtf8(valueFault) +
                                             " (--lossy replaces it with U+FFFD)");

  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(templateName, bytes, error)) return qiv::tool::Fail("html", error);
  // With --lossy the bytes go on as read; their faults are added to those of the values for the
  // warning.
  if (qiv::tool::FindNonUtf8(bytes, fault)) {
    if (!lossy)
      return qiv::tool::Fail("html", qiv::tool::ShownName(templateName) + ": " +
                                         qiv::tool::DescribeNonUtf8(fault) +
                                         " (--lossy replaces it with U+FFFD)");
    replaced += fault.Count;
  }
  if (replaced > 0)
    qiv::tool::Warn("html", std::to_string(replaced) + " byte sequence(s) that are not UTF-8 " +
                                "replaced with U+FFFD");

  qiv::THtmlProducer producer(nullptr);
  producer.SetTemplate(qiv::Utf8ToString(bytes));
  // Only a name found in values sets the replacement; the tag's parameters, the third argument,
  // are not used.
  producer.SetOnHTMLTag([&values](qiv::TObject*, const qiv::String& name, const qiv::String&,
                                  qiv::String& replacement) {
    const auto it = values.find(name);
    if (it != values.end()) replacement = it->second;
  });
  // --to-text works on the template's own bytes, not on the producer's output, so no <#tag> is
  // filled there.
  const std::string page = toText ? BodyText(bytes) : qiv::StringToUtf8(producer.Convert());
  // Without -o the name "-" is passed, which writes the page to standard output.
  if (!qiv::tool::WriteAllBytes(outputName.empty() ? "-" : outputName, page, error))
    return qiv::tool::Fail("html", "write error: " + error);
  return 0;
}

qiv::tool::CommandRegistrar htmlCommand{"html", "fill an HTML template's <#tags>", RunHtml,
                                        UsageHtml};

}  // namespace
