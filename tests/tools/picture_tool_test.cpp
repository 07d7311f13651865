// tintamo-tool picture and archive, run as a person runs them, on tiny
// images and files made here.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "host/files/png_file.h"
#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "resources/archive_format.h"
#include "tool_fixture.h"

namespace {

// A closed box from (x0, y0) to (x1, y1), one pixel wide.
bool Box(int x, int y, int x0, int y0, int x1, int y1) {
  // The upright sides and the level sides each include the corners, so the outline has no gap.
  // What it encloses is one pixel smaller on every side: columns x0 + 1 to x1 - 1 and rows y0 + 1
  // to y1 - 1.
  const bool onX = (x == x0 || x == x1) && y >= y0 && y <= y1;
  const bool onY = (y == y0 || y == y1) && x >= x0 && x <= x1;
  return onX || onY;
}

TEST_F(ToolTest, PackKeepsEveryPixelOfBothKinds) {
  // The fixed seed makes the same noise on every run, so a failing pixel number can be looked up
  // again.
  std::mt19937 random(7);
  for (PictureKind kind : {kQuarterPicture, kFullPicture}) {
    SCOPED_TRACE(kPictureGeometry[kind].extension);
    // Noise with long runs of both kinds, so both the plain and the
    // repeated byte forms of the packing are met.
    std::vector<uint8_t> line(size_t(Width(kind)) * kPictureRows);
    // Out of every 291 pixels the first 97 are all line, and the other 194 are noise with about
    // one line pixel in five. The runs pay no heed to row ends, so they start at a different
    // column in each row.
    for (size_t i = 0; i < line.size(); ++i) line[i] = (i / 97) % 3 == 0 ? 1 : (random() % 5 == 0);
    const Bytes file =
        PackedPicture(kind, "NOISE", [&](int x, int y) { return line[size_t(y * Width(kind) + x)] != 0; });
    ASSERT_GE(file.size(), size_t(TableOffset(file)));
    // The colour table area is the last thing in the file, so its offset and its fixed size give
    // the whole length.
    EXPECT_EQ(file.size(), size_t(TableOffset(file)) + kPictureGeometry[kind].tableAreaBytes);
    // The first byte of the table is the number of fills, and a freshly packed picture has none.
    EXPECT_EQ(file[TableOffset(file)], 0) << "the colour table is not empty";
    const std::vector<uint8_t> paper = PaperOf(kind, file);
    // PaperOf answers 1 for paper and 0 for line, the reverse of what the line vector holds.
    for (size_t i = 0; i < paper.size(); ++i) ASSERT_EQ(paper[i], line[i] ? 0 : 1) << "pixel " << i;
  }
}

TEST_F(ToolTest, PlainPbmAndPngReadAlike) {
  // A diagonal line: P1 text, and a PNG with transparent paper.
  auto line = [](int x, int y) { return x == y; };
  // In P1 text a 1 is black. The image has exactly the size of a .4pa picture, so with --stretch
  // each pixel lands on one of its own.
  std::string p1 = "P1\n140 144\n";
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < 140; ++x) p1 += line(x, y) ? "1 " : "0 ";
  Write("a.pbm", p1);
  // Paper and line are both black here and differ only in alpha, so a reader that ignored
  // transparency would see a black sheet.
  std::vector<uint8_t> rgba(size_t(140) * kPictureRows * 4, 0);  // transparent black
  // The picture has 144 rows but only 140 columns, so the diagonal ends at row 139.
  for (int i = 0; i < kPictureRows && i < 140; ++i)
    rgba[size_t((i * 140 + i) * 4 + 3)] = 255;  // opaque black
  // libpng's simplified interface wants the structure zeroed and its version filled in before use.
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = 140;
  png.height = kPictureRows;
  png.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&png, Path("a.png").c_str(), 0, rgba.data(), 0, nullptr));
  ASSERT_EQ(Tool("picture pack --stretch " + Path("a.pbm") + " " + Path("p.4pa")).status, 0);
  ASSERT_EQ(Tool("picture pack --stretch " + Path("a.png") + " " + Path("q.4pa")).status, 0);
  const std::vector<uint8_t> paper = PaperOf(kQuarterPicture, Read("p.4pa"));
  EXPECT_EQ(paper, PaperOf(kQuarterPicture, Read("q.4pa")));
  // Two equal pictures could still both be blank or inverted, so one line pixel and its paper
  // neighbour are checked as well.
  EXPECT_EQ(paper[0], 0);
  EXPECT_EQ(paper[1], 1);
}

