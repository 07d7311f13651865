// Every region of a picture filled one after another, each from a random
// point in it, and the screen read back and compared pixel by pixel with a
// plain 4-connected flood fill of the same bitmap written here. The bitmaps
// are seeded random line art (circles, polygons, scribbles, 1-pixel lines
// and corridors, diagonal-only contacts, shapes cut by the edges) of both
// kinds, some of them packed and rendered by tintamo-tool itself, and the
// pictures of the default book.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "colouring/colouring_fixture.h"
#include "platform/bios_video.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Line art: paper 1, line 0, row-major, width 280 (".8pa") or 140 (".4pa").

struct Bitmap {
  int width = 0;
  std::vector<uint8_t> paper;
  bool Paper(int x, int y) const { return paper[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

// A small generator of our own: the same numbers on every platform.
struct Rng {
  uint32_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int Below(int n) { return int(Next() % uint32_t(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

class Canvas {
 public:
  explicit Canvas(int width) { art.width = width, art.paper.assign(size_t(width) * kPictureRows, 1); }
  int Width() const { return art.width; }
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && x < art.width && y >= 0 && y < kPictureRows)
      art.paper[size_t(y) * size_t(art.width) + size_t(x)] = v;
  }
  void Dot(int x, int y, int thick) {
    for (int dy = 0; dy < thick; ++dy)
      for (int dx = 0; dx < thick; ++dx) Set(x + dx, y + dy, 0);
  }
  // Bresenham: a 1-pixel line steps diagonally, so the paper on its two
  // sides meets only at corners.
  void Line(int x0, int y0, int x1, int y1, int thick) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Dot(x0, y0, thick);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Circle(int cx, int cy, int r, int thick) {
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
      const int px[8] = {x, y, -y, -x, -x, -y, y, x}, py[8] = {y, x, x, y, -y, -x, -x, -y};
      for (int i = 0; i < 8; ++i) Dot(cx + px[i], cy + py[i], thick);
      ++y;
      if (err < 0) {
        err += 2 * y + 1;
      } else {
        --x;
        err += 2 * (y - x) + 1;
      }
    }
  }
  Bitmap art;
};

// Shapes scattered over the whole picture; some reach past the edges.
void DrawRandomArt(Canvas& c, Rng& rng) {
  const int w = c.Width(), h = kPictureRows;
  auto x = [&] { return rng.Between(-10, w + 9); };
  auto y = [&] { return rng.Between(-10, h + 9); };
  for (int i = rng.Between(3, 6); i > 0; --i) c.Circle(x(), y(), rng.Between(3, 45), rng.Between(1, 3));
  for (int i = rng.Between(2, 4); i > 0; --i) {
    const int cx = x(), cy = y(), n = rng.Between(3, 7), r = rng.Between(8, 50);
    std::vector<std::pair<int, int>> p;
    for (int k = 0; k < n; ++k) p.push_back({cx + rng.Between(-r, r), cy + rng.Between(-r, r)});
    const int thick = rng.Between(1, 2);
    for (int k = 0; k < n; ++k)
      c.Line(p[k].first, p[k].second, p[(k + 1) % n].first, p[(k + 1) % n].second, thick);
  }
  // Scribbles: 1-pixel random walks in eight directions.
  for (int i = rng.Between(2, 4); i > 0; --i) {
    int px = rng.Below(w), py = rng.Below(h);
    for (int s = rng.Between(40, 200); s > 0; --s) {
      c.Set(px, py, 0);
      px += rng.Between(-1, 1);
      py += rng.Between(-1, 1);
    }
  }
  // Thin straight lines, many of them edge to edge.
  for (int i = rng.Between(3, 7); i > 0; --i) c.Line(x(), y(), x(), y(), 1);
  // Corridors one pixel wide between two parallel lines, across and down.
  for (int i = rng.Between(1, 3); i > 0; --i) {
    const int x0 = rng.Below(w), y0 = rng.Below(h), len = rng.Between(10, 120);
    if (rng.Below(2)) {
      c.Line(x0, y0, x0 + len, y0, 1);
      c.Line(x0, y0 + 2, x0 + len, y0 + 2, 1);
      c.Set(x0, y0 + 1, 0);  // closed at one end, open (or at the edge) at the other
    } else {
      c.Line(x0, y0, x0, y0 + len, 1);
      c.Line(x0 + 2, y0, x0 + 2, y0 + len, 1);
      c.Set(x0 + 1, y0 + len, 0);
    }
  }
  // A zig-zag corridor: paper steps meeting their neighbours by one column.
  {
    int px = rng.Below(w), py = rng.Below(h);
    for (int s = rng.Between(5, 25); s > 0; --s) {
      c.Line(px - 1, py - 1, px + 3, py - 1, 1);
      c.Line(px - 1, py + 1, px + 1, py + 1, 1);
      c.Set(px - 1, py, 0);
      c.Set(px + 3, py, 0);
      px += 2, py += 2;
    }
  }
  // A checkerboard patch: one-pixel regions that touch only diagonally.
  {
    const int x0 = rng.Below(w), y0 = rng.Below(h), pw = rng.Between(3, 14), ph = rng.Between(3, 14);
    for (int yy = y0; yy < y0 + ph; ++yy)
      for (int xx = x0; xx < x0 + pw; ++xx) c.Set(xx, yy, uint8_t((xx + yy) & 1));
  }
  // A staircase: runs of neighbouring rows that meet end to start.
  {
    const int x0 = rng.Below(w), y0 = rng.Below(h);
    for (int k = 0; k < rng.Between(4, 20); ++k) {
      c.Line(x0 + 3 * k, y0 + k, x0 + 3 * k + 2, y0 + k, 1);
      c.Set(x0 + 3 * k + 3, y0 + k, 1);
    }
  }
  // Specks of line in paper and of paper in line.
  for (int i = rng.Between(10, 40); i > 0; --i) c.Set(rng.Below(w), rng.Below(h), 0);
  for (int i = rng.Between(2, 5); i > 0; --i) {
    const int cx = rng.Below(w), cy = rng.Below(h), r = rng.Between(1, 4);
    for (int yy = cy - r; yy <= cy + r; ++yy)
      for (int xx = cx - r; xx <= cx + r; ++xx) c.Set(xx, yy, 0);
    c.Set(cx, cy, 1);
  }
}

// True when the decoder keeps every row whole: all run lists inside the
// kind's work buffer.
bool FitsDecoder(PictureKind kind, const Bitmap& b) {
  int words = 0;
  for (int y = 0; y < kPictureRows; ++y) {
    int runs = 0;
    for (int x = 0; x < b.width; ++x) runs += b.Paper(x, y) && (x == 0 || !b.Paper(x - 1, y));
    words += 2 * runs + 1;
  }
  return words * 2 <= kPictureGeometry[kind].workBufferBytes;
}

// ---------------------------------------------------------------------------
// The reference: its own unpacking of the file and its own flood fill.

// The file's bitmap read straight from its bytes: 0, n, v is n + 1 copies
// of v; strips of 144 bytes, bit 7 leftmost, a set bit paper.
Bitmap UnpackFile(PictureKind kind, const std::vector<uint8_t>& file) {
  const PictureGeometry& g = kPictureGeometry[kind];
  const size_t tableAt = size_t(file[0] | file[1] << 8);
  std::vector<uint8_t> strips;
  for (size_t i = 2; i < tableAt && strips.size() < size_t(g.strips * kPictureRows);) {
    if (file[i] != 0) {
      strips.push_back(file[i++]);
    } else {
      strips.insert(strips.end(), size_t(file[i + 1]) + 1, file[i + 2]);
      i += 3;
    }
  }
  strips.resize(size_t(g.strips * kPictureRows), 0);
  Bitmap b{g.widthPixels, std::vector<uint8_t>(size_t(g.widthPixels) * kPictureRows)};
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < g.widthPixels; ++x)
      b.paper[size_t(y * g.widthPixels + x)] = (strips[size_t(x / 8 * kPictureRows + y)] >> (7 - x % 8)) & 1;
  return b;
}

struct Region {
  std::vector<std::pair<int, int>> pixels;  // (x, y)
  int anchorX = 0, anchorRow = 0;           // leftmost pixel of the top row
};

// Paper pixels joined through their left, right, upper and lower neighbours.
struct Regions {
  std::vector<int> label;  // per pixel, -1 on a line
  std::vector<Region> list;
};
Regions FloodAll(const Bitmap& b) {
  Regions out;
  out.label.assign(b.paper.size(), -1);
  std::vector<std::pair<int, int>> stack;
  for (int y0 = 0; y0 < kPictureRows; ++y0) {
    for (int x0 = 0; x0 < b.width; ++x0) {
      if (!b.Paper(x0, y0) || out.label[size_t(y0 * b.width + x0)] >= 0) continue;
      const int id = int(out.list.size());
      Region region;
      region.anchorX = x0, region.anchorRow = y0;  // the scan meets it here first
      out.label[size_t(y0 * b.width + x0)] = id;
      stack.push_back({x0, y0});
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        region.pixels.push_back({x, y});
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i) {
          if (nx[i] < 0 || nx[i] >= b.width || ny[i] < 0 || ny[i] >= kPictureRows) continue;
          int& l = out.label[size_t(ny[i] * b.width + nx[i])];
          if (l < 0 && b.Paper(nx[i], ny[i])) l = id, stack.push_back({nx[i], ny[i]});
        }
      }
      out.list.push_back(std::move(region));
    }
  }
  return out;
}

// Colour bytes whose pixels are never 0 (line), 7 or 15 (paper) in any
// mode, nor 0x77 in MCGA256: nibbles 1-6 and 8-14, mixes included.
std::vector<uint8_t> FillColours() {
  std::vector<uint8_t> out;
  const int n[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
  for (int f : n)
    for (int s : n) out.push_back(uint8_t(16 * f + s));
  return out;
}

// A colour per region, different from every region within two pixels of
// it, so that a leak through a corner or a thin line shows as a wrong colour.
std::vector<uint8_t> ChooseColours(const Bitmap& b, const Regions& regions) {
  const std::vector<uint8_t> colours = FillColours();
  std::vector<std::vector<int>> near(regions.list.size());
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int a = regions.label[size_t(y * b.width + x)];
      if (a < 0) continue;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || xx >= b.width || yy < 0 || yy >= kPictureRows) continue;
          const int o = regions.label[size_t(yy * b.width + xx)];
          if (o >= 0 && o != a) near[size_t(a)].push_back(o);
        }
    }
  std::vector<int> choice(regions.list.size(), -1);
  std::vector<uint8_t> out(regions.list.size());
  for (size_t r = 0; r < regions.list.size(); ++r) {
    for (size_t t = 0; t < colours.size(); ++t) {
      const int c = int((r * 37 + t) % colours.size());
      const bool taken =
          std::any_of(near[r].begin(), near[r].end(), [&](int o) { return choice[size_t(o)] == c; });
      if (!taken) {
        choice[r] = c;
        break;
      }
    }
    out[r] = colours[size_t(std::max(choice[r], 0))];
  }
  return out;
}

