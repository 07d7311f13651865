#include <random>

#include "colouring_fixture.h"

namespace {

class FloodFillTest : public ColouringTest {
 protected:
  // The base set-up has to run first. The undo area is needed because tests here call SaveUndo and
  // expect a fill that cannot be recorded to be taken back.
  void SetUp() override {
    ColouringTest::SetUp();
    AllocateUndoArea(MCGA256);
  }
};

// Each case: a small ".8pa" drawing, a click (viewport x, picture row) with
// colour 0x11, what the top rows show afterwards and the recorded anchor.
TEST_F(FloodFillTest, FillsExactlyTheRegionAlongTheRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> art;
    int16_t x, row;
    std::vector<std::string> want;
    // kNoAnchor in both fields marks a click that must paint nothing; the loop then expects
    // fillCount and colouringModified to be 0 as well.
    uint16_t anchorColumn, anchorRow;
  } cases[] = {
      {"diagonal contact does not join",
       {"..##", "..##", "##..", "##.."},
       0,
       0,
       {"11##", "11##", "##..", "##.."},
       0,
       0},
      {"diagonal contact from the lower region",
       {"..##", "..##", "##..", "##.."},
       3,
       3,
       {"..##", "..##", "##11", "##11"},
       2,
       2},
      {"two runs in the top row: the left one is the anchor",
       {"#.#.#", "#.#.#", "#...#", "#####"},
       3,
       2,
       {"#1#1#", "#1#1#", "#111#", "#####"},
       1,
       0},
      {"a click on a line paints nothing",
       {"..#..", "..#.."},
       2,
       1,
       {"..#..", "..#.."},
       kNoAnchor,
       kNoAnchor},
      {"a region reached only by climbing back up",
       {"#.###.#", "#.#.#.#", "#...#.#", "#.###.#", "#.....#"},
       3,
       1,
       {"#1###1#", "#1#1#1#", "#111#1#", "#1###1#", "#11111#"},
       1,
       0},
      {"a closed ring stays apart from the paper around it",
       {".....", ".###.", ".#.#.", ".###."},
       2,
       2,
       {".....", ".###.", ".#1#.", ".###."},
       2,
       2},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, yet a painted case expects a fillCount of exactly 1, so each
    // picture has to start with an empty table.
    Open(kFullPicture, c.art);
    currentColourByte = 0x11;
    Click(c.x, c.row);
    const int width = int(c.want[0].size());
    EXPECT_EQ(Screen(int(c.want.size()), width), c.want) << c.name;
    EXPECT_EQ(anchorX, c.anchorColumn) << c.name;
    EXPECT_EQ(anchorRow, c.anchorRow) << c.name;
    const bool recorded = c.anchorColumn != kNoAnchor;
    EXPECT_EQ(fillCount, recorded ? 1 : 0) << c.name;
    EXPECT_EQ(colouringModified, recorded ? 1 : 0) << c.name;
    if (recorded) {
      EXPECT_EQ(fillX[0], c.anchorColumn);
      EXPECT_EQ(fillY[0], c.anchorRow);
      EXPECT_EQ(fillColour[0], 0x11);
    }
  }
}

// One column of a quarter picture covers two screen pixels: column c takes viewport columns 2c and
// 2c + 1. The gap at columns 99 to 101 must therefore paint 198 to 203, and the loop looks two
// pixels further on both sides to catch a spill over the lines.
TEST_F(FloodFillTest, QuarterPictureColumnsCoverWholePixelPairs) {
  std::string row(140, '#');
  row.replace(99, 3, "...");  // picture columns 99..101
  Open(kQuarterPicture, {row, row});
  currentColourByte = 0x22;
  Click(201, 1);  // viewport column 201 is picture column 100
  EXPECT_EQ(fillX[0], 99);
  EXPECT_EQ(fillY[0], 0);
  for (int x = 196; x <= 205; ++x) {
    const bool inside = x >= 198 && x <= 203;
    EXPECT_EQ(Pixel(x, 0), inside ? 0x22 : 0x00) << x;
    EXPECT_EQ(Pixel(x, 1), inside ? 0x22 : 0x00) << x;
  }
}

