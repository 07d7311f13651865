// SPDX-License-Identifier: GPL-3.0-or-later
// The book-editing library: changes made whole or not at all wherever the
// storage fails, names made from titles, the list edited line by line.
#include "bookmaker/book_edit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bookmaker/book_files.h"
#include "bookmaker/list_text.h"
#include "bookmaker/picture_making.h"
#include "bookmaker/synthetic_photo.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Snapshot = std::map<std::string, std::string>;

// Every file under the book and its bytes: equal snapshots are equal books,
// down to a temporary file left behind.
Snapshot SnapshotOf(const fs::path& root) {
  Snapshot s;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      // The slash keeps a directory apart from a file of the same name, and lets an empty
      // directory left behind show up as a difference.
      s[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    s[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return s;
}

// The files that differ between two snapshots, for a short failure message.
std::vector<std::string> Differences(const Snapshot& a, const Snapshot& b) {
  // The first pass takes names that are gone or have other bytes, the second only names new in b,
  // so no name is listed twice.
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names.push_back(name);
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names.push_back(name);
  return names;
}
// Comparing with an empty list, not asking for emptiness, makes a failed check print the names of
// the files that differ.
const std::vector<std::string> kNone;

// Draws a frame 12 units thick with boxes - 1 upright bars in it: three boxes put bars at x = 270
// and 540. A different count gives a different drawing, so tests can tell pictures apart, and
// MakePicture turns it into a picture file as a book holds it.
Bytes BoxesPicture(int boxes) {
  const GreyImage drawing = Draw(810, 500, [boxes](double x, double y) {
    const bool frame = x < 12 || x > 798 || y < 12 || y > 488;
    for (int i = 1; i < boxes; ++i)
      if (std::abs(x - 810.0 * i / boxes) < 6) return true;
    return frame;
  });
  MadePicture made;
  std::string error;
  PictureOptions options;
  options.cleanup = Cleanup::kLineArt;
  // EXPECT, since ASSERT returns without a value and so cannot stand in a function that returns
  // one. MakeBook does the same for this reason.
  EXPECT_TRUE(MakePicture(drawing, options, &made, &error)) << error;
  return made.file;
}

Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Gives each test a directory of its own to build books in, and removes it afterwards together
// with any storage faults still set.
class BookEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and a random number keep tests that run at the same time out of each
    // other's directories.
    std::random_device rd;
    root = fs::temp_directory_path() /
           ("tintamo-book-edit-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(root);
  }
  void TearDown() override {
    // The faults are set for the library, not for one Book, so they would carry over into the next
    // test of this process.
    SetBookFileFaults({});
    std::error_code ec;
    // With an error code remove_all reports trouble there and does not throw, so a failed clean-up
    // does not fail the test.
    fs::remove_all(root, ec);
  }
  // A new book with two pictures, the second with a description.
  std::string MakeBook(const std::string& name) {
    // The tests count on this content: entry 0 is MYHOUSE, a full picture, and entry 1 is
    // TWOBOXES, a quarter picture. The backslash in the second title breaks it into two lines.
    const std::string dir = (root / name).string();
    std::string error;
    EXPECT_TRUE(MakeNewBook(dir, std::string(TINTAMO_BINARY_DIR) + "/book", &error)) << error;
    Book book;
    EXPECT_TRUE(OpenBook(dir, &book, &error)) << error;
    std::vector<std::string> names;
    EXPECT_TRUE(AddToBook(&book,
                          {{"My House", kFullPicture, BoxesPicture(2), {}},
                           {"Two\\Boxes", kQuarterPicture, BoxesPicture(3), TextBytes("Three boxes.\n")}},
                          &names, &error))
        << error;
    return dir;
  }
  fs::path root;
};

// An edit held as a function, so that it can be run again and again on fresh copies of the same
// book. It returns whether it succeeded and puts its message in the string.
struct Change {
  const char* what;
  std::function<bool(Book*, std::string*)> make;
  bool archived = false;  // made on the book with its pictures in an archive
};

// Each of these must succeed on an undisturbed book and must alter its files, or the test below
// stops at its first checks. A new kind of edit gets the whole failure sweep by being added here.
const Change kChanges[] = {
    {"add a picture with a description",
     [](Book* b, std::string* e) {
       std::vector<std::string> names;
       return AddToBook(b, {{"Garden", kFullPicture, BoxesPicture(4), TextBytes("Flowers.\nAnd grass.\n")}},
                        &names, e);
     }},
    {"add two pictures",
     [](Book* b, std::string* e) {
       std::vector<std::string> names;
       return AddToBook(
           b, {{"A", kFullPicture, BoxesPicture(4), {}}, {"B", kQuarterPicture, BoxesPicture(5), {}}}, &names,
           e);
     }},
    {"remove", [](Book* b, std::string* e) { return RemoveFromBook(b, 1, e); }},
    {"move", [](Book* b, std::string* e) { return MoveInBook(b, 1, 1, e); }},
    {"rename", [](Book* b, std::string* e) { return RetitleInBook(b, 0, "Our House", e); }},
    {"archive", [](Book* b, std::string* e) { return PackBookArchive(b, "BOOK.CMB", e); }},
    {"unpack", [](Book* b, std::string* e) { return UnpackBookArchive(b, e); }, true},
};

// Each change, failing at every step of its storage operations and on a
// disk that fills at every size: the book is as it was before, or as the
// change makes it, and never anything between.
TEST_F(BookEditTest, FailuresAnywhereLeaveTheBookAsItWas) {
  // Both models are built once and only copied from then on, so every attempt starts from the same
  // bytes.
  const std::string model = MakeBook("model");
  const std::string archivedModel = MakeBook("archived");
  {
    Book book;
    std::string error;
    ASSERT_TRUE(OpenBook(archivedModel, &book, &error));
    ASSERT_TRUE(PackBookArchive(&book, "BOOK.CMB", &error)) << error;
  }
  // Stale loose copies beside the archive, which taking it apart replaces.
  std::ofstream(fs::path(archivedModel) / "pictures" / "MYHOUSE.8pa") << "stale";
  std::ofstream(fs::path(archivedModel) / "desc" / "TWOBOXES.dsc") << "stale";
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    const fs::path from = change.archived ? archivedModel : model;
    const fs::path done = root / "done";
    // The change is first run without faults on a copy, which gives the bytes that a successful
    // run has to reach. The directory is used again for each change, so the last one's copy has to
    // go first.
    fs::remove_all(done);
    fs::copy(from, done, fs::copy_options::recursive);
    Book book;
    std::string error;
    ASSERT_TRUE(OpenBook(done.string(), &book, &error));
    ASSERT_TRUE(change.make(&book, &error)) << error;
    const Snapshot before = SnapshotOf(from), after = SnapshotOf(done);
    // If the change altered nothing, the comparisons below could not tell an undone change from a
    // finished one.
    ASSERT_NE(before, after);
    for (const bool fullDisk : {false, true}) {
      bool succeeded = false;
      // Each round lets the change get a little further, until it succeeds: steps are tried one by
      // one, disk sizes at 0, 97, 194 bytes and so on. The upper limit ends the loop for a change
      // that never gets through.
      for (long long n = 0; !succeeded && n < 200000; n += fullDisk ? 97 : 1) {
        SCOPED_TRACE((fullDisk ? "disk full after " : "failing at step ") + std::to_string(n));
        const fs::path work = root / "work";
        // Even a round that failed as it should is not built upon; the next one starts from a new
        // copy.
        fs::remove_all(work);
        fs::copy(from, work, fs::copy_options::recursive);
        // The book is opened before the fault is set, so only the change itself can meet it.
        // Opening it again also replaces what the last round left in the Book object.
        ASSERT_TRUE(OpenBook(work.string(), &book, &error));
        // The first number is the room left on the disk, the second the step that fails; -1 leaves
        // that kind of fault out, so one is tested at a time.
        SetBookFileFaults(fullDisk ? BookFileFaults{n, -1} : BookFileFaults{-1, n});
        error.clear();
        succeeded = change.make(&book, &error);
        // Lifted at once, or the next round's OpenBook would run with the fault still set.
        SetBookFileFaults({});
        if (succeeded) {
          // A change that reports success must have done all its work, even if a fault struck on
          // the way.
          EXPECT_EQ(Differences(SnapshotOf(work), after), kNone);
        } else {
          EXPECT_EQ(Differences(SnapshotOf(work), before), kNone);
          EXPECT_FALSE(error.empty());
          // The message has to fit on one line.
          EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        // Stops at the first bad round, whose change and step the traces name; going on could
        // repeat the same failure thousands of times.
        if (HasFailure()) return;
      }
      // Fails when the loop ran into its limit, which means the change never succeeded however
      // late the fault came.
      EXPECT_TRUE(succeeded);
    }
  }
}

TEST_F(BookEditTest, ArchiveAndBackGiveTheSameBook) {
  const std::string dir = MakeBook("book");
  const Snapshot before = SnapshotOf(dir);
  Book book;
  std::string error;
  ASSERT_TRUE(OpenBook(dir, &book, &error));
  ASSERT_TRUE(PackBookArchive(&book, "BOOK.CMB", &error)) << error;
  EXPECT_FALSE(fs::exists(fs::path(dir) / "pictures" / "MYHOUSE.8pa"));
  // Opened again from the disk, so that the archive's name comes from the saved list and not from
  // what packing left in memory.
  ASSERT_TRUE(OpenBook(dir, &book, &error));
  EXPECT_EQ(book.list.archive, "BOOK.CMB");
  Bytes picture, description;
  std::string where;
  ASSERT_TRUE(ReadEntryPicture(book, 1, &picture, &where, &error)) << error;
  // For a picture in an archive the place is given as archive and member, joined by a colon.
  EXPECT_EQ(where, "BOOK.CMB:TWOBOXES.4pa");
  EXPECT_TRUE(ReadEntryDescription(book, 1, &description));
  // Pictures can be moved and retitled in the archive, not added.
  std::vector<std::string> names;
  EXPECT_FALSE(AddToBook(&book, {{"More", kFullPicture, BoxesPicture(2), {}}}, &names, &error));
  // The refusal has to name the option that gets the user further.
  EXPECT_NE(error.find("--unpack"), std::string::npos) << error;
  ASSERT_TRUE(UnpackBookArchive(&book, &error)) << error;
  // This covers the list file too, and shows that the refused addition left no trace.
  EXPECT_EQ(Differences(SnapshotOf(dir), before), kNone);
}

TEST_F(BookEditTest, NewBookRefusesADirectoryInUse) {
  const std::string dir = MakeBook("book");
  const Snapshot before = SnapshotOf(dir);
  std::string error;
  EXPECT_FALSE(MakeNewBook(dir, std::string(TINTAMO_BINARY_DIR) + "/book", &error));
  EXPECT_NE(error.find("not empty"), std::string::npos) << error;
  EXPECT_EQ(Differences(SnapshotOf(dir), before), kNone);
  // A failure while it is made leaves nothing behind.
  SetBookFileFaults({-1, 3});
  // The fault comes at step 3, not at the very start, so there is earlier work to take back. The
  // directory itself has to go as well.
  EXPECT_FALSE(MakeNewBook((root / "new").string(), std::string(TINTAMO_BINARY_DIR) + "/book", &error));
  SetBookFileFaults({});
  EXPECT_FALSE(fs::exists(root / "new"));
}

TEST_F(BookEditTest, NamesComeFromTitlesAndNeverClash) {
  const std::string dir = MakeBook("book");  // MYHOUSE and TWOBOXES
  std::ofstream(fs::path(dir) / "demo" / "GARDEN.dem") << "x";
  // The file is in lower case but still blocks ROCKET: names are compared without regard to case,
  // even where the file system tells the two apart.
  std::ofstream(fs::path(dir) / "pictures" / "rocket.4pa") << "x";
  Book book;
  std::string error;
  ASSERT_TRUE(OpenBook(dir, &book, &error));
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Cat", "CAT"},
      {"Red Car\\on the Road", "REDCARON"},
      {"my house", "MYHOUSE2"},   // an entry's name, in another case
      {"Two boxes", "TWOBOXE2"},  // eight letters: the number takes the last
      {"Garden", "GARDEN2"},      // a demonstration without an entry
      {"Rocket", "ROCKET2"},      // a stray picture file
      {"?!", "PICTURE"},          // nothing to make a name of
      {"Caf\xe9 \"au\" lait", "CAFAULAI"},
  };
  // Asking for a name does not reserve it, so the cases do not affect each other. Spaces, quotes,
  // the backslash and the byte E9h drop out, and eight letters are kept: the last title leaves
  // CAF, AU and LAI.
  for (const auto& c : cases) EXPECT_EQ(NameFromTitle(c.title, book), c.name) << c.title;
  // Names given in one change differ from each other.
  std::vector<std::string> names;
  ASSERT_TRUE(AddToBook(
      &book, {{"Cat", kFullPicture, BoxesPicture(2), {}}, {"Cat", kFullPicture, BoxesPicture(2), {}}}, &names,
      &error))
      << error;
  // The first picture's name counts as taken when the second is named, although neither was in the
  // book before the call.
  EXPECT_EQ(names, (std::vector<std::string>{"CAT", "CAT2"}));
}