// ---------------------------------------------------------------------------
// What the screen must show.

uint8_t PaperValue(DisplayMode mode, PictureKind kind) {
  switch (mode) {
    case CGA4:
      return 3;
    case TANDY16:
      return kind == kFullPicture ? 15 : 7;
    case MCGA256:
      return 0x77;
    default:
      return 7;
  }
}

// The pixel a fill with this colour byte gives at screen (x, y): cells of
// 2 x 1 pixels alternating between the two colours, CGA4 through its
// dither; MCGA256 the single blended index.
uint8_t PaintedValue(DisplayMode mode, uint8_t colourByte, int x, int y) {
  const uint8_t f = colourByte >> 4, s = colourByte & 15;
  if (mode == MCGA256) return uint8_t(16 * s + f);
  const bool firstPair = (x % 4 < 2) == (y % 2 == 0);
  if (mode != CGA4) return firstPair ? s : f;
  return uint8_t((kCgaDither[firstPair ? f : s][y & 1] >> (6 - 2 * (x % 4))) & 3);
}

constexpr int kLeft = 20, kTop = 24;  // screen position of the picture's top-left pixel

using ScreenImage = std::vector<uint8_t>;  // 320 x 200 as the video BIOS reads it
ScreenImage ReadScreen() {
  ScreenImage s(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) s[size_t(y * 320 + x)] = BiosReadDot(uint16_t(x), uint16_t(y));
  return s;
}

