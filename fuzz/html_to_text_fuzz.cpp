// Takes the body of arbitrary bytes read as an HTML page and turns it into
// text, with a line feed and with a character that markup may also hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String page =
      qiv::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));
  const qiv::String body = qiv::ExtractHTMLBody(page);
  if (body.size() > page.size()) __builtin_trap();
  const qiv::String text = qiv::ConvertHTMLBodyToText(body, u'\n');
  if (!text.empty() && (text.front() == u'\n' || text.back() == u'\n')) __builtin_trap();
  if (text.find(u"\n\n\n") != qiv::String::npos) __builtin_trap();
  (void)qiv::ConvertHTMLBodyToText(page, u'<');
  return 0;
}
