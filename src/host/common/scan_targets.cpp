// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/scan_targets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "host/common/drawing_screen_places.h"
#include "picture/packed_format.h"
#include "platform/machine/frame_conversion.h"

namespace {

using machine::kFrameWidth;

// The press point is the middle of the box, rounded down: x1 = 10 and x2 = 15 give 12.
ScanTarget BoxTarget(ScanTarget::Kind kind, int index, const OverlayRect& box) {
  ScanTarget t;
  t.kind = kind;
  t.index = index;
  t.box = box;
  t.pressX = (t.box.x1 + t.box.x2) / 2;
  t.pressY = (t.box.y1 + t.box.y2) / 2;
  return t;
}

// Union-find over the paper spans.
int Root(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
  // On its way up the loop points the spans it passes at their grandparents, which shortens later
  // look-ups.
  return i;
}

struct Span {
  int row, start, end;  // picture pixels, end excluded
};

}  // namespace

// Cuts each row into runs of paper and line, joins paper runs that touch from row to row, then
// gathers each joined set into one region. False only for a file under three bytes; `out` is then
// untouched.
bool DecodePictureRegions(const std::vector<uint8_t>& file, bool quarter, PictureRegions* out) {
  if (file.size() < 3) return false;
  const PictureKind kind = quarter ? kQuarterPicture : kFullPicture;
  // Low byte first: 0x34 0x12 is 0x1234. As an offset from the file's start it ends the packed
  // strips; a value below 2 or past the file's end means that they run to the end of the file.
  const size_t offset = size_t(file[0] | file[1] << 8);
  const uint8_t* end = file.data() + (offset >= 2 && offset <= file.size() ? offset : file.size());
  const std::vector<uint8_t> strips = UnpackBytes(file.data() + 2, end, size_t(UnpackedBytes(kind)));
  const int width = kPictureGeometry[kind].widthPixels;
  // A pixel of a quarter picture covers two screen columns.
  const int scale = quarter ? 2 : 1;

  // The paper spans of every row, as the fill sees them.
  std::vector<Span> spans;
  // One entry more than there are rows, so that row r's spans are always rowFirst[r] up to, not
  // including, rowFirst[r + 1], even for the last row.
  std::vector<size_t> rowFirst(size_t(kPictureRows) + 1);
  out->linePixels.clear();
  out->paperPixels.clear();
  for (int row = 0; row < kPictureRows; ++row) {
    rowFirst[size_t(row)] = spans.size();
    int x = 0;
    while (x < width) {
      const bool paper = StripPixelIsPaper(kind, strips, x, row);
      int runEnd = x;
      while (runEnd < width && StripPixelIsPaper(kind, strips, runEnd, row) == paper) ++runEnd;
      if (paper) spans.push_back({row, x, runEnd});
      // Stored as pixel numbers of the whole screen, not byte offsets; PictureOnScreen multiplies
      // them by 3. Columns beyond the picture area are left out.
      for (int px = x * scale; px < runEnd * scale && px < kPictureAreaWidth; ++px) {
        const uint32_t index = uint32_t((kPictureAreaTop + row) * kFrameWidth + kDrawingScreenX + px);
        (paper ? out->paperPixels : out->linePixels).push_back(index);
      }
      x = runEnd;
    }
  }
  rowFirst[size_t(kPictureRows)] = spans.size();

  // Spans of neighbouring rows that overlap are one region, as for the fill.
  std::vector<int> parent(spans.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Ends are excluded, so spans 0-5 and 5-9 meet only at a corner and stay apart, while 0-5 and
  // 4-9 share column 4 and join.
  for (int row = 1; row < kPictureRows; ++row)
    for (size_t a = rowFirst[size_t(row) - 1]; a < rowFirst[size_t(row)]; ++a)
      for (size_t b = rowFirst[size_t(row)]; b < rowFirst[size_t(row) + 1]; ++b)
        if (spans[a].start < spans[b].end && spans[b].start < spans[a].end)
          parent[size_t(Root(parent, int(a)))] = Root(parent, int(b));

  // Spans are in reading order, so a region's first span is its anchor.
  std::vector<int> regionOf(spans.size(), -1);
  std::vector<int> pixels;
  out->regions.clear();
  for (size_t i = 0; i < spans.size(); ++i) {
    const int root = Root(parent, int(i));
    if (regionOf[size_t(root)] < 0) {
      regionOf[size_t(root)] = int(out->regions.size());
      ScanTarget t;
      t.kind = ScanTarget::kRegion;
      const Span& s = spans[i];
      // The middle pixel of the first span, which is sure to be paper of this region. With start 3
      // and end 8 it is pixel 5, or 10 screen columns in at scale 2.
      t.pressX = kDrawingScreenX + (s.start + s.end - 1) / 2 * scale;
      t.pressY = kPictureAreaTop + s.row;
      out->regions.push_back(t);
      pixels.push_back(0);
    }
    const int r = regionOf[size_t(root)];
    const Span& s = spans[i];
    const int x1 = kDrawingScreenX + s.start * scale;
    // The screen span includes its last column: end 8 at scale 2 gives column 15 of the picture
    // area.
    const int x2 = std::min(kDrawingScreenX + s.end * scale - 1, kDrawingScreenX + kPictureAreaWidth - 1);
    out->regions[size_t(r)].spans.push_back({kPictureAreaTop + s.row, x1, x2});
    // Counted in picture pixels, so a double-width pixel counts once towards the smallest size.
    pixels[size_t(r)] += s.end - s.start;
  }
  // Indexes are given after the small regions are dropped, so they run without gaps and match the
  // places in `regions`.
  std::vector<ScanTarget> kept;
  for (size_t r = 0; r < out->regions.size(); ++r)
    if (pixels[r] >= kSmallestRegionPixels) {
      kept.push_back(std::move(out->regions[r]));
      kept.back().index = int(kept.size()) - 1;
    }
  out->regions = std::move(kept);
  return true;
}

std::vector<PictureRegions> LoadBookPictures(const std::string& bookDirectory) {
  namespace fs = std::filesystem;
  std::vector<PictureRegions> pictures;
  std::error_code ec;
  std::vector<fs::path> files;
  // The pictures lie in the book or in folders of it (pictures/).
  for (auto it = fs::recursive_directory_iterator(bookDirectory, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    // Entries of the book's own folder have depth 0, so files up to two folders down are found and
    // deeper ones are not.
    if (it.depth() >= 2) it.disable_recursion_pending();
    std::string ext = entry.path().extension().string();
    for (char& c : ext) c = char(std::tolower(uint8_t(c)));
    if ((ext == ".4pa" || ext == ".8pa") && entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives each picture the same index on every run with
  // the same files.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ext = path.extension().string();
    for (char& c : ext) c = char(std::tolower(uint8_t(c)));
    PictureRegions p;
    p.name = path.filename().string();
    if (DecodePictureRegions(bytes, ext == ".4pa", &p)) pictures.push_back(std::move(p));
  }
  return pictures;
}

// Gives the index of the picture whose line pixels nearly all show one colour, or -1. When several
// fit, the one with the most line pixels wins, and the first of equals.
int PictureOnScreen(const std::vector<PictureRegions>& pictures, const uint8_t* rgb, int current) {
  const auto colour = [rgb](uint32_t i) {
    const uint8_t* p = rgb + size_t(i) * 3;
    return uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
  };
  int best = -1;
  size_t bestLines = 0;
  for (size_t n = 0; n < pictures.size(); ++n) {
    const PictureRegions& p = pictures[n];
    if (p.linePixels.empty() || p.linePixels.size() <= bestLines) continue;
    // The lines' colour: the most common of a few of them spread over the
    // picture (the pointer may stand on one).
    uint32_t samples[7];
    // Takes the middle of each seventh of the list: of 1400 pixels, numbers 100, 300 and so on to
    // 1300. Even a single line pixel gives valid places.
    for (size_t k = 0; k < 7; ++k) samples[k] = colour(p.linePixels[(2 * k + 1) * p.linePixels.size() / 14]);
    uint32_t ink = samples[0];
    size_t inkVotes = 0;
    for (const uint32_t a : samples) {
      const auto votes = size_t(std::count(std::begin(samples), std::end(samples), a));
      if (votes > inkVotes) ink = a, inkVotes = votes;
    }
    // The allowance is a fiftieth of the lines but at least 48: 100 pixels for 5000, 48 for 1000.
    size_t off = 0;
    for (uint32_t i : p.linePixels) off += colour(i) != ink;
    // The pointer covers at most a few dozen line pixels.
    if (off > std::max<size_t>(p.linePixels.size() / 50, 48)) continue;
    // On a screen of one colour the lines of every picture would match, so another picture is
    // refused when over half its paper has the ink's colour. The current one is spared this test
    // and stays found when its paper is filled with that colour.
    if (int(n) != current) {
      size_t inkOnPaper = 0;
      for (uint32_t i : p.paperPixels) inkOnPaper += colour(i) == ink;
      if (inkOnPaper * 2 > p.paperPixels.size()) continue;
    }
    best = int(n);
    bestLines = p.linePixels.size();
  }
  return best;
}

std::vector<ScanTarget> PaletteTargets() {
  std::vector<ScanTarget> targets;
  for (int row = 0; row < kPaletteRows; ++row)
    for (int column = 0; column < kPaletteColumns; ++column)
      targets.push_back(
          BoxTarget(ScanTarget::kColour, 2 * column + row, OnScreen(Inset(PaletteFrame(column, row), 1, 1))));
  // Mix takes 16, the number after the cells' 0-15. The cells come row by row, so the list's order
  // is not that of their indexes.
  targets.push_back(BoxTarget(ScanTarget::kColour, 16, kMixOnScreen));
  return targets;
}

std::vector<ScanTarget> ButtonTargets() {
  std::vector<ScanTarget> targets;
  targets.reserve(6);
  // The index counts from 0 here, whereas a bar button's PressTarget number is the button's own
  // value.
  for (int b = kPreviousButton; b <= kOopsButton; ++b)
    targets.push_back(BoxTarget(ScanTarget::kButton, b - kPreviousButton, BarButtonOnScreen(b)));
  return targets;
}

OverlayRect StopButtonBox() { return BarButtonOnScreen(kStopButton); }
OverlayRect PrintButtonBox() { return BarButtonOnScreen(kPrintButton); }
