// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state machine the escape-sequence families share: text bytes, ESC
// and a command byte, that command's fixed parameters, and a run of data
// bytes whose count a parameter gave. Each family fills in what the bytes
// mean; the reader keeps the counts, so that a stream cut short or a count
// that promises more than follows is seen and reported, never overrun.
#include <cstdint>
#include <string>
#include <vector>

#include "vprinter/interpreter.h"

namespace vprinter {

class EscapeReader : public Interpreter {
 public:
  explicit EscapeReader(PrintHead& head) : head_(head) {}
  void Feed(uint8_t byte) override;
  void Finish() override;

 protected:
  // Parameter counts a family returns from ParameterCount.
  static constexpr int kUnknown = -1;
  static constexpr int kUntilNul = -2;        // parameters end at a 00 byte
  static constexpr int kLengthPrefixed = -3;  // ESC ( c nL nH and nL+256 nH bytes

  // A byte outside any command (text, control codes).
  virtual void Plain(uint8_t byte) = 0;
  virtual int ParameterCount(uint8_t command) = 0;
  virtual void Execute(uint8_t command, const uint8_t* params) = 0;
  // One column of `bytesPerColumn` data bytes from a data run.
  virtual void Column(const uint8_t* bytes) = 0;
  // A command whose parameters end at a 00 byte, with those bytes (at
  // most 64 are kept).
  virtual void ListCommand(uint8_t, const std::vector<uint8_t>&) {}
  // ESC ( c nL nH with up to eight parameter bytes; longer ones are skipped.
  virtual void LongCommand(uint8_t, const uint8_t*, int) {}
  // The bytes of a run started with ExpectStream, one at a time; true while
  // the run wants more.
  virtual bool StreamByte(uint8_t) { return false; }

  // Called from Execute: the next `columns` x `bytesPerColumn` bytes are
  // graphics data.
  void ExpectData(long columns, int bytesPerColumn);
  // Called from Execute: the next `count` bytes are discarded.
  void ExpectSkip(long count);
  // Called from Execute: the following bytes go to StreamByte, for data
  // whose length shows only as it is read (compressed graphics).
  void ExpectStream() { state_ = State::kStream; }
  // Called from Plain when a byte starts a command (ESC or a family's own).
  void BeginCommand() { state_ = State::kCommand; }

  PrintHead& head_;

 private:
  enum class State {
    kPlain,
    kCommand,
    kParams,
    kUntilNul,
    kLengthLow,
    kLengthHigh,
    kLongParams,
    kData,
    kSkip,
    kStream
  };
  State state_ = State::kPlain;
  uint8_t command_ = 0;
  ParameterBuffer params_;
  long remaining_ = 0;
  int bytesPerColumn_ = 1;
  uint8_t column_[8] = {};
  int columnFill_ = 0;
  long lengthLow_ = 0;
  uint8_t longName_ = 0;
  std::vector<uint8_t> list_;
  uint8_t longParams_[8] = {};
  int longHave_ = 0, longNeed_ = 0;
};

}  // namespace vprinter
