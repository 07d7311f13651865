// SPDX-License-Identifier: GPL-3.0-or-later
// `picture pack` on photos and on what is no image: JPEG in, the clean-up's
// report and preview, one clear line and an untouched book on every error;
// `picture render --true-aspect` shows circles round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bookmaker/synthetic_photo.h"
#include "host/files/png_file.h"
#include "tool_fixture.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The encoded photo is kept in memory as well as on disk, so that a test can cut it short or alter
// its header without reading it back.
class PhotoPackTest : public ToolTest {
 protected:
  void SetUp() override {
    // The base class sets up first, because the photo is written through its helper.
    ToolTest::SetUp();
    photo =
        EncodeJpeg(MakePhoto(HouseDrawing(9), {.tiltDegrees = 2, .paper = 215, .ink = 40, .noise = 5}), 80);
    Write("photo.jpg", Text(photo));
  }
  std::vector<uint8_t> photo;
};

TEST_F(PhotoPackTest, CleansAPhotoAndSaysWhatItDid) {
  const Result r = Tool("picture pack " + Path("photo.jpg") + " " + Path("pictures/HOUSE.8pa") +
                        " --preview " + Path("preview.png"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("8 regions"), std::string::npos) << r.out;
  // The house was tilted by 2 degrees, and the clean-up has to turn it back, hence the minus sign.
  // The angle itself is not checked.
  EXPECT_NE(r.out.find("photo clean-up: straightened by -"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("specks removed"), std::string::npos) << r.out;
  // With --strict a mere warning, such as a speck left over from the noise, would give status 1.
  EXPECT_EQ(Tool("picture check --strict " + Path("pictures/HOUSE.8pa")).status, 0);
  PngImage preview;
  ASSERT_TRUE(ReadPng(Path("preview.png"), &preview));
  // 1400 x 864 is the 280 x 144 picture with each pixel drawn 5 wide and 6 high, the shape it has
  // on the screen.
  EXPECT_EQ(preview.width, 1400);
  EXPECT_EQ(preview.height, 864);
}

// Every input fails for a reason of its own, and the cases check that the message names that
// reason. The existing picture at the target must come through each failure unchanged.
TEST_F(PhotoPackTest, RefusesWhatIsNoDrawingAndLeavesThePictureAlone) {
  Write("empty.png", "");
  Write("text.jpg", "just some words, not a picture");
  Write("cut.jpg",
        Text(std::vector<uint8_t>(photo.begin(), photo.begin() + std::ptrdiff_t(photo.size() / 2))));
  // The photo's frame header made to promise 30000 x 30000 pixels.
  std::vector<uint8_t> huge = photo;
  // Looks for the first baseline frame header, marker FF C0. After the marker come two bytes of
  // length and one of precision, then height and width with the high byte first, so 30000 is
  // stored as 0x75 0x30 in both. The bound keeps i + 8 inside the data.
  for (size_t i = 0; i + 9 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 30000 >> 8;
      huge[i + 6] = huge[i + 8] = 30000 & 0xFF;
      break;
    }
  Write("huge.jpg", Text(huge));
  // At these sizes a P4 bitmap needs 2500 bytes a row, 50 million in all, and the file has 100.
  // The message must be about the size and not about the early end, so the header is judged first.
  Write("bomb.pbm", "P4\n20000 20000\n" + std::string(100, '\0'));
  Write("outside.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='280' "
        "height='144'><image xlink:href='/etc/passwd' width='10' height='10'/></svg>");
  Write("remote.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='280' height='144'><rect width='9' height='9' "
        "fill='url( \"https://example.org/p.svg#a\")'/></svg>");
  // A photo of empty paper, with only uneven light and noise on it, which must not be taken for
  // lines.
  Write("blank.jpg", Text(EncodeJpeg(MakePhoto(Draw(900, 600, [](double, double) { return false; }),
                                               {.lightFrom = 0.8, .paper = 220, .noise = 5}),
                                     80)));
  struct Case {
    std::string image;
    const char* says;
  } cases[] = {
      {"none.jpg", "cannot open the file"},
      {"empty.png", "the file is empty"},
      {"text.jpg", "unknown image type"},
      {"cut.jpg", "the JPEG ends early"},
      {"huge.jpg", "size is out of range (30000 x 30000 pixels)"},
      {"bomb.pbm", "size is out of range (20000 x 20000 pixels)"},
      // 68 bytes whose header promises 30000 x 30000 pixels.
      {std::string(TINTAMO_SOURCE_DIR) + "/fuzz/regressions/image_png/header-promises-3600-megabytes.png",
       "size is out of range (30000 x 30000 pixels)"},
      {"outside.svg", "the SVG refers to other files"},
      {"remote.svg", "the SVG refers to other files"},
      {"blank.jpg", "no drawing was found"},
  };
  // These bytes need not be a picture, since they are only compared afterwards.
  const Bytes before = {1, 2, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // Written anew for each case, so that one failure cannot spoil the cases after it.
    Write("pictures/OLD.8pa", before);
    // The image from the source tree has an absolute path and is used as it stands; the others lie
    // in the test's directory.
    const std::string image = c.image[0] == '/' ? c.image : Path(c.image);
    const Result r = Tool("picture pack " + image + " " + Path("pictures/OLD.8pa"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(Read("pictures/OLD.8pa"), before);
    // A temporary file left beside the target would mean that a failed run had not cleaned up
    // after itself.
    EXPECT_FALSE(fs::exists(dir / "pictures/OLD.8pa.tmp"));
  }
}

// A ring drawn with square pixels, packed and rendered with square pixels:
// as wide as tall on the screen, in both kinds and every mode.
TEST_F(ToolTest, RenderShowsCirclesRound) {
  // The ring has its centre at (300, 200) and covers distances of 145 to 155 along the axes, so it
  // is 311 pixels wide and 311 high before packing.
  Write("ring.pbm",
        Pbm(600, 400, [](int x, int y) { return std::abs(std::hypot(x - 300, y - 200) - 150) < 6; }));
  for (const char* kind : {".8pa", ".4pa"}) {
    ASSERT_EQ(
        Tool("picture pack " + Path("ring.pbm") + " " + Path(std::string("pictures/RING") + kind)).status, 0);
    for (const char* mode : {"ega", "cga", "tandy", "mcga"}) {
      SCOPED_TRACE(std::string(kind) + " " + mode);
      const Result r = Tool("picture render " + Path(std::string("pictures/RING") + kind) + " " +
                            Path("ring.png") + " --true-aspect --mode " + mode);
      ASSERT_EQ(r.status, 0) << r.out;
      PngImage png;
      ASSERT_TRUE(ReadPng(Path("ring.png"), &png));
      ASSERT_EQ(png.width, 1400);
      ASSERT_EQ(png.height, 864);
      // The ring's extent: the pixels that differ from the top left corner.
      int x0 = png.width, x1 = -1, y0 = png.height, y1 = -1;
      // The bounds start out crossed, so the first pixel of the ring sets all four. The top left
      // corner serves as the paper colour, which works because the ring does not reach it.
      for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
          if (!std::equal(&png.pixels[size_t(y * png.width + x) * 3],
                          &png.pixels[size_t(y * png.width + x) * 3 + 3], png.pixels.begin()))
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      EXPECT_NEAR(double(x1 - x0 + 1) / (y1 - y0 + 1), 1.0, 0.02) << x1 - x0 + 1 << " x " << y1 - y0 + 1;
    }
  }
  // The two options ask for different pixel shapes, so giving both is a usage error with status 2.
  EXPECT_EQ(Tool("picture render " + Path("pictures/RING.4pa") + " " + Path("o.png") +
                 " --true-aspect --picture-pixels")
                .status,
            2);
}

}  // namespace