TEST_F(ToolTest, ThresholdDecidesWhatIsLine) {
  // A grey ramp from black on the left to white on the right.
  std::vector<uint8_t> grey(size_t(280) * kPictureRows);
  // The scaling makes column 0 exactly 0 and column 279 exactly 255, so every threshold falls
  // somewhere inside the ramp.
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < 280; ++x) grey[size_t(y * 280 + x)] = uint8_t(x * 255 / 279);
  std::vector<uint8_t> rgb;
  for (uint8_t g : grey) rgb.insert(rgb.end(), {g, g, g});
  ASSERT_TRUE(WritePngRgb(Path("ramp.png"), 280, kPictureRows, rgb.data()));
  // The case without an option sets down the default threshold, 128.
  struct Case {
    const char* option;
    int threshold;
  } cases[] = {{"", 128}, {"--threshold 40", 40}, {"--threshold 220", 220}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ASSERT_EQ(
        Tool("picture pack --stretch --line-art " + Path("ramp.png") + " " + Path("r.8pa") + " " + c.option)
            .status,
        0);
    const std::vector<uint8_t> paper = PaperOf(kFullPicture, Read("r.8pa"));
    // All rows are alike, so one is enough. A grey equal to the threshold counts as paper: with
    // 40, column 43 has grey 39 and is line, while column 44 has grey 40 and is paper.
    for (int x = 0; x < 280; ++x)
      ASSERT_EQ(paper[size_t(70 * 280 + x)], grey[size_t(x)] >= c.threshold) << "x " << x;
  }
  // A threshold that is not a number is a usage error, status 2, and not a failed run.
  EXPECT_EQ(Tool("picture pack " + Path("ramp.png") + " " + Path("r.8pa") + " --threshold dark").status, 2);
}

