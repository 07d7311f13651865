// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_files.h"

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/hosting/platform_install.h"
#include "platform/internal/dos_path.h"
#include "support/test_platform.h"

namespace {

// Checks the DOS-style file layer against a real folder that stands for the book. It covers the
// mapping of DOS paths to host paths, handles, streams, printer devices, renaming, and saves that
// replace a file. Simulated full disks and power cuts stop writes at a chosen byte, and the files
// are then read back to see what survived. Tests write names in one case and open them in another,
// because DOS names ignore case and the host's may not.
class DosFilesTest : public PlatformTest {};

TEST_F(DosFilesTest, PathMappingKeepsEveryNameInsideTheBook) {
  WriteBookFile("Pictures/Cat.4pa", "cat");
  WriteBookFile("kidsbook.txt", "list");
  // Following this link would leave the book, so a name that passes through it must count as
  // missing.
  std::filesystem::create_symlink("/etc", bookDir / "escape");
  // A link to nowhere: creating through it would make a file outside.
  std::filesystem::create_symlink(bookDir.parent_path() / "outside-the-book", bookDir / "dangling");
  // This link stays inside the book and is allowed. The mapped path keeps the link's own name,
  // "inner/Cat.4pa", instead of the folder it leads to.
  std::filesystem::create_directory_symlink(bookDir / "Pictures", bookDir / "inner");
  // With forCreate the last part of the path may be absent, but its folder must exist:
  // "pictures\new.8pa" maps and "nodir\new.8pa" doesn't. Device names are refused even with an
  // extension or inside a folder, as "lpt1.txt" and "pictures\nul" show.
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
      {"dangling", true, nullptr},
      {"INNER\\cat.4pa", false, "inner/Cat.4pa"},
      {"inner\\new.8pa", true, "inner/new.8pa"},
      {"DANGLING", false, nullptr},
      {"pictures\\\\cat.4pa", false, nullptr},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    const auto mapped = MapDosPath(bookDir.string(), c.path, c.forCreate);
    if (!c.expected) {
      EXPECT_FALSE(mapped.has_value()) << c.path << " -> " << mapped.value_or("");
    } else {
      ASSERT_TRUE(mapped.has_value()) << c.path;
      // The book's path is made canonical first, since the temporary folder may itself be reached
      // through a link and the comparison is by text.
      EXPECT_EQ(*mapped, (std::filesystem::weakly_canonical(bookDir) / c.expected).string()) << c.path;
    }
  }
}

TEST_F(DosFilesTest, HandlesReadWriteSeekAndLength) {
  const int h = DosCreateFile("data.bin");
  ASSERT_GE(h, 0);
  EXPECT_EQ(DosWriteFile(h, "abcdef", 6), 6);
  EXPECT_TRUE(DosSeekFile(h, 2));
  // Writing after a seek overwrites in place without cutting the rest, so "abcdef" becomes
  // "abXYef".
  EXPECT_EQ(DosWriteFile(h, "XY", 2), 2);
  EXPECT_TRUE(DosCloseFile(h));
  EXPECT_EQ(ReadBookFile("data.bin"), "abXYef");

  const int r = DosOpenFile("DATA.BIN", DosAccess::kRead);
  ASSERT_GE(r, 0);
  EXPECT_EQ(DosFileLength(r), 6u);
  char buffer[8] = {};
  EXPECT_TRUE(DosSeekFile(r, 3));
  // Only 3 of the 6 bytes remain after offset 3, so a request for 8 returns 3. The zeroed buffer
  // then ends the string for the comparison below.
  EXPECT_EQ(DosReadFile(r, buffer, 8), 3);
  EXPECT_STREQ(buffer, "Yef");
  EXPECT_TRUE(DosCloseFile(r));
  // A handle can be closed once; closing it again reports failure.
  EXPECT_FALSE(DosCloseFile(r));
  EXPECT_EQ(DosOpenFile("missing.bin", DosAccess::kRead), -1);
  EXPECT_TRUE(DosFileExists("data.bin"));
  EXPECT_FALSE(DosFileExists("..\\data.bin"));
}

TEST_F(DosFilesTest, StreamReadLineStopsAtLineEndOrLimit) {
  WriteBookFile("options.txt", "/VGA\r\n/ABCDEFGHIJ\r\nlast");
  DosStream* s = DosOpenStream("options.txt", "rb");
  ASSERT_NE(s, nullptr);
  // Eight bytes hold seven characters and the terminator. The second line therefore comes in two
  // pieces, "/ABCDEF" and "GHIJ\r\n", and the line end is kept as it stands in the file.
  char line[8];
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "/VGA\r\n");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "/ABCDEF");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "GHIJ\r\n");
  ASSERT_NE(DosStreamReadLine(line, sizeof line, s), nullptr);
  EXPECT_STREQ(line, "last");
  // The last line has no line end and is still returned; null comes only when nothing is left to
  // read.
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
  // The devices take output only, so opening one for reading fails.
  EXPECT_EQ(DosOpenStream("LPT1", "rb"), nullptr);
}

TEST_F(DosFilesTest, RenameReplacesTheTargetInOneStep) {
  WriteBookFile("parm.dat", "old");
  WriteBookFile("parm.tmp", "new");
  // The target is given in another case and must still find the existing parm.dat, not make a
  // second file beside it.
  EXPECT_TRUE(DosRenameFile("parm.tmp", "PARM.DAT"));
  EXPECT_EQ(ReadBookFile("parm.dat"), "new");
  EXPECT_FALSE(BookFileExists("parm.tmp"));
}