// ScreenImage columns of picture pixel x.
std::pair<int, int> Columns(PictureKind kind, int x) {
  return kind == kFullPicture ? std::pair{kLeft + x, kLeft + x} : std::pair{kLeft + 2 * x, kLeft + 2 * x + 1};
}

// Compares and describes the first differences, with the regions involved.
::testing::AssertionResult SameScreen(const ScreenImage& want, const ScreenImage& got, const Bitmap& b,
                                      PictureKind kind, const Regions& regions) {
  int bad = 0;
  std::ostringstream text;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const size_t i = size_t(y * 320 + x);
      if (want[i] == got[i]) continue;
      if (++bad > 8) continue;
      text << "\n  screen (" << x << "," << y << ") wants " << int(want[i]) << " shows " << int(got[i]);
      const int px = kind == kFullPicture ? x - kLeft : (x - kLeft) / 2, row = y - kTop;
      if (x >= kLeft && px < b.width && row >= 0 && row < kPictureRows) {
        const int l = regions.label[size_t(row * b.width + px)];
        text << ": picture (" << px << "," << row << ") ";
        if (l < 0) {
          text << "line";
        } else {
          text << "region " << l << " anchored at (" << regions.list[size_t(l)].anchorX << ","
               << regions.list[size_t(l)].anchorRow << ")";
        }
      }
    }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " pixels differ" << text.str();
}

