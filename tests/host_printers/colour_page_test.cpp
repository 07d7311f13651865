// SPDX-License-Identifier: GPL-3.0-or-later
// The colour page against the screen it was taken from: the picture area's
// own pixels (colours and mixes), its true proportions and its place on
// both papers; and the pictures saved at a chosen size.
#include "host/printing/colour_page.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/common/option_numbers.h"
#include "host/files/png_file.h"
#include "host/files/sized_picture.h"
#include "vprinter/printed_document.h"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 320, kH = 200;
// The picture area on the screen, as the program announces it.
constexpr int kAreaX = 20, kAreaY = 24, kAreaW = 280, kAreaH = 144;

// A screen whose picture area holds a red block, a black and white mix (a
// checkerboard of single pixels), and columns of four colours; blue around
// it, which must not reach the page.
std::vector<uint8_t> TestScreen() {
  std::vector<uint8_t> frame(size_t(kW) * kH * 3);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &frame[(size_t(y) * kW + size_t(x)) * 3];
      const int px = x - kAreaX, py = y - kAreaY;
      uint8_t r = 0, g = 0, b = 0xAA;
      if (px >= 0 && px < kAreaW && py >= 0 && py < kAreaH) {
        if (px < 90) {
          r = 0xAA, g = 0, b = 0;
        } else if (px < 180) {
          r = g = b = (px + py) % 2 ? 0xFF : 0x00;
        } else {
          static const uint8_t kColumns[4][3] = {
              {0, 0xAA, 0}, {0xFF, 0xFF, 0x55}, {0x55, 0x55, 0xFF}, {0xAA, 0x55, 0}};
          const uint8_t* c = kColumns[px % 4];
          r = c[0], g = c[1], b = c[2];
        }
      }
      p[0] = r, p[1] = g, p[2] = b;
    }
  return frame;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Paper {
  const char* name;
  double width, height;  // inches
};
constexpr Paper kPapers[] = {{"letter", 8.5, 11}, {"a4", 210 / 25.4, 297 / 25.4}};

TEST(ColourPage, ShowsThePictureAreaAsTheScreenDoesOnBothPapers) {
  const std::vector<uint8_t> frame = TestScreen();
  const RgbImage picture = CropFrame(frame.data(), kW, kH, kAreaX, kAreaY, kAreaW, kAreaH);
  ASSERT_EQ(picture.width, kAreaW);
  ASSERT_EQ(picture.height, kAreaH);
  constexpr double kDpi = 150;
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const ColourPageLayout layout =
        LayOutColourPage(paper.width, paper.height, picture.width, picture.height);
    const int width = int(std::lround(paper.width * kDpi)), height = int(std::lround(paper.height * kDpi));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kDpi, kDpi);
    DrawColourPage(cr, picture, "", layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto at = [&](int x, int y) {
      return *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4) & 0xFFFFFF;
    };

    // Where the ink is: the picture, nothing else without a title.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (at(x, y) != 0xFFFFFF) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left);
    const double shown = double(right - left + 1) / (bottom - top + 1);
    const double screen = kAreaW / (kAreaH * kScreenPixelHeightRatio);
    EXPECT_NEAR(shown / screen, 1.0, 0.01) << "the picture is not at the screen's proportions";
    // As large as the page allows with its margin, and centred.
    EXPECT_NEAR(right - left + 1, (paper.width - 2 * kColourPageMargin) * kDpi, 2);
    EXPECT_NEAR(left, width - 1 - right, 2);
    EXPECT_NEAR(top, kColourPageMargin * kDpi, 2);

    // Every screen pixel of the area, at the middle of its block, in its
    // own colour: mixes stay their dither patterns.
    int wrong = 0;
    const double blockW = layout.pictureWidth * kDpi / kAreaW, blockH = layout.pictureHeight * kDpi / kAreaH;
    for (int py = 0; py < kAreaH; ++py)
      for (int px = 0; px < kAreaW; ++px) {
        const uint8_t* s = &frame[(size_t(kAreaY + py) * kW + size_t(kAreaX + px)) * 3];
        const uint32_t expected = uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
        const int x = int(layout.pictureX * kDpi + (px + 0.5) * blockW);
        const int y = int(layout.pictureY * kDpi + (py + 0.5) * blockH);
        if (at(x, y) != expected) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "screen pixels that the page shows in another colour";
    cairo_surface_destroy(surface);
  }
}

TEST(ColourPage, TitleSitsUnderThePictureInsideThePage) {
  for (const Paper& paper : kPapers) {
    SCOPED_TRACE(paper.name);
    const ColourPageLayout layout = LayOutColourPage(paper.width, paper.height, kAreaW, kAreaH);
    EXPECT_GT(layout.titleBaseline - layout.titleSize, layout.pictureY + layout.pictureHeight);
    EXPECT_LT(layout.titleBaseline, paper.height - kColourPageMargin);
  }
  // A tall picture is limited by the page's height instead, title included.
  const ColourPageLayout tall = LayOutColourPage(8.5, 11, 100, 400);
  EXPECT_LE(tall.titleBaseline, 11 - kColourPageMargin);
  EXPECT_NEAR(tall.pictureWidth / tall.pictureHeight, 100 / (400 * kScreenPixelHeightRatio), 1e-9);
}

