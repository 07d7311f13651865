#include "platform/dos_files.h"

#include <filesystem>

#include "platform/internal/dos_path.h"
#include "support/test_platform.h"

namespace {

class DosFilesTest : public PlatformTest {};

TEST_F(DosFilesTest, PathMappingKeepsEveryNameInsideTheBook) {
  WriteBookFile("Pictures/Cat.4pa", "cat");
  WriteBookFile("kidsbook.txt", "list");
  std::filesystem::create_symlink("/etc", bookDir / "escape");
  struct Case {
    const char* path;
    bool forCreate;
    const char* expected;  // relative host path, or null for "missing"
  } cases[] = {
      {"pictures\\CAT.4PA", false, "Pictures/Cat.4pa"},
      {"PICTURES/cat.4pa", false, "Pictures/Cat.4pa"},
      {"KIDSBOOK.TXT", false, "kidsbook.txt"},
      {"pictures\\new.8pa", true, "Pictures/new.8pa"},
      {"pictures\\new.8pa", false, nullptr},
      {"nodir\\new.8pa", true, nullptr},
      {"..\\secret", false, nullptr},
      {"pictures\\..\\..\\secret", true, nullptr},
      {"\\etc\\passwd", false, nullptr},
      {"/etc/passwd", false, nullptr},
      {"C:\\AUTOEXEC.BAT", false, nullptr},
      {"PRN", true, nullptr},
      {"lpt1.txt", true, nullptr},
      {"pictures\\nul", true, nullptr},
      {"escape\\passwd", false, nullptr},
      {"pictures\\\\cat.4pa", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    const auto mapped = MapDosPath(bookDir.string(), c.path, c.forCreate);
    if (!c.expected) {
      EXPECT_FALSE(mapped.has_value()) << c.path << " -> " << mapped.value_or("");
    } else {
      ASSERT_TRUE(mapped.has_value()) << c.path;
      EXPECT_EQ(*mapped, (std::filesystem::weakly_canonical(bookDir) / c.expected).string()) << c.path;
    }
  }
}

TEST_F(DosFilesTest, HandlesReadWriteSeekAndLength) {
  const int h = DosCreateFile("data.bin");
  ASSERT_GE(h, 0);
  EXPECT_EQ(DosWriteFile(h, "abcdef", 6), 6);
  EXPECT_TRUE(DosSeekFile(h, 2));
  EXPECT_EQ(DosWriteFile(h, "XY", 2), 2);
  EXPECT_TRUE(DosCloseFile(h));
  EXPECT_EQ(ReadBookFile("data.bin"), "abXYef");

  const int r = DosOpenFile("DATA.BIN", DosAccess::kRead);
  ASSERT_GE(r, 0);
  EXPECT_EQ(DosFileLength(r), 6u);
  char buffer[8] = {};
  EXPECT_TRUE(DosSeekFile(r, 3));
  EXPECT_EQ(DosReadFile(r, buffer, 8), 3);
  EXPECT_STREQ(buffer, "Yef");
  EXPECT_TRUE(DosCloseFile(r));
  EXPECT_FALSE(DosCloseFile(r));
  EXPECT_EQ(DosOpenFile("missing.bin", DosAccess::kRead), -1);
  EXPECT_TRUE(DosFileExists("data.bin"));
  EXPECT_FALSE(DosFileExists("..\\data.bin"));
}

TEST_F(DosFilesTest, StreamReadLineStopsAtLineEndOrLimit) {
  WriteBookFile("options.txt", "/VGA\r\n/ABCDEFGHIJ\r\nlast");
  DosStream* s = DosOpenStream("options.txt", "rb");
  ASSERT_NE(s, nullptr);
  char line[8];
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "/VGA\r\n");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "/ABCDEF");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "GHIJ\r\n");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_TRUE(DosCloseStream(s));
}

TEST_F(DosFilesTest, CharacterDevicesSendLineFeedsAsCarriageReturnLineFeed) {
  struct Case {
    const char* device;
    int port;
  } cases[] = {{"LPT1", 0}, {"lpt2", 1}, {"COM1", 2}, {"COM2", 3}, {"PRN", 4}};
  for (const Case& c : cases) {
    DosStream* s = DosOpenStream(c.device, "w");
    ASSERT_NE(s, nullptr) << c.device;
    EXPECT_TRUE(DosStreamWriteText("A\nB", s));
    EXPECT_TRUE(DosCloseStream(s));
    EXPECT_EQ(std::string(host.printerBytes[c.port].begin(), host.printerBytes[c.port].end()), "A\r\nB")
        << c.device;
  }
  EXPECT_EQ(DosOpenStream("LPT1", "rb"), nullptr);
}

TEST_F(DosFilesTest, RenameReplacesTheTargetInOneStep) {
  WriteBookFile("parm.dat", "old");
  WriteBookFile("parm.tmp", "new");
  EXPECT_TRUE(DosRenameFile("parm.tmp", "PARM.DAT"));
  EXPECT_EQ(ReadBookFile("parm.dat"), "new");
  EXPECT_FALSE(BookFileExists("parm.tmp"));
}

}  // namespace