// The right half becomes entry 0 with anchor column 5, the left half entry 1 with column 0. The
// third click, at x 7 in row 2, climbs to the same anchor (5, 0), so 0x33 is replaced by 0x55 in
// place and no third entry appears.
TEST_F(FloodFillTest, SecondClickInARegionRecoloursItsOneEntry) {
  Open(kFullPicture, {"....#...", "....#...", "....#..."});
  currentColourByte = 0x33;
  Click(6, 0);
  currentColourByte = 0x44;
  Click(0, 2);
  currentColourByte = 0x55;
  Click(7, 2);
  ASSERT_EQ(fillCount, 2);
  EXPECT_EQ(fillColour[0], 0x55);
  EXPECT_EQ(fillX[0], 5);
  EXPECT_EQ(fillColour[1], 0x44);
  EXPECT_EQ(fillX[1], 0);
  EXPECT_EQ(Screen(1, 8), std::vector<std::string>{"4444#555"});
}

// The two nibbles of the colour byte are the two mixed colours. The MCGA pattern puts the low one
// in front, so 0x25 shows as 0x52 on every pixel instead of alternating.
TEST_F(FloodFillTest, MixPaintsTheBlendedIndexInMcga) {
  Open(kFullPicture, {"...."});
  currentColourByte = 0x25;
  Click(1, 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, 0), 0x52) << x;
}

// Alternating full rows and combs of 49 one-pixel runs (as many as a row's
// scratch holds): every full row pushes both combs whole, so the stack
// grows far deeper than 255 slots.
TEST_F(FloodFillTest, RegionNeedingADeepStackIsFilledWhole) {
  std::string comb(280, '#');
  // x takes the values 0, 2, ... 96, which makes 49 gaps; everything from column 97 on is line.
  for (int x = 0; x < 98; x += 2) comb[size_t(x)] = '.';
  std::vector<std::string> art;
  for (int r = 0; r < 144; ++r) art.push_back(r % 2 ? comb : std::string(280, '.'));
  Open(kFullPicture, art);
  // The streamed message is evaluated only when the assertion fails, so diagnostics[0] is not read
  // from an empty list.
  ASSERT_TRUE(diagnostics.empty()) << diagnostics[0];
  currentColourByte = 0x66;
  // Row 70 is a full row in the middle of the picture, so the fill has to spread both ways, and
  // the anchor must still end up in row 0.
  Click(140, 70);
  EXPECT_GT(FillStack.highWater, 255);
  EXPECT_LE(FillStack.highWater, kFillStackSlots);
  EXPECT_EQ(fillCount, 1);
  EXPECT_EQ(anchorRow, 0);
  for (int r = 0; r < 144; ++r)
    for (int x = 0; x < 280; ++x) ASSERT_EQ(Pixel(x, r), art[r][x] == '.' ? 0x66 : 0) << x << "," << r;
}

// Rows of vertical one-pixel teeth joined here and there by random bridges,
// or by full rows between rows of teeth: up to 140 runs a row (over 100
// rows, so that the run lists fit), and regions whose fill comes back to a
// row far from where it last was. Each fill must paint exactly the
// 4-connected region of the seed, as a plain pixel flood fill finds it, and
// anchor it at its top row's leftmost pixel.
TEST_F(FloodFillTest, BusyRowsFillExactlyThePixelRegion) {
  struct Case {
    int teeth, bridgePercent;
    bool fullRowsBetween;
    unsigned seed;
  } cases[] = {{140, 3, false, 1}, {140, 12, false, 2}, {100, 1, false, 3},
               {60, 30, false, 4}, {128, 0, true, 5},   {128, 2, true, 6}};
  for (const Case& c : cases) {
    std::mt19937 random(c.seed);
    std::vector<std::string> art(144, std::string(280, '#'));
    for (int r = 0; r < 100; ++r)
      for (int t = 0; t < c.teeth; ++t) {
        if (c.fullRowsBetween && r % 2 == 0) {
          art[size_t(r)].replace(0, size_t(2 * c.teeth - 1), size_t(2 * c.teeth - 1), '.');
          break;
        }
        art[size_t(r)][size_t(2 * t)] = '.';
        if (2 * t + 1 < 280 && int(random() % 100) < c.bridgePercent) art[size_t(r)][size_t(2 * t + 1)] = '.';
        // Some teeth are broken, so that regions end and start mid-picture.
        if (random() % 100 < 4) art[size_t(r)][size_t(2 * t)] = '#';
      }
    Open(kFullPicture, art);
    for (int k = 0; k < 6; ++k) {
      const int x = int(random() % 280), row = int(random() % 100);
      SCOPED_TRACE(testing::Message()
                   << c.teeth << " teeth, seed " << c.seed << ", click " << x << "," << row);
      // The reference: a pixel flood fill of the art.
      std::vector<std::string> want = art;
      int topRow = kNoAnchor, topX = kNoAnchor;
      std::vector<std::pair<int, int>> todo;
      if (art[size_t(row)][size_t(x)] == '.') todo.push_back({x, row});
      while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        if (px < 0 || px >= 280 || py < 0 || py >= 144 || want[size_t(py)][size_t(px)] != '.') continue;
        want[size_t(py)][size_t(px)] = '9';
        if (py < topRow || (py == topRow && px < topX)) topRow = py, topX = px;
        todo.insert(todo.end(), {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}});
      }
      Open(kFullPicture, art);
      FillFromSeed(uint16_t(x), uint16_t(row), 0x99);
      const std::vector<std::string> got = Screen(144, 280);
      for (int r = 0; r < 144; ++r) ASSERT_EQ(got[size_t(r)], want[size_t(r)]) << "row " << r;
      EXPECT_EQ(anchorX, topX);
      EXPECT_EQ(anchorRow, topRow);
    }
  }
}