TEST(ColourPage, PdfHoldsTheColourPageAndTheOtherPagesOnThePaper) {
  char pattern[] = "/tmp/tintamo-colour-page-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const std::vector<uint8_t> frame = TestScreen();
  const RgbImage picture = CropFrame(frame.data(), kW, kH, kAreaX, kAreaY, kAreaW, kAreaH);
  struct Case {
    const char* paper;
    double width, height;
    size_t otherPages;
    const char* mediaBox;
    const char* count;
  };
  const Case cases[] = {
      {"letter", 8.5, 11, 0, "/MediaBox [ 0 0 612 792 ]", "/Count 1"},
      {"a4", 210 / 25.4, 297 / 25.4, 1, "/MediaBox [ 0 0 595.275591 841.889764 ]", "/Count 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    vprinter::PrintedDocument rest;
    rest.paperWidthInches = rest.pageWidthInches = c.width;
    rest.paperHeightInches = rest.pageHeightInches = c.height;
    rest.pages.resize(c.otherPages);
    for (auto& page : rest.pages) page.dots.push_back({1, 1});
    const fs::path pdf = dir / (std::string(c.paper) + ".pdf");
    std::string error;
    ASSERT_TRUE(WriteColourPdf(pdf.string(), picture, "Red Car on the Road", rest, &error)) << error;
    const std::string bytes = ReadAll(pdf);
    EXPECT_NE(bytes.find(c.mediaBox), std::string::npos);
    EXPECT_NE(bytes.find(c.count), std::string::npos);
    EXPECT_NE(bytes.find("/Title (Red Car on the Road)"), std::string::npos);
  }
  // A PDF that cannot be written leaves nothing and says why.
  std::string error;
  EXPECT_FALSE(
      WriteColourPdf((dir / "none" / "x.pdf").string(), picture, "", vprinter::PrintedDocument{}, &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "none" / "x.pdf"));
  fs::remove_all(dir);
}

TEST(SizedPicture, SizesAreParsedStrictly) {
  struct Case {
    const char* text;
    bool ok;
    int width, height;
  };
  const Case cases[] = {
      {"1280x960", true, 1280, 960}, {"1x1", true, 1, 1},   {"8192x8192", true, 8192, 8192},
      {"8193x10", false, 0, 0},      {"0x10", false, 0, 0}, {"1280x", false, 0, 0},
      {"x960", false, 0, 0},         {"1280", false, 0, 0}, {"12x34px", false, 0, 0},
      {"+5x5", false, 0, 0},         {"5X5", false, 0, 0},  {"5x5x5", false, 0, 0},
      {" 5x5", false, 0, 0},         {"", false, 0, 0},     {"99999999999x1", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    EXPECT_EQ(ParsePictureSize(c.text, &w, &h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.width, c.height)) << c.text;
    }
  }
}

TEST(SizedPicture, ScreenAtTrueProportionsWithCrispPixelsAndItsTitle) {
  char pattern[] = "/tmp/tintamo-sized-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const std::vector<uint8_t> frame = TestScreen();
  const RgbImage screen{kW, kH, frame};
  struct Case {
    int maxWidth, maxHeight, width, height;
  };
  // The whole screen is 4:3; a box of another shape gets the largest 4:3
  // picture inside it.
  const Case cases[] = {
      {1280, 960, 1280, 960}, {1280, 2000, 1280, 960}, {2000, 480, 640, 480}, {320, 240, 320, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight));
    const fs::path path = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(WriteSizedPicture(path.string(), screen, c.maxWidth, c.maxHeight, "Kitty Cat", &error))
        << error;
    PngImage image;
    ASSERT_TRUE(ReadPng(path.string(), &image));
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(image.title, "Kitty Cat");
    // Each output pixel is the screen pixel its middle falls in: no blend
    // of neighbours, so a mix stays black and white.
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const int sx = int((x + 0.5) * kW / image.width), sy = int((y + 0.5) * kH / image.height);
        for (int ch = 0; ch < 3; ++ch)
          if (image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 3 + size_t(ch)] !=
              frame[(size_t(sy) * kW + size_t(sx)) * 3 + size_t(ch)])
            ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
  // The picture area alone: 280 x 144 screen pixels, 1.2 times as tall as
  // wide, fill 1280 x 790 of a 1280 x 960 box.
  const RgbImage area = CropFrame(frame.data(), kW, kH, kAreaX, kAreaY, kAreaW, kAreaH);
  int w = 0, h = 0;
  TrueAspectSize(area.width, area.height, 1280, 960, &w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(1280, 790));
  // Without a title there is no title chunk.
  ASSERT_TRUE(WriteSizedPicture((dir / "plain.png").string(), area, 100, 100, "", nullptr));
  PngImage plain;
  ASSERT_TRUE(ReadPng((dir / "plain.png").string(), &plain));
  EXPECT_EQ(plain.title, "");
  fs::remove_all(dir);
}

}  // namespace
