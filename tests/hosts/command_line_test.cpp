// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line and the choice of the book directory.
#include "host/common/command_line.h"

#include <gtest/gtest.h>

#include "host/common/book_location.h"
#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

// Checks how the program's arguments become a LaunchOptions and how the directory of the book to
// colour is found. Parse turns a list of words into the argc and argv that ParseCommandLine takes,
// so the cases can be plain lists. The BookLocation tests describe a small world of directories in
// a BookSearch, change it step by step and ask Find again. The order they hold to is the book
// option, the current directory, then the user's own copy, made from the built book when it is not
// there yet.
bool Parse(std::vector<std::string> args, LaunchOptions* options, std::string* error) {
  // The program name takes the argv[0] slot. It goes in before the pointers are gathered, because
  // inserting can move the strings.
  args.insert(args.begin(), "tintamo");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // As for main, a null pointer ends the list, and the count passed on leaves it out.
  argv.push_back(nullptr);
  return ParseCommandLine(int(args.size()), argv.data(), options, error);
}

}  // namespace

// Values are given both as a separate word and after "=", mixed with file names. After the bare
// "--" even a word with leading dashes is a file name.
TEST(CommandLine, FileNamesStayPositionalAmongOptions) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"title.txt", "--machine", "ega",       "--book=/b", "list.txt", "--mouse", "refusing",
                     "--host",    "script",    "--script",  "s.txt",     "--out",    "o",       "--joystick",
                     "b",         "--printer", "lpt2=none", "--scale",   "integer",  "--",      "--odd-name"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.fileNames, (std::vector<std::string>{"title.txt", "list.txt", "--odd-name"}));
  EXPECT_EQ(o.bookDirectory, "/b");
  EXPECT_EQ(o.machine.adapter, machine::AdapterKind::kEga);
  EXPECT_EQ(o.machine.mouse, machine::MousePresence::kRefusing);
  EXPECT_EQ(o.host, LaunchOptions::HostKind::kScript);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.outDirectory, "o");
  // Naming a joystick ends the automatic choice, and "b" alone leaves the first stick absent.
  EXPECT_FALSE(o.joystickAuto);
  EXPECT_FALSE(o.machine.joystickA);
  EXPECT_TRUE(o.machine.joystickB);
  EXPECT_EQ(o.printerValues, (std::vector<std::string>{"lpt2=none"}));
  EXPECT_TRUE(o.wholeMultiples);
}

TEST(CommandLine, EveryMachineName) {
  const std::pair<const char*, machine::AdapterKind> cases[] = {
      {"cga", machine::AdapterKind::kCga},          {"tandy", machine::AdapterKind::kTandy1000},
      {"pcjr", machine::AdapterKind::kPcJr},        {"ega", machine::AdapterKind::kEga},
      {"ega-mono", machine::AdapterKind::kEgaMono}, {"vga", machine::AdapterKind::kVga},
  };
  for (const auto& [name, adapter] : cases) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--machine", name}, &o, &error)) << error;
    EXPECT_EQ(o.machine.adapter, adapter) << name;
  }
  LaunchOptions o;
  std::string error;
  // An empty command line is valid and gives the defaults checked below.
  ASSERT_TRUE(Parse({}, &o, &error));
  EXPECT_EQ(o.machine.adapter, machine::AdapterKind::kVga);
  EXPECT_EQ(o.host, LaunchOptions::HostKind::kSdl);
  EXPECT_TRUE(o.joystickAuto);
  EXPECT_FALSE(o.wholeMultiples) << "the picture fills the window unless told";
}

