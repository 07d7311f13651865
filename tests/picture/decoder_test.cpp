// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <random>

#include "colouring/undo.h"
#include "picture/packed_format.h"
#include "picture_fixture.h"
#include "resources/memory_blocks.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PackedReaderTest, UnpacksRunsAndLiterals) {
  struct Case {
    const char* what;
    Bytes packed;
    Bytes unpacked;
  } cases[] = {
      {"a run of four", {0x00, 0x03, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"a single zero", {0x00, 0x00, 0x00}, {0x00}},
      {"a run of 256", {0x00, 0xFF, 0x12, 0x34}, Bytes(256, 0x12)},
      {"literals between runs", {0x41, 0x00, 0x01, 0x42, 0x43}, {0x41, 0x42, 0x42, 0x43}},
      // Past the end, and a run cut short, read as line.
      {"past the end", {0x41}, {0x41, 0x00, 0x00}},
      {"a run without its value", {0x41, 0x00, 0x05}, {0x41, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes out = UnpackBytes(c.packed.data(), c.packed.data() + c.packed.size(), c.unpacked.size());
    EXPECT_EQ(out, c.unpacked);
  }
}

TEST(PackedReaderTest, PackingRoundTrips) {
  std::mt19937 random(7);
  Bytes bytes(5040);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = (random() % 3 == 0) ? uint8_t(random()) : bytes[i ? i - 1 : 0];
  const Bytes packed = PackBytes(bytes);
  EXPECT_LT(packed.size(), bytes.size());
  EXPECT_EQ(UnpackBytes(packed.data(), packed.data() + packed.size(), bytes.size()), bytes);
}

class DecoderTest : public PictureTest {};

// One row chosen by its strip bytes, every other row line.
TEST_F(DecoderTest, RowRunLists) {
  struct Case {
    const char* what;
    PictureKind kind;
    std::function<uint8_t(int strip)> row;  // strip byte of row 5
    std::vector<uint16_t> runs;
  } cases[] = {
      {"paper edge to edge", kFullPicture, [](int) { return 0xFF; }, {0, 280, kRunEnd}},
      {"0x3C in the first strip", kFullPicture, [](int s) { return s == 0 ? 0x3C : 0x00; }, {2, 6, kRunEnd}},
      {"line edge to edge", kFullPicture, [](int) { return 0x00; }, {kRunEnd}},
      {"quarter row ending in 0xF0",
       kQuarterPicture,
       [](int s) { return s == 17 ? 0xF0 : 0xFF; },
       {0, 140, kRunEnd}},
      // A whole 0xFF entered in paper advances by 8 even in the last strip.
      {"quarter row with spare bits set", kQuarterPicture, [](int) { return 0xFF; }, {0, 144, kRunEnd}},
      {"two spans", kFullPicture, [](int s) { return s == 1 ? 0x81 : 0x00; }, {8, 9, 15, 16, kRunEnd}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes strips(size_t(UnpackedBytes(c.kind)), 0);
    for (int s = 0; s < kPictureGeometry[c.kind].strips; ++s) strips[size_t(s * kPictureRows + 5)] = c.row(s);
    LoadAndDecode("ROW", c.kind, BuildPictureFile(c.kind, strips));
    EXPECT_EQ(RowList(5), c.runs);
    EXPECT_EQ(RowList(4), std::vector<uint16_t>{kRunEnd});
    EXPECT_EQ(ConsoleRow(0), "");
  }
}

// Run lists equal the paper spans of the source image, in both kinds.
TEST_F(DecoderTest, RunListsMatchTheImageSpans) {
  for (PictureKind kind : {kQuarterPicture, kFullPicture}) {
    SCOPED_TRACE(kPictureGeometry[kind].extension);
    std::mt19937 random(11 + kind);
    const std::vector<uint8_t> grid =
        Grid(kind, [&](int x, int y) { return (x + 3 * y) % 37 >= 3 && random() % 40 != 0; });
    LoadAndDecode("RANDOM", kind, FileOf(kind, grid));
    const int width = kPictureGeometry[kind].widthPixels;
    size_t words = 0;
    for (int y = 0; y < kPictureRows; ++y) {
      std::vector<uint16_t> expected;
      for (int x = 0; x < width; ++x) {
        const bool paper = grid[size_t(y * width + x)];
        const bool before = x > 0 && grid[size_t(y * width + x - 1)];
        if (paper != before) expected.push_back(uint16_t(x));
      }
      if (grid[size_t(y * width + width - 1)]) expected.push_back(uint16_t(width));
      expected.push_back(kRunEnd);
      ASSERT_EQ(RowList(y), expected) << "row " << y;
      words += expected.size();
    }
    EXPECT_EQ(runListSize, words * 2);
    EXPECT_EQ(0, std::memcmp(pristineRuns, runWorkBuffer, runListSize));
  }
}

// Rows with 100 transitions or more are reported, and still decoded in full
// when the run lists fit the work buffer.
TEST_F(DecoderTest, RowsBeyondTheScratchRowKeepAllTheirRuns) {
  for (PictureKind kind : {kQuarterPicture, kFullPicture}) {
    SCOPED_TRACE(kPictureGeometry[kind].extension);
    ResetDiagnosticConsole();
    // Row 70 alternates paper and line: 140 or 280 transitions.
    LoadAndDecode("COMB", kind, FileOf(kind, Grid(kind, [](int x, int y) { return y != 70 || x % 2 == 0; })));
    EXPECT_EQ(ConsoleRow(0), "line 70 = 100 on/offs");
    std::vector<uint16_t> comb;
    for (int x = 0; x < kPictureGeometry[kind].widthPixels; x += 2)
      comb.insert(comb.end(), {uint16_t(x), uint16_t(x + 1)});
    comb.push_back(kRunEnd);
    EXPECT_EQ(RowList(70), comb);
    EXPECT_EQ(RowList(71), (std::vector<uint16_t>{0, uint16_t(kPictureGeometry[kind].widthPixels), kRunEnd}));
  }
}

// Run lists over the work buffer are reported. Up to 65534 bytes they are
// kept whole in far memory; beyond that, or without the far memory, they are
// kept inside the work buffer, rows that do not fit read as line.
TEST_F(DecoderTest, OverfullListsAreKeptWholeOrInsideTheirBuffer) {
  struct Case {
    PictureKind kind;
    uint32_t farBytes;
    const char* size;
    bool whole;
  } cases[] = {
      {kQuarterPicture, kDefaultFarHeapBytes, "pacsize of 0x9ea0 too large", true},
      {kQuarterPicture, 60000, "pacsize of 0x9ea0 too large", false},  // no room for both copies
      {kFullPicture, kDefaultFarHeapBytes, "pacsize of 0x13c20 too large", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kPictureGeometry[c.kind].extension) + (c.whole ? " whole" : " cut"));
    ResetDiagnosticConsole();
    farHeapCapacityBytes = c.farBytes;
    // Alternate paper and line pixels: 140 or 280 transitions in every row.
    LoadAndDecode("STRIPES", c.kind, FileOf(c.kind, Grid(c.kind, [](int x, int) { return x % 2 == 0; })));
    farHeapCapacityBytes = kDefaultFarHeapBytes;
    // Every row is reported (the console has scrolled), then the size of
    // 144 rows of 141 or 281 words each.
    EXPECT_EQ(ConsoleRow(23), "line 143 = 100 on/offs");
    EXPECT_EQ(ConsoleRow(24), c.size);
    // Whole: the .4pa stripes, 141 words a row.
    const uint32_t capacity = c.whole ? 144 * 141 * 2 : kPictureGeometry[c.kind].workBufferBytes;
    EXPECT_LE(runListSize, capacity);
    if (c.whole) {
      EXPECT_EQ(runListSize, capacity);
    }
    std::vector<uint16_t> stripes;
    for (int x = 0; x < kPictureGeometry[c.kind].widthPixels; x += 2)
      stripes.insert(stripes.end(), {uint16_t(x), uint16_t(x + 1)});
    stripes.push_back(kRunEnd);
    for (int y = 0; y < kPictureRows; ++y) {
      const std::vector<uint16_t> runs = RowList(y);
      if (c.whole) {
        ASSERT_EQ(runs, stripes) << "row " << y;
      }
      ASSERT_EQ(runs.size() % 2, 1u) << "row " << y << " is not start/end pairs";
      ASSERT_LE(reinterpret_cast<const uint8_t*>(rowRuns[y] + runs.size()),
                reinterpret_cast<const uint8_t*>(runWorkBuffer) + capacity);
    }
    EXPECT_EQ(0, std::memcmp(pristineRuns, runWorkBuffer, runListSize));
  }
}

// The decoder has scratch of its own: the copy Oops! keeps in the UndoArea
// survives a decode untouched.
TEST_F(DecoderTest, DecodingLeavesTheUndoAreaAlone) {
  Bytes area(kScratchBytes + 16, 0xEE);
  UndoArea = area.data();
  LoadAndDecode("FULL", kFullPicture,
                FileOf(kFullPicture, Grid(kFullPicture, [](int, int) { return true; })));
  UndoArea = nullptr;
  EXPECT_EQ(area, Bytes(kScratchBytes + 16, 0xEE));
  EXPECT_EQ(RowList(0), (std::vector<uint16_t>{0, 280, kRunEnd}));
}

TEST_F(DecoderTest, RunListMemoryFailureIsFatalWithStatusZero) {
  const std::vector<uint8_t> file = FileOf(kFullPicture, Grid(kFullPicture, [](int, int) { return true; }));
  WritePicture("FULL", kFullPicture, file);
  LoadPicture(0);
  const uint32_t saved = nearHeapCapacityBytes;
  nearHeapCapacityBytes = 18432 + uint32_t(file.size()) + 100;  // room for the file and work buffer only
  host.TypeKey('x', 0x2D);
  int status = -1;
  try {
    DecodeRunLists();
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  nearHeapCapacityBytes = saved;
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(machine->keyboard.Empty()) << "no key was read";
}

}  // namespace
