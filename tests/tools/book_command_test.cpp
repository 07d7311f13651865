// SPDX-License-Identifier: GPL-3.0-or-later
// `tintamo-tool book` as an author runs it: a book made, filled from SVG,
// PNG and a photo, reordered, checked and archived; every failing command
// leaves the book byte for byte as it was, with one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bookmaker/synthetic_photo.h"
#include "tool_fixture.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// Runs the tool's book commands on a real directory and compares their output, exit status and the
// files left behind. SetUp makes a new book and, beside it, three source images for the tests to
// add. BookFiles takes the book's whole content into a map, so a test can show that a refused
// command changed nothing or that archiving can be undone. The failure tests put the book's path
// in place of the word BOOK in their commands.
class BookCommandTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    book = Path("book");
    ASSERT_EQ(Tool("book new " + book).status, 0);
    Write("house.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='810' height='500'><rect x='10' y='10' width='790' "
          "height='480' fill='white' stroke='black' stroke-width='12'/><path d='M405 10 V490' stroke='black' "
          "stroke-width='12'/></svg>");
    Write("boxes.pbm", Pbm(810, 500, [](int x, int y) {
            return x < 12 || x > 797 || y < 12 || y > 487 || std::abs(x - 270) < 6 || std::abs(x - 540) < 6;
          }));
    const std::vector<uint8_t> photo =
        EncodeJpeg(MakePhoto(HouseDrawing(9), {.tiltDegrees = 2, .paper = 215, .ink = 40, .noise = 5}), 80);
    Write("photo.jpg", std::string(photo.begin(), photo.end()));
  }
  Snapshot BookFiles() const {
    Snapshot s;
    for (const auto& e : fs::recursive_directory_iterator(book)) {
      const std::string name = fs::relative(e.path(), book).string();
      // Directories are entries too, with "/" as their content, so one that is added or lost shows
      // up even when it is empty.
      s[name] = e.is_directory() ? "/" : [&] {
        std::ifstream in(e.path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }();
    }
    return s;
  }
  std::string List() { return Tool("book list " + book).out; }
  std::string book;
};

// Each step works on the book the one before it left, so the commands cannot be reordered; ASSERT
// stops the test where later steps would make no sense.
TEST_F(BookCommandTest, MakesABookThatChecksAndGoesIntoAnArchiveAndBack) {
  EXPECT_EQ(Tool("book list " + book).out, "");
  EXPECT_EQ(Tool("book check " + book).status, 1);  // no picture yet
  Write("cat.txt", "A cat sits on the mat.\nIt is a happy cat.\n");
  Result r = Tool("book add " + book + " " + Path("house.svg") + " --title 'My\\House' --description " +
                  Path("cat.txt"));
  ASSERT_EQ(r.status, 0) << r.out;
  // The file name comes from the title, in capitals and without the backslash that parts its two
  // lines. With no --kind the picture becomes an 8pa.
  EXPECT_EQ(r.out, book + ": 1. \"My\\House\" MYHOUSE.8pa\n");
  r = Tool("book add " + book + " " + Path("boxes.pbm") + " " + Path("photo.jpg") + " --kind 4pa");
  ASSERT_EQ(r.status, 0) << r.out;
  // Without --title the image's own name serves: boxes.pbm gives BOXES.4pa and the title Boxes.
  EXPECT_EQ(List(),
            " 1. MYHOUSE.8pa  My\\House  (description)\n"
            " 2. BOXES.4pa    Boxes\n"
            " 3. PHOTO.4pa    Photo\n");
  // The description is stored with CR LF line ends and a closing 0x1A byte, though cat.txt has
  // bare LFs.
  const std::string description = "A cat sits on the mat.\r\nIt is a happy cat.\r\n\x1a";
  EXPECT_EQ(Read("book/desc/MYHOUSE.dsc"), Bytes(description.begin(), description.end()));
  r = Tool("book check " + book);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, book + ": 3 pictures, 0 problems\n");

  // A picture can be named by its file name or its position. The order goes from MYHOUSE, BOXES,
  // PHOTO to PHOTO, MYHOUSE, BOXES, so the 3 in the rename means BOXES; the removal then leaves
  // PHOTO, BOXES.
  ASSERT_EQ(Tool("book move " + book + " photo 1").status, 0);
  ASSERT_EQ(Tool("book rename " + book + " 3 'Three\\Boxes'").status, 0);
  ASSERT_EQ(Tool("book remove " + book + " MYHOUSE").status, 0);
  EXPECT_EQ(List(), " 1. PHOTO.4pa    Photo\n 2. BOXES.4pa    Three\\Boxes\n");
  EXPECT_FALSE(fs::exists(dir / "book/pictures/MYHOUSE.8pa"));
  EXPECT_FALSE(fs::exists(dir / "book/desc/MYHOUSE.dsc"));

  // Compared again after --unpack: the round trip must give back each file with the same bytes and
  // leave no archive behind.
  const Snapshot loose = BookFiles();
  ASSERT_EQ(Tool("book archive " + book).status, 0);
  EXPECT_FALSE(fs::exists(dir / "book/pictures/PHOTO.4pa"));
  EXPECT_EQ(List().rfind("pictures in the archive BOOK.CMB\n", 0), 0u);
  r = Tool("book check " + book);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Tool("archive list " + book + "/BOOK.CMB").status, 0);
  ASSERT_EQ(Tool("book archive " + book + " --unpack").status, 0);
  EXPECT_EQ(BookFiles(), loose);
}

