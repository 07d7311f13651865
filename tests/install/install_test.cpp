// `cmake --install` of this build into a temporary DESTDIR under a prefix of
// its own, as a relocated install: what lands where, and the installed
// program and tool run from another directory, finding their book beside
// their own executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = TINTAMO_BINARY_DIR;

struct Result {
  int status = -1;
  std::string said;  // standard output and standard error
};

// Runs a shell command line in `directory`.
Result Shell(const std::string& command, const fs::path& directory) {
  const fs::path said = directory / ".said.txt";
  const std::string line = "cd '" + directory.string() + "' && " + command + " >'" + said.string() + "' 2>&1";
  const int raw = std::system(line.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.said = ReadWholeFile(said);
  fs::remove(said);
  return r;
}

bool Have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// One install for the whole suite: it copies the book and the pictures.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDirectory("install");
    prefix_ = root_->path / "stage" / "opt" / "tintamo";
    const std::string command = "DESTDIR='" + (root_->path / "stage").string() + "' cmake --install '" +
                                kBuild.string() + "' --prefix /opt/tintamo";
    installed_ = Shell(command, root_->path);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(installed_.status, 0) << installed_.said;
    fs::create_directories(elsewhere());
  }
  static fs::path at(const std::string& relative) { return prefix_ / relative; }
  static fs::path elsewhere() { return root_->path / "elsewhere"; }
  // The installed program, run in another directory with a fresh home.
  static Result Program(const std::string& arguments) {
    return Shell("env -u XDG_DATA_HOME -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG HOME='" +
                     (root_->path / "home").string() + "' '" + at("bin/tintamo").string() + "' " + arguments,
                 elsewhere());
  }

  static TempDirectory* root_;
  static fs::path prefix_;
  static Result installed_;
};

TempDirectory* Installed::root_ = nullptr;
fs::path Installed::prefix_;
Result Installed::installed_;

}  // namespace

TEST_F(Installed, EverythingLandsWhereTheDesktopLooks) {
  const std::vector<std::string> files = {
      "bin/tintamo",
      "bin/tintamo-tool",
      "share/tintamo/book/kidsbook.txt",
      "share/tintamo/book/parm.dat",
      "share/tintamo/book/printers.txt",
      "share/tintamo/book/zelvan7.fnt",
      "share/applications/org.tintamo.Tintamo.desktop",
      "share/icons/hicolor/scalable/apps/org.tintamo.Tintamo.svg",
      "share/icons/hicolor/48x48/apps/org.tintamo.Tintamo.png",
      "share/icons/hicolor/256x256/apps/org.tintamo.Tintamo.png",
      "share/metainfo/org.tintamo.Tintamo.metainfo.xml",
      "share/man/man1/tintamo.1",
      "share/man/man1/tintamo-tool.1",
      "share/man/de/man1/tintamo.1",
      "share/man/ru/man1/tintamo-tool.1",
      "share/locale/de/LC_MESSAGES/tintamo.mo",
      "share/locale/pt/LC_MESSAGES/tintamo.mo",
      "share/doc/tintamo/README.md",
      "share/doc/tintamo/docs/hosts.md",
      "share/doc/tintamo/docs/images/drawing-screen.png",
  };
  for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(at(f))) << f;
  // The book alone: no build files, nothing a run left behind.
  for (const auto& entry : fs::recursive_directory_iterator(at("share/tintamo/book"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "CMakeFiles" && name != "cmake_install.cmake" && name[0] != '.' &&
                name != "printouts" && name != "screenshots")
        << entry.path();
  }
  // Each icon PNG is drawn at its size.
  const std::string png = ReadWholeFile(at("share/icons/hicolor/48x48/apps/org.tintamo.Tintamo.png"));
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(uint8_t(png[19]), 48);
  EXPECT_EQ(uint8_t(png[23]), 48);
}

TEST_F(Installed, DesktopEntryAndMetadataValidate) {
  if (!Have("desktop-file-validate") || !Have("appstreamcli")) GTEST_SKIP() << "validators not installed";
  Result r =
      Shell("desktop-file-validate '" + at("share/applications/org.tintamo.Tintamo.desktop").string() + "'",
            elsewhere());
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_EQ(r.said.find("error"), std::string::npos) << r.said;
  r = Shell("appstreamcli validate --no-net '" +
                at("share/metainfo/org.tintamo.Tintamo.metainfo.xml").string() + "'",
            elsewhere());
  EXPECT_EQ(r.status, 0) << r.said;
  // The newest release is this version.
  const std::string metainfo = ReadWholeFile(at("share/metainfo/org.tintamo.Tintamo.metainfo.xml"));
  EXPECT_NE(metainfo.find("<release version=\"" TINTAMO_VERSION "\""), std::string::npos);
  // No placeholder web addresses, which fail validation where there is a network.
  EXPECT_EQ(metainfo.find("example."), std::string::npos) << metainfo;
  EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later"), std::string::npos);
}

