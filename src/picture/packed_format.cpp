// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/packed_format.h"

#include "picture/colour_table.h"

// Turns a grid of pixels into strips, packs them by run length and wraps them as a picture file.
// Unpacking restarts the shared packedReader, so a read in progress there is lost.
std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t v = bytes[i];
    size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == v && run < 256) ++run;
    // A 0 marks a run, so even a single 0 must be packed, as 0, 0, 0. Five 7s become 0, 4, 7;
    // three stay as they are.
    if (v == 0 || run >= 4) {
      out.push_back(0);
      // Runs stop at 256 so that this count fits a byte.
      out.push_back(uint8_t(run - 1));
      out.push_back(v);
    } else {
      out.insert(out.end(), run, v);
    }
    i += run;
  }
  return out;
}

std::vector<uint8_t> UnpackBytes(const uint8_t* packed, const uint8_t* end, size_t count) {
  std::vector<uint8_t> out(count);
  StartPackedRead(packed, end);
  for (uint8_t& b : out) b = NextPackedByte();
  return out;
}

std::vector<uint8_t> StripsFromPixels(PictureKind kind, const std::vector<uint8_t>& paper) {
  const PictureGeometry& g = kPictureGeometry[kind];
  std::vector<uint8_t> strips(size_t(UnpackedBytes(kind)), 0);
  for (int y = 0; y < kPictureRows; ++y) {
    for (int x = 0; x < g.widthPixels; ++x) {
      if (paper[size_t(y) * size_t(g.widthPixels) + size_t(x)]) {
        // With 144 rows, x = 10, y = 5 sets bit 0x20 of byte 1 * 144 + 5 = 149.
        strips[size_t(x / 8) * kPictureRows + size_t(y)] |= uint8_t(0x80 >> (x % 8));
      }
    }
  }
  return strips;
}

bool StripPixelIsPaper(PictureKind, const std::vector<uint8_t>& strips, int x, int y) {
  return (strips[size_t(x / 8) * kPictureRows + size_t(y)] >> (7 - x % 8)) & 1;
}

std::vector<uint8_t> BuildPictureFile(PictureKind kind, const std::vector<uint8_t>& strips) {
  std::vector<uint8_t> file = {0, 0};
  const std::vector<uint8_t> packed = PackBytes(strips);
  file.insert(file.end(), packed.begin(), packed.end());
  const size_t tableOffset = file.size();
  file[0] = uint8_t(tableOffset);
  file[1] = uint8_t(tableOffset >> 8);
  // The zeroed area starts with a fill count of 0.
  file.resize(tableOffset + kPictureGeometry[kind].tableAreaBytes, 0);
  return file;
}
