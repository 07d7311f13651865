// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>

#include "resources/picture_catalog.h"

namespace {
bool IsControlOrHigh(uint8_t b) { return b < 32 || b > 127; }
}  // namespace

void ParsePictureList(uint8_t* text, uint16_t length) {
  PictureCatalog& c = pictureCatalog;
  uint16_t at = 0;
  c.archiveFileName[0] = 0;
  if (length > 0 && text[0] == '-') {
    at = 1;
    size_t n = 0;
    while (at < length && !IsControlOrHigh(text[at])) {
      if (n < sizeof c.archiveFileName - 1) c.archiveFileName[n++] = char(text[at]);
      ++at;
    }
    c.archiveFileName[n] = 0;
    while (at < length && IsControlOrHigh(text[at])) ++at;
  }

  c.pictureCount = 0;
  int state = 0;
  char* title = nullptr;
  char* fileName = nullptr;
  auto completeEntry = [&] {
    if (c.pictureCount < kMaxPictures) {
      c.title[c.pictureCount] = title;
      c.fileName[c.pictureCount] = fileName;
      ++c.pictureCount;
    }
  };
  for (; at < length; ++at) {
    const uint8_t b = text[at];
    switch (state) {
      case 0:
        if (b == '"') {
          title = reinterpret_cast<char*>(text + at + 1);
          state = 1;
        }
        break;
      case 1:
        if (b == '"') {
          text[at] = 0;
          state = 2;
        }
        break;
      case 2:
        if (b != ' ') {
          fileName = reinterpret_cast<char*>(text + at);
          state = 3;
        }
        break;
      case 3:
        if (b <= 32 || b > 127) {
          text[at] = 0;
          completeEntry();
          state = 0;
        }
        break;
    }
  }
  // A file name that runs to the very end of the text has no byte to end
  // it; the text's last byte cannot be overwritten, so the name is copied.
  if (state == 3) {
    static char lastName[256];
    const size_t n =
        std::min<size_t>(size_t(text + length - reinterpret_cast<uint8_t*>(fileName)), sizeof lastName - 1);
    std::memcpy(lastName, fileName, n);
    lastName[n] = 0;
    fileName = lastName;
    completeEntry();
  }

  for (int i = 0; i < c.pictureCount; ++i) {
    char* name = const_cast<char*>(c.fileName[i]);
    // The kind's dot is in the name's last component, after the dots that
    // component begins with: the dots of "..\" before it, or of ".CAT",
    // are part of the name, and a failure must name the file as written.
    char* last = name;
    for (char* p = name; *p; ++p)
      if (*p == '\\' || *p == '/') last = p + 1;
    char* dot = std::strchr(last + std::strspn(last, "."), '.');
    c.kind[i] = 0;
    if (dot) {
      *dot = 0;
      c.kind[i] = uint8_t(dot[1]);
    }
  }
  while (c.pictureCount > 0) {
    const char* last = c.fileName[c.pictureCount - 1];
    if (last[0] != '\r' && last[0] != 0) break;
    --c.pictureCount;
  }
}
