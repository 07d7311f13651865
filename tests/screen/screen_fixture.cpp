// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/screen_fixture.h"

#include <cstdio>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Horizontal stripes, 8 rows of paper between lines.
bool StripesPaper(int x, int y) { return x > 0 && x < 279 && y % 9 != 0; }

}  // namespace

void ScreenScenario::WriteBook(const BookSettings& settings) {
  // Fields that BookSettings does not name keep their default values.
  SetupParams params = kDefaultSetupParams;
  params.displayChoice = settings.displayChoice;
  params.inputChoice = settings.inputChoice;
  params.printerEntry = settings.printerEntry;
  params.printOption = settings.printOption;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(params, record);
  WriteFileBytes(book / "parm.dat", std::string(reinterpret_cast<const char*>(record), sizeof record));
  WriteFileBytes(book / "title.txt", "Test book^");
  WriteFileBytes(book / "options.txt", settings.options);
  WriteFileBytes(book / "printers.txt", "A No printer\r\nA Epson FX-80\r\n");
  WriteFileBytes(book / "kidsbook.txt", "\"Boxes\" BOXES.8\r\n\"Frame\" FRAME\r\n\"Stripes\" STRIPES.8\r\n");
  WriteFileBytes(book / "pictures" / "STRIPES.8pa", PictureFile(kFullPicture, &StripesPaper));
  WriteFileBytes(book / "pictures" / "BOXES.8pa", PictureFile(kFullPicture, &BoxesPaper));
  WriteFileBytes(book / "pictures" / "FRAME.4pa", PictureFile(kQuarterPicture, &FramePaper));
  CopyBuiltFont();
}

namespace {
// Runs of tone segments with one divisor: the click's 1300 Hz, the first
// step of the error tone's 4000 Hz.
int SoundsOfDivisor(const std::string& log, unsigned divisor) {
  std::istringstream in(log);
  std::string line;
  int count = 0;
  unsigned previous = 0;
  unsigned long long previousEnd = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    unsigned long long at = 0;
    unsigned d = 0, length = 0;
    if (std::sscanf(line.c_str(), "%llu %u %u", &at, &d, &length) != 3) continue;
    // A sound is a run of segments, each starting where the last one ended.
    if (d == divisor && (previous != divisor || at != previousEnd)) ++count;
    // Kept for other divisors as well, so a different tone in between ends a run. With divisor
    // 917, segments at 0 and 10 of length 10 are one sound; a third at 30 starts a second, because
    // the last one ended at 20.
    previous = d;
    previousEnd = at + length;
  }
  return count;
}
}  // namespace

int ScreenScenario::Clicks() const {
  return SoundsOfDivisor(ReadFileBytes(out / "tones.log"), 1193182 / 1300);
}
int ScreenScenario::ErrorTones() const {
  return SoundsOfDivisor(ReadFileBytes(out / "tones.log"), 1193182 / 4000);
}
