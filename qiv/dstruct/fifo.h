// qiv/dstruct/fifo.h
//
// TFifo: a byte queue in a fixed ring buffer, with forced insertion that
// discards the oldest byte, push-back at the output end and peeking. A ring of
// Size bytes holds at most Size - 1 bytes. No operation allocates after
// creation or SetSize; all are constant time.
#pragma once

#include <cstdint>

#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// A first-in, first-out ring of bytes.
class TFifo : public TComponent {
 public:
  // An empty ring of 256 bytes. Raises EQIVDStructError "Component
  // \"<name>\": FIFO structure too large" when it cannot be allocated.
  explicit TFifo(TComponent* AOwner);
  String ClassName() const override { return u"TFifo"; }

  // The ring's size in bytes.
  int32_t Size() const { return FLength; }
  // Reallocates the ring with value bytes and empties it; values <= 0 and the
  // current size are ignored. Raises like the constructor.
  void SetSize(int32_t value);

  // Appends a byte; false (nothing stored) when the FIFO is full.
  bool PutByte(uint8_t InByte);
  // Appends a byte in any case; when the FIFO is full the oldest byte is
  // discarded first and the result is true, otherwise false.
  bool ForceByte(uint8_t InByte);
  // Puts a byte back at the output end so that it is read next; false
  // (nothing stored) when the FIFO is full.
  bool LoadBack(uint8_t InByte);
  // Removes the oldest byte into OutByte; false (OutByte unchanged) when empty.
  bool GetByte(uint8_t& OutByte);
  // Reads, without removing, the byte ix places after the oldest (0 = the
  // oldest); false (OutByte unchanged) when ix is not in 0..CountBytes() - 1.
  bool SenseByte(int32_t ix, uint8_t& OutByte) const;
  // Number of stored bytes.
  int32_t CountBytes() const;
  // Empties the FIFO.
  void Clear();

 private:
  int32_t Next(int32_t poi) const { return poi + 1 == FLength ? 0 : poi + 1; }
  bool Full() const { return Next(FInPoi) == FOutPoi; }

  int32_t FInPoi = 0;
  int32_t FOutPoi = 0;
  int32_t FLength = 0;
  TBytes FData;
};

}  // namespace qiv
