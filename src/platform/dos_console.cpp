// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_console.h"

#include "platform/bios_video.h"

void DosWriteString(const char* text) {
  // DOS's console device turns a line feed into carriage return + line feed.
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') BiosTeletype('\r');
    BiosTeletype(uint8_t(*p));
  }
}
