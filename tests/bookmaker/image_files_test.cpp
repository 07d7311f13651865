// SPDX-License-Identifier: GPL-3.0-or-later
// Image files as the desktop reads them: a phone's JPEG turned upright as
// its Exif orientation says; SVGs that refer only to themselves drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "bookmaker/image_files.h"
#include "bookmaker/image_readers.h"

namespace {

// A 40 x 20 JPEG, white with a black 8 x 8 square in its top left corner,
// carrying an Exif orientation.
std::vector<uint8_t> CornerJpeg(int orientation) {
  jpeg_compress_struct info = {};
  jpeg_error_mgr errors = {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 40;
  info.image_height = 20;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Exif, a big-endian TIFF header and one directory entry: orientation.
  const uint8_t exif[] = {'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
                          8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, uint8_t(orientation),
                          0,   0,   0,   0,    0,    0};
  jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
  std::vector<uint8_t> row(40);
  while (info.next_scanline < 20) {
    for (int x = 0; x < 40; ++x) row[size_t(x)] = x < 8 && info.next_scanline < 8 ? 0 : 255;
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

TEST(ImageFiles, JpegTurnsUprightAsItsExifSays) {
  struct Case {
    int orientation;
    int width, height;
    int cornerX, cornerY;  // where the black square ends up
  } cases[] = {
      {1, 40, 20, 0, 0}, {2, 40, 20, 39, 0}, {3, 40, 20, 39, 19}, {6, 20, 40, 19, 0}, {8, 20, 40, 0, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    GreyImage image;
    std::string error;
    ASSERT_TRUE(DecodeJpeg(CornerJpeg(c.orientation), &image, &error)) << error;
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_LT(image.At(c.cornerX, c.cornerY), 40);
    EXPECT_GT(image.At(c.width - 1 - c.cornerX, c.height - 1 - c.cornerY), 215);
  }
}

TEST(ImageFiles, SvgMayReferToItself) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='20' "
      "height='10'>"
      "<defs><linearGradient id='g'><stop offset='0' stop-color='black'/></linearGradient>"
      "<rect id='r' width='5' height='10'/></defs><use xlink:href='#r'/>"
      "<rect x='10' width='5' height='10' fill='url(#g)'/><!-- an href in a comment --></svg>";
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tintamo-self-" + std::to_string(::getpid()) + ".svg");
  std::ofstream(path) << svg;
  GreyImage image;
  std::string error;
  ASSERT_TRUE(ReadImageFile(path.string(), 0, 0, &image, &error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(image.At(2, 5), 0);
  EXPECT_EQ(image.At(7, 5), 255);
  EXPECT_EQ(image.At(12, 5), 0);
}

TEST(ImageFiles, SvgWithOnlyAViewBoxKeepsItsProportions) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tintamo-viewbox-" + std::to_string(::getpid()) + ".svg");
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 200'>"
                         "<rect width='400' height='200'/></svg>";
  PictureOptions options;
  MadePicture picture;
  std::string error;
  ASSERT_TRUE(MakePictureFromFile(path.string(), options, &picture, &error)) << error;
  std::filesystem::remove(path);
  // Twice as wide as tall: the full 280 columns, 140 / 1.2 = 117 rows.
  int rows = 0;
  for (int y = 0; y < kPictureRows; ++y) rows += picture.paper[size_t(y * 280 + 140)] == 0;
  EXPECT_EQ(rows, 117);
}

}  // namespace