TEST_F(BookEditTest, RefusesWhatTheProgramCouldNotShow) {
  const std::string dir = MakeBook("book");
  const Snapshot before = SnapshotOf(dir);
  Book book;
  std::string error;
  ASSERT_TRUE(OpenBook(dir, &book, &error));
  std::vector<std::string> names;
  std::string longText;
  // Sixty lines, far more than the 15 that the page shows.
  for (int i = 0; i < 60; ++i) longText += "A line about the picture that goes on.\n";
  // Only a part of each message is compared, so the words around it may change. The binary
  // description is given its length of 5, because a string made from the bare literal would end at
  // the zero byte.
  const struct {
    const char* what;
    NewPicture picture;
    const char* says;
  } cases[] = {
      {"too wide", {"A title far too wide for the box", kFullPicture, BoxesPicture(2), {}}, "pixels wide"},
      {"three lines", {"One\\Two\\Three", kFullPicture, BoxesPicture(2), {}}, "two lines"},
      {"a quote", {"Say \"hi\"", kFullPicture, BoxesPicture(2), {}}, "double quote"},
      {"empty", {"", kFullPicture, BoxesPicture(2), {}}, "empty"},
      {"long description",
       {"Cat", kFullPicture, BoxesPicture(2), TextBytes(longText)},
       "lines; its page shows 15"},
      {"binary description",
       {"Cat", kFullPicture, BoxesPicture(2), TextBytes(std::string("ab\0cd", 5))},
       "control byte"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(AddToBook(&book, {c.picture}, &names, &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_FALSE(RetitleInBook(&book, 0, "One\\Two\\Three", &error));
  // The book has two entries, so there is no place 3 to move to.
  EXPECT_FALSE(MoveInBook(&book, 0, 3, &error));
  // One comparison covers all the refusals above, since none of them may write anything.
  EXPECT_EQ(Differences(SnapshotOf(dir), before), kNone);
  // Forty pictures at most.
  std::vector<NewPicture> many(39, {"Box", kQuarterPicture, BoxesPicture(2), {}});
  EXPECT_FALSE(AddToBook(&book, many, &names, &error));
  EXPECT_NE(error.find("at most 40"), std::string::npos) << error;
  EXPECT_EQ(Differences(SnapshotOf(dir), before), kNone);
}

TEST(ListText, EditsKeepCommentsAndEachEntrysLine) {
  ListText list = ParseListText(
      "My pictures\r\n\"House\" HOUSE.8\r\nabout cats\r\n  x \"Cat\"  CAT\r\n\"Car\" CAR.8\r\nend\r\n");
  // The lines without a quoted title are comments and do not count as entries.
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[1].name, "CAT");
  // A bare name is a quarter picture; the ending .8 marks a full one.
  EXPECT_EQ(list.entries[1].kind, kQuarterPicture);
  // Comments stay where they are and the entries move among the remaining lines: Car takes House's
  // line, House takes Cat's and Cat takes Car's. Each carries its own spacing and the text before
  // its title along.
  MoveListEntry(&list, 2, 0);
  EXPECT_EQ(ListTextBytes(list),
            "My pictures\r\n\"Car\" CAR.8\r\nabout cats\r\n\"House\" HOUSE.8\r\n  x \"Cat\"  CAT\r\nend\r\n");
  // Entry 1 is House by now, after the move. Its line goes away completely, while the comment
  // above it stays.
  RemoveListEntry(&list, 1);
  // The new line goes behind the last entry, not at the end of the text, so "end" stays last.
  AppendListEntry(&list, "Boat", "BOAT", kFullPicture);
  // Only the text between the quotes is replaced; the file name behind it stays.
  RetitleListEntry(&list, 0, "Red\\Car");
  EXPECT_EQ(
      ListTextBytes(list),
      "My pictures\r\n\"Red\\Car\" CAR.8\r\nabout cats\r\n  x \"Cat\"  CAT\r\n\"Boat\" BOAT.8\r\nend\r\n");
}

// An edit never makes a line the program would read otherwise: a comment
// starting with '-' brought to the top would name an archive.
TEST(ListText, EditsKeepWhatTheProgramReads) {
  ListText list = ParseListText("\"House\" HOUSE.8\n-x \"Cat\" CAT xy\n");
  RetitleListEntry(&list, 1, "Kitty");
  RemoveListEntry(&list, 0);
  // What counts is how the written bytes are read, so they are parsed afresh and the edited list
  // is not trusted to tell.
  const ListText again = ParseListText(ListTextBytes(list));
  // The removed first line stays behind as an empty one, which keeps "-x" off the first line. The
  // text around the title and the name, "-x" and "xy", survives the new title.
  EXPECT_EQ(ListTextBytes(list), "\n-x \"Kitty\" CAT xy\n");
  EXPECT_TRUE(again.archive.empty());
  ASSERT_EQ(again.entries.size(), 1u);
  EXPECT_EQ(again.entries[0].title, "Kitty");
}

TEST(ListText, TellsWhatTheProgramReadsOtherwise) {
  // The last text is split into two literals because C and A are hexadecimal digits and would
  // otherwise be read as part of the \x01.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"\"House HOUSE.8\n\"Cat\" CAT\n", "line 1: the title has no closing quote"},
      {"\"House\"\n", "line 1: the title has no file name"},
      {"\"House\" HOUSE.8 \"Cat\" CAT\n", "line 1: more than two quotes"},
      {"\"House\" \x01"
       "CAT\n",
       "line 1: the file name starts with a control character"},
  };
  for (const auto& c : cases) {
    const ListText list = ParseListText(c.text);
    // Exactly one problem: a faulty line is reported once, and the good line after it in the first
    // text adds nothing.
    ASSERT_EQ(list.problems.size(), 1u) << c.text;
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and lets more text follow.
    EXPECT_EQ(list.problems[0].rfind(c.problem, 0), 0u) << list.problems[0];
  }
  const ListText archived = ParseListText("-book.cmb\n\"House\" ..HOUSE.8\n");
  EXPECT_EQ(archived.archive, "book.cmb");
  ASSERT_EQ(archived.entries.size(), 1u);
  // Only the ending .8 is cut off; the leading dots belong to the name.
  EXPECT_EQ(archived.entries[0].name, "..HOUSE");
  // Neither an archive line at the top nor a name with leading dots is reported as a problem.
  EXPECT_TRUE(archived.problems.empty());
}

}  // namespace
