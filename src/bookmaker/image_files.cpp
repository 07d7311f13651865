// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/image_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "bookmaker/image_readers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are compared as unsigned, because a plain char may be signed and "\x89" would then
// never equal 0x89.
bool StartsWith(const Bytes& b, const char* magic, size_t n) {
  return b.size() >= n &&
         std::equal(magic, magic + n, b.begin(), [](char m, uint8_t c) { return uint8_t(m) == c; });
}

// The tag need not come first, as an XML declaration or comments may precede it, but it must begin
// and end within the first 4096 bytes.
bool LooksLikeSvg(const Bytes& b) {
  const std::string head(b.begin(), b.begin() + std::ptrdiff_t(std::min<size_t>(b.size(), 4096)));
  return head.find("<svg") != std::string::npos;
}

bool ReadWholeFile(const std::string& path, Bytes* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open the file";
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read the file";
    return false;
  }
  // An empty file gets its own message instead of being reported as an unknown type.
  if (bytes->empty()) {
    *error = "the file is empty";
    return false;
  }
  return true;
}

}  // namespace

bool ImageSizeAllowed(int64_t width, int64_t height) {
  // The sides are checked before the product is formed, so huge values are refused without being
  // multiplied.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool ReadImageFile(const std::string& path, int width, int height, GreyImage* image, std::string* error) {
  Bytes bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  // The signatures are tested before the search for "<svg", which could also turn up inside a
  // binary file. Only the SVG decoder uses the requested width and height.
  if (StartsWith(bytes, "\x89PNG", 4)) return DecodePng(bytes, image, error);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return DecodeJpeg(bytes, image, error);
  if (StartsWith(bytes, "P1", 2) || StartsWith(bytes, "P4", 2)) return DecodePbm(bytes, image, error);
  if (LooksLikeSvg(bytes)) return DecodeSvg(bytes, width, height, image, error);
  *error = "unknown image type (PNG, JPEG, SVG or PBM)";
  return false;
}

bool MakePictureFromFile(const std::string& path, const PictureOptions& options, MadePicture* picture,
                         std::string* error) {
  Bytes bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  if (!StartsWith(bytes, "\x89PNG", 4) && !StartsWith(bytes, "\xFF\xD8\xFF", 3) && LooksLikeSvg(bytes)) {
    // Drawn twice: at its own size for its proportions, then at its place.
    GreyImage own;
    // Stretching does not need the proportions, so the first drawing is skipped and `own` stays 0
    // by 0.
    if (!options.stretch && !DecodeSvg(bytes, 0, 0, &own, error)) return false;
    const PictureFit fit = PlaceImage(options, own.width, own.height);
    GreyImage placed;
    // Drawing at the final size avoids resampling pixels afterwards.
    if (!DecodeSvg(bytes, fit.columns, fit.rows, &placed, error)) return false;
    MakePictureFromPlaced(placed, fit, options, picture);
    return true;
  }
  GreyImage image;
  // Reads the file again and picks the decoder. SVG was handled above, so the zero sizes have no
  // effect here.
  if (!ReadImageFile(path, 0, 0, &image, error)) return false;
  return MakePicture(image, options, picture, error);
}
