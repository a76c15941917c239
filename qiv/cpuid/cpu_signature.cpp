// The processor signature and its fields.
#include "qiv/cpuid/cpu_signature.h"

#include "qiv/cpuid/cpuid_leaf.h"

namespace qiv {

TCPUSignatureFields DecodeCPUSignature(uint32_t s) {
  TCPUSignatureFields f;
  f.Stepping = static_cast<int32_t>(s & 0xF);
  f.Model = static_cast<int32_t>((s >> 4) & 0xF);
  f.Family = static_cast<int32_t>((s >> 8) & 0xF);
  // Type is two bits wide (12..13), so it ranges over 0..3.
  f.Type = static_cast<int32_t>((s >> 12) & 0x3);
  f.ExModel = static_cast<int32_t>((s >> 16) & 0xF);
  // The extended family is eight bits wide, 0..255.
  f.ExFamily = static_cast<int32_t>((s >> 20) & 0xFF);
  f.OverDrive = f.Type == 1;
  return f;
}

int32_t DisplayFamily(const TCPUSignatureFields& f) {
  // Only family 15 adds the extended family: 0xA20F10 has family 15 and extended family 10, giving
  // 25.
  return f.Family == 0xF ? f.Family + f.ExFamily : f.Family;
}

int32_t DisplayModel(const TCPUSignatureFields& f) {
  // 0x306A9 has family 6, extended model 3 and model 10, giving (3 << 4) + 10 = 58, that is 0x3A;
  // family 5 in 0x20543 keeps model 4.
  return DisplayFamily(f) >= 6 ? (f.ExModel << 4) + f.Model : f.Model;
}

uint32_t CPU_Signature() {
  TCPUIDResult r;
  detail::ExecuteCPUIDLeaf(1, 1, r);
  return r.EAX;
}

int32_t CPU_Type() {
  // Each of these runs CPUID again rather than sharing one reading.
  return DecodeCPUSignature(CPU_Signature()).Type;
}
bool CPU_OverDrive() {
  return DecodeCPUSignature(CPU_Signature()).OverDrive;
}
int32_t CPU_Family() {
  return DecodeCPUSignature(CPU_Signature()).Family;
}
int32_t CPU_ExFamily() {
  return DecodeCPUSignature(CPU_Signature()).ExFamily;
}
int32_t CPU_Model() {
  return DecodeCPUSignature(CPU_Signature()).Model;
}
int32_t CPU_ExModel() {
  return DecodeCPUSignature(CPU_Signature()).ExModel;
}
int32_t CPU_Stepping() {
  return DecodeCPUSignature(CPU_Signature()).Stepping;
}

}  // namespace qiv
