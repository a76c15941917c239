// qiv html --to-text FILE: the text of an HTML page's body as UTF-8 lines,
// tags removed and character references resolved.
#include <cstdio>
#include <iostream>
#include <string>

#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace qiv::tool {

int RunHtmlToText(const Args& args) {
  // args[0] is "--to-text"; the one file name follows, "--" allowed before it.
  size_t at = 1;
  if (at < args.size() && args[at] == "--") ++at;
  if (at + 1 != args.size()) {
    std::cerr << "qiv html: --to-text needs exactly one FILE\nTry 'qiv html --help'.\n";
    return 2;
  }
  std::string page, error;
  if (!ReadAllBytes(args[at], page, error) || (args[at] == "-" && std::cin.bad())) {
    std::cerr << "qiv html: cannot read " << (error.empty() ? args[at] : error) << "\n";
    return 2;
  }
  String text = ConvertHTMLBodyToText(ExtractHTMLBody(Utf8ToString(page)), u'\n');
  if (!text.empty()) text.push_back(u'\n');
  std::cout << StringToUtf8(text);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "qiv html: cannot write standard output\n";
    return 2;
  }
  return 0;
}

}  // namespace qiv::tool
