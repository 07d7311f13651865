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

namespace fs = std::filesystem;

namespace {

struct Exited {
  int status;
};
[[noreturn]] void ThrowExit(int status) { throw Exited{status}; }

fs::path FreshDirectory(const std::string& what) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("tintamo-demo-" + what + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  return dir;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string PictureFile(PictureKind kind, bool (*paper)(int x, int y)) {
  const int width = kPictureGeometry[kind].widthPixels;
  std::vector<uint8_t> grid(size_t(width) * kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < width; ++x) grid[size_t(y * width + x)] = paper(x, y) ? 1 : 0;
  const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, grid));
  return std::string(file.begin(), file.end());
}

bool BoxesPaper(int x, int y) {
  const bool vertical = x <= 1 || x == 139 || x == 140 || x >= 278;
  const bool horizontal = y == 0 || y == 71 || y == 72 || y == 143;
  return !vertical && !horizontal;
}

bool FramePaper(int x, int y) { return x > 1 && x < 138 && y > 1 && y < 142; }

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
  book = FreshDirectory("book");
  out = FreshDirectory("out");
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
  WriteFile(book / "parm.dat", std::string(reinterpret_cast<const char*>(record), sizeof record));
  WriteFile(book / "title.txt", "Test book^");
  WriteFile(book / "options.txt", settings.options);
  WriteFile(book / "printers.txt", "");
  const std::string list = "\"Boxes\" BOXES.8\r\n\"Frame\" FRAME\r\n";
  const std::string boxes = PictureFile(kFullPicture, &BoxesPaper);
  const std::string frame = PictureFile(kQuarterPicture, &FramePaper);
  if (settings.demoDirectory) fs::create_directories(book / "demo");
  if (!settings.archive) {
    WriteFile(book / "kidsbook.txt", list);
    WriteFile(book / "pictures" / "BOXES.8pa", boxes);
    WriteFile(book / "pictures" / "FRAME.4pa", frame);
    for (const auto& [path, bytes] : settings.files) WriteFile(book / path, bytes);
  } else {
    auto member = [](const std::string& name, const std::string& bytes) {
      return ArchiveInput{name, std::vector<uint8_t>(bytes.begin(), bytes.end())};
    };
    std::vector<ArchiveInput> members{member("BOXES.8pa", boxes), member("FRAME.4pa", frame)};
    for (const auto& [path, bytes] : settings.files) {
      if (path.rfind("desc/", 0) == 0) {
        members.push_back(member(path.substr(5), bytes));
      } else {
        WriteFile(book / path, bytes);
      }
    }
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(BuildArchive(members, &archive, &error)) << error;
    WriteFile(book / "BOOK.CMB", std::string(archive.begin(), archive.end()));
    WriteFile(book / "kidsbook.txt", "-BOOK.CMB\r\n" + list);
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

Rgb DemoScenario::PixelAt(const PngImage& image, int x, int y) {
  if (image.pixels.empty()) return {};
  const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

bool DemoScenario::SameIn(const PngImage& a, const PngImage& b, int x1, int y1, int x2, int y2) {
  if (a.pixels.empty() || b.pixels.empty()) return false;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (PixelAt(a, x, y) != PixelAt(b, x, y)) return false;
  return true;
}

ColourTable DemoScenario::StoredTable(const std::string& file, bool full) const {
  const std::string bytes = ReadFile(book / "pictures" / file);
  ColourTable table{};
  if (bytes.size() < 2) return table;
  const size_t offset = uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8;
  const size_t size = kPictureGeometry[full ? 1 : 0].tableAreaBytes;
  EXPECT_LE(offset + size, bytes.size());
  if (offset + size > bytes.size()) return table;
  DecodeColourTable(reinterpret_cast<const uint8_t*>(bytes.data()) + offset, full, &table);
  return table;
}

std::string DemoScenario::BookFile(const std::string& relativePath) const {
  return ReadFile(book / relativePath);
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
