// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/demo_scenario.h"

#include <fstream>

#include "resources/archive_format.h"
#include "setup/setup_record.h"

namespace fs = std::filesystem;

// Each word goes out low byte first, the order DemoWords reads back: 0x0100 becomes the bytes 00
// 01.
std::string DemoBytes(const std::vector<uint16_t>& words) {
  std::string bytes;
  for (uint16_t w : words) {
    bytes += char(w & 0xFF);
    bytes += char(w >> 8);
  }
  return bytes;
}

// The wait is part of the piece, so whatever the script does next, such as a screenshot, comes
// after it.
std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 2\n";
}
std::string Take(const std::string& name) { return "screenshot " + name + "\n"; }

void DemoScenario::WriteBook(const DemoBook& settings) {
  SetupParams params = kDefaultSetupParams;
  params.displayChoice = settings.displayChoice;
  params.inputChoice = 1;  // mouse
  params.printerEntry = 0;
  uint8_t record[kSetupRecordBytes];
  EncodeSetupRecord(params, record);
  // The length is given because the record is binary: built from the pointer alone, the string
  // would end at the first zero byte.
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
      // Only a path that begins with "desc/" becomes a member, without that prefix:
      // "desc/BOXES.dsc" goes in as "BOXES.dsc". Other files, such as "demo/BOXES.dem", stay loose
      // in the book.
      if (path.rfind("desc/", 0) == 0) {
        members.push_back(member(path.substr(5), bytes));
      } else {
        WriteFileBytes(book / path, bytes);
      }
    }
    std::vector<uint8_t> archive;
    std::string error;
    // A failure here leaves only this function, before the picture list and the font are written;
    // the calling test still runs on.
    ASSERT_TRUE(BuildArchive(members, &archive, &error)) << error;
    WriteFileBytes(book / "BOOK.CMB", std::string(archive.begin(), archive.end()));
    WriteFileBytes(book / "kidsbook.txt", "-BOOK.CMB\r\n" + list);
  }
  CopyBuiltFont();
}

std::vector<uint16_t> DemoScenario::DemoWords(const std::string& relativePath) const {
  const std::string bytes = BookFile(relativePath);
  std::vector<uint16_t> words;
  // An odd last byte is dropped, so 5 bytes give 2 words. The uint8_t casts keep a byte such as
  // 0xFF from being sign-extended over the other half.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    words.push_back(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
  return words;
}

std::vector<std::string> DemoScenario::Tones() const {
  std::ifstream in(out / "tones.log");
  std::vector<std::string> lines;
  // If tones.log cannot be opened, the loop never runs and the result is empty, the same as for no
  // tones.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
