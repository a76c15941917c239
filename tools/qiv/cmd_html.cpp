// qiv html: fills an HTML template. Each tag "<#name params>" whose name was
// given on the command line is replaced by its value; other tags stay as
// they are. Template, values and output are UTF-8.
#include <fstream>
#include <iostream>
#include <map>

#include "qiv/htmlsupport/html_producer.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace qiv::tool {
int RunHtmlToText(const Args& args);  // cmd_html_text.cpp
}

namespace {

void UsageHtml(std::ostream& out) {
  out << "qiv html TEMPLATE [NAME=VALUE ...] [-o FILE]\n"
         "  Fills the template (\"-\" reads standard input): each tag <#NAME ...> whose\n"
         "  NAME is given (case ignored) becomes VALUE, other tags are kept. The page\n"
         "  goes to standard output or to FILE.\n"
         "qiv html --to-text FILE\n"
         "  Prints the text of the page's body as UTF-8 lines (\"-\" reads standard input).\n"
         "  Example: qiv html --to-text page.html\n";
}

int RunHtml(const qiv::tool::Args& args) {
  if (!args.empty() && args[0] == "--to-text") return qiv::tool::RunHtmlToText(args);
  std::string templateName;
  std::string outputName;
  std::map<qiv::String, qiv::String> values;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-o") {
      if (i + 1 >= args.size()) return qiv::tool::UsageError("html: -o needs a file name");
      outputName = args[++i];
    } else if (templateName.empty()) {
      templateName = a;
    } else {
      const size_t eq = a.find('=');
      if (eq == std::string::npos || eq == 0)
        return qiv::tool::UsageError("html: expected NAME=VALUE, got '" + a + "'");
      values[qiv::LowerCase(qiv::Utf8ToString(a.substr(0, eq)))] =
          qiv::Utf8ToString(a.substr(eq + 1));
    }
  }
  if (templateName.empty()) return qiv::tool::UsageError("html: no template given");

  std::string bytes, error;
  if (!qiv::tool::ReadAllBytes(templateName, bytes, error)) return qiv::tool::Fail(error);

  qiv::THtmlProducer producer(nullptr);
  producer.SetTemplate(qiv::Utf8ToString(bytes));
  producer.SetOnHTMLTag([&values](qiv::TObject*, const qiv::String& name, const qiv::String&,
                                  qiv::String& replacement) {
    const auto it = values.find(name);
    if (it != values.end()) replacement = it->second;
  });
  const std::string page = qiv::StringToUtf8(producer.Convert());

  if (outputName.empty()) {
    std::cout << page;
    std::cout.flush();
    return std::cout ? 0 : qiv::tool::Fail("html: cannot write to standard output");
  }
  std::ofstream out(outputName, std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) return qiv::tool::Fail("html: cannot write " + outputName);
  return 0;
}

qiv::tool::CommandRegistrar htmlCommand{"html", "fill an HTML template's <#tags>", RunHtml,
                                        UsageHtml};

}  // namespace
