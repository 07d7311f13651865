// SPDX-License-Identifier: GPL-3.0-or-later
// The tintamo program itself, started as a user would: its command line,
// the host it chooses, and runs of the host check and of the default book
// under the script host, each done twice with identical outputs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
const fs::path kBuiltBook = fs::path(TINTAMO_BINARY_DIR) / "book";

struct Result {
  int status = -1;
  std::string said;  // standard output and standard error
};

// Runs the program with `arguments` (shell words) in `directory`.
Result RunProgram(const std::string& arguments, const fs::path& directory,
                  const std::string& environment = "") {
  const fs::path said = directory / "said.txt";
  const std::string command = "cd '" + directory.string() + "' && " + environment + " '" + kProgram.string() +
                              "' " + arguments + " >'" + said.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.said = ReadWholeFile(said);
  fs::remove(said);
  return r;
}

// A writable copy of the built default book: the program colours it.
fs::path CopyOfBook(const fs::path& where) {
  fs::copy(kBuiltBook, where, fs::copy_options::recursive);
  fs::remove_all(where / "CMakeFiles");
  fs::remove(where / "cmake_install.cmake");
  return where;
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram)) GTEST_SKIP() << kProgram << " has not been built";
  }
  TempDirectory dir{"program"};
};

}  // namespace

TEST_F(Program, HelpVersionAndWrongCommandLines) {
  Result r = RunProgram("--help", dir.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.said.find("--host sdl|script"), std::string::npos) << r.said;
  r = RunProgram("--version", dir.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.said.rfind("tintamo ", 0), 0u) << r.said;
  r = RunProgram("--machine amiga", dir.path);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.said,
            "tintamo: --machine takes cga, tandy, pcjr, ega, ega-mono or vga, not \"amiga\" (try --help)\n");
  WriteWholeFile(dir.path / "bad.txt", "key a\nwait soon\n");
  r = RunProgram("--book . --host script --script bad.txt", dir.path);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.said,
            "tintamo: bad.txt: line 2: \"wait\" needs a number of ticks from 0 to 64800 (about an hour)\n");
}

// Without a display that answers the window host refuses at once, in one
// line, before it makes a copy of the default book; SDL's invisible
// fallback would run for ever.
TEST_F(Program, WindowHostWithoutDisplayNamesTheScriptHost) {
  const char* const environments[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:417",
  };
  const fs::path home = dir.path / "home";
  for (const char* environment : environments) {
    SCOPED_TRACE(environment);
    const Result r =
        RunProgram("--host-check", dir.path,
                   std::string(environment) + " HOME='" + home.string() + "' XDG_DATA_HOME= timeout 20");
    EXPECT_EQ(r.status, 2);
    const size_t line = r.said.find("tintamo: cannot open a window (");
    ASSERT_NE(line, std::string::npos) << r.said;
    // One line of its own (SDL's libraries may add theirs).
    EXPECT_EQ(r.said.find("tintamo: "), line) << r.said;
    EXPECT_EQ(r.said.find("tintamo: ", line + 1), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("to run without a display use --host script --script FILE"), std::string::npos)
        << r.said;
    EXPECT_FALSE(fs::exists(home)) << "a copy of the default book was made";
  }
}

// A wrong option is told before the user's copy of the default book is made.
TEST_F(Program, WrongOptionsAreRefusedBeforeTheBookIsCopied) {
  WriteWholeFile(dir.path / "bad.txt", "wait soon\n");
  WriteWholeFile(dir.path / "good.txt", "end\n");
  const struct {
    const char* arguments;
    const char* said;
  } cases[] = {
      {"--printer bogus", "--printer bogus: unknown printer output"},
      {"--printer none:x", "--printer none:x: printer output \"none:x\": \"none\" takes no argument"},
      {"--printer lpt1=append:", "\"append:\" and \"raw:\" need a file name"},
      {"--host script --script good.txt --printer lpt2=pipe:", "\"pipe:\" needs a command"},
      {"--host script --script bad.txt", "bad.txt: line 1:"},
  };
  const fs::path home = dir.path / "home";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Result r = RunProgram(c.arguments, dir.path, "env HOME='" + home.string() + "' XDG_DATA_HOME=");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.said.find(c.said), std::string::npos) << r.said;
    EXPECT_FALSE(fs::exists(home)) << "a copy of the default book was made";
  }
}

TEST_F(Program, HostCheckUnderTheScriptHostTwice) {
  WriteWholeFile(
      dir.path / "check.txt",
      "wait 3\nkey a\nwait 1\nscreenshot a.png\nclick 160 100 right\nwait 1\ngamepad press 2\nwait 1\nend\n");
  for (const char* out : {"out1", "out2"}) {
    const Result r = RunProgram(
        std::string("--book . --host-check --host script --script check.txt --out ") + out, dir.path);
    EXPECT_EQ(r.status, 0) << r.said;
  }
  EXPECT_EQ(ReadWholeFile(dir.path / "out1" / "console.txt"),
            "00|key 1E61 flags 00\n00|press 320 100 buttons 2\n00|joystick buttons 2\n");
  EXPECT_TRUE(fs::exists(dir.path / "out1" / "a.png"));
  EXPECT_EQ(FilesBelow(dir.path / "out1"), FilesBelow(dir.path / "out2"));
}

TEST_F(Program, DefaultBookUnderTheScriptHostTwice) {
  if (!fs::exists(kBuiltBook / "kidsbook.txt")) GTEST_SKIP() << "the default book has not been built";
  // A title page of one page, then the setup program of the first start
  // (left through "Exit/Save Setup"), the title page again, the drawing
  // screen; a colour and a fill; the end of the script asks the book to save
  // and end.
  WriteWholeFile(
      dir.path / "book.txt",
      "wait 40\nkey Enter\nwait 30\nkey 6\nwait 30\nkey Enter\nwait 60\nkey Enter\nwait 100\n"
      "screenshot screen.png\nclick 128 176\nwait 10\nclick 230 110\nwait 60\nscreenshot filled.png\nend\n");
  for (const char* run : {"1", "2"}) {
    const fs::path book = CopyOfBook(dir.path / (std::string("book") + run));
    WriteWholeFile(book / "title.txt", "A test book\r\n|");
    const Result r = RunProgram(
        "--book '" + book.string() + "' --host script --script book.txt --out out" + run, dir.path);
    EXPECT_EQ(r.status, 0) << r.said;
  }
  const auto first = FilesBelow(dir.path / "out1");
  ASSERT_TRUE(first.count("screen.png") && first.count("filled.png"));
  EXPECT_NE(first.at("screen.png"), first.at("filled.png"));
  EXPECT_EQ(first, FilesBelow(dir.path / "out2"));
  // What the book saved is the same after both runs too.
  EXPECT_EQ(FilesBelow(dir.path / "book1"), FilesBelow(dir.path / "book2"));
}
