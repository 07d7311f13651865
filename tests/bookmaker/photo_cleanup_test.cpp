// SPDX-License-Identifier: GPL-3.0-or-later
// The photo clean-up on photos made here from a clean drawing: the cleaned
// picture must have the clean drawing's regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "bookmaker/mask_components.h"
#include "bookmaker/picture_making.h"
#include "synthetic_photo.h"

namespace {

MadePicture Make(const GreyImage& image, Cleanup cleanup, PictureKind kind = kFullPicture) {
  PictureOptions options;
  options.kind = kind;
  options.cleanup = cleanup;
  MadePicture picture;
  std::string error;
  EXPECT_TRUE(MakePicture(image, options, &picture, &error)) << error;
  return picture;
}

Components Regions(const MadePicture& picture) {
  LineMask mask(kPictureGeometry[picture.kind].widthPixels, kPictureRows);
  for (size_t i = 0; i < mask.line.size(); ++i) mask.line[i] = picture.paper[i] ? 0 : 1;
  return FindComponents(mask, 0, false);
}

// Every region of the clean picture matched by the region of the cleaned one
// that covers most of it, within `tolerance` of its pixels, and no other.
void ExpectSameRegions(const MadePicture& clean, const MadePicture& cleaned, double tolerance) {
  const Components a = Regions(clean), b = Regions(cleaned);
  ASSERT_EQ(a.size.size(), b.size.size()) << "regions";
  std::vector<int> matchedBy(b.size.size(), -1);
  for (size_t r = 0; r < a.size.size(); ++r) {
    std::vector<int> overlap(b.size.size(), 0);
    for (size_t i = 0; i < a.label.size(); ++i)
      if (a.label[i] == int32_t(r) && b.label[i] >= 0) ++overlap[size_t(b.label[i])];
    const size_t best = size_t(std::max_element(overlap.begin(), overlap.end()) - overlap.begin());
    EXPECT_EQ(matchedBy[best], -1) << "two regions became one";
    matchedBy[best] = int(r);
    EXPECT_NEAR(b.size[best], a.size[r], tolerance * a.size[r] + 2) << "region " << r << " of " << a.size[r];
  }
}

TEST(PhotoCleanup, PhotosOfADrawingHaveItsRegions) {
  const GreyImage drawing = HouseDrawing(9);
  const MadePicture clean = Make(drawing, Cleanup::kLineArt);
  ASSERT_EQ(clean.regions, 8);
  struct Case {
    const char* name;
    PhotoEffects effects;
  } cases[] = {
      {"clean, as a photo", {}},
      {"light falling off", {.lightFrom = 1.0, .lightTo = 0.45, .paper = 235, .ink = 30}},
      {"yellowed paper, grey ink", {.paper = 200, .ink = 90}},
      {"a deep shadow across it", {.shadow = 0.5, .paper = 225, .ink = 35, .noise = 4}},
      {"blurred", {.paper = 230, .ink = 40, .blurRadius = 3}},
      {"noisy", {.paper = 220, .ink = 40, .noise = 14}},
      {"JPEG", {.paper = 225, .ink = 35, .noise = 4, .jpegQuality = 40}},
      {"tilted 3 degrees", {.tiltDegrees = 3, .paper = 230, .ink = 30}},
      {"tilted -4.5 degrees", {.tiltDegrees = -4.5, .paper = 230, .ink = 30}},
      {"all at once",
       {.tiltDegrees = 2,
        .lightFrom = 0.6,
        .lightTo = 1.0,
        .paper = 215,
        .ink = 50,
        .blurRadius = 2,
        .noise = 8,
        .jpegQuality = 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MadePicture cleaned = Make(MakePhoto(drawing, c.effects), Cleanup::kPhoto);
    ExpectSameRegions(clean, cleaned, 0.06);
    if (c.effects.tiltDegrees != 0) {
      EXPECT_NEAR(cleaned.cleanup.tiltDegrees, -c.effects.tiltDegrees, 0.3);
    }
  }
}

// A drawing with `extra` added: line wherever it says.
template <typename Extra>
GreyImage WithLines(const GreyImage& drawing, Extra extra) {
  GreyImage out = drawing;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      if (extra(x, y)) out.grey[size_t(y) * size_t(out.width) + size_t(x)] = 0;
  return out;
}

const PhotoEffects kPlainPhoto = {.paper = 225, .ink = 35, .noise = 3};

TEST(PhotoCleanup, ClosesASmallGapInALine) {
  const MadePicture closed = Make(HouseDrawing(9), Cleanup::kLineArt);
  const GreyImage gapped = HouseDrawing(9, 5);  // the sun's ring open by 5 pixels
  ASSERT_EQ(Make(gapped, Cleanup::kLineArt).regions, closed.regions - 1) << "the gap lets colour through";
  const MadePicture cleaned = Make(MakePhoto(gapped, kPlainPhoto), Cleanup::kPhoto);
  EXPECT_EQ(cleaned.cleanup.gapsClosed, 1);
  ExpectSameRegions(closed, cleaned, 0.06);
}

TEST(PhotoCleanup, ThickensLinesTooThinToHoldColour) {
  // Lines 2.5 pixels wide are under a picture pixel: the threshold alone
  // breaks them, and colour runs through.
  const GreyImage thin = HouseDrawing(2.5);
  const MadePicture broken = Make(thin, Cleanup::kLineArt);
  const MadePicture cleaned = Make(MakePhoto(thin, kPlainPhoto), Cleanup::kPhoto);
  EXPECT_LT(broken.regions, 8);
  EXPECT_GT(cleaned.cleanup.thickenedPixels, 0);
  EXPECT_EQ(cleaned.regions, 8);
}

TEST(PhotoCleanup, RemovesSpecks) {
  const GreyImage drawing = HouseDrawing(9);
  // Three dots of 3 x 3 pixels in the sky, each almost a picture pixel.
  const GreyImage specked = WithLines(drawing, [](int x, int y) {
    return y >= 100 && y < 103 && ((x >= 480 && x < 483) || (x >= 520 && x < 523) || (x >= 560 && x < 563));
  });
  const MadePicture plain = Make(MakePhoto(drawing, kPlainPhoto), Cleanup::kPhoto);
  const MadePicture cleaned = Make(MakePhoto(specked, kPlainPhoto), Cleanup::kPhoto);
  EXPECT_EQ(cleaned.cleanup.specksRemoved, plain.cleanup.specksRemoved + 3);
  EXPECT_EQ(cleaned.paper, plain.paper);
}

TEST(PhotoCleanup, KeepsLargeBlackAreasBlack) {
  // A filled disc 200 pixels across in the sky (62 picture pixels): its
  // middle is far from any paper, and must not be taken for paper.
  const GreyImage drawing =
      WithLines(HouseDrawing(9), [](int x, int y) { return std::hypot(x - 560, y - 160) < 100; });
  const MadePicture clean = Make(drawing, Cleanup::kLineArt);
  ExpectSameRegions(
      clean,
      Make(MakePhoto(drawing, {.lightFrom = 0.7, .paper = 225, .ink = 35, .noise = 3}), Cleanup::kPhoto),
      0.06);
}

TEST(PhotoCleanup, FillsRegionsTooSmallToHit) {
  // A 6 x 5 picture: a ring around 2 x 1 paper pixels, and paper outside.
  std::vector<uint8_t> paper = {
      1, 1, 1, 1, 1, 1,  //
      1, 0, 0, 0, 0, 1,  //
      1, 0, 1, 1, 0, 1,  //
      1, 0, 0, 0, 0, 1,  //
      1, 1, 1, 1, 1, 1,  //
  };
  std::vector<uint8_t> expected = paper;
  expected[14] = expected[15] = 0;
  EXPECT_EQ(FillTinyRegions(&paper, 6, 3), 1);
  EXPECT_EQ(paper, expected);
  EXPECT_EQ(FillTinyRegions(&paper, 6, 3), 0);
}

TEST(PhotoCleanup, TrimsBumpsButNeverOpensALine) {
  struct Case {
    const char* name;
    std::vector<uint8_t> paper, expected;  // 5 x 4, 1 paper
  } cases[] = {
      {"a bump on a line",
       {1, 1, 1, 1, 1,  //
        1, 1, 0, 1, 1,  //
        0, 0, 0, 0, 0,  //
        1, 1, 1, 1, 1},
       {1, 1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  //
        0, 0, 0, 0, 0,  //
        1, 1, 1, 1, 1}},
      // At the edge the pixel is all that parts the paper on its two sides.
      {"a line into the edge",
       {1, 1, 0, 1, 1,  //
        0, 0, 0, 0, 0,  //
        1, 1, 1, 1, 1,  //
        1, 1, 1, 1, 1},
       {}},
      // Each pixel of a diagonal has paper on four sides, but of two regions.
      {"a diagonal line",
       {0, 1, 1, 1, 1,  //
        1, 0, 1, 1, 1,  //
        1, 1, 0, 1, 1,  //
        1, 1, 1, 0, 1},
       {}},
      // Either pixel alone may go, not both: that would join the two sides.
      {"two bumps side by side",
       {1, 1, 1, 1, 1,  //
        1, 0, 1, 1, 1,  //
        1, 0, 1, 1, 1,  //
        1, 1, 1, 1, 1},
       {1, 1, 1, 1, 1,  //
        1, 1, 1, 1, 1,  //
        1, 0, 1, 1, 1,  //
        1, 1, 1, 1, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> expected = c.expected.empty() ? c.paper : c.expected;
    TrimBumps(&c.paper, 5);
    EXPECT_EQ(c.paper, expected);
  }
}

TEST(PhotoCleanup, CropsToThePaper) {
  // The drawing lies on a dark table, 120 pixels of it around, photographed
  // with a shadow over the lower left that darkens sheet and table alike.
  const GreyImage drawing = HouseDrawing(9);
  GreyImage scene;
  scene.width = drawing.width + 240;
  scene.height = drawing.height + 240;
  scene.grey.assign(size_t(scene.width) * size_t(scene.height), 80);
  for (int y = 0; y < drawing.height; ++y)
    for (int x = 0; x < drawing.width; ++x)
      scene.grey[size_t(y + 120) * size_t(scene.width) + size_t(x + 120)] = drawing.At(x, y);
  const MadePicture cleaned =
      Make(MakePhoto(scene, {.lightFrom = 0.8, .shadow = 0.35, .paper = 225, .ink = 35, .noise = 3}),
           Cleanup::kPhoto);
  EXPECT_TRUE(cleaned.cleanup.cropped);
  EXPECT_EQ(cleaned.regions, Make(HouseDrawing(9), Cleanup::kLineArt).regions);
  // Nothing of the table's edge is left at the picture's edges.
  const int width = kPictureGeometry[kFullPicture].widthPixels;
  for (int x = 0; x < width; ++x) {
    EXPECT_EQ(cleaned.paper[size_t(x)], 1) << "top, x " << x;
    EXPECT_EQ(cleaned.paper[size_t((kPictureRows - 1) * width + x)], 1) << "bottom, x " << x;
  }
}

TEST(PhotoCleanup, RefusesPhotosWithoutADrawing) {
  const GreyImage blank =
      MakePhoto(Draw(900, 600, [](double, double) { return false; }),
                {.lightFrom = 0.7, .lightTo = 1.0, .paper = 220, .noise = 6, .jpegQuality = 70});
  const GreyImage grainy = MakePhoto(Draw(900, 600, [](double, double) { return false; }),
                                     {.paper = 200, .noise = 24, .jpegQuality = 50});
  // Greys at every scale, strong in the large ones and weak in the fine
  // ones, as in photos of faces, rooms and landscapes.
  GreyImage scene = Draw(900, 600, [](double, double) { return false; });
  std::mt19937 random(9);
  std::uniform_real_distribution<double> unit(0, 1);
  struct Wave {
    double fx, fy, phase, amplitude;
  };
  std::vector<Wave> waves;
  for (int k = 1; k <= 40; ++k) {
    const double angle = unit(random) * 2 * M_PI, frequency = 0.004 * k;
    waves.push_back(
        {frequency * std::cos(angle), frequency * std::sin(angle), unit(random) * 2 * M_PI, 90.0 / k});
  }
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x) {
      double v = 128;
      for (const Wave& w : waves) v += w.amplitude * std::sin(w.fx * x + w.fy * y + w.phase);
      scene.grey[size_t(y) * 900 + size_t(x)] = uint8_t(std::clamp(v, 0.0, 255.0));
    }
  struct Case {
    const char* name;
    const GreyImage& image;
    const char* says;
  } cases[] = {{"blank paper", blank, "no drawing"},
               {"grainy blank paper", grainy, "no drawing"},
               {"a scene", scene, "does not look like a line drawing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureOptions options;
    MadePicture picture;
    std::string error;
    EXPECT_FALSE(MakePicture(c.image, options, &picture, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A ring drawn with square pixels stays round on screen: its width in
// screen pixels against its height in rows of 1.2.
TEST(PictureProportions, CirclesStayRound) {
  const GreyImage ring =
      Draw(500, 420, [](double x, double y) { return std::abs(std::hypot(x - 250, y - 210) - 180) < 8; });
  struct Case {
    PictureKind kind;
    Cleanup cleanup;
  } cases[] = {{kFullPicture, Cleanup::kLineArt},
               {kQuarterPicture, Cleanup::kLineArt},
               {kFullPicture, Cleanup::kPhoto},
               {kQuarterPicture, Cleanup::kPhoto}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kPictureGeometry[c.kind].extension +
                 std::string(c.cleanup == Cleanup::kPhoto ? " photo" : ""));
    const GreyImage image = c.cleanup == Cleanup::kPhoto ? MakePhoto(ring, kPlainPhoto) : ring;
    const MadePicture picture = Make(image, c.cleanup, c.kind);
    const int width = kPictureGeometry[c.kind].widthPixels;
    int x0 = width, x1 = -1, y0 = kPictureRows, y1 = -1;
    for (int y = 0; y < kPictureRows; ++y)
      for (int x = 0; x < width; ++x)
        if (!picture.paper[size_t(y * width + x)])
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    const double across = (x1 - x0 + 1) * (c.kind == kQuarterPicture ? 2 : 1);
    const double down = (y1 - y0 + 1) * kScreenPixelAspect;
    EXPECT_NEAR(across / down, 1.0, 0.02) << across << " x " << down;
    EXPECT_LT(y0, 20) << "the ring fills the area's height";
  }
}

TEST(PictureProportions, FitsAndCentres) {
  struct Case {
    PictureKind kind;
    int width, height;
    PictureFit fit;
  } cases[] = {
      // As wide as the screen shows 280 x 144 (at 1.2): the whole area.
      {kFullPicture, 280, 173, {0, 0, 280, 144}},
      // A square: 144 rows of 1.2 are 172.8 screen pixels wide.
      {kFullPicture, 1000, 1000, {53, 0, 173, 144}},
      {kQuarterPicture, 1000, 1000, {27, 0, 86, 144}},
      // Wide: the full width, 70 screen pixels or 58 rows tall, centred.
      {kFullPicture, 2800, 700, {0, 43, 280, 58}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitImage(c.kind, c.width, c.height);
    EXPECT_EQ(fit.left, c.fit.left) << c.width << " x " << c.height;
    EXPECT_EQ(fit.top, c.fit.top);
    EXPECT_EQ(fit.columns, c.fit.columns);
    EXPECT_EQ(fit.rows, c.fit.rows);
  }
}

TEST(PhotoCleanup, AutoCleansOnlyWhatIsNotBlackAndWhite) {
  const GreyImage drawing = HouseDrawing(9);
  EXPECT_FALSE(Make(drawing, Cleanup::kAuto).cleaned);
  EXPECT_TRUE(Make(MakePhoto(drawing, kPlainPhoto), Cleanup::kAuto).cleaned);
}

}  // namespace
