// tintamo-tool picture check: what the program's decoder and fill will meet
// in a picture file, and where a child's colour would leak or find nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "host/common/option_numbers.h"
#include "picture/colour_table.h"
#include "picture/run_lists.h"
#include "picture_tool.h"
#include "tool_command.h"

namespace {

// A run of paper pixels of one row, columns start to end - 1.
struct Run {
  int row, start, end;
};

// Regions as the fill sees them: runs joined when they share a column with a
// run of the row above or below (corners do not join).
struct Regions {
  std::vector<Run> runs;
  std::vector<size_t> rowFirst;  // the first run of each row, and the end
  // Parallel to runs: entry i is the region, 0 to count - 1, that runs[i] belongs to.
  std::vector<int> regionOfRun;
  int count = 0;
  std::vector<int> pixels;  // per region
  std::vector<Run> anchor;  // topmost, then leftmost run
};

// Follows parent links to the root, the one run that is its own parent. Each step also points the
// visited run at its grandparent, which shortens the chain for later lookups.
int Find(std::vector<int>& parent, int i) {
  while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
  return i;
}

Regions FindRegions(const std::vector<uint8_t>& paper, int width) {
  Regions r;
  std::vector<size_t>& rowFirst = r.rowFirst;
  rowFirst.resize(kPictureRows + 1);
  for (int y = 0; y < kPictureRows; ++y) {
    rowFirst[size_t(y)] = r.runs.size();
    for (int x = 0; x < width;) {
      if (!paper[size_t(y * width + x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && paper[size_t(y * width + x)]) ++x;
      r.runs.push_back({y, start, x});
    }
  }
  rowFirst[kPictureRows] = r.runs.size();
  std::vector<int> parent(r.runs.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (int y = 1; y < kPictureRows; ++y) {
    size_t a = rowFirst[size_t(y - 1)], b = rowFirst[size_t(y)];
    while (a < rowFirst[size_t(y)] && b < rowFirst[size_t(y + 1)]) {
      const Run& up = r.runs[a];
      const Run& down = r.runs[b];
      if (up.start < down.end && down.start < up.end) {
        parent[size_t(Find(parent, int(a)))] = Find(parent, int(b));
      }
      if (up.end < down.end)
        ++a;
      else
        ++b;
    }
  }
  std::vector<int> id(r.runs.size(), -1);
  r.regionOfRun.resize(r.runs.size());
  for (size_t i = 0; i < r.runs.size(); ++i) {
    const int root = Find(parent, int(i));
    if (id[size_t(root)] < 0) {
      id[size_t(root)] = r.count++;
      r.pixels.push_back(0);
      r.anchor.push_back(r.runs[i]);  // runs are in row, then column order
    }
    r.regionOfRun[i] = id[size_t(root)];
    r.pixels[size_t(id[size_t(root)])] += r.runs[i].end - r.runs[i].start;
  }
  return r;
}

// The region of the run that holds (x, y), or -1 on a line pixel. A row's
// runs are in column order, so the run is found by a binary search.
int RegionAt(const Regions& r, int x, int y) {
  const auto first = r.runs.begin() + std::ptrdiff_t(r.rowFirst[size_t(y)]);
  const auto last = r.runs.begin() + std::ptrdiff_t(r.rowFirst[size_t(y) + 1]);
  const auto run = std::upper_bound(first, last, x, [](int column, const Run& a) { return column < a.end; });
  if (run == last || run->start > x) return -1;
  return r.regionOfRun[size_t(run - r.runs.begin())];
}

// Paper kept only where the whole 3 x 3 neighbourhood is paper: a gap of one
// or two pixels between lines closes. The picture's edge does not close
// anything. Each row is first narrowed to where three columns are paper,
// then three such rows must agree.
std::vector<uint8_t> Erode(const std::vector<uint8_t>& paper, int width) {
  const size_t w = size_t(width);
  std::vector<uint8_t> across(paper.size(), 0);
  for (size_t y = 0; y < size_t(kPictureRows); ++y) {
    const uint8_t* row = &paper[y * w];
    for (size_t x = 0; x < w; ++x)
      across[y * w + x] = row[x] && (x == 0 || row[x - 1]) && (x + 1 == w || row[x + 1]) ? 1 : 0;
  }
  std::vector<uint8_t> out(paper.size(), 0);
  for (size_t y = 0; y < size_t(kPictureRows); ++y) {
    const uint8_t* above = y > 0 ? &across[(y - 1) * w] : nullptr;
    const uint8_t* below = y + 1 < size_t(kPictureRows) ? &across[(y + 1) * w] : nullptr;
    for (size_t x = 0; x < w; ++x)
      out[y * w + x] = across[y * w + x] && (!above || above[x]) && (!below || below[x]) ? 1 : 0;
  }
  return out;
}

int Check(const std::vector<std::string>& args) {
  std::string path;
  bool strict = false;
  int speck = 12;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--strict") {
      strict = true;
    } else if (args[i] == "--speck") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool picture check", args[i]);
      // A speck larger than the largest picture would flag every region.
      if (!ParseWholeNumber(args[++i], 1, 280 * 144, &speck)) {
        std::fprintf(stderr,
                     "tintamo-tool picture check: --speck takes a number of pixels from 1 to 40320\n");
        return 2;
      }
    } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
      path = args[i];
    } else {
      std::fprintf(stderr, "Usage: tintamo-tool picture check PICTURE [--strict] [--speck N]\n");
      return 2;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "Usage: tintamo-tool picture check PICTURE [--strict] [--speck N]\n");
    return 2;
  }
  PictureFile picture;
  std::string error;
  if (!ReadPictureFile(path, &picture, &error)) {
    std::fprintf(stderr, "tintamo-tool picture check: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return CheckPicture(picture, path, strict, speck, stdout);
}

}  // namespace

int CheckPicture(const PictureFile& picture, const std::string& path, bool strict, int speck, FILE* out) {
  const PictureGeometry& g = kPictureGeometry[picture.kind];
  const int width = g.widthPixels;
  int faults = 0, warnings = 0;
  auto fault = [&](const std::string& text) {
    std::fprintf(out, "FAULT: %s\n", text.c_str());
    ++faults;
  };
  auto warn = [&](const std::string& text) {
    std::fprintf(out, "warning: %s\n", text.c_str());
    ++warnings;
  };

  std::fprintf(out, "%s: %s picture, %d x %d pixels, %zu bytes\n", path.c_str(), g.extension, width,
               kPictureRows, picture.bytes.size());
  const uint8_t* file = picture.bytes.data();
  const size_t length = picture.bytes.size();
  const size_t tableOffset = size_t(file[0] | file[1] << 8);
  const bool tableInside = tableOffset >= 2 && tableOffset + g.tableAreaBytes <= length;
  const size_t bitmapEnd = tableOffset >= 2 && tableOffset <= length ? tableOffset : length;
  std::fprintf(out, "packed bitmap: bytes 2 to %zu; colour table at %zu (%u bytes)\n", bitmapEnd, tableOffset,
               unsigned(g.tableAreaBytes));
  if (!tableInside)
    fault("the colour table area does not lie inside the file; the program keeps no fills for it");

  // Does the bitmap hold all its bytes? Past its end the reader gives line.
  {
    StartPackedRead(file + 2, file + bitmapEnd);
    int produced = 0;
    while (produced < UnpackedBytes(picture.kind) &&
           (packedReader.repeatCount > 0 || packedReader.address < packedReader.end)) {
      NextPackedByte();
      ++produced;
    }
    if (produced < UnpackedBytes(picture.kind))
      fault("the packed bitmap ends after " + std::to_string(produced) + " of " +
            std::to_string(UnpackedBytes(picture.kind)) + " bytes; the rest is drawn as line");
  }
  RunListSurvey survey;
  SurveyRunLists(file + 2, file + bitmapEnd, picture.kind, &survey);
  // The decoder keeps every crossing of a row as long as the run lists fit
  // in memory; the densest row is shown for the author.
  int densest = 0;
  for (int y = 0; y < kPictureRows; ++y)
    if (survey.transitions[y] > survey.transitions[densest]) densest = y;
  std::fprintf(out, "rows: at most %d line crossings in a row (row %d)\n", survey.transitions[densest] - 1,
               densest);
  std::fprintf(out, "run lists: %u bytes; work buffer %u bytes\n", unsigned(survey.runListBytes),
               unsigned(g.workBufferBytes));
  if (survey.runListBytes > kMaxRunListBytes) {
    fault("the run lists are larger than " + std::to_string(kMaxRunListBytes) +
          " bytes; rows that do not fit are read as line");
  } else if (survey.runListBytes > g.workBufferBytes || survey.runListBytes > kRunListReportBytes) {
    warn("the run lists do not fit the work buffer; the program needs " +
         std::to_string(2 * survey.runListBytes) +
         " bytes of far memory for them, or reads some rows as line");
  }

  const std::vector<uint8_t> paper = PicturePaper(picture);
  const Regions regions = FindRegions(paper, width);
  std::fprintf(out, "regions: %d\n", regions.count);
  for (int i = 0; i < regions.count; ++i) {
    if (regions.pixels[size_t(i)] < speck) {
      const Run& a = regions.anchor[size_t(i)];
      warn("speck: region at (" + std::to_string(a.start) + ", " + std::to_string(a.row) + ") has only " +
           std::to_string(regions.pixels[size_t(i)]) + " pixels");
    }
  }

  // Likely leaks: a region that falls apart into two sizeable parts once gaps
  // of one or two pixels are closed.
  const Regions cores = FindRegions(Erode(paper, width), width);
  std::vector<std::vector<int>> partsOf(size_t(regions.count));
  for (size_t i = 0; i < cores.runs.size(); ++i) {
    const int core = cores.regionOfRun[i];
    if (cores.pixels[size_t(core)] < 4 * speck) continue;
    const Run& run = cores.runs[i];
    const int region = RegionAt(regions, run.start, run.row);
    std::vector<int>& parts = partsOf[size_t(region)];
    if (std::find(parts.begin(), parts.end(), core) == parts.end()) parts.push_back(core);
  }
  for (int i = 0; i < regions.count; ++i) {
    const std::vector<int>& parts = partsOf[size_t(i)];
    if (parts.size() < 2) continue;
    const Run& a = cores.anchor[size_t(parts[0])];
    const Run& b = cores.anchor[size_t(parts[1])];
    warn("likely leak: the areas at (" + std::to_string(a.start) + ", " + std::to_string(a.row) + ") and (" +
         std::to_string(b.start) + ", " + std::to_string(b.row) +
         ") are one region, joined through a gap of one or two pixels");
  }

  if (tableInside) {
    ColourTable table;
    const uint8_t stored = file[tableOffset];
    DecodeColourTable(file + tableOffset, picture.kind == kFullPicture, &table);
    if (stored > kMaxFills)
      fault("the table claims " + std::to_string(stored) + " fills; the program keeps 85");
    std::fprintf(out, "fills: %d of %d\n", table.fillCount, kMaxFills);
    for (int i = 0; i < table.fillCount; ++i) {
      const int x = table.fillX[i], y = table.fillY[i];
      std::string line = "  fill " + std::to_string(i + 1) + ": colour " +
                         std::to_string(table.fillColour[i] >> 4) + "/" +
                         std::to_string(table.fillColour[i] & 15) + " at (" + std::to_string(x) + ", " +
                         std::to_string(y) + ")";
      if (y >= kPictureRows || x >= width) {
        std::fprintf(out, "%s\n", line.c_str());
        warn("fill " + std::to_string(i + 1) + " lies outside the picture and paints nothing");
        continue;
      }
      const int region = RegionAt(regions, x, y);
      if (region < 0) {
        std::fprintf(out, "%s\n", line.c_str());
        warn("fill " + std::to_string(i + 1) + " lies on a line and paints nothing");
        continue;
      }
      std::fprintf(out, "%s, a region of %d pixels\n", line.c_str(), regions.pixels[size_t(region)]);
    }
  }
  std::fprintf(out, "%d fault%s, %d warning%s\n", faults, faults == 1 ? "" : "s", warnings,
               warnings == 1 ? "" : "s");
  return faults || (strict && warnings) ? 1 : 0;
}

// Check has internal linkage; this wrapper is what the picture command calls.
int RunPictureCheck(const std::vector<std::string>& args) { return Check(args); }
