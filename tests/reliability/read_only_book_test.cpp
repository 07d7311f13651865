// SPDX-License-Identifier: GPL-3.0-or-later
// A book the program cannot write: it starts, colours and tells, in its own
// messages, what it could not save; it writes nothing anywhere else.
#include <unistd.h>

#include "reliability/built_program.h"

namespace fs = std::filesystem;

namespace {

// The first start: the title page, the setup's "Exit/Save Setup", its
// question when the record cannot be written (Esc goes on), the title page
// again and the drawing screen with one fill.
const char* const kFirstStart =
    "wait 40\nkey Enter\nwait 30\nkey 6\nwait 30\nkey Enter\nwait 80\nscreenshot question.png\n"
    "key Esc\nwait 60\nkey Enter\nwait 100\nclick 128 176\nwait 10\nclick 230 110\nwait 60\n"
    "screenshot drawing.png\n";

class ReadOnlyBook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram) || !fs::exists(kBuiltBook / "kidsbook.txt"))
      GTEST_SKIP() << "the program or the default book has not been built";
  }
  // The command line that runs `arguments` with `dir` read-only: write
  // permissions taken away, or for root, who ignores them, a read-only
  // mount of it in a mount namespace of its own. Empty when neither works.
  std::vector<std::string> ReadOnly(const fs::path& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> command;
    if (geteuid() != 0) {
      for (const auto& entry : fs::recursive_directory_iterator(dir))
        fs::permissions(entry.path(),
                        (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
                        fs::perm_options::remove);
      fs::permissions(dir, (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
                      fs::perm_options::remove);
      madeReadOnly_.push_back(dir);
    } else {
      // The mount must work and refuse a write, or the check is not made.
      const std::string probe =
          "unshare -m sh -c 'mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" "
          "\"$0\" && ! touch \"$0/.probe\"' '" +
          dir.string() + "' >/dev/null 2>&1";
      if (std::system(probe.c_str()) != 0) return {};
      command = {
          "/usr/bin/env",
          "unshare",
          "-m",
          "sh",
          "-c",
          "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" \"$1\" && shift && exec \"$@\"",
          "sh",
          dir.string()};
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  }
  void TearDown() override {
    for (const fs::path& dir : madeReadOnly_) {
      fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
      for (const auto& entry : fs::recursive_directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
  }
  TempDirectory dir{"read-only-book"};

 private:
  std::vector<fs::path> madeReadOnly_;
};

}  // namespace

// The record cannot be saved at the first start (here a directory stands
// where its temporary file goes, which stops root too): Esc goes on with the
// settings in memory, to the drawing screen, not into the setup once more.
TEST_F(ReadOnlyBook, FirstStartGoesOnWhenTheSetupCannotBeSaved) {
  const fs::path book = CopyOfBuiltBook(dir.path / "book", true);
  fs::create_directory(book / "parm.tmp");
  const std::string record = ReadWholeFile(book / "parm.dat");
  const Finished run = RunBook(book, std::string(kFirstStart) + "end\n", dir.path / "out");
  EXPECT_EQ(run.status, 0) << run.said;
  EXPECT_FALSE(ShowsDrawingScreen(dir.path / "out" / "question.png"));
  EXPECT_TRUE(ShowsDrawingScreen(dir.path / "out" / "drawing.png")) << "the setup came back";
  EXPECT_EQ(ReadWholeFile(book / "parm.dat"), record);
}

// A read-only book: the first start and the colouring work; a printout
// cannot be kept and says why; leaving the picture cannot save it, which
// the error tone says, and the program goes on to the next picture and ends
// normally. Not one byte changes, in the book or outside it.
TEST_F(ReadOnlyBook, ColoursAndTellsWhatItCannotSave) {
  const fs::path book = CopyOfBuiltBook(dir.path / "book", true);
  const fs::path home = dir.path / "home", work = dir.path / "cwd", out = dir.path / "out";
  for (const fs::path& d : {home, work, out}) fs::create_directories(d);
  WriteWholeFile(out / "script.txt",
                 std::string(kFirstStart) +
                     "key Alt+P\nwait 10\nkey y\nwait 60\nkey .\nwait 60\nscreenshot turned.png\nend\n");
  const auto before = FilesBelow(book);
  const std::vector<std::string> command =
      ReadOnly(book, {"/usr/bin/env", "HOME=" + home.string(), "XDG_DATA_HOME=" + home.string(),
                      "TMPDIR=" + home.string(), kProgram.string(), "--book", book.string(), "--host",
                      "script", "--script", (out / "script.txt").string(), "--out", out.string(), "--printer",
                      "file:" + (book / "printouts").string()});
  if (command.empty()) GTEST_SKIP() << "root, and no mount namespace for a read-only book: not checked";
  const fs::path log = dir.path / "said.txt";
  const Finished run = Started(command, log, work).Wait();
  EXPECT_EQ(run.status, 0) << run.said;
  EXPECT_EQ(run.said.find("-open-"), std::string::npos) << run.said;
  EXPECT_TRUE(ShowsDrawingScreen(out / "drawing.png"));
  EXPECT_TRUE(ShowsDrawingScreen(out / "turned.png"));
  const std::string printout = "LPT1: cannot save the printout in " + (book / "printouts").string() + ": ";
  EXPECT_TRUE(run.said.find(printout + "Read-only file system") != std::string::npos ||
              run.said.find(printout + "Permission denied") != std::string::npos)
      << run.said;
  EXPECT_EQ(FilesBelow(book), before);
  EXPECT_TRUE(fs::is_empty(home));
  EXPECT_TRUE(fs::is_empty(work));
}

// The first start without a book of one's own, where the copy cannot be
// made: the message names the reason, not a missing file.
TEST_F(ReadOnlyBook, OwnCopyInAReadOnlyDataDirectorySaysWhy) {
  const fs::path data = dir.path / "data", work = dir.path / "cwd";
  fs::create_directories(data);
  fs::create_directories(work);
  WriteWholeFile(work / "script.txt", "end\n");
  const std::vector<std::string> command =
      ReadOnly(data, {"/usr/bin/env", "XDG_DATA_HOME=" + data.string(), kProgram.string(), "--host", "script",
                      "--script", (work / "script.txt").string(), "--out", work.string()});
  if (command.empty()) GTEST_SKIP() << "root, and no mount namespace for a read-only directory: not checked";
  const Finished run = Started(command, dir.path / "said.txt", work).Wait();
  EXPECT_EQ(run.status, 1);
  const std::string expected =
      "tintamo: cannot copy the default book to " + (data / "tintamo" / "book").string();
  EXPECT_EQ(run.said.rfind(expected, 0), 0u) << run.said;
  EXPECT_TRUE(run.said.find("Read-only file system") != std::string::npos ||
              run.said.find("Permission denied") != std::string::npos)
      << run.said;
  EXPECT_TRUE(fs::is_empty(data));
}
