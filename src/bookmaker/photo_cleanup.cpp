// SPDX-License-Identifier: GPL-3.0-or-later
#include "bookmaker/photo_cleanup.h"

#include <algorithm>
#include <cmath>

#include "bookmaker/deskew.h"
#include "bookmaker/line_morphology.h"
#include "bookmaker/local_threshold.h"
#include "bookmaker/mask_components.h"
#include "bookmaker/paper_crop.h"

namespace {

// Big photos are brought down to about this many pixels on their long side
// first: a few working pixels per picture pixel is all the clean-up needs.
constexpr int kWorkingSide = 1200;
// Small ones are brought up to this, so that one picture pixel is at least
// two working pixels.
constexpr int kSmallestSide = 600;
// A paper area a child can hardly hit, in picture pixels (as `picture check`).
constexpr int kTinyRegionPixels = 12;
// Less line than this is blank paper; more than this, or a sea of dark
// pixels that are not line, is no line drawing (a face, a landscape).
constexpr double kLeastLine = 0.0015;
constexpr double kMostLine = 0.35;
constexpr double kMostUnsure = 0.09;
// A drawing's line is mostly strokes: at most this share of it lies more
// than three picture pixels inside a dark area (a photo's dark areas are
// wide).
constexpr double kMostSolid = 0.5;

int Round(double v) { return int(std::lround(v)); }

// The line mask as picture pixels: a pixel is line when at least half of
// what it covers is line, as the line art's threshold does for grey.
std::vector<uint8_t> Downsample(const LineMask& mask, int columns, int rows) {
  std::vector<uint8_t> line(size_t(columns) * size_t(rows));
  for (int y = 0; y < rows; ++y) {
    const int y0 = int(int64_t(y) * mask.height / rows);
    const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * mask.height / rows));
    for (int x = 0; x < columns; ++x) {
      const int x0 = int(int64_t(x) * mask.width / columns);
      const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * mask.width / columns));
      int count = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) count += mask.At(sx, sy);
      line[size_t(y) * size_t(columns) + size_t(x)] = count * 2 >= (y1 - y0) * (x1 - x0);
    }
  }
  return line;
}

// Each pixel the mean of the 3 x 3 around it: JPEG noise and grain
// averaged out before the threshold, so that line edges come out smooth.
GreyImage Smooth(const GreyImage& image) {
  GreyImage out = image;
  for (int y = 1; y + 1 < image.height; ++y)
    for (int x = 1; x + 1 < image.width; ++x) {
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) sum += image.At(x + dx, y + dy);
      out.grey[size_t(y) * size_t(image.width) + size_t(x)] = uint8_t((sum + 4) / 9);
    }
  return out;
}

}  // namespace

// A pixel next to one just taken stays, so that two bumps side by side
// never open a way between regions.
int TrimBumps(std::vector<uint8_t>* paper, int width) {
  const int height = int(paper->size()) / width;
  LineMask mask(width, height);
  for (size_t i = 0; i < paper->size(); ++i) mask.line[i] = (*paper)[i] ? 0 : 1;
  const Components regions = FindComponents(mask, 0, false);
  std::vector<uint8_t> taken(paper->size(), 0);
  int trimmed = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = size_t(y) * size_t(width) + size_t(x);
      if ((*paper)[at]) continue;
      int sides = 0, region = -1;
      bool one = true, nearTaken = false;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        const size_t n = size_t(ny) * size_t(width) + size_t(nx);
        nearTaken = nearTaken || taken[n];
        if (regions.label[n] < 0) continue;
        ++sides;
        if (region >= 0 && regions.label[n] != region) one = false;
        region = regions.label[n];
      }
      if (sides >= 3 && one && !nearTaken) (*paper)[at] = 1, taken[at] = 1, ++trimmed;
    }
  return trimmed;
}

int FillTinyRegions(std::vector<uint8_t>* paper, int width, int minPixels) {
  LineMask mask(width, int(paper->size()) / width);
  for (size_t i = 0; i < paper->size(); ++i) mask.line[i] = (*paper)[i] ? 0 : 1;
  const Components parts = FindComponents(mask, 0, false);
  int filled = 0;
  for (int32_t s : parts.size) filled += s < minPixels;
  for (size_t i = 0; i < paper->size(); ++i) {
    const int32_t id = parts.label[i];
    if (id >= 0 && parts.size[size_t(id)] < minPixels) (*paper)[i] = 0;
  }
  return filled;
}

