// SPDX-License-Identifier: GPL-3.0-or-later
// PBM, plain (P1) or raw (P4): 1 is black.
#include <cctype>

#include "bookmaker/image_readers.h"

bool DecodePbm(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error) {
  size_t at = 2;
  auto skipSpace = [&] {
    while (at < bytes.size()) {
      if (bytes[at] == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else if (std::isspace(bytes[at])) {
        ++at;
      } else {
        break;
      }
    }
  };
  auto number = [&](int64_t* v) {
    skipSpace();
    if (at >= bytes.size() || !std::isdigit(bytes[at])) return false;
    int64_t n = 0;
    while (at < bytes.size() && std::isdigit(bytes[at]) && n < 1000000) n = n * 10 + (bytes[at++] - '0');
    *v = n;
    return true;
  };
  const bool raw = bytes[1] == '4';
  int64_t w = 0, h = 0;
  if (!number(&w) || !number(&h)) {
    *error = "the PBM header gives no usable size";
    return false;
  }
  if (!ImageSizeAllowed(w, h)) {
    *error = "the PBM's size is out of range (" + std::to_string(w) + " x " + std::to_string(h) + " pixels)";
    return false;
  }
  const size_t rowBytes = size_t(w + 7) / 8;
  // Each pixel takes at least a bit (P4) or a character (P1): a header that
  // promises more than the file holds is refused before the pixels exist.
  if (bytes.size() < at + (raw ? 1 + rowBytes * size_t(h) : size_t(w) * size_t(h))) {
    *error = "the PBM data ends early";
    return false;
  }
  image->width = int(w);
  image->height = int(h);
  image->grey.assign(size_t(w) * size_t(h), 255);
  if (raw) {
    ++at;  // the single white space after the height
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((bytes[at + size_t(y) * rowBytes + size_t(x / 8)] >> (7 - x % 8)) & 1)
          image->grey[size_t(y) * size_t(w) + size_t(x)] = 0;
    return true;
  }
  for (uint8_t& g : image->grey) {
    skipSpace();
    if (at >= bytes.size() || (bytes[at] != '0' && bytes[at] != '1')) {
      *error = "the PBM data ends early";
      return false;
    }
    if (bytes[at++] == '1') g = 0;
  }
  return true;
}