// ---------------------------------------------------------------------------

class FillOracleTest : public ColouringInModeTest {
 protected:
  // The screen with the picture drawn and the first `filled` regions of
  // `order` painted in their colours, the rest as the screen was before.
  static ScreenImage Expected(const ScreenImage& before, PictureKind kind, const Bitmap& b,
                              const Regions& regions, const std::vector<int>& order, size_t filled,
                              const std::vector<uint8_t>& colours) {
    const DisplayMode mode = GetParam().mode;
    ScreenImage want = before;
    for (int y = 0; y < kPictureRows; ++y)
      for (int x = 0; x < b.width; ++x)
        for (int sx = Columns(kind, x).first; sx <= Columns(kind, x).second; ++sx)
          want[size_t((kTop + y) * 320 + sx)] = b.Paper(x, y) ? PaperValue(mode, kind) : 0;
    for (size_t k = 0; k < filled && k < order.size(); ++k) {
      const int r = order[k];
      for (const auto& [x, y] : regions.list[size_t(r)].pixels)
        for (int sx = Columns(kind, x).first; sx <= Columns(kind, x).second; ++sx)
          want[size_t((kTop + y) * 320 + sx)] = PaintedValue(mode, colours[size_t(r)], sx, kTop + y);
    }
    return want;
  }

  // Fills every region of the file's bitmap `b` once, in a shuffled order,
  // each from a random pixel of it, and compares the screen with the
  // reference; then replays the recorded fills over a fresh drawing.
  void CheckEveryRegion(PictureKind kind, const std::vector<uint8_t>& file, const Bitmap& b, uint32_t seed,
                        const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(UnpackFile(kind, file).paper, b.paper) << "the packed bitmap is not the line art";
    const Regions regions = FloodAll(b);
    const std::vector<uint8_t> colours = ChooseColours(b, regions);
    Rng rng{seed * 2654435761u + 1};
    std::vector<int> order(regions.list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(rng.Below(int(i)))]);

    fillCount = 0;
    const ScreenImage blank = ReadScreen();
    OpenFile(kind, file);
    const ScreenImage drawn = ReadScreen();
    ASSERT_TRUE(SameScreen(Expected(blank, kind, b, regions, order, 0, colours), drawn, b, kind, regions))
        << "the picture as drawn";