bool CleanPhoto(const GreyImage& photo, PictureKind kind, bool stretch, std::vector<uint8_t>* paper,
                CleanupReport* report, std::string* error) {
  *report = {};
  GreyImage work;
  const int longSide = std::max(photo.width, photo.height);
  if (longSide > kWorkingSide) {
    work = ShrinkImage(photo, (longSide + kWorkingSide - 1) / kWorkingSide);
  } else if (longSide < kSmallestSide) {
    const double up = double(kSmallestSide) / longSide;
    work = ScaleImage(photo, std::max(1, Round(photo.width * up)), std::max(1, Round(photo.height * up)));
  } else {
    work = photo;
  }

  // The tilt, from the lines (and the paper's edges) of the whole photo.
  // Lines up to about four picture pixels wide are closed over when the
  // paper behind them is estimated.
  const int lineRadius = std::max(2, Round(2.0 * std::max(work.width, work.height) / 280));
  LineMask lines = LocalThreshold(work, EstimatePaper(work, lineRadius), nullptr);
  const double tilt = EstimateTilt(lines);
  if (tilt != 0) {
    work = RotateImage(work, tilt);
    report->tiltDegrees = tilt;
  }
  const PixelRect sheet = FindPaper(work);
  if (sheet.width != work.width || sheet.height != work.height) {
    work = CropImage(work, sheet.x, sheet.y, sheet.width, sheet.height);
    report->cropped = true;
  }
  ThresholdStats stats;
  const GreyImage smooth = Smooth(work);
  lines = LocalThreshold(smooth, EstimatePaper(smooth, lineRadius), &stats);
  if (stats.lineFraction < kLeastLine) {
    *error = "no drawing was found on it (blank paper?)";
    return false;
  }
  if (stats.lineFraction > kMostLine || stats.darkFraction - stats.lineFraction > kMostUnsure) {
    *error = "it does not look like a line drawing on paper";
    return false;
  }

  const PictureFit fit = stretch ? StretchImage(kind) : FitImage(kind, work.width, work.height);
  // Working pixels per picture pixel, across and down.
  const double px = double(work.width) / fit.columns, py = double(work.height) / fit.rows;
  {
    // Photos of faces and rooms have wide dark areas; drawings have strokes.
    const LineMask solid = Erode(lines, Round(3 * px), Round(3 * py));
    size_t inside = 0, all = 0;
    for (size_t i = 0; i < lines.line.size(); ++i) inside += solid.line[i], all += lines.line[i];
    if (double(inside) > kMostSolid * double(all)) {
      *error = "it does not look like a line drawing on paper";
      return false;
    }
  }

  // Specks: bits of line smaller than about two and a half picture pixels.
  // Paper with nothing but specks on it is blank.
  const Components parts = FindComponents(lines, 1, true);
  const int speckPixels = std::max(3, Round(2.5 * px * py));
  for (int32_t s : parts.size) report->specksRemoved += s < speckPixels;
  size_t kept = 0;
  for (size_t i = 0; i < lines.line.size(); ++i) {
    if (lines.line[i] && parts.size[size_t(parts.label[i])] < speckPixels) lines.line[i] = 0;
    kept += lines.line[i];
  }
  if (double(kept) < kLeastLine * double(lines.line.size())) {
    *error = "no drawing was found on it (blank paper?)";
    return false;
  }

  // Thin lines: the parts that a block of about 1.2 picture pixels does not
  // fit into are widened, so that they survive as whole picture pixels.
  const int thinX = std::max(0, Round(0.6 * px)), thinY = std::max(0, Round(0.6 * py));
  // Ragged edges of thick lines are not thin lines: only what lies away from
  // every thick part is widened.
  const LineMask thick = Dilate(Open(lines, thinX, thinY), thinX + 1, thinY + 1);
  LineMask thin(lines.width, lines.height);
  for (size_t i = 0; i < lines.line.size(); ++i) thin.line[i] = lines.line[i] && !thick.line[i];
  // Widened by about 0.4 picture pixels on each side: a thin line found by
  // the threshold is some 1.2 picture pixels wide already, with its blur.
  thin = Dilate(thin, std::max(1, Round(0.4 * px)), std::max(1, Round(0.4 * py)));
  for (size_t i = 0; i < lines.line.size(); ++i)
    if (thin.line[i] && !lines.line[i]) lines.line[i] = 1, ++report->thickenedPixels;

  // Gaps of up to about two picture pixels closed; each area they cut off is
  // counted.
  const int areaPixels = std::max(4, Round(kTinyRegionPixels * px * py));
  const int before = CountComponents(FindComponents(lines, 0, false), areaPixels);
  lines = Close(lines, std::max(1, Round(1.0 * px)), std::max(1, Round(1.0 * py)));
  report->gapsClosed = std::max(0, CountComponents(FindComponents(lines, 0, false), areaPixels) - before);

  const std::vector<uint8_t> picture = Downsample(lines, fit.columns, fit.rows);
  const int width = kPictureGeometry[kind].widthPixels;
  paper->assign(size_t(width) * kPictureRows, 1);
  for (int y = 0; y < fit.rows; ++y)
    for (int x = 0; x < fit.columns; ++x)
      (*paper)[size_t(fit.top + y) * size_t(width) + size_t(fit.left + x)] =
          picture[size_t(y) * size_t(fit.columns) + size_t(x)] ? 0 : 1;
  TrimBumps(paper, width);
  report->tinyRegionsFilled = FillTinyRegions(paper, width, kTinyRegionPixels);
  return true;
}
