// qiv/dstruct/rle_encoder.h
//
// TRLEncoder: a run-length coder that encodes or decodes incrementally and
// hands its output out in blocks of BufLeng bytes. In the coded form a byte
// other than 165 stands for itself and the triple 165, n, b for n copies of b.
#pragma once

#include <cstdint>

#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// Decoder state: plain data, marker seen, run length seen.
enum class TDecodeSt : uint8_t { rlData, rlLeadin, rlCnt };

// The run-length coder: see the top of this header.
class TRLEncoder : public TComponent {
 public:
  // BufLeng 256, nothing pending. Raises EQIVDStructError "Component "<Name>":
  // not enough memory on heap" when the buffer cannot be allocated.
  explicit TRLEncoder(TComponent* AOwner);
  String ClassName() const override { return u"TRLEncoder"; }

  // Encodes the first NumBytes bytes of InBuf (cut to 0..InBuf.size()); true
  // when at least BufLeng output bytes are pending. The run being collected
  // is held back until a different byte arrives or Finish is called.
  bool Encode(const TBytes& InBuf, int32_t NumBytes);
  // Decodes one byte of coded input; true when at least BufLeng output bytes
  // are pending.
  bool Decode(uint8_t InByte);
  // When at least BufLeng bytes are pending, moves the first BufLeng of them
  // into OutBuf (grown to BufLeng if smaller); otherwise does nothing.
  void GetResult(TBytes& OutBuf);
  // Closes the encoding with the pending run (always as a triple; with no run
  // the triple has count 0) and moves up to BufLeng pending bytes into OutBuf;
  // returns their number. While it returns BufLeng, more output may be
  // pending: call it again (later calls only deliver).
  int32_t Finish(TBytes& OutBuf);
  // Moves up to BufLeng pending bytes into OutBuf without closing anything
  // and returns their number (0 when none): the last, shorter block of
  // decoded output.
  int32_t GetRest(TBytes& OutBuf);
  // Back to the initial state; the marker and BufLeng stay.
  void Reset();

  // The block length of the output.
  int32_t BufLeng() const { return FBufLeng; }
  // A new block length discards pending output; values below 1 are ignored.
  // Raises EQIVDStructError like the constructor when memory runs out.
  void SetBufLeng(int32_t value);
  // The number of output bytes waiting to be handed out.
  int32_t Pending() const { return FBufPoi - FReadPoi; }
  // The decoder's state: anything but rlData after the last coded byte means
  // the input ended inside a run triple.
  TDecodeSt DecodeState() const { return FDecodeSt; }

 private:
  void EnsureRoom(size_t extra);
  void Append(uint8_t b) { FBuffer[static_cast<size_t>(FBufPoi++)] = b; }
  void Discard() { FBufPoi = FReadPoi = 0; }
  void AppendTriple(uint8_t count, uint8_t b);
  void FlushRun();
  int32_t Deliver(TBytes& OutBuf, int32_t count);

  int32_t FBufLeng = 256;
  TBytes FBuffer;
  int32_t FBufPoi = 0;   // end of the pending output
  int32_t FReadPoi = 0;  // start of the pending output; blocks are handed out from here
  uint8_t FLeadInByte = 165;
  TDecodeSt FDecodeSt = TDecodeSt::rlData;
  uint8_t FCount = 0;
  uint8_t FLastB = 0;
  bool FClosed = false;  // Finish has closed the encoding since the last Encode
};

}  // namespace qiv
