// The XML form of TStringArray (described in string_array.h).
#include <array>
#include <limits>

#include "qiv/dstruct/simple_xml.h"
#include "qiv/dstruct/string_array.h"
#include "qiv/platform/file_utils.h"
#include "qiv/platform/streams.h"

namespace qiv {

namespace {

constexpr std::string_view kRootTag = "strarray";
// The element names of the form. A lookup of any other name gives the last
// entry, so unknown elements are skipped as "dummy".
constexpr std::array<std::string_view, 5> kStrArrayTags = {"numcols", "numrows", "cell",
                                                           "/strarray", "dummy"};
enum TStrArrayTag { satNumCols, satNumRows, satCell, satEnd, satDummy };

TStrArrayTag LookupTag(std::string_view name) {
  for (size_t i = 0; i + 1 < kStrArrayTags.size(); ++i)
    if (kStrArrayTags[i] == name) return static_cast<TStrArrayTag>(i);
  return satDummy;
}

// Room that a block is sure to offer: any text fits while its first-free
// offset is below this.
constexpr int64_t kSureBlockRoom = detail::StringPoolBlockSize - 256;

template <typename Flush>
void WriteXml(const TStringArray& t, bool standalone, const String& dataID, Flush&& flush) {
  TSimpleXmlWriter w;
  if (standalone) w.Declaration();
  w.Start(kRootTag).Attr("dataid", dataID).Open();
  w.Start(kStrArrayTags[satNumCols]).Text(int64_t{t.NrOfColumns()});
  w.Start(kStrArrayTags[satNumRows]).Text(int64_t{t.NrOfRows()});
  for (int32_t r = 1; r <= t.NrOfRows(); ++r) {
    for (int32_t c = 0; c <= t.NrOfColumns(); ++c) {
      const std::string_view text = t.CellView(c, r);
      if (text.empty()) continue;
      w.Start(kStrArrayTags[satCell]).Attr("col", c).Attr("row", r).TextAnsi(text);
    }
    if (w.Out().size() >= (1u << 16)) flush(w);
  }
  w.Close();
  flush(w);
}

}  // namespace

std::string TStringArray::XMLText(bool Standalone, const String& DataID) const {
  std::string out;
  WriteXml(*this, Standalone, DataID, [&out](TSimpleXmlWriter& w) {
    out += w.Out();
    w.Out().clear();
  });
  return out;
}

void TStringArray::WriteToOpenXMLFile(TTextFile& f, bool Standalone, const String& DataID) {
  WriteXml(*this, Standalone, DataID, [&f](TSimpleXmlWriter& w) { w.FlushTo(f); });
}

void TStringArray::SaveAsXMLFile(const String& FName, const String& DataID) {
  TTextFile f(FName);
  f.Rewrite();
  WriteToOpenXMLFile(f, true, DataID);
  // Close cannot report a failed final write (a full disk); Flush raises.
  f.Flush();
  f.Close();
}

// Reads the content of a strarray element whose start tag rd has just
// returned. Everything is checked before the table is touched.
bool TStringArray::ReadXmlBody(TSimpleXmlReader& rd) {
  struct TCellEntry {
    int64_t Col;
    int64_t Row;
    size_t Offset;
    size_t Length;
  };
  int64_t nc = 0;
  int64_t nr = 0;
  std::vector<TCellEntry> cells;
  std::string texts;
  std::string text;
  for (bool done = false; !done;) {
    switch (rd.Next()) {
      case TXmlNodeKind::xnText:
        break;  // layout between the elements
      case TXmlNodeKind::xnEndElement:
        done = true;
        break;
      case TXmlNodeKind::xnStartElement:
        switch (LookupTag(rd.Name())) {
          case satNumCols:
            if (!rd.ReadElementInt(nc)) return false;
            break;
          case satNumRows:
            if (!rd.ReadElementInt(nr)) return false;
            break;
          case satCell: {
            TCellEntry e{};
            if (!rd.AttributeInt("col", e.Col) || !rd.AttributeInt("row", e.Row)) return false;
            if (!rd.ReadElementTextAnsi(text) || text.size() > 255) return false;
            e.Offset = texts.size();
            e.Length = text.size();
            texts += text;
            cells.push_back(e);
            break;
          }
          default:
            if (!rd.SkipElement()) return false;
            break;
        }
        break;
      default:
        return false;
    }
  }
  if (nc < 1 || nr < 1 || nc > std::numeric_limits<int32_t>::max() - 1 ||
      nr > std::numeric_limits<int32_t>::max() || (nc + 1) * nr > StringArrayXMLMaxCells)
    return false;
  for (const TCellEntry& e : cells)
    if (e.Col < 0 || e.Col > nc || e.Row < 1 || e.Row > nr) return false;
  // Refuse what the pool could not hold instead of failing half-way.
  if (static_cast<int64_t>(texts.size() + cells.size()) >
      kSureBlockRoom * detail::StringPoolMaxBlocks)
    return false;
  if (!Resize(static_cast<int32_t>(nc), static_cast<int32_t>(nr))) return false;
  Clear();
  for (const TCellEntry& e : cells) {
    StoreCell(static_cast<int32_t>(e.Col), static_cast<int32_t>(e.Row),
              std::string_view(texts).substr(e.Offset, e.Length));
  }
  Changed();
  return true;
}

bool TStringArray::ReadFromXMLText(std::string_view document, const String& DataID) {
  TSimpleXmlReader rd(document);
  return XmlFindDataSet(rd, kRootTag, DataID) && ReadXmlBody(rd);
}

bool TStringArray::LoadFromXMLFile(const String& FName, const String& DataID) {
  if (!FileExists(FName)) return false;
  TFileStream fs(FName, fmOpenRead | fmShareDenyWrite);
  std::string doc(static_cast<size_t>(fs.Size()), '\0');
  fs.ReadBuffer(doc.data(), static_cast<int64_t>(doc.size()));
  return ReadFromXMLText(doc, DataID);
}

bool TStringArray::ReadFromOpenXMLFile(TTextFile& f, const String& DataID) {
  // Collects from the line holding "<strarray" up to the line holding its
  // end tag (escaped texts cannot contain either), then parses that piece.
  std::string piece;
  bool collecting = false;
  while (!f.Eof()) {
    const std::string line = f.ReadLnBytes();
    size_t from = 0;
    if (!collecting) {
      const size_t start = line.find("<strarray");
      if (start == std::string::npos) continue;
      piece.assign(line, start);
      collecting = true;
      from = start;
    } else {
      piece += '\n';
      piece += line;
    }
    if (line.find("</strarray", from) == std::string::npos) continue;
    if (ReadFromXMLText(piece, DataID)) return true;
    collecting = false;
  }
  return false;
}

}  // namespace qiv