TEST(CommandLine, WrongCommandLinesSayWhy) {
  struct BadCase {
    std::vector<std::string> args;
    const char* error;
  };
  const BadCase cases[] = {
      {{"--machine", "amiga"}, "--machine takes cga, tandy, pcjr, ega, ega-mono or vga, not \"amiga\""},
      {{"--host", "x11"}, "--host takes sdl or script, not \"x11\""},
      {{"--mouse", "maybe"}, "--mouse takes present, absent or refusing, not \"maybe\""},
      {{"--joystick", "c"}, "--joystick takes a, b, ab or none, not \"c\""},
      {{"--scale", "2"}, "--scale takes fit or integer, not \"2\""},
      {{"--colour"}, "unknown option --colour"},
      {{"--book"}, "option --book needs a value"},
      {{"--book="}, "option --book needs a value"},
      {{"--out", ""}, "option --out needs a value"},
      {{"--host", "script", "--script="}, "option --script needs a value"},
      {{"a", "b", "c", "d", "e"},
       "at most four file names (title file, picture list, options file, setup file)"},
      {{"--host", "script"}, "--host script needs --script FILE"},
      {{"--script", "s.txt"}, "--script is read by the script host: add --host script"},
      {{"--out", "o"}, "--out is for the script host's outputs: add --host script"},
      {{"--switch", "auto"}, "--switch takes scan, step or off, not \"auto\""},
      {{"--dwell", "-1"}, "--dwell takes seconds from 0 to 60, not \"-1\""},
      {{"--pointer-size=4"}, "--pointer-size takes 1, 2 or 3, not \"4\""},
      {{"--print-limit", "ten"}, "--print-limit takes a number of printouts an hour, 0 to 1000, not \"ten\""},
  };
  for (const BadCase& c : cases) {
    LaunchOptions o;
    std::string error;
    // The first argument labels a failure, so a row needs at least one.
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.args[0];
    // The message is compared whole, so rewording one in the parser means changing its row here.
    EXPECT_EQ(error, c.error) << c.args[0];
  }
  // Parsing starts afresh each time: an earlier failure leaves no trace.
  LaunchOptions o;
  std::string error;
  EXPECT_TRUE(Parse({"--help"}, &o, &error)) << error;
  EXPECT_TRUE(o.showHelp);
}

// Settings are kept as name and text, not converted: "1.5" stays a string, and an option without a
// value, like --kiosk, gets an empty one. The child's name goes to a field of its own.
TEST(CommandLine, ClassroomSettingsAreKeptInOrderForAfterTheFiles) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--kiosk", "--dwell", "1.5", "--switch=step", "--child", "Ada"}, &o, &error)) << error;
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"kiosk", ""}, {"dwell", "1.5"}, {"switch", "step"}};
  EXPECT_EQ(o.settings, wanted);
  EXPECT_EQ(o.child, "Ada");
}

// At the start of a test there is a built book, an empty current directory, and a home that is
// named but not created. With nothing changed, Find therefore passes over the current directory
// and makes the user's copy.
class BookLocation : public ::testing::Test {
 protected:
  TempDirectory root{"book-location"};
  BookSearch search;
  void SetUp() override {
    search.currentDirectory = (root.path / "cwd").string();
    search.home = (root.path / "home").string();
    search.builtBook = (root.path / "built").string();
    fs::create_directories(search.currentDirectory);
    // This file is what marks a directory as a book; without it the built book counts as missing,
    // as a later test shows.
    WriteWholeFile(root.path / "built" / "kidsbook.txt", "list");
    WriteWholeFile(root.path / "built" / "pictures" / "cat.4pa", "cat");
    // What the build tree keeps beside the book.
    WriteWholeFile(root.path / "built" / "CMakeFiles" / "x", "");
    WriteWholeFile(root.path / "built" / "cmake_install.cmake", "");
  }
  // Find works on the fixture's search as it stands at the call. An error the caller does not ask
  // for goes into a local string, while a missing note is passed on as null.
  std::string Find(std::string* error = nullptr, std::string* note = nullptr) {
    std::string ignored;
    return FindBookDirectory(search, error ? error : &ignored, note);
  }
};

TEST_F(BookLocation, OptionThenCurrentDirectoryThenOwnCopy) {
  search.bookOption = (root.path / "mine").string();
  std::string error;
  // A missing directory given by option is an error; the search does not move on to the next
  // place.
  EXPECT_EQ(Find(&error), "");
  EXPECT_EQ(error, "the book directory " + search.bookOption + " does not exist");
  fs::create_directories(search.bookOption);
  // The directory is still empty here: one named by option is taken without a kidsbook.txt.
  EXPECT_EQ(Find(), search.bookOption);

  search.bookOption.clear();
  // An empty file is enough, since its presence decides and not its content.
  WriteWholeFile(fs::path(search.currentDirectory) / "kidsbook.txt", "");
  EXPECT_EQ(Find(), search.currentDirectory);

  fs::remove(fs::path(search.currentDirectory) / "kidsbook.txt");
  search.xdgDataHome = (root.path / "xdg").string();
  // XDG_DATA_HOME comes before the home directory when both are set.
  EXPECT_EQ(Find(), (root.path / "xdg" / "tintamo" / "book").string());
  // A relative XDG_DATA_HOME is ignored, as the standard says.
  search.xdgDataHome = "relative";
  EXPECT_EQ(Find(), (root.path / "home" / ".local" / "share" / "tintamo" / "book").string());
}