    for (size_t k = 0; k < order.size(); ++k) {
      const Region& region = regions.list[size_t(order[k])];
      const auto [x, y] = region.pixels[size_t(rng.Below(int(region.pixels.size())))];
      const uint8_t colour = colours[size_t(order[k])];
      if (k < size_t(kMaxFills)) {
        // A press as the click dispatch makes it, anywhere in the pixel's screen columns.
        currentColourByte = colour;
        const auto [c0, c1] = Columns(kind, x);
        FillAtPoint(int16_t(rng.Between(c0, c1) - kLeft), int16_t(y + 20));
        ASSERT_EQ(fillCount, k + 1) << "region " << order[k] << " pressed at (" << x << "," << y << ")";
        ASSERT_EQ(fillX[k], region.anchorX) << "seed column of region " << order[k];
        ASSERT_EQ(fillY[k], region.anchorRow) << "seed row of region " << order[k];
      } else {
        if (k == size_t(kMaxFills)) {
          // A press for a new region with the table full is taken back
          // off the screen, from the copy made before the fill.
          const ScreenImage before = ReadScreen();
          currentColourByte = colour;
          SaveUndo();
          WriteColourTable();
          FillAtPoint(int16_t(Columns(kind, x).first - kLeft), int16_t(y + 20));
          ASSERT_EQ(fillCount, kMaxFills);
          ASSERT_TRUE(SameScreen(before, ReadScreen(), b, kind, regions)) << "the refused 86th fill";
        }
        FillFromSeed(uint16_t(x), uint16_t(y), colour);
      }
      ASSERT_EQ(anchorX, region.anchorX) << "region " << order[k] << " from (" << x << "," << y << ")";
      ASSERT_EQ(anchorRow, region.anchorRow) << "region " << order[k] << " from (" << x << "," << y << ")";
    }
    EXPECT_TRUE(SameScreen(Expected(blank, kind, b, regions, order, order.size(), colours), ReadScreen(), b,
                           kind, regions))
        << "after filling all " << order.size() << " regions";

    // The recorded fills, replayed from their seeds over a fresh drawing.
    WriteColourTable();
    RenderPicture(kind);
    ReplayColourTable();
    EXPECT_TRUE(SameScreen(Expected(blank, kind, b, regions, order, size_t(kMaxFills), colours), ReadScreen(),
                           b, kind, regions))
        << "after replaying the colour table";
  }
};

// Pictures made by the generator; seeds and kinds chosen so that both kinds
// get several different drawings.
// A sparse picture leaves whole strips blank, so that the packer meets runs
// of more than 256 equal bytes.
struct ArtCase {
  uint32_t seed;
  PictureKind kind;
  bool sparse = false;
};
const ArtCase kArt[] = {{1, kFullPicture},    {2, kFullPicture},       {3, kFullPicture},
                        {4, kFullPicture},    {5, kQuarterPicture},    {6, kQuarterPicture},
                        {7, kQuarterPicture}, {8, kFullPicture, true}, {9, kQuarterPicture, true}};

Bitmap Generate(const ArtCase& a) {
  for (uint32_t attempt = 0;; ++attempt) {
    Rng rng{a.seed * 7919u + attempt * 104729u + 17};
    Canvas c(kPictureGeometry[a.kind].widthPixels);
    if (a.sparse) {
      const int w = c.Width();
      for (int i = 0; i < 3; ++i)
        c.Circle(rng.Between(10, w / 4), rng.Below(kPictureRows), rng.Between(3, 20), 1);
      c.Line(w - 1, 0, w - 30, kPictureRows - 1, 1);
      for (int y = 0; y < kPictureRows; ++y) c.Set(w / 4 + 25, y, 0);
    } else {
      DrawRandomArt(c, rng);
    }
    if (FitsDecoder(a.kind, c.art)) return c.art;
  }
}

TEST_P(FillOracleTest, GeneratedLineArtFillsRegionByRegion) {
  for (const ArtCase& a : kArt) {
    const Bitmap b = Generate(a);
    const std::vector<uint8_t> file = BuildPictureFile(a.kind, StripsFromPixels(a.kind, b.paper));
    CheckEveryRegion(a.kind, file, b, a.seed, "generated picture " + std::to_string(a.seed));
    if (HasFatalFailure()) return;
  }
}

