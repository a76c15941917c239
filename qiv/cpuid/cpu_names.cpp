// Vendor, marketing name, brand index and serial-number string.
#include "qiv/cpuid/cpu_names.h"

#include "qiv/cpuid/cpuid_leaf.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace detail {

String VendorFromBytes(const std::string& bytes) {
  // Cutting at the first NUL makes an embedded NUL shorten the text: "Genuine\0ntel" keeps 7
  // characters and so gives "Unknown".
  const String text = BytesToString(bytes.substr(0, bytes.find('\0')));
  return text.size() < 12 ? String(u"Unknown") : text;
}

String MarketNameFromBytes(const std::string& bytes) {
  const String all = BytesToString(bytes);
  // Codes up to 32 cover space, NUL padding and control characters, all trimmed from both ends.
  const auto isFill = [](Char c) { return c <= 32; };
  size_t first = 0, last = all.size();
  while (first < last && isFill(all[first])) ++first;
  while (last > first && isFill(all[last - 1])) --last;
  const String name = all.substr(first, last - first);
  // Space (32) passes; any control character left between the trimmed ends rejects the whole name.
  for (const Char c : name)
    if (c < 32) return u"unknown";
  return name;
}

}  // namespace detail

String CPU_VendorString() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(0, 1, r);
  // The vendor text runs through the registers in the order EBX, EDX, ECX, not in register order.
  return detail::VendorFromBytes(detail::RegisterBytes(r.EBX) + detail::RegisterBytes(r.EDX) +
                                 detail::RegisterBytes(r.ECX));
}

String CPU_MarketName() {
  std::string bytes;
  for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
    TCPUIDResult r;
    detail::ExecuteCPUIDLeaf(leaf, 1, r);
    // Three leaves of four registers of four bytes give the 48 bytes MarketNameFromBytes expects.
    for (const uint32_t reg : {r.EAX, r.EBX, r.ECX, r.EDX}) bytes += detail::RegisterBytes(reg);
  }
  return detail::MarketNameFromBytes(bytes);
}

int32_t CPU_BrandID() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(1, 1, r);
  return static_cast<int32_t>(r.EBX & 0xFF);
}

String CPU_SerialNumber() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(1, 1, r);
  String s = IntToHex(r.EAX, 8);
  // This second call overwrites r, so EDX and ECX come from it; the three 8-digit parts make 24
  // digits.
  detail::ExecuteCPUIDLeaf(1, 1, r);
  return s + IntToHex(r.EDX, 8) + IntToHex(r.ECX, 8);
}

}  // namespace qiv
