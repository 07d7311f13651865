// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A machine in mode 13h with a white picture area, and helpers to walk the
// byte stream that reached a printer port.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"
#include "print/print_job.h"
#include "print/printer_profiles.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "setup/setup_record.h"
#include "support/test_platform.h"

using Bytes = std::vector<uint8_t>;

// Takes ints so that computed values such as count & 0xFF can stand in the braces without a
// narrowing error; each keeps only its low eight bits.
inline Bytes B(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(uint8_t(v));
  return b;
}
inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes Repeat(uint8_t value, size_t count) { return Bytes(count, value); }
inline Bytes Seq(const uint8_t* sequence, int capacity) {
  return Bytes(sequence, sequence + SequenceLength(sequence, capacity));
}

// Reads a printer stream front to back; every expectation names what it
// looked for, so that a failure says where the stream went wrong.
class StreamReader {
 public:
  // Keeps a reference, not a copy, so the vector must outlive the reader and stay unchanged while
  // it is read; a temporary would dangle.
  explicit StreamReader(const Bytes& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t Position() const { return pos_; }
  // Stops at the end of the stream, so asking for more than is left returns a shorter result
  // instead of reading past the vector.
  Bytes Take(size_t n) {
    const size_t end = std::min(bytes_.size(), pos_ + n);
    Bytes out(bytes_.begin() + long(pos_), bytes_.begin() + long(end));
    pos_ = end;
    return out;
  }
  // True (and consumed) when the stream continues with `expected`.
  bool Expect(const Bytes& expected) {
    // The length is compared first because std::equal would otherwise run past the stream. On
    // either failure pos_ stays put, so another sequence can be tried at the same place.
    if (pos_ + expected.size() > bytes_.size()) return false;
    if (!std::equal(expected.begin(), expected.end(), bytes_.begin() + long(pos_))) return false;
    pos_ += expected.size();
    return true;
  }
  // The same test as Expect, but the position does not move.
  bool StartsWith(const Bytes& expected) const {
    return pos_ + expected.size() <= bytes_.size() &&
           std::equal(expected.begin(), expected.end(), bytes_.begin() + long(pos_));
  }

 private:
  const Bytes& bytes_;
  size_t pos_ = 0;
};

class PrintTest : public PlatformTest {
 protected:
  // The screen and the global catalog and setup record are filled anew for each test. A derived
  // fixture calls this first and then draws or changes settings on top.
  void SetUp() override {
    PlatformTest::SetUp();
    BiosSetVideoMode(0x13);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) Dot(x, y, 15);
    // One plain picture, "CAT", is the current one.
    pictureCatalog.pictureCount = 1;
    pictureCatalog.fileName[0] = "CAT";
    pictureCatalog.currentPicture = 0;
    // Resets the whole record before setting single fields, so no option or banner text carries
    // over from an earlier test.
    setupParams = SetupParams{};
    setupParams.printerProfile = 1;
    setupParams.printerEntry = 1;
    setupParams.printerPort = kPortLpt1;
    setupParams.calendarMonth = 2;
    setupParams.calendarYear = 1990;
  }
  // A pixel of the 320 x 200 mode 13h screen.
  static void Dot(int x, int y, uint8_t colour) { PokeByte(0xA000, uint16_t(y * 320 + x), colour); }
  const Bytes& Port(int port) const { return host.printerBytes[port]; }
  // Looks at every port, so bytes that strayed to the wrong device count as well.
  bool NothingSent() const {
    for (const auto& p : host.printerBytes)
      if (!p.empty()) return false;
    return true;
  }
  // The picture area dumped as a print job would.
  int16_t Dump(int16_t orientation, int profile, int port = kPortLpt1) {
    return PrintGraphics(orientation, kPrintTop, kPrintBottom, kPrintLeft, kPrintRight, "", 1,
                         int16_t(profile), int16_t(port));
  }
  // Orientation -1 selects the banner; the four area arguments are passed as zeros.
  int16_t Banner(const char* text, int scale, int profile, int port = kPortLpt1) {
    return PrintGraphics(-1, 0, 0, 0, 0, text, int16_t(scale), int16_t(profile), int16_t(port));
  }
  void PressKeys(const std::string& keys) {
    // Escape gets its own scan code; all other characters share 0x1E, so only their character code
    // tells them apart.
    for (char c : keys) host.TypeKey(uint8_t(c), c == 27 ? 0x01 : 0x1E);
  }
};

// The band start of a profile with its count field filled in.
inline Bytes BandStart(int profile, int count) {
  switch (profile) {
    case 1:
      // Low byte first: a count of 764 (0x02FC) gives 0xFC, 0x02.
      return B({0x1B, 0x4C, count & 0xFF, count >> 8});
    case 2:
      return B({0x1B, 0x2A, 0x26, count & 0xFF, count >> 8});
    case 3:
    case 4:
    case 6:
    case 9: {
      Bytes b = profile == 3 ? B({0x1B, 0x47}) : profile == 6 ? B({0x1B, 0x3B}) : B({0x1B, 0x53});
      // Four decimal digits with leading zeros: 668 becomes 10668, and dropping the first digit
      // leaves "0668".
      for (char c : std::to_string(10000 + count % 10000).substr(1)) b.push_back(uint8_t(c));
      return b;
    }
    case 10:
      // The count is not used here: these four bytes are the same for every width.
      return B({0x3B, 0x30, 0x31, 0x35});
    default:
      // Profiles 5, 7 and 8 have no band start; Expect accepts the empty sequence without moving.
      return {};
  }
}

// The fixed sequences of the ten profiles.
inline Bytes Init(int profile) {
  // The bytes are spelled out instead of read from printerTable, so a changed table entry shows up
  // as a mismatch.
  switch (profile) {
    case 1:
      return B({0x0D, 0x1B, 0x41, 0x08, 0x1B, 0x32, 0x1B, 0x41, 0x08});
    case 2:
      return B({0x0D, 0x1B, 0x33, 0x18, 0x0D});
    case 3:
      return B({0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32, 0x1B, 0x3E});
    case 4:
      return B({0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32, 0x1B, 0x5B});
    case 5:
      return B({0x0D, 0x03});
    case 6:
      return B({0x0D, 0x1B, 0x1E, 0x08});
    case 7:
      return B({0x0D, 0x1C, 0x1B, 0x52, 0x03});
    case 8:
      return B({0x0D, 0x1B, 0x2A, 0x65, 0x40, 0x03});
    case 9:
      return B({0x0D, 0x1B, 0x45, 0x1B, 0x54, 0x31, 0x32});
    default:
      return B({0x0D, 0x1C});
  }
}
inline Bytes LineEnd(int profile) {
  if (profile == 5 || profile == 7 || profile == 8) return B({0x03, 0x0E});
  return profile == 10 ? B({0x36}) : B({0x0D, 0x0A});
}
inline Bytes JobEnd(int profile) {
  switch (profile) {
    case 1:
      return B({0x1B, 0x32, 0x1B, 0x41, 0x0C, 0x1B, 0x32, 0x0D});
    case 2:
      return B({0x0D, 0x1B, 0x32, 0x0D});
    case 3:
      return B({0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x1B, 0x3C, 0x0D});
    case 4:
      return B({0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x1B, 0x5D, 0x0D});
    case 6:
      return B({0x1B, 0x1E, 0x09, 0x0D});
    case 9:
      return B({0x1B, 0x54, 0x32, 0x34, 0x1B, 0x4E, 0x0D});
    case 10:
      return B({0x1D, 0x0D});
    // Reached by profiles 5, 7 and 8.
    default:
      return B({0x03, 0x02, 0x0D});
  }
}
