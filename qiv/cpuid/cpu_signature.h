// qiv/cpuid/cpu_signature.h
//
// The processor signature (EAX of CPUID leaf 1) and its fields: stepping,
// model, family, processor type and the extended model and family.
#pragma once

#include <cstdint>

#include "qiv/qivbase/errors.h"

namespace qiv {

// The fields of a signature s: stepping bits 0..3, model 4..7, family 8..11,
// type 12..13 (1 = overdrive processor), extended model 16..19, extended
// family 20..27.
struct TCPUSignatureFields {
  // The fields as listed above; OverDrive is Type == 1.
  int32_t Stepping = 0;
  int32_t Model = 0;
  int32_t Family = 0;
  int32_t Type = 0;
  int32_t ExModel = 0;
  int32_t ExFamily = 0;
  bool OverDrive = false;
};

// Splits a signature into its fields; the signature 0 gives all zero.
TCPUSignatureFields DecodeCPUSignature(uint32_t signature);

// The family and model as the operating system shows them: the extended
// family is added to family 15, and from family 6 on the extended model
// (times 16) is put in front of the model.
int32_t DisplayFamily(const TCPUSignatureFields& f);
int32_t DisplayModel(const TCPUSignatureFields& f);

// EAX of leaf 1. Raises EQIVCpuIdError without CPUID.
uint32_t CPU_Signature();

// The fields of CPU_Signature(); each raises as CPU_Signature does.
int32_t CPU_Type();
bool CPU_OverDrive();
int32_t CPU_Family();
int32_t CPU_ExFamily();
int32_t CPU_Model();
int32_t CPU_ExModel();
int32_t CPU_Stepping();

}  // namespace qiv
