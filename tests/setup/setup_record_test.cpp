// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_record.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hosting/platform_install.h"
#include "setup/printer_list.h"
#include "setup_fixture.h"

namespace {

// A record with a different value in every field, and its 57 bytes.
SetupParams SampleRecord() {
  // The value starts as all zeros, so banner bytes that are not set below are 0, as SampleBytes
  // expects them.
  SetupParams p = {};
  p.displayChoice = 2;
  p.printerProfile = 6;
  // The two bytes differ, so a swapped byte order would show: the file must hold 2, then 1.
  p.printerEntry = 0x0102;
  p.printerPort = 4;
  p.printOption = 5;
  p.calendarMonth = 12;
  p.calendarYear = 1990;
  p.inputChoice = 3;
  std::strcpy(p.bannerText, "Hi");
  p.bannerText[10] = 'x';  // behind the terminator, carried through
  p.bannerSize = 2;
  p.bannerColour = -2;
  return p;
}

// The file layout written out by hand: eight 16-bit words with the low byte first (bytes 0 to 15),
// 37 banner bytes (16 to 52), and two more words (53 to 56). The year 1990 is 0x07C6 and so
// becomes C6 07; the colour -2 becomes FE FF. A change to the record's layout has to be made here
// as well.
std::string SampleBytes() {
  std::string b = {2, 0, 6, 0, 2, 1, 4, 0, 5, 0, 12, 0, char(0xC6), 7, 3, 0};
  std::string banner(37, '\0');
  banner[0] = 'H';
  banner[1] = 'i';
  banner[10] = 'x';
  b += banner;
  b += std::string{2, 0, char(0xFE), char(0xFF)};
  return b;
}

using SetupRecordTest = SetupTest;

// Comparing with hand-written bytes catches an error that encoder and decoder share, which a mere
// round trip would miss.
TEST_F(SetupRecordTest, WritesElevenFieldsInFileOrderAndReadsThemBack) {
  setupParams = SampleRecord();
  ASSERT_TRUE(WriteSetupRecord());
  EXPECT_EQ(ReadBookFile("parm.dat"), SampleBytes());
  EXPECT_FALSE(BookFileExists("parm.tmp"));

  // The defaults overwrite the sample first, so the values checked below can only come from the
  // file.
  setupParams = kDefaultSetupParams;
  ASSERT_TRUE(ReadSetupRecord("parm.dat"));
  // Encoding the record again compares all 57 bytes at once, including the 'x' behind the banner's
  // terminator, which a string comparison would not reach.
  uint8_t again[kSetupRecordBytes];
  EncodeSetupRecord(setupParams, again);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(again), sizeof again), SampleBytes());
}

TEST_F(SetupRecordTest, MissingOrShortFileLeavesTheRecordAsItWas) {
  setupParams = SampleRecord();
  EXPECT_FALSE(ReadSetupRecord("parm.dat"));
  // 56 bytes is one short of a full record. The read must refuse it before it changes any field,
  // not after filling most of them.
  WriteBookFile("parm.dat", SampleBytes().substr(0, 56));
  EXPECT_FALSE(ReadSetupRecord("parm.dat"));
  EXPECT_EQ(setupParams.printerEntry, 0x0102);
  EXPECT_STREQ(setupParams.bannerText, "Hi");
}

// Bytes 16 to 52 are the whole banner field, so all 37 are 'A' and none is a terminator. The
// reader has to give up the last one for it, which leaves 36 characters.
TEST_F(SetupRecordTest, BannerWithoutTerminatorIsCutTo36Characters) {
  std::string bytes = SampleBytes();
  for (int i = 16; i < 53; ++i) bytes[size_t(i)] = 'A';
  WriteBookFile("parm.dat", bytes);
  ASSERT_TRUE(ReadSetupRecord("parm.dat"));
  EXPECT_EQ(std::string(setupParams.bannerText), std::string(36, 'A'));
}

// The save goes through parm.tmp, and each part blocks a different step: creating that file,
// putting it in the place of parm.dat, and writing its bytes.
TEST_F(SetupRecordTest, FailedWriteKeepsTheOldFileAndSaysSo) {
  // The temporary file cannot be created where a directory has its name.
  WriteBookFile("parm.dat", SampleBytes());
  std::filesystem::create_directory(bookDir / "parm.tmp");
  // The defaults differ from the sample bytes on disk, so an overwritten parm.dat would be
  // noticed.
  setupParams = kDefaultSetupParams;
  EXPECT_FALSE(WriteSetupRecord());
  EXPECT_EQ(ReadBookFile("parm.dat"), SampleBytes());

  // parm.dat itself cannot be replaced: the temporary file is cleaned up.
  std::filesystem::remove(bookDir / "parm.tmp");
  std::filesystem::remove(bookDir / "parm.dat");
  // The inner directory keeps parm.dat from being empty, so a plain remove cannot clear the way
  // for the new file either.
  std::filesystem::create_directories(bookDir / "parm.dat" / "inside");
  EXPECT_FALSE(WriteSetupRecord());
  EXPECT_FALSE(BookFileExists("parm.tmp"));

  // A disk that runs full anywhere in the record.
  std::filesystem::remove_all(bookDir / "parm.dat");
  // No byte fits, half of the first field fits, or the record lacks just its last byte.
  for (long long freeBytes : {0, 1, 56}) {
    WriteBookFile("parm.dat", SampleBytes());
    SetDiskFreeBytes(freeBytes);
    EXPECT_FALSE(WriteSetupRecord()) << freeBytes;
    SetDiskFreeBytes(-1);
    EXPECT_EQ(ReadBookFile("parm.dat"), SampleBytes()) << freeBytes;
    EXPECT_FALSE(BookFileExists("parm.tmp")) << freeBytes;
  }
}