// A ".4pa" row whose last strip byte is FFh has paper in its four spare
// bits: its last run ends at picture column 144 and the picture shows it to
// screen column 307, so the fill paints to there; with the spare bits clear
// (F0h) the run ends at column 140, screen column 299.
TEST_F(FloodFillTest, QuarterRowWithSpareBitsSetIsPaintedToItsDrawnEnd) {
  const int lastStrip = kPictureGeometry[kQuarterPicture].strips - 1;
  std::vector<uint8_t> strips(size_t(UnpackedBytes(kQuarterPicture)), 0xFF);
  strips[size_t(lastStrip * kPictureRows + 1)] = 0xF0;
  for (int r = 2; r < kPictureRows; ++r)
    for (int s = 0; s <= lastStrip; ++s) strips[size_t(s * kPictureRows + r)] = 0x00;
  strips[size_t(1)] = 0x7F;  // a line pixel at the start of row 1 keeps the rows apart there
  OpenFile(kQuarterPicture, BuildPictureFile(kQuarterPicture, strips));
  // Rows 0 and 1 are one region; screen columns 300-307 of row 0 show paper.
  ASSERT_EQ(Pixel(287, 0), 0x77);
  ASSERT_EQ(Pixel(280, 1), 0x00);
  const uint8_t beyond = Pixel(288, 0);
  currentColourByte = 0x44;
  Click(100, 0);
  struct Want {
    int x, row;
    uint8_t value;
  } wants[] = {{279, 0, 0x44}, {280, 0, 0x44}, {287, 0, 0x44}, {288, 0, beyond},
               {279, 1, 0x44}, {280, 1, 0x00}, {287, 1, 0x00}};
  for (const Want& w : wants) EXPECT_EQ(Pixel(w.x, w.row), w.value) << w.x << "," << w.row;
  // Oops! takes the whole row back, the spare columns with it.
  UndoLastChange();
  EXPECT_EQ(Pixel(287, 0), 0x77);
}