// Hand-made corners of the rules: the edges, corner contacts, one-column
// overlaps, the last column of a ".4pa" picture, a row of many runs.
TEST_P(FillOracleTest, EdgeAndContactCasesFillRegionByRegion) {
  for (PictureKind kind : {kFullPicture, kQuarterPicture}) {
    Canvas c(kPictureGeometry[kind].widthPixels);
    const int w = c.Width();
    for (int y = 0; y < kPictureRows; ++y) c.Set(w / 2, y, 0);  // two halves, each on three edges
    c.Line(0, 10, w / 2, 10, 1);
    c.Line(0, 20, 20, 40, 1);  // a 1-pixel diagonal from the left edge
    // A comb row with a run every other pixel, more than a scratch row of the
    // decoder holds: teeth of their own on the left, joined upwards elsewhere.
    for (int x = 0; x < w; x += 2) c.Set(x, 60, 0);
    c.Line(0, 59, w / 4, 59, 1);
    c.Line(0, 61, w - 1, 61, 1);
    for (int y = 70; y < 90; ++y) c.Set(y - 70 + 5, y, 0), c.Set(y - 70 + 6, y, 0);  // two-wide diagonal band
    c.Set(w - 1, 0, 0);  // the top-right pixel alone
    c.Line(w - 3, 0, w - 3, 5, 1);
    c.Line(w - 3, 5, w - 1, 5, 1);                                    // a corridor along the right edge
    c.Line(w / 2 + 1, kPictureRows - 2, w - 1, kPictureRows - 2, 1);  // a strip along the bottom edge
    // A checkerboard square in the right half: every paper pixel its own region.
    for (int y = 100; y < 110; ++y)
      for (int x = w / 2 + 10; x < w / 2 + 20; ++x) c.Set(x, y, uint8_t((x + y) & 1));
    const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, c.art.paper));
    CheckEveryRegion(kind, file, c.art, 99, std::string("edge cases ") + kPictureGeometry[kind].extension);
    if (HasFatalFailure()) return;
  }
}

// Long winding regions: a maze of 1-pixel corridors and walls (one region
// of many short runs, the fill's stack at its deepest) beside a square spiral.
TEST_P(FillOracleTest, MazeAndSpiralFillRegionByRegion) {
  for (PictureKind kind : {kFullPicture, kQuarterPicture}) {
    Canvas c(kPictureGeometry[kind].widthPixels);
    const int w = c.Width(), mazeW = kind == kFullPicture ? 24 : 12;  // cells across
    const int cellsDown = (kPictureRows - 1) / 2;
    for (int y = 0; y < 2 * cellsDown + 1; ++y)
      for (int x = 0; x < 2 * mazeW + 1; ++x) c.Set(x, y, 0);
    Rng rng{uint32_t(kind) + 5};
    std::vector<uint8_t> seen(size_t(mazeW * cellsDown), 0);
    std::vector<std::pair<int, int>> path{{0, 0}};
    seen[0] = 1;
    c.Set(1, 1, 1);
    while (!path.empty()) {
      const auto [cx, cy] = path.back();
      std::vector<std::pair<int, int>> next;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int i = 0; i < 4; ++i) {
        const int nx = cx + dx[i], ny = cy + dy[i];
        if (nx >= 0 && nx < mazeW && ny >= 0 && ny < cellsDown && !seen[size_t(ny * mazeW + nx)])
          next.push_back({nx, ny});
      }
      if (next.empty()) {
        path.pop_back();
        continue;
      }
      const auto [nx, ny] = next[size_t(rng.Below(int(next.size())))];
      seen[size_t(ny * mazeW + nx)] = 1;
      c.Set(1 + cx + nx, 1 + cy + ny, 1);  // the wall between the two cells
      c.Set(1 + 2 * nx, 1 + 2 * ny, 1);
      path.push_back({nx, ny});
    }
    // The spiral: a 1-pixel line winding inwards, d pixels apart.
    const int d = kind == kFullPicture ? 4 : 8;
    int x0 = 2 * mazeW + 3, y0 = 1, x1 = w - 2, y1 = kPictureRows - 2;
    while (x0 + d < x1 && y0 + d < y1) {
      c.Line(x0, y0, x1, y0, 1);
      c.Line(x1, y0, x1, y1, 1);
      c.Line(x1, y1, x0, y1, 1);
      c.Line(x0, y1, x0, y0 + d, 1);
      c.Line(x0, y0 + d, x0 + d, y0 + d, 1);
      x0 += d, y0 += d, x1 -= d, y1 -= d;
    }
    ASSERT_TRUE(FitsDecoder(kind, c.art));
    const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, c.art.paper));
    CheckEveryRegion(kind, file, c.art, 77,
                     std::string("maze and spiral ") + kPictureGeometry[kind].extension);
    if (HasFatalFailure()) return;
  }
}