TEST_F(ToolTest, PackFitsTheImageOrStretchesIt) {
  // A black image twice as wide as tall: fitted, it fills the width and
  // 280 / 2 / 1.2 = 117 rows, centred; stretched, the whole area.
  Write("wide.pbm", Pbm(400, 200, [](int, int) { return true; }));
  // The fitted image leaves 144 - 117 = 27 rows free, of which 13 go above it and 14 below. The
  // cases also hold --scale to the same result as --stretch.
  struct Case {
    const char* option;
    int top, rows;
  } cases[] = {{"", 13, 117}, {"--stretch", 0, 144}, {"--scale", 0, 144}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const Result r =
        Tool("picture pack " + std::string(c.option) + " " + Path("wide.pbm") + " " + Path("w.8pa"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<uint8_t> paper = PaperOf(kFullPicture, Read("w.8pa"));
    // Walks down the middle column: line inside the image's rows, 13 to 129 when fitted, and paper
    // above and below them.
    for (int y = 0; y < kPictureRows; ++y)
      ASSERT_EQ(paper[size_t(y * 280 + 140)], y < c.top || y >= c.top + c.rows ? 1 : 0) << "row " << y;
  }

  // Stretched, a 280-wide drawing halves into a .4pa picture, each pair of
  // columns becoming one pixel.
  Write("full.pbm", Pbm(280, 144, [](int x, int) { return x == 20 || x == 21; }));
  const Result r = Tool("picture pack --stretch " + Path("full.pbm") + " " + Path("h.4pa"));
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<uint8_t> paper = PaperOf(kQuarterPicture, Read("h.4pa"));
  // Source columns 20 and 21 are the pair that becomes column 10. A bar across an odd boundary
  // would not halve so cleanly.
  for (int x = 0; x < 140; ++x) EXPECT_EQ(paper[size_t(5 * 140 + x)], x == 10 ? 0 : 1) << "x " << x;
}

TEST_F(ToolTest, PackRefusesWhatItCannotRead) {
  // A 280 x 144 bitmap needs 35 bytes a row, 5040 in all, and only five follow the header.
  Write("bad.pbm", std::string("P4\n280 144\n") + "short");
  Write("pic.gif", std::string("GIF89a"));
  // The case with the output o.png gives the same cut bitmap as the first but expects the
  // complaint about the name's ending, so the output name has to be judged before the image.
  struct Case {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"picture pack " + Path("bad.pbm") + " " + Path("o.8pa"), "ends early"},
      {"picture pack " + Path("pic.gif") + " " + Path("o.8pa"), "unknown image type"},
      {"picture pack " + Path("none.png") + " " + Path("o.8pa"), "cannot open"},
      {"picture pack " + Path("bad.pbm") + " " + Path("o.png"), "ends in .8pa or .4pa"},
      // 68 bytes whose header promises 30000 x 30000 pixels: refused before
      // anything is allocated for them.
      {"picture pack " + std::string(TINTAMO_SOURCE_DIR) +
           "/fuzz/regressions/image_png/header-promises-3600-megabytes.png " + Path("o.8pa"),
       "size is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = Tool(c.arguments);
    // Only a failure is asked for here, not which status it gives; the message tells the cases
    // apart.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST_F(ToolTest, SvgIsDrawnAtThePicturesSize) {
  // A filled black bar over columns 100 to 179 of the 280 x 144 canvas.
  Write("bar.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='280' height='144'>"
        "<rect width='280' height='144' fill='white'/><rect x='100' y='40' width='80' height='20' "
        "fill='black'/></svg>");
  // The drawing already has the picture's size. Without --stretch it would be fitted to the
  // screen's pixel shape, and the bar's edges would move.
  ASSERT_EQ(Tool("picture pack --stretch " + Path("bar.svg") + " " + Path("bar.8pa")).status, 0);
  std::vector<uint8_t> paper = PaperOf(kFullPicture, Read("bar.8pa"));
  // Row 50 runs through the bar, which covers rows 40 to 59.
  for (int x = 0; x < 280; ++x) EXPECT_EQ(paper[size_t(50 * 280 + x)], x < 100 || x >= 180) << "x " << x;
  // Rows 39 and 40 lie on either side of the bar's upper edge, so a shift of one row would show.
  EXPECT_EQ(paper[size_t(39 * 280 + 120)], 1);
  EXPECT_EQ(paper[size_t(40 * 280 + 120)], 0);
  // Stretched into a .4pa picture, half as wide.
  ASSERT_EQ(Tool("picture pack --stretch " + Path("bar.svg") + " " + Path("bar.4pa")).status, 0);
  paper = PaperOf(kQuarterPicture, Read("bar.4pa"));
  // Columns 100 to 179 halve to 50 to 89.
  for (int x = 0; x < 140; ++x) EXPECT_EQ(paper[size_t(50 * 140 + x)], x < 50 || x >= 90) << "x " << x;
}

// The rendered picture area, pixel by pixel, against the drawing: line pixels
// of one colour, paper pixels of another, a .4pa pixel two screen pixels.
TEST_F(ToolTest, RenderShowsThePictureInEveryMode) {
  std::mt19937 random(11);
  for (PictureKind kind : {kQuarterPicture, kFullPicture}) {
    std::vector<uint8_t> line(size_t(Width(kind)) * kPictureRows);
    // About one pixel in three is line, with no pattern, so a shifted or mirrored picture cannot
    // match by chance.
    for (uint8_t& v : line) v = random() % 3 == 0;
    // Only the file that this leaves under pictures is used here, not the bytes it returns.
    PackedPicture(kind, "ART", [&](int x, int y) { return line[size_t(y * Width(kind) + x)] != 0; });
    const std::string picture = Path(std::string("pictures/ART") + kPictureGeometry[kind].extension);
    for (const char* mode : {"ega", "cga", "tandy", "mcga"}) {
      SCOPED_TRACE(std::string(kPictureGeometry[kind].extension) + " " + mode);
      const Result r = Tool("picture render " + picture + " " + Path("out.png") + " --mode " + mode);
      ASSERT_EQ(r.status, 0) << r.out;
      PngImage png;
      ASSERT_TRUE(ReadPng(Path("out.png"), &png));
      // The output is 280 pixels wide for both kinds, so a .4pa pixel has to appear twice in its
      // row.
      ASSERT_EQ(png.width, 280);
      ASSERT_EQ(png.height, kPictureRows);
      const int scale = kind == kQuarterPicture ? 2 : 1;
      // The modes have different colours, so none is written down here. -1 marks a colour not met
      // yet.
      std::array<int, 3> lineColour{-1, -1, -1}, paperColour{-1, -1, -1};
      int wrong = 0;
      for (int y = 0; y < kPictureRows; ++y) {
        for (int x = 0; x < 280; ++x) {
          const uint8_t* p = &png.pixels[size_t((y * 280 + x) * 3)];
          const std::array<int, 3> c{p[0], p[1], p[2]};
          // The first line pixel and the first paper pixel set their colours, and each later pixel
          // has to agree with its own sort.
          std::array<int, 3>& expected = line[size_t(y * Width(kind) + x / scale)] ? lineColour : paperColour;
          if (expected[0] < 0) expected = c;
          wrong += c != expected;
        }
      }
      EXPECT_EQ(wrong, 0);
      // Without this a picture of a single colour would pass, as both sorts would have learned the
      // same one.
      EXPECT_NE(paperColour, lineColour);
      // One PNG pixel per picture pixel: the source image itself.
      ASSERT_EQ(Tool("picture render " + picture + " " + Path("own.png") + " --picture-pixels --mode " + mode)
                    .status,
                0);
      PngImage own;
      ASSERT_TRUE(ReadPng(Path("own.png"), &own));
      ASSERT_EQ(own.width, Width(kind));
      // The colours learned from the screen-sized output have to hold here too, so the two forms
      // may differ in size only.
      for (int i = 0; i < own.width * own.height; ++i) {
        const std::array<int, 3> c{own.pixels[size_t(i * 3)], own.pixels[size_t(i * 3 + 1)],
                                   own.pixels[size_t(i * 3 + 2)]};
        ASSERT_EQ(c, line[size_t(i)] ? lineColour : paperColour) << "pixel " << i;
      }
    }
  }
}

TEST_F(ToolTest, RenderDrawsTheRecordedFills) {
  Bytes file = PackedPicture(kFullPicture, "BOX", [](int x, int y) { return Box(x, y, 50, 30, 120, 90); });
  const uint16_t t = TableOffset(file);
  // The entry reads: a count of 1, the colour byte 0x44, x as two bytes with the low one first,
  // and y as one byte. The colour byte holds two halves of 4 each, which check reports as 4/4.
  const Bytes entry = {0x01, 0x44, 60, 0, 40};  // one fill of colour 4 at (60, 40)
  // The table area already has its full size in a packed file, so the entry is written over it and
  // the length stays the same.
  std::copy(entry.begin(), entry.end(), file.begin() + t);
  Write("pictures/BOX.8pa", file);
  for (const char* mode : {"ega", "cga", "tandy", "mcga"}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(
        Tool("picture render " + Path("pictures/BOX.8pa") + " " + Path("box.png") + " --mode " + mode).status,
        0);
    PngImage png;
    ASSERT_TRUE(ReadPng(Path("box.png"), &png));
    auto at = [&](int x, int y) {
      const uint8_t* p = &png.pixels[size_t((y * 280 + x) * 3)];
      return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    // (10, 10) lies outside the box, whose sides are at columns 50 and 120 and rows 30 and 90, and
    // stands for unfilled paper. No colour values are named, since they depend on the mode.
    const auto outside = at(10, 10);
    EXPECT_NE(at(80, 60), outside) << "the box was not filled";
    EXPECT_EQ(at(130, 60), outside) << "the fill crossed the line";
    EXPECT_EQ(at(50, 60), at(120, 60)) << "the lines differ";
    EXPECT_NE(at(50, 60), outside);
  }
  const Result r = Tool("picture check " + Path("pictures/BOX.8pa"));
  EXPECT_NE(r.out.find("fills: 1 of 85"), std::string::npos) << r.out;
  // The region is the inside of the box: columns 51 to 119 and rows 31 to 89, 69 x 59 = 4071
  // pixels. The outline itself is not counted.
  EXPECT_NE(r.out.find("fill 1: colour 4/4 at (60, 40), a region of 4071 pixels"), std::string::npos)
      << r.out;
}

TEST_F(ToolTest, RenderRefusesUnknownModesAndFiles) {
  PackedPicture(kFullPicture, "P", [](int, int) { return false; });
  // An unknown mode is a usage error, status 2, while a picture that is not there is a failed run,
  // status 1. Neither may leave an output file behind.
  EXPECT_EQ(Tool("picture render " + Path("pictures/P.8pa") + " " + Path("o.png") + " --mode vga").status, 2);
  EXPECT_EQ(Tool("picture render " + Path("pictures/none.8pa") + " " + Path("o.png")).status, 1);
  EXPECT_FALSE(fs::exists(dir / "o.png"));
}

TEST_F(ToolTest, CheckReportsWhatAnAuthorMustKnow) {
  // A fault gives status 1 with or without --strict, while a warning gives 1 only with it. The
  // damage function alters the packed bytes for states that packing a drawing does not produce.
  // The small box of the speck case encloses 2 x 2 = 4 pixels, and the row of many crossings
  // alternates over 280 columns, which makes 279 changes.
  struct Case {
    const char* what;
    std::function<bool(int, int)> line;
    std::function<void(Bytes&)> damage;
    int status, strictStatus;
    std::vector<std::string> says;
  } cases[] = {
      {"a clean box",
       [](int x, int y) { return Box(x, y, 10, 10, 100, 100); },
       nullptr,
       0,
       0,
       {".8pa picture, 280 x 144 pixels", "regions: 2", "fills: 0 of 85", "0 faults, 0 warnings"}},
      {"a speck",
       [](int x, int y) { return Box(x, y, 10, 10, 100, 100) || Box(x, y, 150, 50, 153, 53); },
       nullptr,
       0,
       1,
       {"regions: 3", "speck: region at (151, 51) has only 4 pixels"}},
      {"a leak through a one-pixel gap",
       [](int x, int y) { return (Box(x, y, 10, 10, 100, 100) && !(x == 100 && y == 50)); },
       nullptr,
       0,
       1,
       {"regions: 1", "likely leak: the areas at (0, 0) and (12, 12)"}},
      {"a row of many crossings",
       [](int x, int y) { return y == 70 && x % 2 == 0; },
       nullptr,
       0,
       1,
       {"rows: at most 279 line crossings in a row (row 70)", "0 faults"}},
      {"run lists beyond the work buffer",
       [](int x, int y) { return y < 80 && x % 2 == 0; },
       nullptr,
       0,
       1,
       {"warning: the run lists do not fit the work buffer; the program needs 90688 bytes", "0 faults"}},
      {"run lists beyond any buffer",
       [](int x, int) { return x % 2 == 0; },
       nullptr,
       1,
       1,
       {"FAULT: the run lists are larger than 65534 bytes"}},
      {"a table outside the file",
       [](int, int) { return false; },
       [](Bytes& f) { f[0] = 0xFF, f[1] = 0x7F; },
       1,
       1,
       {"FAULT: the colour table area does not lie inside the file"}},
      {"a bitmap cut short",
       [](int, int) { return false; },
       [](Bytes& f) {
         // The first two bytes hold the table's offset, low byte first. It is set to the new
         // length of 20, so it no longer points past the end of the shortened file.
         f.resize(20);
         f[0] = 20, f[1] = 0;
       },
       1,
       1,
       {"FAULT: the packed bitmap ends after"}},
      {"a count above 85",
       [](int, int) { return false; },
       [](Bytes& f) { f[TableOffset(f)] = 200; },
       1,
       1,
       {"FAULT: the table claims 200 fills"}},
      {"a fill on a line",
       [](int x, int) { return x == 5; },
       [](Bytes& f) {
         // The fill starts at (5, 7), on the upright line in column 5. The table itself is well
         // formed, so this is a warning and not a fault.
         const Bytes e = {1, 0x22, 5, 0, 7};
         std::copy(e.begin(), e.end(), f.begin() + TableOffset(f));
       },
       0,
       1,
       {"fill 1 lies on a line and paints nothing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case packs a new file under the same name, so damage from one cannot carry over to the
    // next.
    Bytes file = PackedPicture(kFullPicture, "C", c.line);
    // An empty std::function tests as false, so cases with nullptr are checked exactly as packed.
    if (c.damage) c.damage(file);
    Write("pictures/C.8pa", file);
    const Result r = Tool("picture check " + Path("pictures/C.8pa"));
    EXPECT_EQ(r.status, c.status) << r.out;
    for (const std::string& s : c.says) EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
    EXPECT_EQ(Tool("picture check --strict " + Path("pictures/C.8pa")).status, c.strictStatus);
  }
}

TEST_F(ToolTest, ArchiveRoundTripMatchesAHandMadeDirectory) {
  Write("CAT.4PA", std::string("kitty"));
  Write("BARN.8PA", std::string("a barn of bytes"));
  ASSERT_EQ(
      Tool("archive create " + Path("book.cmb") + " " + Path("CAT.4PA") + " " + Path("BARN.8PA")).status, 0);
  // Directory size 2 + 3 x 21, two entries and the terminating one.
  Bytes expected = {65, 0};
  // Writes one 21-byte entry: the name padded with zeros to 13 bytes, the offset in four bytes and
  // the length in two, both with the low byte first.
  auto entry = [&](const std::string& name, uint32_t offset, uint16_t length) {
    Bytes e(21, 0);
    std::copy(name.begin(), name.end(), e.begin());
    for (int b = 0; b < 4; ++b) e[size_t(13 + b)] = uint8_t(offset >> (8 * b));
    e[17] = uint8_t(length), e[18] = uint8_t(length >> 8);
    expected.insert(expected.end(), e.begin(), e.end());
  };
  entry("CAT.4PA", 0, 5);
  // Offsets count from the end of the directory, so the second member starts at 5, right behind
  // the five bytes of the first.
  entry("BARN.8PA", 5, 15);
  // The two entries reach byte 44, and the 21 zeros added here are the entry that ends the
  // directory.
  expected.resize(65, 0);
  for (char ch : std::string("kittya barn of bytes")) expected.push_back(uint8_t(ch));
  EXPECT_EQ(Read("book.cmb"), expected);

  Result r = Tool("archive list " + Path("book.cmb"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("BARN.8PA            5     15"), std::string::npos) << r.out;
  // The sizes follow from the layout: 65 bytes of directory and 5 + 15 of data make 85.
  EXPECT_NE(r.out.find("2 members, directory 65 bytes, file 85 bytes"), std::string::npos) << r.out;

  r = Tool("archive extract " + Path("book.cmb") + " -C " + Path("out"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Read("out/CAT.4PA"), Read("CAT.4PA"));
  EXPECT_EQ(Read("out/BARN.8PA"), Read("BARN.8PA"));
  // The member is asked for in small letters and found under its stored capitals. Naming it also
  // limits the extraction to that member.
  r = Tool("archive extract " + Path("book.cmb") + " -C " + Path("one") + " barn.8pa");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir / "one/BARN.8PA"));
  EXPECT_FALSE(fs::exists(dir / "one/CAT.4PA"));
  // A name the archive does not hold is an error, not an empty success.
  EXPECT_EQ(Tool("archive extract " + Path("book.cmb") + " -C " + Path("one") + " DOG.4PA").status, 1);
}

TEST_F(ToolTest, ArchiveRefusesUnsafeOrDamagedInput) {
  Write("A.TXT", std::string("one"));
  fs::create_directories(dir / "sub");
  Write("sub/A.TXT", std::string("two"));
  Write("LONGER_NAME.TXT", std::string("x"));
  // The directory part of a path is not stored, so these two files would become two members called
  // A.TXT.
  EXPECT_EQ(Tool("archive create " + Path("x.cmb") + " " + Path("A.TXT") + " " + Path("sub/A.TXT")).status,
            1);
  // The name has 15 characters, more than the 13-byte name field of an entry can take.
  EXPECT_EQ(Tool("archive create " + Path("x.cmb") + " " + Path("LONGER_NAME.TXT")).status, 1);

  // Hand-made archives: a member that tries to leave the directory, and one
  // whose data runs past the end of the file.
  std::vector<uint8_t> archive;
  std::string error;
  // BuildArchive accepts the name with the backslash, so it is the extraction that has to refuse
  // it.
  ASSERT_TRUE(BuildArchive({{"..\\EVIL.TXT", {'e'}}, {"OK.TXT", {'o', 'k'}}}, &archive, &error)) << error;
  Write("evil.cmb", archive);
  Result r = Tool("archive extract " + Path("evil.cmb") + " -C " + Path("out"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("not a plain file name"), std::string::npos) << r.out;
  // The refused member makes the status 1, but the one after it is still extracted.
  EXPECT_TRUE(fs::exists(dir / "out/OK.TXT"));
  // OK.TXT has to be the only entry in the directory, so the other member was not written there
  // under a changed name either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(dir / "EVIL.TXT"));

  // One byte less cuts into the data of the last member while the directory stays whole, so the
  // list can still be printed with the member marked.
  archive.resize(archive.size() - 1);
  Write("cut.cmb", archive);
  r = Tool("archive list " + Path("cut.cmb"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("(beyond the end of the file)"), std::string::npos) << r.out;
  // The length is given because the second byte is a NUL. The two bytes announce a directory of
  // 255 bytes in a file of 2.
  Write("tiny.cmb", std::string("\xff\x00", 2));
  EXPECT_EQ(Tool("archive list " + Path("tiny.cmb")).status, 1);
}

TEST_F(ToolTest, HelpDescribesEveryCommand) {
  for (const char* command : {"picture", "archive"}) {
    const Result r = Tool(std::string(command) + " --help");
    EXPECT_EQ(r.status, 0) << command;
    // The usage line has to name the command itself, so the general help would not pass here.
    EXPECT_NE(r.out.find("Usage: tintamo-tool " + std::string(command)), std::string::npos) << r.out;
  }
  const Result r = Tool("--help");
  EXPECT_NE(r.out.find("picture"), std::string::npos);
  EXPECT_NE(r.out.find("archive"), std::string::npos);
}

}  // namespace
