// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's photo input as JPEG: decoded as `picture pack` decodes it
// (Exif orientation included), and a small enough image taken through the
// whole photo clean-up into one kind of picture or the other.
#include <string>
#include <vector>

#include "bookmaker/image_readers.h"
#include "bookmaker/picture_making.h"

namespace {

// Larger images are only decoded: the clean-up's cost grows with the size,
// not its paths.
constexpr int kMaxCleanedPixels = 512 * 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  GreyImage image;
  std::string error;
  if (!DecodeJpeg(bytes, &image, &error) || image.width * image.height > kMaxCleanedPixels) return 0;
  // The clean-up costs a tenth of a second or more whatever the input, so
  // each input goes into one kind only.
  PictureOptions options;
  options.kind = size % 2 ? kFullPicture : kQuarterPicture;
  options.cleanup = Cleanup::kPhoto;
  MadePicture picture;
  MakePicture(image, options, &picture, &error);
  return 0;
}