// Every option of --help stands in the manual page, which is made from it.
TEST_F(Installed, ManualPagesSayWhatHelpSays) {
  const Result help = Program("--help");
  ASSERT_EQ(help.status, 0);
  const std::string page = ReadWholeFile(at("share/man/man1/tintamo.1"));
  size_t options = 0;
  for (size_t at = help.said.find("\n  --"); at != std::string::npos; at = help.said.find("\n  --", at + 1)) {
    const size_t end = help.said.find_first_of(" \n", at + 3);
    const std::string option = help.said.substr(at + 3, end - at - 3);
    ++options;
    // roff writes every dash of an option as \-.
    std::string roff;
    for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << option;
  }
  EXPECT_GE(options, 10u);
  // What --help does not tell: the files used, and examples.
  for (const char* section : {".SH FILES", ".SH EXAMPLES", "tintamo/book"})
    EXPECT_NE(page.find(section), std::string::npos) << section;
  const std::string tool = ReadWholeFile(at("share/man/man1/tintamo-tool.1"));
  for (const char* command : {"picture", "archive", "printout", "font build"})
    EXPECT_NE(tool.find(std::string(".SS ") + command), std::string::npos) << command;
}

// The catalogues are found beside the installed program, as its book is;
// the translated pages and desktop entry say the same as the program.
TEST_F(Installed, ProgramSpeaksTheLocalesLanguage) {
  Result r = Program("--lang=de --mouse=x");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.said, "tintamo: --mouse erwartet present, absent oder refusing, nicht „x“ (mehr mit --help)\n");
  r = Shell("env -u LANGUAGE -u LC_ALL LANG=pl_PL.UTF-8 '" + at("bin/tintamo-tool").string() + "' --help",
            elsewhere());
  EXPECT_NE(r.said.find("Polecenia:"), std::string::npos) << r.said;
  const std::string page = ReadWholeFile(at("share/man/de/man1/tintamo.1"));
  EXPECT_NE(page.find(".SH \"BEZEICHNUNG\"\ntintamo \\- ein Malbuch für Kinder"), std::string::npos) << page;
  EXPECT_NE(page.find("\\fB\\-\\-setup\\fR\ndas Einrichtungsprogramm starten"), std::string::npos) << page;
  const std::string entry = ReadWholeFile(at("share/applications/org.tintamo.Tintamo.desktop"));
  EXPECT_NE(entry.find("\nGenericName[ru]=Раскраска\n"), std::string::npos) << entry;
}

TEST_F(Installed, ProgramAndToolRunFromAnotherDirectory) {
  Result r = Program("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.said, "tintamo " TINTAMO_VERSION "\n");

  // A first start: the book is copied from the installed one, the setup
  // program runs once, and a fill is made on the drawing screen.
  WriteWholeFile(elsewhere() / "first.txt",
                 "wait 30\nkey Enter\nwait 20\nkey Enter\nwait 60\nkey 6\nwait 5\nkey Enter\nwait 30\n"
                 "key Enter\nwait 30\nkey Enter\nwait 30\nkey Enter\nwait 60\n"
                 "click 185 187\nwait 5\nclick 100 60\nwait 10\nscreenshot sky.png\nquit\n");
  r = Program("--host script --script first.txt --out out");
  EXPECT_EQ(r.status, 0) << r.said;
  const fs::path copy = root_->path / "home" / ".local" / "share" / "tintamo" / "book";
  EXPECT_NE(r.said.find("made your own copy of the default book in " + copy.string()), std::string::npos)
      << r.said;
  EXPECT_TRUE(fs::is_regular_file(elsewhere() / "out" / "sky.png"));
  EXPECT_TRUE(fs::is_regular_file(copy / "kidsbook.txt"));
  EXPECT_FALSE(fs::exists(elsewhere() / "kidsbook.txt"));

  const fs::path tool = at("bin/tintamo-tool");
  r = Shell("'" + tool.string() + "' --help", elsewhere());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.said.find("Usage: tintamo-tool COMMAND"), std::string::npos);
  r = Shell("'" + tool.string() + "' --version", elsewhere());
  EXPECT_EQ(r.said, "tintamo-tool " TINTAMO_VERSION "\n");
  fs::path picture;
  for (const auto& entry : fs::directory_iterator(at("share/tintamo/book/pictures")))
    if (picture.empty() || entry.path() < picture) picture = entry.path();
  ASSERT_FALSE(picture.empty());
  r = Shell("'" + tool.string() + "' picture render '" + picture.string() + "' picture.png", elsewhere());
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_TRUE(fs::is_regular_file(elsewhere() / "picture.png"));
}
