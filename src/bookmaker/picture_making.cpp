// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/picture_making.h"

#include "bookmaker/mask_components.h"
#include "bookmaker/screen_proportions.h"
#include "picture/packed_format.h"

namespace {

// As the desktop's decoders allow (image_files.h).
constexpr int64_t kMaxPixels = 50'000'000;

// Fills in what follows from the pixels: the region count and the file bytes. Both making paths
// end here, since it reads kind and paper and these must hold their final values by then.
void Finish(MadePicture* picture) {
  const int width = kPictureGeometry[picture->kind].widthPixels;
  picture->regions = CountRegions(picture->paper, width);
  picture->file = BuildPictureFile(picture->kind, StripsFromPixels(picture->kind, picture->paper));
}

}  // namespace

// MakePicture and CleanPhoto choose between stretching and fitting in the same way, so the two
// paths place an image alike.
PictureFit PlaceImage(const PictureOptions& options, int width, int height) {
  return options.stretch ? StretchImage(options.kind) : FitImage(options.kind, width, height);
}

// Takes pixels that are already scaled: placed must cover fit.columns x fit.rows, and fit must lie
// inside the picture area, because neither is checked here.
void MakePictureFromPlaced(const GreyImage& placed, const PictureFit& fit, const PictureOptions& options,
                           MadePicture* picture) {
  picture->kind = options.kind;
  const int width = kPictureGeometry[options.kind].widthPixels;
  // Starting with paper everywhere leaves the margins around the fitted image blank.
  picture->paper.assign(size_t(width) * kPictureRows, 1);
  // With a threshold of 128, grey 127 becomes line and 128 paper; 0 makes everything paper and 256
  // everything line.
  for (int y = 0; y < fit.rows; ++y)
    for (int x = 0; x < fit.columns; ++x)
      picture->paper[size_t(fit.top + y) * size_t(width) + size_t(fit.left + x)] =
          placed.At(x, y) >= options.threshold ? 1 : 0;
  picture->cleaned = false;
  Finish(picture);
}

bool MakePicture(const GreyImage& image, const PictureOptions& options, MadePicture* picture,
                 std::string* error) {
  // The image is tested for two colours only under kAuto; the other two settings decide by
  // themselves.
  const bool photo =
      options.cleanup == Cleanup::kPhoto || (options.cleanup == Cleanup::kAuto && !IsTwoColoured(image));
  if (!photo) {
    const PictureFit fit = PlaceImage(options, image.width, image.height);
    // An image that already has the fitted size is thresholded as it is, with no resampling to
    // blur its edges.
    const bool same = fit.columns == image.width && fit.rows == image.height;
    MakePictureFromPlaced(same ? image : ScaleImage(image, fit.columns, fit.rows), fit, options, picture);
    return true;
  }
  picture->kind = options.kind;
  // On failure Finish is not reached, so regions and file are not set for this image and the
  // picture must not be used.
  if (!CleanPhoto(image, options.kind, options.stretch, &picture->paper, &picture->cleanup, error))
    return false;
  picture->cleaned = true;
  Finish(picture);
  return true;
}

bool MakePictureFromRgba(const uint8_t* rgba, int width, int height, const PictureOptions& options,
                         MadePicture* picture, std::string* error) {
  // Widened before multiplying: 50,000 x 50,000 would overflow a 32-bit int. Exactly 50,000,000
  // pixels still pass.
  if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels) {
    *error = "the image's size is out of range";
    return false;
  }
  return MakePicture(GreyFromRgba(rgba, width, height), options, picture, error);
}

int CountRegions(const std::vector<uint8_t>& paper, int width) {
  // The mask marks line with 1 while the picture marks paper with 1, so the values are swapped.
  // The width must not be 0 and should divide the pixel count.
  LineMask mask(width, int(paper.size()) / width);
  for (size_t i = 0; i < paper.size(); ++i) mask.line[i] = paper[i] ? 0 : 1;
  return int(FindComponents(mask, 0, false).size.size());
}

std::vector<uint8_t> PreviewRgb(const MadePicture& picture, int* width, int* height) {
  const int columns = kPictureGeometry[picture.kind].widthPixels;
  const int screenPixels = picture.kind == kQuarterPicture ? 2 : 1;
  // The picture is first laid out in screen pixels, a quarter picture's pixels doubled across,
  // because TrueAspectRgb corrects the shape of screen pixels only.
  std::vector<uint8_t> screen(size_t(columns * screenPixels) * kPictureRows * 3);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < columns * screenPixels; ++x) {
      const uint8_t v = picture.paper[size_t(y * columns + x / screenPixels)] ? 255 : 0;
      for (int c = 0; c < 3; ++c) screen[size_t((y * columns * screenPixels + x) * 3 + c)] = v;
    }
  return TrueAspectRgb(screen.data(), columns * screenPixels, kPictureRows, width, height);
}