// Changes the book's files directly, past the checks of book add, and expects a single run of
// check to report the faults together instead of stopping at the first.
TEST_F(BookCommandTest, CheckFindsWhatTheProgramWouldStumbleOver) {
  ASSERT_EQ(Tool("book add " + book + " " + Path("house.svg")).status, 0);
  // A picture with a speck, as a strict check refuses it.
  Write("speck.pbm", Pbm(280, 144, [](int x, int y) {
          // A ring of 24 pixels, 5 by 5 without its centre, standing apart from the frame.
          return x < 2 || x > 277 || y < 2 || y > 141 ||
                 (x >= 100 && x <= 104 && y >= 60 && y <= 64 && !(x == 102 && y == 62));
        }));
  ASSERT_EQ(
      Tool("picture pack --stretch " + Path("speck.pbm") + " " + Path("book/pictures/SPECK.8pa")).status, 0);
  std::ofstream(dir / "book/kidsbook.txt", std::ios::app)
      << "\"Speck\" SPECK.8\n\"Gone\" GONE\n\"A title far too wide for its box\" HOUSE.8\n\"Open HOUSE.8\n";
  std::ofstream(dir / "book/desc/HOUSE.dsc") << std::string(2000, 'x') + "\r\n\x1a";
  const Result r = Tool("book check " + book);
  EXPECT_EQ(r.status, 1);
  for (const char* says :
       {"line 6: the title has no closing quote", "2. SPECK: fails picture check --strict", "warning: speck",
        "3. GONE: " /* its picture is not there */, "4. HOUSE: \"A title far too wide for its box\" is",
        "1. HOUSE: the description needs", "4 pictures, 6 problems"})
    EXPECT_NE(r.out.find(says), std::string::npos) << says << "\n" << r.out;
}

