// SPDX-License-Identifier: GPL-3.0-or-later
// Image files dropped on the book (the script host's `drop`, which takes the
// window's way): the colouring is kept, the picture comes at the end and the
// program starts again on it; a bad file or a full book leaves the book as
// it was, with a note.
#include "host/common/picture_drop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bookmaker/book_edit.h"
#include "bookmaker/text_fit.h"
#include "hosts/host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

// The default book is full (40 pictures, the most the program lists): keep
// its first twelve entries so that a drop has room.
void LeaveRoomInBook(const fs::path& book) {
  std::ifstream in(book / "kidsbook.txt", std::ios::binary);
  std::string line, kept;
  for (int entries = 0; entries < 12 && std::getline(in, line);) {
    kept += line + "\n";
    if (line.find('"') != std::string::npos) ++entries;
  }
  in.close();
  std::ofstream(book / "kidsbook.txt", std::ios::binary | std::ios::trunc) << kept;
}

const fs::path kProgram = fs::path(TINTAMO_BINARY_DIR) / "bin" / "tintamo";
const fs::path kBuiltBook = fs::path(TINTAMO_BINARY_DIR) / "book";

// Past the title page and the first start's setup to the drawing screen,
// then a colour and a fill in the first picture.
constexpr const char* kToColouring =
    "wait 40\nkey Enter\nwait 30\nkey 6\nwait 30\nkey Enter\nwait 60\nkey Enter\nwait 100\n"
    "click 128 176\nwait 10\nclick 230 110\nwait 60\n";

// A two-part box drawn in black on white.
std::string BoxImage() {
  std::string pbm = "P1\n64 48\n";
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool side = (x == 4 || x == 5 || x == 32 || x == 58 || x == 59) && y >= 4 && y <= 43;
      const bool top = (y == 4 || y == 5 || y == 42 || y == 43) && x >= 4 && x <= 59;
      pbm += side || top ? "1 " : "0 ";
    }
    pbm += "\n";
  }
  return pbm;
}

class PictureDropRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kProgram)) GTEST_SKIP() << kProgram << " has not been built";
    if (!fs::exists(kBuiltBook / "kidsbook.txt")) GTEST_SKIP() << "the default book has not been built";
    WriteWholeFile(dir.path / "box.pbm", BoxImage());
  }
  fs::path CopyBook(const std::string& name) {
    const fs::path book = dir.path / name;
    fs::copy(kBuiltBook, book, fs::copy_options::recursive);
    fs::remove_all(book / "CMakeFiles");
    fs::remove(book / "cmake_install.cmake");
    WriteWholeFile(book / "title.txt", "A test book\r\n|");
    LeaveRoomInBook(book);
    return book;
  }
  // Runs the script on the book; standard error and output in `said`.
  int Run(const fs::path& book, const std::string& script, const std::string& out, std::string* said) {
    WriteWholeFile(dir.path / "script.txt", script);
    const std::string command = "cd '" + dir.path.string() + "' && '" + kProgram.string() + "' --book '" +
                                book.string() + "' --host script --script script.txt --out " + out +
                                " >said.txt 2>&1";
    const int raw = std::system(command.c_str());
    *said = ReadWholeFile(dir.path / "said.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  TempDirectory dir{"drop"};
};

TEST_F(PictureDropRun, DroppedPictureComesAtTheEndAfterTheColouringIsKept) {
  const fs::path plain = CopyBook("plain");
  const fs::path dropped = CopyBook("dropped");
  std::string said;
  ASSERT_EQ(Run(plain, std::string(kToColouring) + "end\n", "out0", &said), 0) << said;
  ASSERT_EQ(Run(dropped, std::string(kToColouring) + "drop box.pbm\nwait 100\nscreenshot after.png\nend\n",
                "out1", &said),
            0)
      << said;
  EXPECT_NE(said.find("Added \"box\" to the book"), std::string::npos) << said;

  // The fill was kept before the book changed, as without the drop.
  auto withDrop = FilesBelow(dropped);
  auto without = FilesBelow(plain);
  EXPECT_NE(without.at("pictures/HOUSE.8pa"), ReadWholeFile(kBuiltBook / "pictures" / "HOUSE.8pa"));
  EXPECT_EQ(withDrop.at("kidsbook.txt"), without.at("kidsbook.txt") + "\"box\" BOX.8\n");
  ASSERT_TRUE(withDrop.count("pictures/BOX.8pa"));
  withDrop.erase("pictures/BOX.8pa");
  withDrop.erase("kidsbook.txt");
  without.erase("kidsbook.txt");
  EXPECT_EQ(withDrop, without);

  // The program started again on the new picture, past the title page: as
  // the book shows it when one leafs back from the first to the last.
  ASSERT_EQ(Run(dropped, "wait 40\nkey Enter\nwait 100\nkey ,\nwait 100\nscreenshot last.png\nend\n", "out2",
                &said),
            0)
      << said;
  EXPECT_EQ(ReadWholeFile(dir.path / "out1" / "after.png"), ReadWholeFile(dir.path / "out2" / "last.png"));
}

// Each file the book cannot take, and a full book, leave every byte of the
// book as it was, with one line that says why.
TEST_F(PictureDropRun, BadDropsLeaveTheBookAsItWas) {
  WriteWholeFile(dir.path / "empty.png", "");
  WriteWholeFile(dir.path / "text.png", "not an image\n");
  // A PNG's signature and the start of its header, then nothing.
  WriteWholeFile(dir.path / "cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18));
  // White paper with no line on it.
  std::string blank = "P1\n16 16\n";
  for (int i = 0; i < 256; ++i) blank += "0 ";
  WriteWholeFile(dir.path / "blank.pbm", blank);
  WriteWholeFile(dir.path / "huge.pbm", "P1\n30000 30000\n0\n");
  WriteWholeFile(dir.path / "linked.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"90\">"
                 "<image href=\"file:///etc/cat.png\" width=\"9\" height=\"9\"/></svg>");
  struct Case {
    const char* file;
    bool fullBook;
    const char* note;
  };
  const Case cases[] = {
      {"missing.png", false, "missing.png was not added: "},
      {"empty.png", false, "empty.png was not added: "},
      {"text.png", false, "text.png was not added: "},
      {"cut.png", false, "cut.png was not added: "},
      {"blank.pbm", false, "blank.pbm was not added: there is no drawing on it"},
      {"huge.pbm", false, "huge.pbm was not added: "},
      {"linked.svg", false, "linked.svg was not added: "},
      {"box.pbm", true, "The book is full: 40 pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path book = CopyBook(std::string("book-") + c.file);
    if (c.fullBook) {
      std::string list;
      for (int i = 0; i < 40; ++i) list += "\"Cat " + std::to_string(i) + "\" CAT\n";
      WriteWholeFile(book / "kidsbook.txt", list);
    }
    const auto before = FilesBelow(book);
    std::string said;
    EXPECT_EQ(Run(book, std::string("wait 40\ndrop ") + c.file + "\nwait 10\nend\n", "out", &said), 0)
        << said;
    EXPECT_NE(said.find(std::string("tintamo: ") + c.note), std::string::npos) << said;
    // Compared whole; a difference would print every picture.
    EXPECT_TRUE(FilesBelow(book) == before);
  }
}

// A file's name too long for the title box is shortened to fit before the
// program is asked to end, so that adding it cannot fail afterwards.
TEST_F(PictureDropRun, LongNameBecomesATitleThatFits) {
  const fs::path book = CopyBook("long");
  const std::string name = "a_drawing_with_a_name_far_too_long_for_any_title_box";
  WriteWholeFile(dir.path / (name + ".pbm"), BoxImage());
  PictureDrop drop;
  std::string note;
  ASSERT_TRUE(drop.Prepare(book.string(), {(dir.path / (name + ".pbm")).string()}, &note)) << note;
  Book before;
  ASSERT_TRUE(OpenBook(book.string(), &before, &note));
  int first = -1;
  ASSERT_TRUE(drop.Apply(&first, &note)) << note;
  EXPECT_FALSE(drop.Pending());
  Book after;
  ASSERT_TRUE(OpenBook(book.string(), &after, &note));
  ASSERT_EQ(after.list.entries.size(), before.list.entries.size() + 1);
  EXPECT_EQ(first, int(before.list.entries.size()));
  const std::string title = after.list.entries.back().title;
  EXPECT_EQ(TitleProblem(title, after.advance), "");
  EXPECT_GT(title.size(), 3u);
  EXPECT_EQ(std::string("a drawing with a name far too long").rfind(title, 0), 0u) << title;
}

}  // namespace
