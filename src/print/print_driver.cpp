// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_driver.h"

#include <array>
#include <cstddef>

#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/printer_ports.h"
#include "print/banner.h"
#include "print/graphics_dump.h"
#include "print/print_state.h"

namespace {

// Runs one graphics or banner print and supplies the byte-level steps that the dumps and the
// banner call back into. PrintGraphics checks the request, selects the port, loads a profile,
// hands over to a dump or the banner and closes with jobEnd. In between, SetPrintWidth must run
// before the first StartBand, which sends the prepared line start and margin ahead of the columns.
// Port, margin and band start live in printState and keep their values between calls.
int16_t& currentPort = printState.currentPort;
int& marginColumns = printState.marginColumns;
uint8_t (&bandStart)[8] = printState.bandStart;
int& bandStartLength = printState.bandStartLength;

void SendByte(uint8_t value) {
  switch (currentPort) {
    case kPortLpt1:
      BiosPrinterSend(0, value);
      break;
    case kPortLpt2:
      BiosPrinterSend(1, value);
      break;
    case kPortCom1:
      BiosSerialSend(0, value);
      break;
    case kPortCom2:
      BiosSerialSend(1, value);
      break;
    default:
      DosPrinterOutput(value);
      break;
  }
}

// Column data alone passes through the mask and the OR value; control sequences and margin bytes
// go to SendByte unchanged.
void SendData(uint8_t value) { SendByte((value & loadedProfile.dataMask) | loadedProfile.dataOr); }

// Each byte's bits in the opposite order.
constexpr auto kReversedBytes = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int i = 0; i < 8; ++i)
      if (v & (1 << i)) t[std::size_t(v)] = uint8_t(t[std::size_t(v)] | (0x80 >> i));
  return t;
}();

// The low `bits` bits of `value` in the opposite order (bit i to bit
// bits - 1 - i), the bits above kept; once a column byte for profiles
// whose top pin is the lowest bit.
uint8_t ReverseLowBits(uint8_t value, int bits) {
  if (bits >= 1 && bits <= 8) {
    const uint8_t low = uint8_t(value & ((1u << bits) - 1));
    // The table reverses all 8 bits, so the result is shifted back down: with 7 bits, 0x03 becomes
    // 0xC0 and then 0x60.
    return uint8_t((value & ~((1u << bits) - 1)) | (kReversedBytes[low] >> (8 - bits)));
  }
  uint8_t reversed = value & uint8_t(~((1u << bits) - 1));
  for (int i = 0; i < bits; ++i) {
    if (value & (1u << i)) reversed |= uint8_t(1u << (bits - 1 - i));
  }
  return reversed;
}

void SendEncodedColumn(uint32_t column) {
  if (loadedProfile.number == 2) {
    SendData(uint8_t(column >> 16));
    SendData(uint8_t(column >> 8));
    SendData(uint8_t(column));
  } else if (loadedProfile.number == 6) {
    // Four groups of 6 bits, highest first: 0x000FFF gives 0, 0, 0x3F, 0x3F before masking.
    for (int shift = 18; shift >= 0; shift -= 6) SendData(uint8_t((column >> shift) & 0x3F));
  } else {
    uint8_t byte = uint8_t(column);
    if (loadedProfile.lowBitTop) byte = ReverseLowBits(byte, loadedProfile.pins);
    SendData(byte);
    // The comparison uses the masked byte before dataOr is applied; a doubledByte of 0 turns
    // doubling off.
    if (loadedProfile.doubledByte != 0 && (byte & loadedProfile.dataMask) == loadedProfile.doubledByte) {
      SendData(byte);
    }
  }
}

// Takes over the record of `profileNumber` and sends its initSequence.
// Returns 0, or the profile number when the record is not its own.
int16_t LoadProfile(int16_t profileNumber) {
  const PrinterProfile& record = printerTable[profileNumber];
  // Checked before the copy, so a mismatch leaves loadedProfile as it was and sends nothing.
  if (record.number != profileNumber) return profileNumber;
  loadedProfile = record;
  SendSequence(loadedProfile.initSequence, sizeof loadedProfile.initSequence);
  return kPrintDone;
}

}  // namespace