// All paper: every point of the picture lies in the one region, so only
// points and seeds outside it can paint nothing.
TEST_F(FloodFillTest, PointsAndSeedsOutsideThePicturePaintNothing) {
  Open(kFullPicture, std::vector<std::string>(144, std::string(280, '.')));
  const std::vector<std::string> bare = Screen(144, 280);
  struct Seed {
    // Columns run from 0 to 279 and rows from 0 to 143, so {280, 0} and {1, 144} are the first
    // values past the ends. 0xFFFF and 0xFFFE are -1 and -2 as unsigned words.
    uint16_t column, row;
  } seeds[] = {{1, 144}, {1, 255}, {280, 0}, {0xFFFF, 0}, {0xFFFE, 1}};
  for (const Seed& c : seeds) {
    FillFromSeed(c.column, c.row, 0x99);
    EXPECT_EQ(anchorX, kNoAnchor) << c.column << "," << c.row;
  }
  struct Point {
    // These are viewport coordinates, in which picture row 0 lies at y 20. So y 19 is just above
    // the picture and y 164 (20 + 144) just below it.
    int16_t x, y;
  } points[] = {{-1, 50}, {280, 50}, {300, 50}, {10, 19}, {10, 164}, {10, -5}};
  for (const Point& p : points) {
    SaveUndo();
    WriteColourTable();
    FillAtPoint(p.x, p.y);
    EXPECT_EQ(anchorX, kNoAnchor) << p.x << "," << p.y;
  }
  EXPECT_EQ(fillCount, 0);
  EXPECT_EQ(colouringModified, 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two screens of 144 rows.
  EXPECT_TRUE(Screen(144, 280) == bare);
}

// Three rows of 30 one-pixel regions: 90 regions, of which 85 can be kept.
TEST_F(FloodFillTest, FillThatWouldMakeAn86thEntryIsTakenBack) {
  std::string row;
  for (int i = 0; i < 30; ++i) row += ".#";
  Open(kFullPicture, {row, "#", row, "#", row});
  // Gaps and lines alternate in both directions, hence the factor 2. The last click, i = 84, goes
  // to x 2 * 24 = 48 in row 2 * 2 = 4, the values expected in saved entry 84 below.
  for (int i = 0; i < 85; ++i) Click(int16_t(2 * (i % 30)), int16_t(2 * (i / 30)));
  ASSERT_EQ(fillCount, 85);
  // The flag and the sound list are cleared so that the checks below see only what the refused
  // click does.
  colouringModified = 0;
  currentColourByte = 0xAA;
  host.sounds.clear();
  Click(58, 4);
  EXPECT_FALSE(host.sounds.empty()) << "the error tone";
  EXPECT_EQ(fillCount, 85);
  EXPECT_EQ(Pixel(58, 4), 0x77) << "the unrecordable fill does not stay on the screen";
  EXPECT_EQ(colouringModified, 0);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(diagnostics[0], "\nnumofcolors of 86 too large");

  Click(0, 0);  // recolouring a recorded region still works
  EXPECT_EQ(fillColour[0], 0xAA);
  EXPECT_EQ(Pixel(0, 0), 0xAA);
  SaveColouring();
  const std::string bytes = ReadBookFile("pictures/t1.8pa");
  const auto* file = reinterpret_cast<const uint8_t*>(bytes.data());
  // The first two bytes of the file give the offset of the colour table, low byte first; the table
  // area reaches from there to the end of the file.
  const uint16_t offset = uint16_t(file[0] | file[1] << 8);
  ASSERT_EQ(bytes.size(), size_t(offset) + kPictureGeometry[kFullPicture].tableAreaBytes)
      << "the file keeps its size";
  ColourTable saved{};
  DecodeColourTable(file + offset, true, &saved);
  EXPECT_EQ(saved.fillCount, 85);
  EXPECT_EQ(saved.fillColour[0], 0xAA);
  EXPECT_EQ(saved.fillX[84], 48);
  EXPECT_EQ(saved.fillY[84], 4);
}

class ReplayTest : public FloodFillTest {
 protected:
  void SetUp() override {
    FloodFillTest::SetUp();
    Open(kFullPicture, {"..#..#..", "..#..#.."});
    // Entries are {colour, column, row}, one at the anchor of each of the three regions.
    // Committing paints nothing; the screen stays bare until the replay.
    Commit({{0x11, 0, 0}, {0x22, 3, 0}, {0x33, 6, 0}});
  }
};

TEST_F(ReplayTest, ReplayRepeatsTheRecordedFillsInOrder) {
  ReplayColourTable();
  EXPECT_EQ(Screen(2, 8), (std::vector<std::string>{"11#22#33", "11#22#33"}));
  EXPECT_EQ(fillCount, 3);
}

TEST_F(ReplayTest, OtherKeysAreDroppedAndTheReplayGoesOn) {
  host.TypeKey('x', 0x2D);
  host.TypeKey(0, 0x48);  // up arrow: both of its codes are dropped
  ReplayColourTable();
  EXPECT_EQ(Screen(1, 8), std::vector<std::string>{"11#22#33"});
  ConsumeEvent();
  EXPECT_EQ(CurrentInput.eventBits, 0) << "no scan code comes back as a key";
}

TEST_F(ReplayTest, PressesDuringTheReplayAreConsumed) {
  // Queued before the replay starts, so the replay itself has to take the event out and still pass
  // its position on.
  Enqueue(kPointerEventKind, kLeftPressed, 1, 100, 60);
  ReplayColourTable();
  EXPECT_TRUE(EventQueueEmpty());
  EXPECT_EQ(CurrentInput.pointerX, 100) << "the movement reached CurrentInput";
}

// Stopping the replay affects only the painting. The three entries must survive, or Esc would cost
// the recorded colouring.
TEST_F(ReplayTest, EscBeforeTheFirstFillLeavesTheScreenBareButTheTableWhole) {
  host.TypeKey(27, 0x01);
  ReplayColourTable();
  EXPECT_EQ(Screen(1, 8), std::vector<std::string>{"..#..#.."});
  EXPECT_EQ(fillCount, 3);
}

}  // namespace