// Each failing command, the book's files hashed before and after: one
// line, exit status 1 (2 for a wrong command line), nothing changed.
TEST_F(BookCommandTest, FailuresLeaveTheBookByteForByteUnchanged) {
  // With exactly one picture in the book, "remove BOOK 2" and "move BOOK 1 2" below name positions
  // that do not exist.
  ASSERT_EQ(Tool("book add " + book + " " + Path("house.svg") + " --title House").status, 0);
  Write("empty.png", "");
  Write("text.png", "just some words");
  Write("cut.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
  // The header claims 900 million pixels, but only 100 bytes follow. The expected message names
  // the claimed size, so the refusal must be about the header and not the short data.
  Write("bomb.pbm", "P4\n30000 30000\n" + std::string(100, '\0'));
  Write("outside.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='280' "
        "height='144'><image xlink:href='/etc/passwd' width='10' height='10'/></svg>");
  // The predicate is false everywhere, so the photo shows paper and noise but no line.
  Write("blank.jpg", [] {
    const auto b = EncodeJpeg(MakePhoto(Draw(900, 600, [](double, double) { return false; }),
                                        {.lightFrom = 0.8, .paper = 220, .noise = 5}),
                              80);
    return std::string(b.begin(), b.end());
  }());
  // Too long for the description's page, with 40 empty lines before the text; huge.txt is refused
  // for its size in bytes instead.
  Write("long.txt", std::string(40, '\n') + std::string(3000, 'w') + "\n");
  Write("huge.txt", std::string(100000, 'w'));
  const std::string house = Path("house.svg");
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"add BOOK " + Path("none.png"), 1, "cannot open the file"},
      {"add BOOK " + Path("empty.png"), 1, "the file is empty"},
      {"add BOOK " + Path("text.png"), 1, "unknown image type"},
      {"add BOOK " + Path("cut.svg"), 1, "cut.svg: "},
      {"add BOOK " + Path("bomb.pbm"), 1, "out of range (30000 x 30000 pixels)"},
      {"add BOOK " + std::string(TINTAMO_SOURCE_DIR) +
           "/fuzz/regressions/image_png/header-promises-3600-megabytes.png",
       1, "out of range (30000 x 30000 pixels)"},
      {"add BOOK " + Path("outside.svg"), 1, "refers to other files"},
      {"add BOOK " + Path("blank.jpg"), 1, "no drawing was found"},
      // One bad image of several: none is added.
      {"add BOOK " + house + " " + Path("blank.jpg"), 1, "no drawing was found"},
      {"add BOOK " + house + " --title 'Far too wide for the box'", 1, "pixels wide"},
      {"add BOOK " + house + " --description " + Path("long.txt"), 1, "its page shows 15"},
      {"add BOOK " + house + " --description " + Path("none.txt"), 1, "none.txt"},
      {"add BOOK " + house + " --description " + Path("huge.txt"), 1, "is too large (100000 bytes"},
      {"add BOOK " + house + " --kind 16pa", 2, "--kind is 8pa or 4pa"},
      {"add BOOK " + house + " " + house + " --title Two", 2, "a single image"},
      {"remove BOOK 2", 1, "there is no picture 2"},
      {"remove BOOK CAT", 1, "no picture of"},
      {"move BOOK 1 2", 1, "position 2 is not in the list"},
      {"move BOOK 1 x", 2, "the position is a number"},
      {"rename BOOK HOUSE 'A\\B\\C'", 1, "two lines"},
      {"archive BOOK --unpack", 1, "not in an archive"},
      {"archive BOOK --name ARCHIVE-OF-THE-BOOK.CMB", 1, "no DOS file name"},
      {"new BOOK", 1, "not empty"},
      {"add " + Path("nobook") + " " + house, 1, "has no kidsbook.txt"},
  };
  const Snapshot before = BookFiles();
  for (const auto& c : cases) {
    std::string arguments = c.arguments;
    // Only the first BOOK is replaced, so the name ARCHIVE-OF-THE-BOOK.CMB reaches the tool
    // intact. The check is for the nobook case, which has no BOOK to replace: replace at npos
    // would throw.
    if (arguments.find("BOOK") != std::string::npos) arguments.replace(arguments.find("BOOK"), 4, book);
    SCOPED_TRACE(arguments);
    const Result r = Tool("book " + arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    if (c.status == 1) {
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
    EXPECT_EQ(BookFiles(), before);
  }
}

// Each change on a disk that fills after `kilobytes` (a file-size limit:
// every write past it fails as on a full disk): refused with one line, the
// book as it was.
TEST_F(BookCommandTest, AFullDiskLeavesTheBookAsItWas) {
  // Two pictures, so that moving 1 to 2 is a valid command and the size limit is what makes it
  // fail.
  ASSERT_EQ(Tool("book add " + book + " " + Path("house.svg") + " " + Path("boxes.pbm")).status, 0);
  // A list longer than the limit, so that rewriting it fails too.
  std::ofstream(dir / "book/kidsbook.txt", std::ios::app) << std::string(3000, '#') << "\n";
  const Snapshot before = BookFiles();
  for (const std::string& arguments :
       {"add BOOK " + Path("photo.jpg"), std::string("remove BOOK 1"), std::string("move BOOK 1 2"),
        std::string("rename BOOK 1 New"), std::string("archive BOOK")}) {
    std::string a = arguments;
    a.replace(a.find("BOOK"), 4, book);
    SCOPED_TRACE(a);
    const Result r = Tool("book " + a, /*fileSizeLimitKiB=*/1);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    // The snapshot holds names as well as bytes, so a temporary file left behind would fail this
    // too.
    EXPECT_EQ(BookFiles(), before);
  }
}

// A write-protected book: every change refused with one line, nothing
// changed. Root may write anything, so the test is left out there.
TEST_F(BookCommandTest, AReadOnlyBookStaysAsItWas) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  ASSERT_EQ(Tool("book add " + book + " " + Path("house.svg") + " " + Path("boxes.pbm")).status, 0);
  const Snapshot before = BookFiles();
  // Only the directories lose write permission; the files in them keep their modes. The refusals
  // therefore come from creating, renaming or removing entries, not from opening an existing file
  // for writing.
  for (const char* sub : {"", "/pictures", "/desc", "/demo"}) ::chmod((book + sub).c_str(), 0555);
  for (const std::string& arguments :
       {"add BOOK " + Path("house.svg"), std::string("remove BOOK 1"), std::string("move BOOK 1 2"),
        std::string("rename BOOK 1 New"), std::string("archive BOOK")}) {
    std::string a = arguments;
    a.replace(a.find("BOOK"), 4, book);
    SCOPED_TRACE(a);
    const Result r = Tool("book " + a);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Permission denied"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_EQ(BookFiles(), before);
  }
  // Gives the permission back so that the directories' entries can be deleted again. The loop uses
  // EXPECT and not ASSERT, so a failed case still gets here.
  for (const char* sub : {"", "/pictures", "/desc", "/demo"}) ::chmod((book + sub).c_str(), 0755);
}

}  // namespace
