// SPDX-License-Identifier: GPL-3.0-or-later
// Whole jobs printed on full pages, compared with golden pages as decoded
// pixels. TINTAMO_UPDATE_GOLDEN=1 rewrites the goldens; a mismatch leaves
// the actual page beside the expected one.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/printing/page_png.h"
#include "print/printer_profiles.h"
#include "profile_encoder.h"
#include "vprinter/page_output.h"
#include "vprinter/virtual_printer.h"

namespace {

// A picture-sized test card: frame, diagonals and a circle.
bool Card(int c, int r) {
  // The card has to span exactly the area that the test hands to EncodeDump, columns 0 to 567 and
  // rows 0 to 145, so change both together.
  const int w = 568, h = 146;
  if (c < 2 || r < 1 || c >= w - 2 || r >= h - 1) return true;
  // Each diagonal is cross-multiplied to stay in integers: a dot is black when it lies less than
  // one row from the line. At column 100 the line is at row 25.7, so rows 25 and 26 are black.
  if (std::abs(c * h - r * w) < w || std::abs((w - 1 - c) * h - r * w) < w) return true;
  // Columns are halved because the dump prints each row twice when upright. The ring is then as
  // wide as it is high, centred on column 284, row 73.
  const int dx = c / 2 - w / 4, dy = r - h / 2;
  const int d2 = dx * dx + dy * dy;
  return d2 > 55 * 55 && d2 < 58 * 58;
}

bool ReadGray(const std::string& path, int* w, int* h, std::vector<uint8_t>* pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format must be set before PNG_IMAGE_SIZE is used, since the size depends on it. Gray gives
  // one byte a pixel.
  image.format = PNG_FORMAT_GRAY;
  pixels->resize(PNG_IMAGE_SIZE(image));
  *w = image.width;
  *h = image.height;
  // A row stride of 0 means tightly packed rows, which is why the test can index pixels as y * w +
  // x.
  return png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr) != 0;
}

class GoldenPage : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(GoldenPage, MatchesGolden) {
  const auto [profile, sideways] = GetParam();
  // Paper feed, then the print area of the drawing screen dumped as the
  // program dumps it, then a text line and a form feed.
  std::vector<uint8_t> job(6, 0x0A);
  const std::vector<uint8_t> dump = EncodeDump(profile, Card, {0, 145, 0, 567, 2}, sideways);
  job.insert(job.end(), dump.begin(), dump.end());
  for (char c : std::string("\r\n     Tintamo test card\r\n\f")) job.push_back(static_cast<uint8_t>(c));
  vprinter::RenderOptions options;
  ASSERT_TRUE(vprinter::PrinterForProfile(profile, &options.family, &options.lineInches));
  const vprinter::PrintedDocument doc = vprinter::RenderStream(job, options);
  ASSERT_EQ(doc.pages.size(), 1u);

  const std::string name = "profile" + std::to_string(profile) + (sideways ? "-sideways" : "-upright");
  const std::string golden = std::string(TINTAMO_SOURCE_DIR) + "/tests/vprinter/data/" + name + ".png";
  const std::string actual = std::string(TINTAMO_BINARY_DIR) + "/" + name + "-actual.png";
  const vprinter::PageRaster raster = vprinter::RasterisePage(doc, 0, 75);
  // Updating does not end the test: the file just written is read back and compared like any other
  // golden.
  if (std::getenv("TINTAMO_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(WritePagePng(raster, golden, 75, nullptr));
  }
  int w = 0, h = 0;
  std::vector<uint8_t> expected;
  ASSERT_TRUE(ReadGray(golden, &w, &h, &expected)) << golden;
  // A size mismatch must stop the test here, because the loop below indexes both images with the
  // golden's width and height.
  ASSERT_EQ(w, raster.width);
  ASSERT_EQ(h, raster.height);
  int differing = 0;
  // The raster counts the opposite way from the PNG's gray, so 255 - At(x, y) is the value the
  // golden should hold.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += expected[y * w + x] != 255 - raster.At(x, y);
  if (differing) WritePagePng(raster, actual, 75, nullptr);
  EXPECT_EQ(differing, 0) << "actual page: " << actual;
}

// Range leaves out its end, hence the + 1. Profiles count from 1, and each one runs upright and
// sideways.
INSTANTIATE_TEST_SUITE_P(EveryProfile, GoldenPage,
                         ::testing::Combine(::testing::Range(1, kPrinterProfileCount + 1), ::testing::Bool()),
                         [](const auto& info) {
                           return "Profile" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Sideways" : "Upright");
                         });

}  // namespace
