#include "screen/screen_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "colouring/palette.h"
#include "colouring/undo.h"
#include "input/pointer.h"
#include "picture/packed_format.h"
#include "platform/platform_context.h"
#include "shell/shell_main.h"
#include "support/scenario_files.h"

namespace fs = std::filesystem;

namespace {

struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }
// Thrown when the host ends a program that did not stop after the script.
struct GaveUp {
  std::string message;
};

// Horizontal stripes, 8 rows of paper between lines.
bool StripesPaper(int x, int y) { return x > 0 && x < 279 && y % 9 != 0; }

}  // namespace

void ScreenScenario::SetUp() {
  book = FreshDirectory("screen", "book");
  out = FreshDirectory("screen", "out");
}

void ScreenScenario::TearDown() {
  std::error_code ec;
  // TINTAMO_KEEP_OUTPUTS keeps the book and the outputs of every run.
  if (!HasFailure() && !std::getenv("TINTAMO_KEEP_OUTPUTS")) {
    fs::remove_all(book, ec);
    fs::remove_all(out, ec);
  } else {
    std::fprintf(stderr, "book %s, outputs %s\n", book.c_str(), out.c_str());
  }
}

void ScreenScenario::WriteBook(const BookSettings& settings) {
  SetupParams params = kDefaultSetupParams;
  params.displayChoice = settings.displayChoice;
  params.inputChoice = settings.inputChoice;
  params.printerEntry = settings.printerEntry;
  params.printOption = settings.printOption;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(params, record);
  WriteFileBytes(book / "parm.dat", std::string(reinterpret_cast<const char*>(record), sizeof record));
  WriteFileBytes(book / "title.txt", "Test book^");
  WriteFileBytes(book / "options.txt", settings.options);
  WriteFileBytes(book / "printers.txt", "A No printer\r\nA Epson FX-80\r\n");
  WriteFileBytes(book / "kidsbook.txt", "\"Boxes\" BOXES.8\r\n\"Frame\" FRAME\r\n\"Stripes\" STRIPES.8\r\n");
  WriteFileBytes(book / "pictures" / "STRIPES.8pa", PictureFile(kFullPicture, &StripesPaper));
  WriteFileBytes(book / "pictures" / "BOXES.8pa", PictureFile(kFullPicture, &BoxesPaper));
  WriteFileBytes(book / "pictures" / "FRAME.4pa", PictureFile(kQuarterPicture, &FramePaper));
  const fs::path font = fs::path(TINTAMO_BINARY_DIR) / "book" / "zelvan7.fnt";
  ASSERT_TRUE(fs::exists(font)) << "the built book's font is missing: " << font;
  fs::copy_file(font, book / "zelvan7.fnt", fs::copy_options::overwrite_existing);
}

int ScreenScenario::Run(const std::string& script, const machine::MachineConfig& config) {
  ScriptHostOptions options;
  options.outDirectory = out.string();
  if (!lpt1Printer.empty()) options.printerOutputs[0] = lpt1Printer;
  std::string error;
  std::unique_ptr<ScriptHost> host = ScriptHost::Create(script, options, &error);
  EXPECT_TRUE(host) << error;
  if (!host) return -1;
  host->giveUp = [](const std::string& message) { throw GaveUp{message}; };
  // The program's state as a fresh process has it.
  currentColourByte = 0x77;
  mixSwitch = 0;
  undoState = kNothingToUndo;
  PointerDisplay = {-1, -1, kShapeNone, 0};
  auto pc = std::make_unique<machine::Machine>(config);
  InstallPlatform(pc.get(), host.get(), book.string());
  SetExitFinalStep(&ThrowExit);
  int status = -1;
  try {
    ShellMain({}, false);
  } catch (const Exited& e) {
    status = e.status;
  } catch (const GaveUp& g) {
    ADD_FAILURE() << g.message;
  }
  host->Shutdown();
  problems = host->problems;
  UninstallPlatform();
  return status;
}

void ScreenScenario::WriteFile(const fs::path& path, const std::string& bytes) const {
  WriteFileBytes(path, bytes);
}

PngImage ScreenScenario::Shot(const std::string& name) const {
  PngImage image;
  EXPECT_TRUE(ReadPng((out / name).string(), &image)) << name;
  return image;
}

Rgb ScreenScenario::PixelAt(const PngImage& image, int x, int y) { return ::PixelAt(image, x, y); }

ColourTable ScreenScenario::StoredTable(const std::string& file, bool full) const {
  return StoredTableOf(book / "pictures" / file, full);
}

std::string ScreenScenario::BookFile(const std::string& relativePath) const {
  return ReadFileBytes(book / relativePath);
}

namespace {
// Runs of tone segments with one divisor: the click's 1300 Hz, the first
// step of the error tone's 4000 Hz.
int SoundsOfDivisor(const std::string& log, unsigned divisor) {
  std::istringstream in(log);
  std::string line;
  int count = 0;
  unsigned previous = 0;
  unsigned long long previousEnd = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    unsigned long long at = 0;
    unsigned d = 0, length = 0;
    if (std::sscanf(line.c_str(), "%llu %u %u", &at, &d, &length) != 3) continue;
    // A sound is a run of segments, each starting where the last one ended.
    if (d == divisor && (previous != divisor || at != previousEnd)) ++count;
    previous = d;
    previousEnd = at + length;
  }
  return count;
}
}  // namespace

int ScreenScenario::Clicks() const {
  return SoundsOfDivisor(ReadFileBytes(out / "tones.log"), 1193182 / 1300);
}
int ScreenScenario::ErrorTones() const {
  return SoundsOfDivisor(ReadFileBytes(out / "tones.log"), 1193182 / 4000);
}

bool ScreenScenario::SameArea(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
  return SameInRect(a, b, x1, y1, x2, y2);
}
