// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "platform/dos_files.h"
#include "platform/hosting/platform_install.h"
#include "support/test_platform.h"

namespace {

// Checks how a translation folder laid over the book changes file access: texts are read from the
// overlay when it has them, while pictures, settings and demonstrations come from the book, and
// writes go to the book. SetUp fills both folders with files whose content names their origin, so
// a read shows where it came from. The two read helpers do the same through handles and through
// streams, since both must agree.
class BookOverlayTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    for (const char* name : {"title.txt", "kidsbook.txt", "Desc/CAT.dsc", "Desc/DOG.dsc", "pictures/CAT.4pa",
                             "parm.dat", "cga.dat", "demo/CAT.dem", "options.txt"})
      WriteBookFile(name, "book");
    // Some names differ in case from the book's, so the overlay has to be searched without regard
    // to case. The picture, parm.dat, cga.dat and demo copies are decoys that must not be read,
    // and message.txt exists only here.
    for (const char* name : {"title.txt", "KIDSBOOK.TXT", "desc/cat.dsc", "pictures/CAT.4pa", "parm.dat",
                             "cga.dat", "demo/CAT.dem", "message.txt"})
      WriteBookFile(std::string("lang/de/") + name, "overlay");
    SetBookOverlay("lang\\de");
  }

  static std::string ReadByHandle(const char* path) {
    const int h = DosOpenFile(path, DosAccess::kRead);
    if (h < 0) return "missing";
    char buffer[16] = {};
    const uint16_t n = DosReadFile(h, buffer, sizeof buffer - 1);
    DosCloseFile(h);
    return std::string(buffer, n);
  }

  static std::string ReadByStream(const char* path) {
    DosStream* s = DosOpenStream(path, "rb");
    if (!s) return "missing";
    char buffer[16] = {};
    const size_t n = DosStreamRead(buffer, 1, sizeof buffer - 1, s);
    DosCloseStream(s);
    return std::string(buffer, n);
  }
};

TEST_F(BookOverlayTest, ReadsComeFromTheOverlayOnlyForItsTexts) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"title.txt", "overlay"},      {"kidsbook.txt", "overlay"}, {"DESC\\CAT.DSC", "overlay"},
      {"desc\\DOG.dsc", "book"},     {"options.txt", "book"},     {"message.txt", "overlay"},
      {"pictures\\CAT.4pa", "book"}, {"parm.dat", "book"},        {"cga.dat", "book"},
      {"demo\\CAT.dem", "book"},     {"missing.txt", "missing"},  {"..\\title.txt", "missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadByHandle(c.path), c.expected) << c.path;
    EXPECT_EQ(ReadByStream(c.path), c.expected) << c.path;
  }
  EXPECT_TRUE(DosFileExists("message.txt"));
}

TEST_F(BookOverlayTest, WritesGoToTheBookAndLeaveTheOverlayAlone) {
  DosStream* s = DosOpenStream("title.txt", "w+b");
  ASSERT_NE(s, nullptr);
  DosStreamWriteText("written", s);
  EXPECT_TRUE(DosCloseStream(s));
  EXPECT_EQ(ReadBookFile("title.txt"), "written");
  EXPECT_EQ(ReadBookFile("lang/de/title.txt"), "overlay");

  // Opening for both reading and writing counts as a write, so this must reach the book's file
  // although the overlay has one of that name.
  const int h = DosOpenFile("kidsbook.txt", DosAccess::kReadWrite);
  ASSERT_GE(h, 0);
  EXPECT_EQ(DosWriteFile(h, "BOOK", 4), 4);
  EXPECT_TRUE(DosCloseFile(h));
  EXPECT_EQ(ReadBookFile("kidsbook.txt"), "BOOK");
  EXPECT_EQ(ReadBookFile("lang/de/KIDSBOOK.TXT"), "overlay");
  EXPECT_TRUE(DosReplaceFile("desc\\cat.dsc", "new", 3));
  EXPECT_EQ(ReadBookFile("Desc/CAT.dsc"), "new");
  EXPECT_EQ(ReadBookFile("lang/de/desc/cat.dsc"), "overlay");
  // A change of some bytes keeps the book's other bytes, not the overlay's.
  EXPECT_TRUE(DosReplaceFileBytes("TITLE.TXT", 0, "W", 1));
  // The book held "written" from the stream above, so changing byte 0 gives "Written"; starting
  // from the overlay's bytes would give "Wverlay".
  EXPECT_EQ(ReadBookFile("title.txt"), "Written");
  // A file only the overlay has is made in the book.
  EXPECT_TRUE(DosReplaceFile("message.txt", "mine", 4));
  EXPECT_EQ(ReadBookFile("message.txt"), "mine");
}

TEST_F(BookOverlayTest, NoOverlayOrAMissingFolderReadsTheBook) {
  for (const char* folder : {"", "lang\\fr"}) {
    SetBookOverlay(folder);
    EXPECT_EQ(ReadByHandle("title.txt"), "book") << folder;
    // Only lang/de holds message.txt, so "missing" shows that the overlay chosen in SetUp no
    // longer applies.
    EXPECT_EQ(ReadByHandle("message.txt"), "missing") << folder;
  }
}

}  // namespace
