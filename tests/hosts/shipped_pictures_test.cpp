// SPDX-License-Identifier: GPL-3.0-or-later
// A newer default book's pictures reaching a user's copy at start, and
// --fresh-book keeping the old copy aside.
#include "host/common/shipped_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bookmaker/book_files.h"
#include "host/common/book_location.h"
#include "host_test_dirs.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path = FreshTempDirectory("shipped");
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& e : fs::recursive_directory_iterator(path, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
};

// A shipped picture: its list line, picture, description and demonstration.
void Ship(const fs::path& book, const std::string& title, const std::string& name) {
  std::string list = ReadWholeFile(book / "kidsbook.txt");
  list += "\"" + title + "\" " + name + ".8\n";
  WriteWholeFile(book / "kidsbook.txt", list);
  WriteWholeFile(book / "pictures" / (name + ".8pa"), "picture " + name);
  WriteWholeFile(book / "desc" / (name + ".dsc"), "about " + name);
  WriteWholeFile(book / "demo" / (name + ".dem"), "demo " + name);
}

class ShippedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWholeFile(built / "kidsbook.txt", "");
    WriteWholeFile(built / "parm.dat", "settings");
    for (const char* name : {"CAT", "HOUSE", "DOG"}) Ship(built, name, name);
    search.home = (root.path / "home").string();
    search.builtBook = built.string();
    search.now = 1799062200;  // 2027-01-04 11:30 UTC
  }
  std::string Start(std::string* note) {
    std::string error;
    const std::string book = FindBookDirectory(search, &error, note);
    EXPECT_EQ(error, "");
    return book;
  }

  TempDir root;
  fs::path built = root.path / "built";
  fs::path copy = root.path / "home" / ".local" / "share" / "tintamo" / "book";
  BookSearch search;
};

// The user's colouring, own picture, removed picture and setting survive a
// newer book's two new pictures byte for byte; the removed one stays out.
TEST_F(ShippedPictures, NewPicturesComeAtTheEndAndNothingElseChanges) {
  std::string note;
  ASSERT_EQ(Start(&note), copy.string());
  WriteWholeFile(copy / "pictures" / "CAT.8pa", "coloured cat");
  WriteWholeFile(copy / "parm.dat", "my settings");
  WriteWholeFile(copy / "kidsbook.txt", "\"CAT\" CAT.8\n\"HOUSE\" HOUSE.8\n\"Mine\" MINE.8\n");
  WriteWholeFile(copy / "pictures" / "MINE.8pa", "my own");
  for (const char* gone : {"pictures/DOG.8pa", "desc/DOG.dsc", "demo/DOG.dem"}) fs::remove(copy / gone);
  const auto before = FilesBelow(copy);

  Ship(built, "Fish Tank", "FISH");
  Ship(built, "Bird", "BIRD");
  note.clear();
  ASSERT_EQ(Start(&note), copy.string());
  EXPECT_NE(note.find("FISH, BIRD at the end of your book"), std::string::npos) << note;

  auto after = FilesBelow(copy);
  EXPECT_EQ(after["kidsbook.txt"], before.at("kidsbook.txt") + "\"Fish Tank\" FISH.8\n\"Bird\" BIRD.8\n");
  for (const char* name : {"FISH", "BIRD"}) {
    const std::string n = name;
    for (const std::string& file : {"pictures/" + n + ".8pa", "desc/" + n + ".dsc", "demo/" + n + ".dem"}) {
      EXPECT_EQ(after[file], ReadWholeFile(built / file)) << file;
      after.erase(file);
    }
  }
  for (const auto& [file, bytes] : before) {
    if (file == "kidsbook.txt" || file == kShippedRecordFile) continue;
    EXPECT_EQ(after[file], bytes) << file;
  }
  EXPECT_EQ(after.size(), before.size());
  EXPECT_FALSE(fs::exists(copy / "pictures" / "DOG.8pa"));

  // The next start finds nothing new and changes nothing.
  note.clear();
  const auto settled = FilesBelow(copy);
  Start(&note);
  EXPECT_EQ(note, "");
  EXPECT_EQ(FilesBelow(copy), settled);
}