// Hatching: a line every other column over half the picture, cut by a few
// rows of line, so that the run lists outgrow the work buffer.
TEST_P(FillOracleTest, HatchBeyondTheWorkBufferFillsRegionByRegion) {
  for (PictureKind kind : {kQuarterPicture, kFullPicture}) {
    Canvas c(kPictureGeometry[kind].widthPixels);
    const int rows = kind == kFullPicture ? 80 : 72;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < c.Width(); x += 2) c.Set(x + (y >= rows / 2), y, 0);
    for (int y : {10, 25, rows - 1}) c.Line(0, y, c.Width() - 1, y, 1);
    c.Circle(c.Width() / 2, 110, 20, 1);
    ASSERT_FALSE(FitsDecoder(kind, c.art));
    const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, c.art.paper));
    CheckEveryRegion(kind, file, c.art, 55, std::string("hatch ") + kPictureGeometry[kind].extension);
    if (HasFatalFailure()) return;
  }
}

// Line art written as a PBM file (1 is black).
void WritePbm(const fs::path& path, const Bitmap& b) {
  std::ofstream f(path, std::ios::binary);
  f << "P4\n" << b.width << " " << kPictureRows << "\n";
  for (int y = 0; y < kPictureRows; ++y)
    for (int x0 = 0; x0 < b.width; x0 += 8) {
      uint8_t byte = 0;
      for (int x = x0; x < x0 + 8 && x < b.width; ++x)
        if (!b.Paper(x, y)) byte = uint8_t(byte | 0x80 >> (x - x0));
      f.put(char(byte));
    }
}

// Line art as a grey PNG with alpha: lines in dark greys, paper in light
// greys or fully transparent, so that the threshold and the alpha decide.
void WritePng(const fs::path& path, const Bitmap& b, Rng& rng) {
  std::vector<uint8_t> ga(b.paper.size() * 2);
  for (size_t i = 0; i < b.paper.size(); ++i) {
    const bool transparent = b.paper[i] && rng.Below(3) == 0;
    ga[2 * i] =
        uint8_t(b.paper[i] ? (transparent ? rng.Below(256) : rng.Between(128, 255)) : rng.Between(0, 127));
    ga[2 * i + 1] = transparent ? 0 : 255;
  }
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  png.width = uint32_t(b.width);
  png.height = kPictureRows;
  png.format = PNG_FORMAT_GA;
  ASSERT_TRUE(png_image_write_to_file(&png, path.c_str(), 0, ga.data(), 0, nullptr)) << png.message;
}

// Pictures packed by `tintamo-tool picture pack` from a PBM and a PNG file.
TEST_P(FillOracleTest, PicturesFromThePackCommand) {
  const fs::path tool = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool";
  ASSERT_TRUE(fs::exists(tool)) << tool << " has not been built";
  for (const ArtCase& a : {ArtCase{11, kFullPicture}, ArtCase{12, kQuarterPicture}}) {
    const Bitmap b = Generate(a);
    Rng rng{a.seed};
    const fs::path image = bookDir / (a.kind == kFullPicture ? "art.pbm" : "art.png");
    if (a.kind == kFullPicture) {
      WritePbm(image, b);
    } else {
      WritePng(image, b, rng);
    }
    const fs::path out = bookDir / (std::string("art") + kPictureGeometry[a.kind].extension);
    const std::string command = tool.string() + " picture pack --stretch --line-art " + image.string() + " " +
                                out.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 2u);
    CheckEveryRegion(a.kind, file, b, a.seed, "packed by the tool from " + image.filename().string());
    if (HasFatalFailure()) return;
  }
}