TEST_F(BookLocation, FirstStartCopiesTheBuiltBookWritable) {
  // The source is made read-only, so the check below proves that the copy gains write permission
  // instead of inheriting the mode.
  fs::permissions(root.path / "built" / "pictures" / "cat.4pa", fs::perms::owner_read);
  std::string note;
  const fs::path copy = Find(nullptr, &note);
  ASSERT_EQ(copy, root.path / "home" / ".local" / "share" / "tintamo" / "book");
  EXPECT_NE(note.find("made your own copy"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(copy / "pictures" / "cat.4pa"), "cat");
  EXPECT_NE(fs::status(copy / "pictures" / "cat.4pa").permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_FALSE(fs::exists(copy / "CMakeFiles"));
  EXPECT_FALSE(fs::exists(copy / "cmake_install.cmake"));
  // No partial copy may stay beside the finished one.
  EXPECT_FALSE(fs::exists(copy.parent_path() / "book.partial"));

  // Later starts colour the copy, not a fresh one.
  WriteWholeFile(copy / "pictures" / "cat.4pa", "coloured");
  note.clear();
  // The copy exists now, so this call only finds it: no note, and the changed picture survives.
  EXPECT_EQ(Find(nullptr, &note), copy);
  EXPECT_EQ(note, "");
  EXPECT_EQ(ReadWholeFile(copy / "pictures" / "cat.4pa"), "coloured");
}

TEST_F(BookLocation, NoBookAnywhereIsAnError) {
  fs::remove(root.path / "built" / "kidsbook.txt");
  std::string error;
  EXPECT_EQ(Find(&error), "");
  EXPECT_NE(error.find("has not been built; give --book DIR"), std::string::npos) << error;
  // Without a home there is no place for a copy at all, which has its own message.
  search.home.clear();
  EXPECT_EQ(Find(&error), "");
  EXPECT_EQ(error, "no book directory: give --book DIR (neither XDG_DATA_HOME nor HOME is set)");
}

// The default book belongs to the executable: the installed layout beside
// its bin directory first, else the build tree's, both relative to it.
TEST_F(BookLocation, DefaultBookIsFoundBesideTheExecutable) {
  const fs::path prefix = root.path / "moved" / "prefix";
  const std::string program = (prefix / "bin" / "tintamo").string();
  const fs::path installed = prefix / "share" / "tintamo" / "book";
  // Neither there: the installed place is named, for the message.
  EXPECT_EQ(DefaultBookFor(program, "../book"), installed.string());
  WriteWholeFile(prefix / "book" / "kidsbook.txt", "list");
  // The second argument is taken from the program's directory: bin/../book is the book folder
  // right below the prefix.
  EXPECT_EQ(DefaultBookFor(program, "../book"), (prefix / "book").string());
  EXPECT_EQ(DefaultBookFor(program, ""), installed.string()) << "an installed program has no build tree";
  WriteWholeFile(installed / "kidsbook.txt", "list");
  // Both books exist now, and the installed one wins.
  EXPECT_EQ(DefaultBookFor(program, "../book"), installed.string());
  EXPECT_EQ(DefaultBookFor("", "../book"), "");
}

// Started inside the program's own book (built or installed), the program
// colours the user's copy; only --book colours the program's book itself.
TEST_F(BookLocation, ProgramsOwnBookIsNeverTakenFromTheCurrentDirectory) {
  const fs::path prefix = root.path / "prefix";
  const fs::path installed = prefix / "share" / "tintamo" / "book";
  const fs::path built = prefix / "build" / "book";
  WriteWholeFile(installed / "kidsbook.txt", "list");
  WriteWholeFile(built / "kidsbook.txt", "list");
  // From the bin directory this leads to the built book, so both places count as the program's
  // own.
  search.programBooks = ProgramBooksFor((prefix / "bin" / "tintamo").string(), "../build/book");
  const fs::path copy = root.path / "home" / ".local" / "share" / "tintamo" / "book";
  for (const fs::path& own : {installed, built}) {
    SCOPED_TRACE(own.string());
    // Reached by another spelling of the same directory, too.
    search.currentDirectory = (own / ".." / own.filename()).string();
    std::string note;
    // The second round finds the copy made in the first, but the note about the program's book
    // must still come.
    EXPECT_EQ(Find(nullptr, &note), copy.string());
    EXPECT_NE(note.find("is never coloured (give --book"), std::string::npos) << note;
    search.bookOption = own.string();
    EXPECT_EQ(Find(), own.string());
    // Left set, the option would decide the next round before the current directory is looked at.
    search.bookOption.clear();
  }
  // A book of the user's own is coloured where it is.
  search.currentDirectory = (root.path / "built").string();
  // This directory is also the source of the copies, but it is not listed in programBooks, so it
  // is used in place.
  EXPECT_EQ(Find(), search.currentDirectory);
}
