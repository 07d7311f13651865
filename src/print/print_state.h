// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

#include "print/banner_font.h"
#include "print/printer_profiles.h"

// The state of one banner: the glyph column being built, where its runs
// go, and one shift register per glyph row collecting the current band.
struct BannerState {
  bool column[kBannerRows];
  int startRow;
  int nextRow;
  bool columnComplete;
  uint32_t registers[kBannerRows];
  int columnsMissing;
  int across;
  int along;
  bool sinkFailed;

  bool operator==(const BannerState&) const = default;
};

// The print part's state; each field starts as in a fresh process. The
// headers of the print folder name the fields the program uses.
struct PrintState {
  PrinterTable printerTable = kBuiltInPrinterTable;
  // The record and port the running job prints with.
  PrinterProfile loadedProfile = {};
  int16_t currentPort = 0;
  int marginColumns = 0;
  // The band start with its count field filled in; sent whole even when a
  // count byte happens to be zero.
  uint8_t bandStart[8] = {};
  int bandStartLength = 0;
  BannerState banner = {};
  // Set when a text page could not open the printer's device.
  bool deviceFailed = false;

  bool operator==(const PrintState&) const = default;
};
extern PrintState printState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline PrinterProfile& loadedProfile = printState.loadedProfile;
inline PrinterTable& printerTable = printState.printerTable;