// `tintamo-tool picture render` replays a table of 85 fills, one per region,
// in EGA16; its PNG must show each pixel in the colour the reference gives
// it, one RGB per palette index and a different RGB for each index.
class RenderToolOracleTest : public PlatformTest {};
TEST_F(RenderToolOracleTest, RenderedFillsMatchTheReference) {
  const fs::path tool = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo-tool";
  ASSERT_TRUE(fs::exists(tool)) << tool << " has not been built";
  for (const ArtCase& a : {ArtCase{1, kFullPicture}, ArtCase{5, kQuarterPicture}}) {
    SCOPED_TRACE(kPictureGeometry[a.kind].extension);
    const Bitmap b = Generate(a);
    const Regions regions = FloodAll(b);
    const std::vector<uint8_t> colours = ChooseColours(b, regions);
    ASSERT_GE(regions.list.size(), size_t(kMaxFills));
    std::vector<uint8_t> file = BuildPictureFile(a.kind, StripsFromPixels(a.kind, b.paper));
    size_t at = size_t(file[0] | file[1] << 8);
    file[at++] = uint8_t(kMaxFills);
    // Every third region, so that filled and bare regions lie side by side.
    std::vector<int> filled(regions.list.size(), -1);
    for (int i = 0, r = 0; i < kMaxFills; ++i, r = (r + 3) % int(regions.list.size())) {
      while (filled[size_t(r)] >= 0) r = (r + 1) % int(regions.list.size());
      filled[size_t(r)] = i;
      const Region& g = regions.list[size_t(r)];
      file[at++] = colours[size_t(r)];
      file[at++] = uint8_t(g.anchorX);
      if (a.kind == kFullPicture) file[at++] = uint8_t(g.anchorX >> 8);
      file[at++] = uint8_t(g.anchorRow);
    }
    const fs::path picture = bookDir / (std::string("R") + kPictureGeometry[a.kind].extension);
    const fs::path png = bookDir / "r.png";
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const std::string command =
        tool.string() + " picture render " + picture.string() + " " + png.string() + " --mode ega >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, 280u);
    ASSERT_EQ(image.height, uint32_t(kPictureRows));
    std::vector<int> rgbOfIndex(16, -1);
    int bad = 0;
    for (int y = 0; y < kPictureRows; ++y)
      for (int sx = 0; sx < 280; ++sx) {
        const int x = a.kind == kFullPicture ? sx : sx / 2;
        const int l = regions.label[size_t(y * b.width + x)];
        const uint8_t want = l < 0 ? 0
                             : filled[size_t(l)] < 0
                                 ? PaperValue(EGA16, a.kind)
                                 : PaintedValue(EGA16, colours[size_t(l)], kLeft + sx, kTop + y);
        const uint8_t* p = &rgb[size_t(y * 280 + sx) * 3];
        const int got = p[0] << 16 | p[1] << 8 | p[2];
        if (rgbOfIndex[want] < 0 && std::find(rgbOfIndex.begin(), rgbOfIndex.end(), got) == rgbOfIndex.end())
          rgbOfIndex[want] = got;
        if (rgbOfIndex[want] != got && ++bad <= 5)
          ADD_FAILURE() << "PNG pixel (" << sx << "," << y << ") is " << std::hex << got << ", index "
                        << std::dec << int(want) << " expected (region " << l << ")";
      }
    EXPECT_EQ(bad, 0);
  }
}

// The twelve pictures of the default book, as the book build packed them.
TEST_P(FillOracleTest, DefaultBookPicturesFillRegionByRegion) {
  const fs::path dir = fs::path(TINTAMO_BINARY_DIR) / "book" / "pictures";
  ASSERT_TRUE(fs::is_directory(dir)) << dir << " is missing: build the book first";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  int checked = 0;
  for (const fs::path& p : files) {
    PictureKind kind;
    if (p.extension() == ".8pa") {
      kind = kFullPicture;
    } else if (p.extension() == ".4pa") {
      kind = kQuarterPicture;
    } else {
      continue;
    }
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Start from a bare picture: the book's own fills are not what is compared.
    file[size_t(file[0] | file[1] << 8)] = 0;
    CheckEveryRegion(kind, file, UnpackFile(kind, file), uint32_t(checked + 100), p.filename().string());
    if (HasFatalFailure()) return;
    ++checked;
  }
  EXPECT_GE(checked, 12);
}

INSTANTIATE_TEST_SUITE_P(Modes, FillOracleTest, testing::ValuesIn(kModeCases),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