// Each way the new pictures cannot come leaves the copy as it was, with a
// note that says why.
TEST_F(ShippedPictures, CopiesThatCannotTakeThemStayAsTheyWere) {
  struct Case {
    const char* what;
    void (*spoil)(const fs::path& copy);
    const char* note;
  };
  const Case cases[] = {
      {"full",
       [](const fs::path& c) {
         std::string list;
         for (int i = 0; i < 40; ++i) list += "\"P" + std::to_string(i) + "\" P" + std::to_string(i) + ".8\n";
         WriteWholeFile(c / "kidsbook.txt", list);
       },
       "has 40 pictures and room for 0"},
      {"archive", [](const fs::path& c) { WriteWholeFile(c / "kidsbook.txt", "-BOOK.CMB\n\"CAT\" CAT.8\n"); },
       "keeps its pictures in the archive BOOK.CMB"},
      {"own file under the name",
       [](const fs::path& c) { WriteWholeFile(c / "desc" / "fish.dsc", "the user's"); },
       "desc/fish.dsc is already there"},
      {"full disk", [](const fs::path&) { SetBookFileFaults({.freeBytes = 0}); }, "were not added"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    built = dir.path / "built";
    copy = dir.path / "home" / ".local" / "share" / "tintamo" / "book";
    SetUp();
    search.home = (dir.path / "home").string();
    std::string note;
    ASSERT_EQ(Start(&note), copy.string());
    c.spoil(copy);
    const auto before = FilesBelow(copy);
    Ship(built, "Fish", "FISH");
    note.clear();
    ASSERT_EQ(Start(&note), copy.string());
    EXPECT_NE(note.find(c.note), std::string::npos) << note;
    SetBookFileFaults({});
    EXPECT_EQ(FilesBelow(copy), before);
  }
}

// A copy made before the record: the shipped pictures it lacks are added
// and the record is written.
TEST_F(ShippedPictures, CopyWithoutRecordTakesWhatItHoldsAsSeen) {
  std::string note;
  Start(&note);
  fs::remove(copy / kShippedRecordFile);
  WriteWholeFile(copy / "kidsbook.txt", "\"CAT\" CAT.8\n");
  for (const char* gone : {"HOUSE", "DOG"})
    for (const std::string& file :
         {std::string("pictures/") + gone + ".8pa", std::string("desc/") + gone + ".dsc",
          std::string("demo/") + gone + ".dem"})
      fs::remove(copy / file);
  note.clear();
  Start(&note);
  EXPECT_NE(note.find("HOUSE, DOG at the end"), std::string::npos) << note;
  EXPECT_EQ(ReadWholeFile(copy / kShippedRecordFile), "CAT\nDOG\nHOUSE\n");
}

// The browser's storage has no hard links: the old list is kept by a copy
// until the change is whole. A failure at any step of the change leaves the
// copy as it was; past the last step the pictures come.
TEST_F(ShippedPictures, StorageWithoutHardLinksTakesThemToo) {
  std::string note;
  Start(&note);
  const auto before = FilesBelow(copy);
  Ship(built, "Fish", "FISH");
  for (long long step = 0;; ++step) {
    SCOPED_TRACE(step);
    ASSERT_LT(step, 200);
    SetBookFileFaults({.failAtStep = step, .noHardLinks = true});
    note.clear();
    Start(&note);
    if (note.find("were not added") == std::string::npos) break;
    ASSERT_TRUE(FilesBelow(copy) == before) << note;
  }
  SetBookFileFaults({});
  EXPECT_NE(note.find("picture FISH at the end"), std::string::npos) << note;
  EXPECT_EQ(ReadWholeFile(copy / "kidsbook.txt"), before.at("kidsbook.txt") + "\"Fish\" FISH.8\n");
  EXPECT_FALSE(fs::exists(copy / "kidsbook.txt.old"));
}

TEST_F(ShippedPictures, FreshBookKeepsTheOldCopyInADatedFolder) {
  std::string note;
  Start(&note);
  WriteWholeFile(copy / "pictures" / "CAT.8pa", "coloured cat");
  const auto old = FilesBelow(copy);
  search.freshBook = true;
  note.clear();
  ASSERT_EQ(Start(&note), copy.string());
  // The stamp is local time; find the one folder beside the copy.
  fs::path kept;
  for (const auto& e : fs::directory_iterator(copy.parent_path()))
    if (e.path() != copy) kept = e.path();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.filename().string().rfind("book-20", 0), 0u) << kept;
  EXPECT_NE(note.find("your earlier book is kept in " + kept.string()), std::string::npos) << note;
  EXPECT_EQ(FilesBelow(kept), old);
  EXPECT_EQ(ReadWholeFile(copy / "pictures" / "CAT.8pa"), "picture CAT");

  // A second fresh start in the same minute keeps both backups.
  note.clear();
  Start(&note);
  EXPECT_NE(note.find(kept.string() + "-2"), std::string::npos) << note;
}

}  // namespace
