// Tour lines of the cpuid unit: the processor's names, signature fields,
// a few feature bits, and a short clock measurement.
#include <iomanip>
#include <ostream>

#include "qiv/cpuid.h"
#include "qiv/platform/text.h"
#include "tools/qiv/command.h"

namespace {

void ShowCpuid(std::ostream& out) {
  // A fixed signature shows the decoding on every machine; the lines after it describe the
  // processor that runs the tool.
  const qiv::TCPUSignatureFields given = qiv::DecodeCPUSignature(0x306A9);
  out << "DecodeCPUSignature(306A9): family " << given.Family << ", model " << given.Model
      << ", stepping " << given.Stepping << ", extended model " << given.ExModel << "\n";
  out << "CPU_Count = " << qiv::CPU_Count() << ", CPU_FDIVBugPresent = " << std::boolalpha
      << qiv::CPU_FDIVBugPresent() << std::noboolalpha << "\n";
  // Without CPUID only the count and FDIV line are printed.
  if (!qiv::CPU_IDSupport()) {
    out << "CPU_IDSupport = false: this processor cannot be identified\n";
    return;
  }
  out << "CPU_VendorString = \"" << qiv::StringToUtf8(qiv::CPU_VendorString())
      << "\", CPU_Family = " << qiv::CPU_Family() << ", CPU_Model = " << qiv::CPU_Model()
      << ", CPU_ExModel = " << qiv::CPU_ExModel() << "\n";
  const uint32_t features = qiv::CPU_FeatureSet();
  for (const auto f : {qiv::TCPUFeatures::cpuft_tsc, qiv::TCPUFeatures::cpuft_simd2}) {
    // A feature is present when bit Ord(f) of the feature set is 1.
    out << "  " << qiv::StringToUtf8(qiv::String(qiv::CPUFeatureNames[f])) << ": "
        << ((features >> qiv::Ord(f)) & 1 ? "yes" : "no") << "\n";
  }
  // std::fixed with precision 0 prints the speed as a whole number.
  out << "CPU_Speed(50) = " << std::fixed << std::setprecision(0) << qiv::CPU_Speed(50) << " MHz\n"
      << std::defaultfloat;
}

// Order 80 places this section after the sections with lower orders.
qiv::tool::TourRegistrar cpuidTour{80, "cpuid", ShowCpuid};

}  // namespace
