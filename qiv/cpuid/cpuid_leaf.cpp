// CPUID execution and the ID-bit test.
#include "qiv/cpuid/cpuid_leaf.h"

#include "qiv/qivbase/errors.h"

#if defined(__x86_64__) || defined(__i386__)
#define QIV_HAVE_CPUID 1
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace qiv {
namespace {

constexpr uint32_t kExtendedBase = 0x80000000u;

void RawCPUID(uint32_t leaf, uint32_t subleaf, TCPUIDResult& r) {
#ifdef QIV_HAVE_CPUID
  __cpuid_count(leaf, subleaf, r.EAX, r.EBX, r.ECX, r.EDX);
#else
  (void)leaf;
  (void)subleaf;
  (void)r;
#endif
}

}  // namespace

bool CPU_IDSupport() {
#ifdef QIV_HAVE_CPUID
  // The compiler's flag intrinsics keep the stack's red zone intact, which a
  // hand-written push/pop sequence in inline assembly would not.
  constexpr uint32_t kIdFlag = 0x200000;
  const auto before = __readeflags();
  __writeeflags(before ^ kIdFlag);
  const auto after = __readeflags();
  __writeeflags(before);
  return ((before ^ after) & kIdFlag) != 0;
#else
  return false;
#endif
}

namespace detail {

void RaiseNoCPUID() {
  throw EQIVCpuIdError("Cannot acquire CPU information (CPUID not supported)");
}

uint32_t HighestStandardLeaf() {
  if (!CPU_IDSupport()) RaiseNoCPUID();
  TCPUIDResult r;
  RawCPUID(0, 0, r);
  return r.EAX;
}

uint32_t HighestExtendedLeaf() {
  if (!CPU_IDSupport()) RaiseNoCPUID();
  TCPUIDResult r;
  RawCPUID(kExtendedBase, 0, r);
  // Processors without extended leaves answer with data of a standard leaf.
  return r.EAX >= kExtendedBase ? r.EAX : 0;
}

void ExecuteCPUIDLeaf(uint32_t leaf, int32_t repeatCount, TCPUIDResult& result, uint32_t subleaf) {
  // Each range is checked against its own limit: a standard leaf above the
  // standard limit would otherwise pass because it is below the extended one,
  // and the processor would answer with the data of some other leaf.
  const uint32_t highest = leaf < kExtendedBase ? HighestStandardLeaf() : HighestExtendedLeaf();
  if (leaf > highest) throw EQIVCpuIdError("CPUID: execution level not supported");
  for (int32_t i = 0; i < repeatCount; ++i) RawCPUID(leaf, subleaf, result);
}

std::string RegisterBytes(uint32_t reg) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<size_t>(i)] = static_cast<char>((reg >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace detail
}  // namespace qiv
