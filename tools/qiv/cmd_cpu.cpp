// qiv cpu: what the processor identification tells about this machine.
#include <iomanip>
#include <iostream>
#include <string>

#include "qiv/cpuid.h"
#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"
#include "tools/qiv/command.h"

namespace {

void UsageCpu(std::ostream& out) {
  out << "Usage: qiv cpu [--delay MS]\n"
         "  Prints the processor's vendor, market name, signature fields, present features,\n"
         "  the processor count and the clock rate measured over MS milliseconds\n"
         "  (1..10000, default 500).\n"
         "Example:\n  qiv cpu --delay 200\n";
}

// "6 (extended 0, shown by the system as 6)"
std::string FieldLine(int32_t base, int32_t extended, int32_t display) {
  return std::to_string(base) + " (extended " + std::to_string(extended) +
         ", shown by the system as " + std::to_string(display) + ")";
}

void PrintIdentity(std::ostream& out) {
  out << "vendor:       " << qiv::StringToUtf8(qiv::CPU_VendorString()) << "\n";
  std::string name;
  // A processor without the name leaves makes CPU_MarketName throw EQIVCpuIdError. That is shown
  // as unknown, and the remaining fields are still printed.
  try {
    name = qiv::StringToUtf8(qiv::CPU_MarketName());
  } catch (const qiv::EQIVCpuIdError&) {
    name = "unknown (the processor has no name leaves)";
  }
  out << "market name:  " << name << "\n";
  const uint32_t signature = qiv::CPU_Signature();
  const qiv::TCPUSignatureFields f = qiv::DecodeCPUSignature(signature);
  // The signature is printed as eight hex digits with leading zeros.
  out << "signature:    " << qiv::StringToUtf8(qiv::IntToHex(signature, 8)) << "\n"
      << "family:       " << FieldLine(f.Family, f.ExFamily, qiv::DisplayFamily(f)) << "\n"
      << "model:        " << FieldLine(f.Model, f.ExModel, qiv::DisplayModel(f)) << "\n"
      << "stepping:     " << f.Stepping << "\n"
      << "type:         " << f.Type << (f.OverDrive ? " (overdrive processor)" : "") << "\n"
      << "brand id:     " << qiv::CPU_BrandID() << "\n";
  const uint32_t features = qiv::CPU_FeatureSet();
  out << "features:\n";
  // Each set bit of the 32-bit feature word is listed with its number, right-aligned in two
  // columns, and its name from CPUFeatureNames; clear bits print nothing.
  for (int bit = 0; bit < 32; ++bit) {
    if (!(features & (1u << bit))) continue;
    out << "  " << std::setw(2) << bit << "  "
        << qiv::StringToUtf8(qiv::String(qiv::CPUFeatureNames[bit])) << "\n";
  }
}

int RunCpu(const qiv::tool::Args& args) {
  int32_t delay = 500;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (w.IsOption() && a == "--delay") {
      std::string text;
      // The value must parse as an integer in 1..10000. Otherwise the whole command is a usage
      // error and nothing is measured.
      if (!w.TakeValue(text) || !qiv::TryStrToInt(qiv::Utf8ToString(text), delay) || delay < 1 ||
          delay > 10000)
        return qiv::tool::UsageError("cpu", "--delay needs milliseconds from 1 to 10000");
    } else if (w.IsOption()) {
      return qiv::tool::UsageError("cpu", "unknown option '" + a + "'");
    } else {
      // Plain arguments are refused too; the command takes none.
      return qiv::tool::UsageError("cpu", "unexpected argument '" + a + "'");
    }
  }

  // Without CPUID only the processor count is printed, and the exit status is a failure.
  if (!qiv::CPU_IDSupport()) {
    std::cout << "processors:   " << qiv::CPU_Count() << "\n";
    return qiv::tool::Fail("cpu", "cannot identify the processor: CPUID not supported");
  }
  // Any std::exception from the identity queries or the clock measurement ends the command with a
  // failure. Lines already written to stdout stay there.
  try {
    PrintIdentity(std::cout);
    // std::fixed with setprecision(1) gives the MHz figure one decimal. Both stay set on std::cout
    // afterwards.
    std::cout << "processors:   " << qiv::CPU_Count() << "\n"
              << "FDIV fault:   " << (qiv::CPU_FDIVBugPresent() ? "present" : "absent") << "\n"
              << "speed:        " << std::fixed << std::setprecision(1)
              << qiv::CPU_Speed(static_cast<uint32_t>(delay)) << " MHz (measured over " << delay
              << " ms)\n";
  } catch (const std::exception& e) {
    return qiv::tool::Fail("cpu", std::string("cannot identify the processor: ") + e.what());
  }
  return qiv::tool::kExitOk;
}

qiv::tool::CommandRegistrar regCpu{"cpu", "identify the processor and measure its clock", RunCpu,
                                   UsageCpu};

}  // namespace
