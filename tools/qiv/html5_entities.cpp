// The named character references of HTML5 for the tool's text output.
#include "tools/qiv/html5_entities.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qiv::tool {
namespace {

// The longest HTML5 name ("CounterClockwiseContourIntegral") has 31 characters.
constexpr size_t kMaxNameLength = 32;

// Only ASCII letters and digits count, so the name scan stops at the first other character,
// normally the terminating ';'.
bool IsNameChar(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Writes the code point as a decimal reference, so 169 becomes "&#169;".
void AppendNumeric(String& out, char32_t cp) {
  const std::string digits = std::to_string(static_cast<uint32_t>(cp));
  out += u"&#";
  out.append(digits.begin(), digits.end());
  out += u';';
}

}  // namespace

// Binary search with lower_bound, which needs kHtml5Entities sorted by Name in plain byte order;
// an unknown or empty name gives nullptr.
const Html5Entity* FindHtml5Entity(std::string_view name) {
  const Html5Entity* end = kHtml5Entities + kHtml5EntityCount;
  const Html5Entity* at =
      std::lower_bound(kHtml5Entities, end, name,
                       [](const Html5Entity& e, std::string_view n) { return e.Name < n; });
  return at != end && at->Name == name ? at : nullptr;
}

String SpellHtml5EntitiesAsNumbers(const String& text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out.push_back(text[i]);
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && end - i <= kMaxNameLength && IsNameChar(text[end])) ++end;
    const Html5Entity* entity = nullptr;
    // Only a non-empty name closed by ';' is looked up, so "&;" and "&amp " stay as they are.
    if (end < text.size() && text[end] == u';' && end > i + 1) {
      const std::string name(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                             text.begin() + static_cast<std::ptrdiff_t>(end));
      entity = FindHtml5Entity(name);
    }
    if (!entity) {
      // When nothing matches, only the '&' is copied; the following characters go through the loop
      // one by one and are copied unchanged.
      out.push_back(text[i]);
      continue;
    }
    AppendNumeric(out, entity->First);
    // A Second of 0 means the entity stands for a single code point; otherwise both are written,
    // one reference each.
    if (entity->Second != 0) AppendNumeric(out, entity->Second);
    // Jumping to the ';' lets the loop's ++i continue just after the entity.
    i = end;
  }
  return out;
}

}  // namespace qiv::tool
