// Keeps a small result table in a string table, sorts it by score, stores it
// in its XML form and reads it back; then does the same with the settings of
// a run held in an associative array.
#include <cstdio>
#include <string>

#include "qiv/qiv.h"

int main() {
  qiv::Initialize();

  // Cells hold Windows-1252 text of up to 255 characters; SetText takes
  // UTF-16 and raises EConvertError for what a cell cannot hold, rather than
  // storing something else. Columns and rows count from 1; column 0 is there
  // too, for row titles.
  qiv::TStringArray table(nullptr);
  table.Resize(3, 4);
  const char16_t* rows[4][3] = {{u"Ada", u"92.5", u"physics"},
                                {u"Ben", u"78", u"chemistry"},
                                {u"Cleo", u"88.25", u"physics"},
                                {u"Dan", u"95", u"biology"}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) table.SetText(c, r, rows[r - 1][c - 1]);

  // Sorting changes only the row index: by score, highest first, numbers by
  // value (a key function turns each cell into the text that is compared).
  table.SortByKey(2, 0, false, qiv::NumericSortKey);
  std::printf("by score:\n");
  for (int r = 1; r <= table.NrOfRows(); ++r)
    std::printf("  %-5s %6.2f  %s\n", qiv::StringToUtf8(table.GetText(1, r)).c_str(),
                table.GetAsNumber(2, r), qiv::StringToUtf8(table.GetText(3, r)).c_str());

  // The XML form names its data set, so one file can hold several tables.
  const std::string xml = table.XMLText(true, u"scores");
  std::printf("\nXML form:\n%s", xml.c_str());

  qiv::TStringArray copy(nullptr);
  if (!copy.ReadFromXMLText(xml, u"scores")) {
    std::fprintf(stderr, "the table did not read back\n");
    return 1;
  }
  std::printf("\nread back: %d columns, %d rows, top scorer %s\n", copy.NrOfColumns(),
              copy.NrOfRows(), copy.GetString(1, 1).c_str());

  // An associative array maps keys (case ignored) to typed values and keeps
  // each value's kind through its XML form.
  qiv::TAssocArray settings(nullptr);
  settings.Add(u"Runs", qiv::Variant(int32_t{12}));
  settings.Add(u"ratio", qiv::Variant(0.125));
  settings.Add(u"operator", qiv::Variant(qiv::String(u"A & B")));
  qiv::TMemoryStream stream;
  settings.WriteToXMLStream(stream, false, u"run12");
  std::printf("\n%.*s", static_cast<int>(stream.Size()),
              reinterpret_cast<const char*>(stream.Memory()));

  qiv::TAssocArray restored(nullptr);
  stream.SetPosition(0);
  if (!restored.ReadFromXMLStream(stream, u"run12")) {
    std::fprintf(stderr, "the settings did not read back\n");
    return 1;
  }
  std::printf("runs = %g, ratio = %g, operator = %s, missing = %g\n",
              restored.ResolveAsNumber(u"runs"), restored.ResolveAsNumber(u"ratio"),
              qiv::StringToUtf8(restored.ResolveAsString(u"operator")).c_str(),
              restored.ResolveAsNumber(u"no such key"));

  qiv::Finalize();
  return 0;
}
