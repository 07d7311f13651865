// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_record.h"

#include <cstring>

#include "platform/dos_files.h"
#include "setup/setup_state.h"

const SetupParams kDefaultSetupParams = {
    .displayChoice = 0x80,  // the first-run marker over Automatic
    .printerProfile = 1,
    .printerEntry = 0,
    .printerPort = 0,
    .printOption = 0,
    .calendarMonth = 1,
    .calendarYear = 2027,
    .inputChoice = 0,
    .bannerText = "Happy Birthday!",
    .bannerSize = 0,
    .bannerColour = 0,
};

namespace {

constexpr const char* kSetupFileName = "parm.dat";

bool& recordUnsaved = setupState.recordUnsaved;

void PutWord(uint8_t*& out, int16_t value) {
  *out++ = uint8_t(uint16_t(value) & 0xFF);
  *out++ = uint8_t(uint16_t(value) >> 8);
}

int16_t TakeWord(const uint8_t*& in) {
  const uint16_t value = uint16_t(in[0] | (in[1] << 8));
  in += 2;
  return int16_t(value);
}

}  // namespace

void EncodeSetupRecord(const SetupParams& p, uint8_t bytes[kSetupRecordBytes]) {
  uint8_t* out = bytes;
  PutWord(out, p.displayChoice);
  PutWord(out, p.printerProfile);
  PutWord(out, p.printerEntry);
  PutWord(out, p.printerPort);
  PutWord(out, p.printOption);
  PutWord(out, p.calendarMonth);
  PutWord(out, p.calendarYear);
  PutWord(out, p.inputChoice);
  std::memcpy(out, p.bannerText, sizeof p.bannerText);
  out += sizeof p.bannerText;
  PutWord(out, p.bannerSize);
  PutWord(out, p.bannerColour);
}

void DecodeSetupRecord(const uint8_t bytes[kSetupRecordBytes], SetupParams* p) {
  const uint8_t* in = bytes;
  p->displayChoice = TakeWord(in);
  p->printerProfile = TakeWord(in);
  p->printerEntry = TakeWord(in);
  p->printerPort = TakeWord(in);
  p->printOption = TakeWord(in);
  p->calendarMonth = TakeWord(in);
  p->calendarYear = TakeWord(in);
  p->inputChoice = TakeWord(in);
  std::memcpy(p->bannerText, in, sizeof p->bannerText);
  in += sizeof p->bannerText;
  p->bannerSize = TakeWord(in);
  p->bannerColour = TakeWord(in);
  // Every reader of the banner takes it as a string: never let it run on.
  if (!std::memchr(p->bannerText, 0, sizeof p->bannerText)) p->bannerText[sizeof p->bannerText - 1] = 0;
}

bool ReadSetupRecord(const char* fileName) {
  // What the user confirmed stays in force over an older file; otherwise a
  // first start on a read-only book would run the setup again and again.
  if (recordUnsaved) return true;
  // The record is only read here, so a read-only parm.dat is still usable.
  DosStream* stream = DosOpenStream(fileName, "rb");
  if (!stream) return false;
  uint8_t bytes[kSetupRecordBytes];
  const size_t got = DosStreamRead(bytes, 1, sizeof bytes, stream);
  DosCloseStream(stream);
  if (got != sizeof bytes) return false;
  DecodeSetupRecord(bytes, &setupParams);
  return true;
}

bool WriteSetupRecord() {
  uint8_t bytes[kSetupRecordBytes];
  EncodeSetupRecord(setupParams, bytes);
  // Through parm.tmp, renamed over parm.dat once it is complete.
  recordUnsaved = !DosReplaceFile(kSetupFileName, bytes, sizeof bytes);
  return !recordUnsaved;
}

bool IsFirstRun() { return setupParams.displayChoice >= 128; }