void SetPrintWidth(int widthColumns) {
  int width = loadedProfile.blankColumnAfter ? widthColumns * 2 : widthColumns;
  // Content wider than the line gets no margin rather than a negative one.
  marginColumns = width < loadedProfile.lineDots ? (loadedProfile.lineDots - width) / 2 : 0;
  const int count = marginColumns + width;
  // The count is written into the table record itself, so it outlasts this job until the next call
  // for the same profile overwrites it.
  PrinterProfile& record = printerTable[loadedProfile.number];
  const CountFieldPlace place = CountFieldOf(loadedProfile.number);
  bandStartLength = SequenceLength(record.lineStart, sizeof record.lineStart);
  if (place.kind == CountField::kBinary) {
    record.lineStart[place.offset] = uint8_t(count & 0xFF);
    record.lineStart[place.offset + 1] = uint8_t((count >> 8) & 0xFF);
    // The length comes from the field's place because a count byte may be zero: 256 is stored as
    // 00 01, where a search for the terminator would stop early.
    bandStartLength = place.offset + 2;
  } else if (place.kind == CountField::kDecimal) {
    // Four digits with leading zeros, so 400 becomes "0400"; higher digits are dropped.
    int digits = count % 10000;
    for (int i = 3; i >= 0; --i) {
      record.lineStart[place.offset + i] = uint8_t('0' + digits % 10);
      digits /= 10;
    }
    bandStartLength = place.offset + 4;
  }
  for (int i = 0; i < 8; ++i) bandStart[i] = record.lineStart[i];
  for (int i = 0; i < 8; ++i) loadedProfile.lineStart[i] = record.lineStart[i];
}

void StartBand() {
  for (int i = 0; i < bandStartLength; ++i) SendByte(bandStart[i]);
  // The margin is counted in columns but sent in bytes: 80 columns of 3 bytes need 240.
  const int marginBytes = marginColumns * loadedProfile.bytesPerColumn;
  for (int i = 0; i < marginBytes; ++i) SendByte(loadedProfile.marginByte);
}

// Callers include `repeat` in the width they give SetPrintWidth, which itself adds only the blank
// columns.
void SendColumn(uint32_t column, int repeat) {
  for (int r = 0; r < repeat; ++r) {
    SendEncodedColumn(column);
    if (loadedProfile.blankColumnAfter) SendEncodedColumn(0);
  }
}

void SendSequence(const uint8_t* sequence, int capacity) {
  const int length = SequenceLength(sequence, capacity);
  for (int i = 0; i < length; ++i) SendByte(sequence[i]);
}

bool EscapePressed() {
  if (!BiosKeyWaiting()) return false;
  // One key is taken per call, so an Escape queued behind other keys is found by a later call.
  return (BiosReadKey() & 0xFF) == 27;
}

int16_t PrintGraphics(int16_t orientation, int16_t top, int16_t bottom, int16_t left, int16_t right,
                      const char* bannerText, int16_t bannerScale, int16_t profileNumber, int16_t port) {
  if (profileNumber < 1 || profileNumber > kPrinterProfileCount) return kPrintBadProfile;
  if (port < 0 || port > kPortPrn) return kPrintBadPort;
  // Set before LoadProfile, which already sends the initSequence to this port.
  currentPort = port;

  if (orientation < 0) {
    const int16_t loaded = LoadProfile(profileNumber);
    if (loaded != kPrintDone) return loaded;
    const int16_t result = PrintBanner(bannerText, bannerScale);
    // Sent after an early stop too, so the printer still gets its closing sequence.
    SendSequence(loadedProfile.jobEnd, sizeof loadedProfile.jobEnd);
    return result;
  }

  // An area one row high or one column wide is refused as well, since equal edges count as empty.
  if (bottom <= top || right <= left) return kPrintEmptyArea;
  DumpGeometry geometry;
  uint8_t page = 0;
  const uint8_t mode = BiosGetVideoMode(&page);
  if (!DumpGeometryForMode(mode, &geometry)) return int16_t(kPrintModeBase + mode);
  // Loaded after the area and mode checks, so a refused dump sends no bytes.
  const int16_t loaded = LoadProfile(profileNumber);
  if (loaded != kPrintDone) return loaded;
  const int16_t result = orientation == 0 ? DumpUpright(top, bottom, left, right, geometry)
                                          : DumpSideways(top, bottom, left, right, geometry);
  SendSequence(loadedProfile.jobEnd, sizeof loadedProfile.jobEnd);
  return result;
}
