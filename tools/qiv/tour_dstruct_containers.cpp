// Tour lines of the small containers: associative array, bit field, byte
// matrix, FIFO, string accumulator and the combinatorial steps.
#include <ostream>
#include <string>

#include "qiv/dstruct/assoc_array.h"
#include "qiv/dstruct/bit_field.h"
#include "qiv/dstruct/byte_matrix.h"
#include "qiv/dstruct/combinatorics.h"
#include "qiv/dstruct/fifo.h"
#include "qiv/dstruct/string_accu.h"
#include "qiv/platform/random.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

std::string Utf8(const qiv::String& s) {
  return qiv::StringToUtf8(s);
}

void ShowAssocArray(std::ostream& out) {
  // Width and WIDTH differ only in case, so the entry count and the lower-case "width" lookup show
  // how keys are compared.
  qiv::TAssocArray a(nullptr);
  a.Add(u"Width", qiv::Variant(int32_t{640}));
  a.Add(u"Ratio", qiv::Variant(qiv::String(u"1,25")));
  a.Add(u"WIDTH", qiv::Variant(int32_t{800}));
  out << "  TAssocArray: Add Width, Ratio, WIDTH -> " << a.NumEntries()
      << " entries, width = " << Utf8(a.ResolveAsString(u"width"))
      << ", Ratio as number = " << a.ResolveAsNumber(u"ratio")
      << ", missing key as number = " << a.ResolveAsNumber(u"depth") << "\n";
  // The attribute text mixes double and single quotes.
  a.AddXMLAttributes(u"unit=\"px\" dpi='96'");
  qiv::TStringStream s;
  a.WriteToXMLStream(s, false, u"view");
  std::string xml = s.DataString();
  out << "  WriteToXMLStream(\"view\"):\n";
  // Prints each newline-terminated line indented by four blanks; text after the last newline is
  // not shown.
  for (size_t start = 0, nl; (nl = xml.find('\n', start)) != std::string::npos; start = nl + 1)
    out << "    " << xml.substr(start, nl - start) << "\n";
  qiv::TAssocArray b(nullptr);
  // The stream is rewound so that b reads back exactly what a wrote.
  s.SetPosition(0);
  const bool ok = b.ReadFromXMLStream(s, u"view");
  out << "  ReadFromXMLStream(\"view\") -> " << (ok ? "true" : "false")
      << ", dpi = " << Utf8(b.ResolveAsString(u"dpi")) << "\n";
}

void ShowBitsAndBytes(std::ostream& out) {
  // A fixed seed makes the random bits, and so the tour output, the same on every run.
  qiv::RandSeed = 2024;
  qiv::TBitFld f(nullptr);
  f.SetSize(63);
  f.RandomFill(int32_t{10});
  qiv::TIntArray bits;
  f.MakeListOfBits(bits, true);
  out << "  TBitFld Size 63 (64 bits), RandomFill(10) with seed 2024 ->";
  for (int32_t b : bits) out << " " << b;
  f.Invert();
  out << "; after Invert " << f.CountTrueBits() << " set, first at " << f.FirstTrueBit() << "\n";

  qiv::TByteMatrix m(nullptr);
  m.Resize(3, 2);
  // Columns 1 to 3 of row 1 get the values 1, 2 and 3, so the mirrored order is visible.
  for (int32_t c = 1; c <= 3; ++c) m.SetByte(c, 1, static_cast<uint8_t>(c));
  m.MirrorColumns();
  out << "  TByteMatrix 3x2, row 1 = 1 2 3, MirrorColumns -> " << int{m.GetByte(1, 1)} << " "
      << int{m.GetByte(2, 1)} << " " << int{m.GetByte(3, 1)} << "\n";
}

void ShowQueueAndCounts(std::ostream& out) {
  qiv::TFifo q(nullptr);
  q.SetSize(4);
  for (uint8_t b : {1, 2, 3}) q.PutByte(b);
  const bool put = q.PutByte(4);
  const bool forced = q.ForceByte(4);
  q.LoadBack(9);
  out << "  TFifo Size 4: put 1 2 3, PutByte(4) " << (put ? "true" : "false") << ", ForceByte(4) "
      << (forced ? "true" : "false") << ", LoadBack(9) refused; reads:";
  // Reads until GetByte fails, which empties the queue.
  for (uint8_t b = 0; q.GetByte(b);) out << " " << int{b};
  out << "\n";

  qiv::TStringAccu acc(nullptr);
  for (const char16_t* w : {u"red", u"green", u"red", u"blue", u"red"}) acc.Add(w);
  out << "  TStringAccu over red green red blue red ->";
  // Strings and counts are indexed from 1 up to Size().
  for (int32_t i = 1; i <= acc.Size(); ++i)
    out << " " << Utf8(acc.GetString(i)) << ":" << acc.GetCount(i);
  out << "\n";
}

void ShowCombinatorics(std::ostream& out) {
  // As used here, c[0] holds the number of elements and c[1] onward the elements; do-while prints
  // the starting arrangement before asking for the next.
  qiv::TCombination c{};
  c[0] = 3;
  c[1] = 1, c[2] = 2, c[3] = 3;
  out << "  NextPermutation from 1 2 3:";
  do out << " " << int{c[1]} << int{c[2]} << int{c[3]};
  while (qiv::NextPermutation(c));
  c[0] = 2;
  c[1] = 1, c[2] = 2;
  out << "\n  NextCombination k=2, m=4:";
  do out << " " << int{c[1]} << int{c[2]};
  while (qiv::NextCombination(c, 4));
  out << "\n  IndexOfNearestArrayValue(2.5, {1, 2, 3}) = "
      << qiv::IndexOfNearestArrayValue(2.5, {1.0, 2.0, 3.0}) << "\n";
}

void ShowContainersTour(std::ostream& out) {
  ShowAssocArray(out);
  ShowBitsAndBytes(out);
  ShowQueueAndCounts(out);
  ShowCombinatorics(out);
}

// Order 72 follows the codecs section at 71.
qiv::tool::TourRegistrar tour{72, "dstruct", ShowContainersTour};

}  // namespace
