// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/file_loader.h"

#include <filesystem>
#include <string>

#include "input/event_queue.h"
#include "input/pointer.h"
#include "platform/bios_video.h"
#include "platform/memory.h"
#include "resources/archive_format.h"
#include "resources/diagnostics.h"
#include "support/test_platform.h"

namespace {

std::string Le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(uint16_t(v)) + Le16(uint16_t(v >> 16)); }

// A 21-byte directory entry.
std::string Entry(const std::string& name, uint32_t offset, uint16_t length) {
  std::string e = name;
  e.resize(13, '\0');
  return e + Le32(offset) + Le16(length) + std::string(2, '\0');
}

class FileLoaderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    BiosSetVideoMode(0x01);
    // A program that waits for a key nobody types would hang the test.
    host.onWait = [this](machine::Machine&) {
      if (++waits > 100000) throw std::runtime_error("waited for a key that never came");
    };
  }
  std::string Load(const char* name) {
    uint8_t* block = nullptr;
    uint16_t length = 0;
    LoadFile(name, &block, &length);
    std::string bytes(reinterpret_cast<char*>(block), length);
    ReleaseNearBlock(block);
    return bytes;
  }
  // The first row of the 40-column text screen, where standard output lands.
  std::string ScreenRow0() {
    std::string s;
    for (int c = 0; c < 40; ++c) s += char(PeekByte(0xB800, uint16_t(c * 2)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  std::string ConsoleRow(int row) {
    std::string s;
    for (int c = 0; c < 80; ++c) s += char(PeekByte(0xB000, uint16_t(row * 160 + c * 2)));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Runs a load that must end the program; returns its exit status.
  int FailingLoad(const char* name) {
    try {
      Load(name);
    } catch (const ProgramExited& e) {
      return e.status;
    }
    ADD_FAILURE() << "the load of " << name << " returned";
    return -1;
  }
  int waits = 0;
};

TEST_F(FileLoaderTest, PlainLoadKeepsTheLastArchiveOffset) {
  WriteBookFile("pictures/CAT.4pa", "abc");
  lastArchiveOffset = 1234;
  EXPECT_EQ(Load("pictures\\cat.4pa"), "abc");
  EXPECT_EQ(lastArchiveOffset, 1234u);
}

// Each plain failure prints its message on standard output, waits for a key
// and ends with status 1.
TEST_F(FileLoaderTest, PlainFailuresPrintWaitAndExit) {
  struct Case {
    const char* name;
    size_t fileBytes;  // 0: no file
    uint32_t heapBytes;
    const char* message;
    bool directory = false;  // a directory stands where the file should be
  } cases[] = {
      {"missing.txt", 0, kDefaultNearHeapBytes, "missing.txt-open-"},
      {"..\\outside.txt", 0, kDefaultNearHeapBytes, "..\\outside.txt-open-"},
      {"big.txt", 65535, kDefaultNearHeapBytes, "big.txt-length-"},
      // 64 KiB and more is refused too, not loaded cut to its low 16 bits.
      {"huge.txt", 65536 + 10, kDefaultNearHeapBytes, "huge.txt-length-"},
      {"fits.txt", 100, 50, "fits.txt-mymalloc-"},
      // A directory cannot be opened as a file: an open failure, not a length.
      {"pictures\\HOUSE.8pa", 0, kDefaultNearHeapBytes, "pictures\\HOUSE.8pa-open-", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BiosSetVideoMode(0x01);
    if (c.fileBytes) WriteBookFile(c.name, std::string(c.fileBytes, 'x'));
    if (c.directory) std::filesystem::create_directories(bookDir / "pictures" / "HOUSE.8pa");
    nearHeapCapacityBytes = c.heapBytes;
    host.TypeKey('q', 0x10);
    EXPECT_EQ(FailingLoad(c.name), 1);
    EXPECT_EQ(ScreenRow0(), c.message);
    EXPECT_TRUE(machine->keyboard.Empty()) << "the key was not waited for";
  }
}

// The wait of a fatal message ends on Enter, which the input poll turns
// into a click, and on a mouse button, not only on other keys.
TEST_F(FileLoaderTest, FatalWaitEndsOnEnterAButtonPressOrAClosedWindow) {
  enum class Answer { kEnter, kPress, kWindowClosed };
  struct Case {
    const char* what;
    Answer answer;
  } cases[] = {{"Enter", Answer::kEnter},
               {"a mouse press", Answer::kPress},
               {"the window closed", Answer::kWindowClosed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEventQueue();
    waits = 0;
    host.quit = false;
    if (c.answer == Answer::kEnter) {
      host.TypeKey(13, 0x1C);
    } else if (c.answer == Answer::kPress) {
      Enqueue(kPointerEventKind, kLeftPressed, 1, 100, 100);
    } else {
      host.quit = true;
    }
    EXPECT_EQ(FailingLoad("missing.txt"), 1);
  }
  host.quit = false;
}

// The probe says whether a load would find its file, plain or as a member
// of the archive, without ending the program.
TEST_F(FileLoaderTest, ProbeFindsWhatALoadWouldFind) {
  WriteBookFile("desc/CAT.dsc", "x");
  WriteBookFile("book.cmb", Le16(44) + Entry("CAT.DSC", 0, 1) + Entry("", 0, 0) + "x");
  struct Case {
    const char* archive;  // "" plain files
    const char* name;
    bool found;
  } cases[] = {
      {"", "desc\\CAT.dsc", true},
      {"", "desc\\DOG.dsc", false},
      {"", "..\\CAT.dsc", false},
      {"book.cmb", "cat.dsc", true},
      {"book.cmb", "dog.dsc", false},
      {"none.cmb", "cat.dsc", false},
      // A directory larger than the near memory left: not loadable, and the
      // probe does not end the program as a load would.
      {"huge.cmb", "cat.dsc", false},
  };
  WriteBookFile("huge.cmb", Le16(0xFFF0) + Entry("CAT.DSC", 0, 1) + Entry("", 0, 0) + "x");
  nearHeapCapacityBytes = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.archive) + " " + c.name);
    SetArchiveMode(c.archive[0] ? 1 : 0, c.archive);
    EXPECT_EQ(FileCanBeLoaded(c.name), c.found);
  }
}

TEST_F(FileLoaderTest, ArchiveMemberIsFoundWithoutRegardToCase) {
  // H = 2 + 2 entries of 21 = 44; the terminating entry is the end of the
  // directory's bytes here, so the name search must stop there.
  const std::string archive = Le16(44) + Entry("CAT.4PA", 3, 2) + Entry("", 0, 0) + "xyzAB";
  WriteBookFile("book.cmb", archive);
  SetArchiveMode(1, "book.cmb");
  EXPECT_EQ(Load("cat.4pa"), "AB");
  EXPECT_EQ(lastArchiveOffset, 47u);
}

// Archive failures go to the console through the hook and end at once.
TEST_F(FileLoaderTest, ArchiveFailuresReportThroughTheHookWithoutWaiting) {
  struct Case {
    const char* archive;
    std::string bytes;  // empty: no archive file
    const char* member;
    const char* report;
  } cases[] = {
      {"none.cmb", "", "cat.4pa", "none.cmb-file not found"},
      {"one.cmb", Le16(44) + Entry("DOG.4PA", 0, 1) + Entry("", 0, 0) + "d", "cat.4pa",
       "one.cmb-cat.4pa-file not in combine"},
      // No terminating entry: the walk ends with the directory's bytes.
      {"open.cmb", Le16(23) + Entry("DOG.4PA", 0, 1) + "d", "cat.4pa",
       "open.cmb-cat.4pa-file not in combine"},
      // A directory size beyond the file: only what was read is walked.
      {"short.cmb", Le16(4000) + Entry("DOG.4PA", 0, 1), "cat.4pa", "short.cmb-cat.4pa-file not in combine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    ResetDiagnosticConsole();
    if (!c.bytes.empty()) WriteBookFile(c.archive, c.bytes);
    SetArchiveMode(1, c.archive);
    host.TypeKey('q', 0x10);
    EXPECT_EQ(FailingLoad(c.member), 1);
    EXPECT_EQ(ConsoleRow(0), c.report);
    EXPECT_FALSE(machine->keyboard.Empty() && host.pendingKeys.empty()) << "it waited for a key";
    host.pendingKeys.clear();
    while (!machine->keyboard.Empty()) machine->keyboard.Pop();
  }
}

TEST_F(FileLoaderTest, EmptyNameMatchesTheTerminatingEntry) {
  const std::string directory = Entry("A", 0, 1) + Entry("", 1, 2);
  ArchiveMember m;
  ASSERT_TRUE(FindArchiveEntry(reinterpret_cast<const uint8_t*>(directory.data()), directory.size(), "", &m));
  EXPECT_EQ(m.offset, 1u);
  EXPECT_EQ(m.length, 2);
}

TEST_F(FileLoaderTest, BuiltArchiveRoundTripsThroughTheLoader) {
  std::vector<uint8_t> archive;
  std::string error;
  ASSERT_TRUE(BuildArchive({{"ONE.TXT", {'1'}}, {"Two.dsc", {'2', '2'}}, {"E", {}}}, &archive, &error))
      << error;
  EXPECT_EQ(archive[0] | archive[1] << 8, 2 + 4 * 21);
  WriteBookFile("b.cmb", std::string(archive.begin(), archive.end()));
  SetArchiveMode(1, "b.cmb");
  EXPECT_EQ(Load("TWO.DSC"), "22");
  EXPECT_EQ(Load("one.txt"), "1");
  EXPECT_EQ(Load("e"), "");
  EXPECT_FALSE(BuildArchive({{"FAR-TOO-LONG.NAME", {}}}, &archive, &error));
}

}  // namespace