// The full disk of the tests: what lengthens a file stops at the free
// bytes; overwriting what a file already holds needs no room.
TEST_F(DosFilesTest, FullDiskStopsOnlyWritesThatLengthenAFile) {
  SetDiskFreeBytes(3);
  const int handle = DosCreateFile("a.bin");
  ASSERT_GE(handle, 0);
  // A full disk shows as a short count, not an error: 3 of the 5 bytes fit.
  EXPECT_EQ(DosWriteFile(handle, "12345", 5), 3);
  EXPECT_TRUE(DosSeekFile(handle, 0));
  EXPECT_EQ(DosWriteFile(handle, "abc", 3), 3);
  // The position is now at the end, offset 3, so this byte would lengthen the file and nothing is
  // written.
  EXPECT_EQ(DosWriteFile(handle, "d", 1), 0);
  EXPECT_TRUE(DosCloseFile(handle));
  EXPECT_EQ(ReadBookFile("a.bin"), "abc");
  DosStream* text = DosOpenStream("b.txt", "w");
  ASSERT_NE(text, nullptr);
  // The handle above used up all 3 free bytes, so the new stream has no room at all.
  EXPECT_FALSE(DosStreamWriteText("x\n", text));
  DosCloseStream(text);
  EXPECT_EQ(ReadBookFile("b.txt"), "");
}

// A save through DosReplaceFile that fails at any byte, on a full disk or
// by a power cut, leaves the file with its old bytes or its new ones and
// never anything between; a save that says so has the new ones.
TEST_F(DosFilesTest, ReplacedFileHoldsOldOrNewBytesWhereverAWriteStops) {
  const std::string before = "the old bytes of the file";
  const std::string whole = std::string(300, 'n') + "the new bytes";
  std::string patched = before;
  // Offset 4 is the word "old", so the file becomes "the NEW bytes of the file" with its length
  // unchanged.
  patched.replace(4, 3, "NEW");
  const struct {
    const char* what;
    std::string after;
    std::function<bool()> save;
  } saves[] = {
      {"whole file", whole,
       [&] { return DosReplaceFile("DIR\\data.dat", whole.data(), uint32_t(whole.size())); }},
      {"bytes inside it", patched, [&] { return DosReplaceFileBytes("DIR\\data.dat", 4, "NEW", 3); }},
  };
  for (const auto& save : saves) {
    for (const bool powerCut : {false, true}) {
      // Each possible stopping point is tried, from no byte at all to one more than the new file
      // needs. For the whole file of 313 bytes that is 0 to 314.
      for (size_t cut = 0; cut <= save.after.size() + 1; ++cut) {
        SCOPED_TRACE(std::string(save.what) + (powerCut ? ", power cut after " : ", disk full after ") +
                     std::to_string(cut) + " bytes");
        WriteBookFile("dir/data.dat", before);
        // A simulated power cut may have left this file in the round before; each round has to
        // start without it.
        std::filesystem::remove(bookDir / "dir" / "data.tmp");
        if (powerCut)
          SetPowerCutAfterBytes((long long)cut);
        else
          SetDiskFreeBytes((long long)cut);
        const bool saved = save.save();
        // Both limits are lifted before the checks, so they affect nothing but the save.
        SetPowerCutAfterBytes(-1);
        SetDiskFreeBytes(-1);
        // The result of the save decides which content is expected, so a false success fails here
        // just as a damaged file does.
        EXPECT_EQ(ReadBookFile("dir/data.dat"), saved ? save.after : before);
        // Only a power cut may leave the temporary file behind.
        if (!powerCut) {
          EXPECT_FALSE(BookFileExists("dir/data.tmp"));
        }
        // With more room than the new file needs the save has to succeed. At exactly its size
        // either result is accepted, as long as the file's content agrees with it.
        if (cut > save.after.size()) {
          EXPECT_TRUE(saved);
        }
      }
    }
  }
}

TEST_F(DosFilesTest, ReplacingRefusesWhatIsInTheWay) {
  WriteBookFile("cga.dat", "old");
  // A folder now holds the name that the save wants for its temporary file, so the save must fail
  // and leave the old bytes.
  std::filesystem::create_directory(bookDir / "cga.tmp");
  EXPECT_FALSE(DosReplaceFile("cga.dat", "new", 3));
  std::filesystem::remove(bookDir / "cga.tmp");
  EXPECT_EQ(ReadBookFile("cga.dat"), "old");
  // Bytes beyond the end of the file, or a file that is not there.
  EXPECT_FALSE(DosReplaceFileBytes("cga.dat", 2, "xy", 2));
  // Changing bytes needs an existing file and must not create one.
  EXPECT_FALSE(DosReplaceFileBytes("none.dat", 0, "x", 1));
  EXPECT_FALSE(BookFileExists("none.dat"));
  // A file named *.tmp has a temporary file of another name.
  WriteBookFile("keep.tmp", "old");
  EXPECT_TRUE(DosReplaceFile("keep.tmp", "new", 3));
  EXPECT_EQ(ReadBookFile("keep.tmp"), "new");
  EXPECT_FALSE(BookFileExists("keep.$$$"));
  // A write-protected file stays as it is (root may write anything).
  if (geteuid() != 0) {
    std::filesystem::permissions(bookDir / "cga.dat", std::filesystem::perms::owner_read);
    // Renaming over a file needs write permission on its folder only, so this refusal has to come
    // from looking at the file itself.
    EXPECT_FALSE(DosReplaceFile("cga.dat", "new", 3));
    std::filesystem::permissions(bookDir / "cga.dat", std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBookFile("cga.dat"), "old");
  }
}

}  // namespace
