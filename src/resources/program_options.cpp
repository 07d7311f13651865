// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/program_options.h"

#include <strings.h>

#include <cstring>

#include "platform/dos_files.h"

void ClearStartupSwitches() {
  programOptions.offerMcga = 0;
  programOptions.offerSideways = 0;
  programOptions.deluxe = 0;
  programOptions.descriptions = 0;
  programOptions.fatPointer = 0;
}

bool ApplyOptionLine(const char* line) {
  struct Switch {
    const char* text;
    int16_t* first;
    int16_t* second;
  };
  const Switch switches[] = {
      {"/VGA", &programOptions.offerMcga, nullptr},
      {"/SDW", &programOptions.offerSideways, nullptr},
      {"/DLX", &programOptions.deluxe, &programOptions.descriptions},
      {"/DSC", &programOptions.descriptions, nullptr},
      {"/FAT", &programOptions.fatPointer, nullptr},
      {"/DEMO", &programOptions.demoMode, nullptr},
      {"/RECORD", &programOptions.recordMode, nullptr},
  };
  for (const Switch& s : switches) {
    if (strcasecmp(line, s.text) != 0) continue;
    *s.first = 1;
    if (s.second) *s.second = 1;
  }
  return strcasecmp(line, "/END") == 0;
}

void ReadOptionsFile(const char* fileName) {
  DosStream* file = DosOpenStream(fileName, "r+b");
  if (!file) return;
  // 78 characters and the NUL; a longer line comes in pieces of 78.
  char line[79];
  while (DosStreamReadLine(line, sizeof line, file)) {
    // The line end is CR LF or LF alone; either is removed whole, so a file
    // written with LF endings keeps the last character of each switch.
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = 0;
    if (ApplyOptionLine(line)) break;
  }
  DosCloseStream(file);
}
