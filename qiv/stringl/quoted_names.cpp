/*
 * Parses quoted or plain names one character at a time through a state machine the caller keeps,
 * and picks one field from a delimited list in a single pass that tracks quotes, blank trimming
 * and the field count.
 */
#include "qiv/stringl/quoted_names.h"

namespace qiv {

bool ParseQuotedName(Char c, Char quote, String& name, TQuotedStrState& state) {
  switch (state) {
    case TQuotedStrState::vsStart:
      if (c == quote) {
        state = TQuotedStrState::vs1stQuote;
      } else if (c > 32) {
        name.push_back(c);
        state = TQuotedStrState::vsNormal;
      }
      break;
    case TQuotedStrState::vs1stQuote:
      if (c == quote)
        state = TQuotedStrState::vsQuote;
      else
        name.push_back(c);
      break;
    case TQuotedStrState::vsQuote:
      if (c == quote) {
        name.push_back(c);
        state = TQuotedStrState::vs1stQuote;
      } else {
        // The character after the closing quote ends the name and is dropped, not stored.
        state = TQuotedStrState::vsEnd;
      }
      break;
    case TQuotedStrState::vsNormal:
      if (c <= 32)
        state = TQuotedStrState::vsEnd;
      else
        name.push_back(c);
      break;
    case TQuotedStrState::vsEnd:
      break;
  }
  return state == TQuotedStrState::vsEnd;
}

String ExtractParam(const String& text, int32_t index, Char delimiter, Char quote,
                    const String& defaultValue) {
  if (index < 0) return defaultValue;
  const bool quoting = quote != delimiter;
  int32_t field = 0;
  String value;
  bool quoted = false;  // the field had quotes, so "" is a value
  bool inQuotes = false;
  size_t keep = 0;  // value length up to the last character not to trim
  // The loop runs one step past the text so the last field is closed by the same code as the
  // others.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool atEnd = i == text.size();
    const Char c = atEnd ? Char(0) : text[i];
    if (atEnd || (c == delimiter && !inQuotes)) {
      if (field == index) {
        // Cutting to keep drops trailing blanks outside quotes: for ` "a; b" ` the last blank is
        // appended after "b" and then removed.
        value.resize(keep);
        return value.empty() && !quoted ? defaultValue : value;
      }
      ++field;
      value.clear();
      quoted = false;
      keep = 0;
      continue;
    }
    if (quoting && c == quote) {
      // A doubled quote inside quotes is one quote character.
      if (inQuotes && i + 1 < text.size() && text[i + 1] == quote) {
        ++i;
        value.push_back(quote);
        keep = value.size();
      } else {
        inQuotes = !inQuotes;
        // Marks the field as quoted so that a field of just `""` returns "" rather than
        // defaultValue.
        quoted = true;
      }
      continue;
    }
    if (c == u' ' && !inQuotes) {
      if (!value.empty()) value.push_back(c);  // kept only if more follows
      continue;
    }
    value.push_back(c);
    keep = value.size();
  }
  return defaultValue;
}

}  // namespace qiv