// The marker is a signed comparison with 0x80. 0x7FFF is 32767 and counts as a first run; 0x8001
// is -32767 and does not, though an unsigned comparison would take it for one.
TEST_F(SetupRecordTest, FirstRunMarkerIsASignedTest) {
  const struct {
    uint16_t displayChoice;
    bool firstRun;
  } cases[] = {{0x0000, false}, {0x007F, false}, {0x0080, true},
               {0x0081, true},  {0x7FFF, true},  {0x8001, false}};
  for (const auto& c : cases) {
    setupParams.displayChoice = int16_t(c.displayChoice);
    EXPECT_EQ(IsFirstRun(), c.firstRun) << std::hex << c.displayChoice;
  }
}

// The book's parm.dat comes from a build step; it must hold exactly the
// record the program starts with, first-run marker included, with the
// shipped printer found by its name wherever its line stands in the list.
TEST_F(SetupRecordTest, BookStepWritesTheDefaultRecord) {
  // Binary mode keeps the CR LF line ends, which the searches below rely on.
  std::ifstream in(TINTAMO_SOURCE_DIR "/book/files/printers.txt", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  const std::string name = "Virtual printer (PDF), Epson 9-pin";
  const size_t at = shipped.find("A " + name + "\r\n");
  ASSERT_NE(at, std::string::npos);
  // The shipped list is split in front of the named printer's line, so a case can insert lines
  // there or put another line in its place.
  const std::string above = shipped.substr(0, at), below = shipped.substr(at);
  const std::string firstLine = shipped.substr(0, shipped.find("\r\n") + 2);
  std::string pastTheLast;
  // These lines fill places 0 to 108, so the named printer comes at place 109, just beyond the 109
  // that are kept.
  for (int i = 0; i < 109; ++i) pastTheLast += "A Printer " + std::to_string(i) + "\r\n";
  pastTheLast += "A " + name + "\r\n^\r\n";
  const struct {
    const char* what;
    std::string printers;
    bool made;
  } cases[] = {
      {"the shipped list", shipped, true},
      {"a printer added above it", firstLine + "B A new printer\r\n" + shipped.substr(firstLine.size()),
       true},
      {"two lines added, LF line ends", above + "a New one\nb Another\n" + below, true},
      {"its letter in lower case and blanks before the name", above + "a   " + name + "\r\n^\r\n", true},
      {"a similar name only", above + "A " + name + " (old)\r\n^\r\n", false},
      {"after the end mark", above + "^\r\n" + below, false},
      {"past the 109 printers the program keeps", pastTheLast, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& printers = c.printers;
    const std::filesystem::path source = bookDir / "source";
    std::filesystem::create_directories(source / "files");
    std::ofstream(source / "files" / "printers.txt", std::ios::binary) << printers;
    // Without this, a record left by an earlier case could pass for the output of a step that
    // should have failed.
    std::filesystem::remove(bookDir / "parm.dat");
    const std::string command = "OUT='" + bookDir.string() + "' SRC='" + source.string() +
                                "' bash '" TINTAMO_SOURCE_DIR "/book/steps/10-parm.sh' 2>/dev/null";
    const int status = std::system(command.c_str());
    if (!c.made) {
      EXPECT_NE(status, 0);
      EXPECT_FALSE(BookFileExists("parm.dat"));
      continue;
    }
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(ReadSetupRecord("parm.dat"));
    EXPECT_TRUE(IsFirstRun());
    // The entry is the named printer as the setup program reads the list,
    // and the profile its letter's; the rest is the in-memory default.
    PrinterList list;
    ParsePrinterList(printers.data(), printers.size(), &list);
    // This must hold before the entry is used as an index into the list below.
    ASSERT_LT(setupParams.printerEntry, list.count);
    EXPECT_STREQ(list.entries[setupParams.printerEntry].name, name.c_str());
    EXPECT_EQ(setupParams.printerProfile, list.entries[setupParams.printerEntry].profile);
    SetupParams book = kDefaultSetupParams;
    book.printerEntry = setupParams.printerEntry;
    // A fixed number, not the one read back, so the letter's translation is checked independently
    // of ParsePrinterList.
    book.printerProfile = 1;  // "A", in every list here
    uint8_t expected[kSetupRecordBytes];
    EncodeSetupRecord(book, expected);
    EXPECT_EQ(ReadBookFile("parm.dat"), std::string(reinterpret_cast<char*>(expected), sizeof expected));
  }
}

}  // namespace
