#include "demo/demo_scenario.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "host/script_host.h"
#include "picture/packed_format.h"
#include "platform/dos_exit.h"
#include "platform/machine/machine.h"
#include "platform/platform_context.h"
#include "resources/archive_format.h"
#include "setup/setup_record.h"
#include "shell/shell_main.h"
#include "support/scenario_files.h"

namespace fs = std::filesystem;

namespace {

struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }

}  // namespace

std::string DemoBytes(const std::vector<uint16_t>& words) {
  std::string bytes;
  for (uint16_t w : words) {
    bytes += char(w & 0xFF);
    bytes += char(w >> 8);
  }
  return bytes;
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}
std::string Take(const std::string& name) { return "screenshot " + name + "\n"; }

void DemoScenario::SetUp() {
  book = FreshDirectory("demo", "book");
  out = FreshDirectory("demo", "out");
}

void DemoScenario::TearDown() {
  std::error_code ec;
  // TINTAMO_KEEP_OUTPUTS keeps the book and the outputs of every run.
  if (!HasFailure() && !std::getenv("TINTAMO_KEEP_OUTPUTS")) {
    fs::remove_all(book, ec);
    fs::remove_all(out, ec);
  } else {
    std::fprintf(stderr, "book %s, outputs %s\n", book.c_str(), out.c_str());
  }
}

void DemoScenario::WriteBook(const DemoBook& settings) {
  SetupParams params = kDefaultSetupParams;
  params.displayChoice = settings.displayChoice;
  params.inputChoice = 1;  // mouse
  params.printerEntry = 0;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(params, record);
  WriteFileBytes(book / "parm.dat", std::string(reinterpret_cast<const char*>(record), sizeof record));
  WriteFileBytes(book / "title.txt", "Test book^");
  WriteFileBytes(book / "options.txt", settings.options);
  WriteFileBytes(book / "printers.txt", "");
  const std::string list = "\"Boxes\" BOXES.8\r\n\"Frame\" FRAME\r\n";
  const std::string boxes = PictureFile(kFullPicture, &BoxesPaper);
  const std::string frame = PictureFile(kQuarterPicture, &FramePaper);
  if (settings.demoDirectory) fs::create_directories(book / "demo");
  if (!settings.archive) {
    WriteFileBytes(book / "kidsbook.txt", list);
    WriteFileBytes(book / "pictures" / "BOXES.8pa", boxes);
    WriteFileBytes(book / "pictures" / "FRAME.4pa", frame);
    for (const auto& [path, bytes] : settings.files) WriteFileBytes(book / path, bytes);
  } else {
    auto member = [](const std::string& name, const std::string& bytes) {
      return ArchiveInput{name, std::vector<uint8_t>(bytes.begin(), bytes.end())};
    };
    std::vector<ArchiveInput> members{member("BOXES.8pa", boxes), member("FRAME.4pa", frame)};
    for (const auto& [path, bytes] : settings.files) {
      if (path.rfind("desc/", 0) == 0) {
        members.push_back(member(path.substr(5), bytes));
      } else {
        WriteFileBytes(book / path, bytes);
      }
    }
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(BuildArchive(members, &archive, &error)) << error;
    WriteFileBytes(book / "BOOK.CMB", std::string(archive.begin(), archive.end()));
    WriteFileBytes(book / "kidsbook.txt", "-BOOK.CMB\r\n" + list);
  }
  const fs::path font = fs::path(TINTAMO_BINARY_DIR) / "book" / "zelvan7.fnt";
  ASSERT_TRUE(fs::exists(font)) << "the built book's font is missing: " << font;
  fs::copy_file(font, book / "zelvan7.fnt", fs::copy_options::overwrite_existing);
}

int DemoScenario::Run(const std::string& script, const machine::MachineConfig& config) {
  ScriptHostOptions options;
  options.outDirectory = out.string();
  std::string error;
  std::unique_ptr<ScriptHost> host = ScriptHost::Create(script, options, &error);
  EXPECT_TRUE(host) << error;
  if (!host) return -1;
  host->giveUp = [](const std::string& message) { throw std::runtime_error(message); };
  auto pc = std::make_unique<machine::Machine>(config);
  InstallPlatform(pc.get(), host.get(), book.string());
  SetExitFinalStep(&ThrowExit);
  int status = -1;
  try {
    ShellMain({}, false);
  } catch (const Exited& e) {
    status = e.status;
  } catch (const std::runtime_error& e) {
    ADD_FAILURE() << e.what();
  }
  host->Shutdown();
  UninstallPlatform();
  return status;
}

PngImage DemoScenario::Shot(const std::string& name) const {
  PngImage image;
  EXPECT_TRUE(ReadPng((out / name).string(), &image)) << name;
  return image;
}

Rgb DemoScenario::PixelAt(const PngImage& image, int x, int y) { return ::PixelAt(image, x, y); }

bool DemoScenario::SameIn(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
  return SameInRect(a, b, x1, y1, x2, y2);
}

ColourTable DemoScenario::StoredTable(const std::string& file, bool full) const {
  return StoredTableOf(book / "pictures" / file, full);
}

std::string DemoScenario::BookFile(const std::string& relativePath) const {
  return ReadFileBytes(book / relativePath);
}

bool DemoScenario::BookHas(const std::string& relativePath) const { return fs::exists(book / relativePath); }

std::vector<uint16_t> DemoScenario::DemoWords(const std::string& relativePath) const {
  const std::string bytes = BookFile(relativePath);
  std::vector<uint16_t> words;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    words.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
  return words;
}

std::vector<std::string> DemoScenario::Tones() const {
  std::ifstream in(out / "tones.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
