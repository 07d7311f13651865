// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of book file missing, cut, flipped or replaced by a directory:
// the built program either colours on or ends with its own message and
// status 1; it never crashes, hangs, or trips a sanitizer.
#include <random>

#include "reliability/built_program.h"

namespace fs = std::filesystem;

namespace {

// The title page, a print with the message page, the description (closed
// with its Ok button), two
// pages on (each with its demonstration), the setup and back.
const char* const kVisit =
    "wait 40\nkey Enter\nwait 200\nkey Alt+P\nwait 10\nkey y\nwait 60\nkey /\nwait 30\nclick 250 185\nwait "
    "10\n"
    "click 120 181\nwait 3\nclick 150 100\nwait 5\nkey .\nwait 40\nkey .\nwait 40\n"
    "key Esc\nwait 40\nkey 6\nwait 5\nkey Enter\nwait 60\nquit\n";

// Spoil's switch and the test's loop cover these values, and kDamageNames is indexed by them: keep
// both in the same order, with kAllOnes last, since the loop ends there.
enum class Damage { kMissing, kDirectory, kEmpty, kHalf, kFlipped, kAllOnes };
const char* const kDamageNames[] = {"missing", "a directory", "empty", "cut in half", "flipped", "all 0xFF"};

// Replaces the file by a damaged form of itself. The bytes are read before the removal because the
// later cases derive from them; the first two cases return early, as they leave no file to write.
void Spoil(const fs::path& file, Damage damage, std::mt19937& random) {
  std::string bytes = ReadWholeFile(file);
  fs::remove_all(file);
  switch (damage) {
    case Damage::kMissing:
      return;
    case Damage::kDirectory:
      fs::create_directory(file);
      return;
    case Damage::kEmpty:
      bytes.clear();
      break;
    case Damage::kHalf:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::kFlipped:
      // Positions are drawn with replacement and a new byte may equal the old one, so at most
      // eight bytes change. An empty file is skipped, because size() - 1 would wrap around.
      for (int i = 0; i < 8 && !bytes.empty(); ++i)
        bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] =
            char(std::uniform_int_distribution(0, 255)(random));
      break;
    case Damage::kAllOnes:
      bytes.assign(bytes.size(), '\xFF');
      break;
  }
  WriteWholeFile(file, bytes);
}

}  // namespace

// Tries fifteen files with six kinds of damage each, ninety runs in all, every one on a fresh copy
// so that no damage carries over to the next.
TEST(CorruptedBook, EveryKindOfFileDamagedEndsInAMessageOrColoursOn) {
  if (!fs::exists(kProgram) || !fs::exists(kBuiltBook / "kidsbook.txt"))
    GTEST_SKIP() << "the program or the default book has not been built";
  TempDirectory dir("corrupted-book");
  const fs::path plain = CopyOfBuiltBook(dir.path / "plain", false);
  // The printout carries the message page.
  std::string record = ReadWholeFile(plain / "parm.dat");
  record[8] = 3;
  WriteWholeFile(plain / "parm.dat", record);
  // The length is given because the second byte is zero: built from the bare literal, the string
  // would end after one byte.
  WriteWholeFile(plain / "cga.dat", std::string("\x01\x00", 2));
  // The same book with its pictures and descriptions in a combined archive.
  const fs::path archived = dir.path / "archived";
  // Copied only after the two settings files are written, so both books run with the same
  // settings.
  fs::copy(plain, archived, fs::copy_options::recursive);
  std::string members;
  for (const char* sub : {"pictures", "desc"})
    for (const auto& entry : fs::directory_iterator(archived / sub))
      members += " '" + entry.path().string() + "'";
  ASSERT_EQ(std::system(("'" + kTool.string() + "' archive create '" + (archived / "book.cmb").string() +
                         "'" + members + " >/dev/null")
                            .c_str()),
            0);
  // With the loose files gone, the pictures and descriptions can come only from the archive, which
  // the list's new first line names.
  fs::remove_all(archived / "pictures");
  fs::remove_all(archived / "desc");
  WriteWholeFile(archived / "kidsbook.txt", "-book.cmb\r\n" + ReadWholeFile(plain / "kidsbook.txt"));

  const std::pair<fs::path, const char*> files[] = {
      {plain, "title.txt"},          {plain, "kidsbook.txt"},     {plain, "options-demo.txt"},
      {plain, "parm.dat"},           {plain, "cga.dat"},          {plain, "vga.dat"},
      {plain, "zelvan7.fnt"},        {plain, "printers.txt"},     {plain, "message.txt"},
      {plain, "pictures/HOUSE.8pa"}, {plain, "pictures/CAT.4pa"}, {plain, "desc/HOUSE.dsc"},
      {plain, "demo/HOUSE.dem"},     {archived, "book.cmb"},      {archived, "kidsbook.txt"},
  };
  // The fixed seed repeats the same flips each time the test runs. All files share the generator,
  // so a new entry in the table changes the flips of those after it.
  std::mt19937 random(7);
  for (const auto& [source, name] : files) {
    for (int d = 0; d <= int(Damage::kAllOnes); ++d) {
      SCOPED_TRACE(std::string(name) + " " + kDamageNames[d]);
      const fs::path book = dir.path / "book", out = dir.path / "out";
      fs::remove_all(book);
      fs::remove_all(out);
      fs::copy(source, book, fs::copy_options::recursive);
      Spoil(book / name, Damage(d), random);
      fs::create_directories(out);
      WriteWholeFile(out / "script.txt", kVisit);
      // A run still going after 60 seconds is ended with SIGKILL, so a hang shows up as a signal
      // just as a crash does.
      const Finished f = Started({kProgram.string(), "--book", book.string(), "--host", "script", "--script",
                                  (out / "script.txt").string(), "--out", out.string(), "title.txt",
                                  "kidsbook.txt", "options-demo.txt"},
                                 dir.path / "said.txt")
                             .Wait(60);
      EXPECT_EQ(f.signal, 0) << "crashed or hung: " << f.said;
      EXPECT_TRUE(f.status == 0 || f.status == 1) << f.status << ": " << f.said;
      EXPECT_EQ(f.said.find("Sanitizer"), std::string::npos) << f.said;
      // The undefined behaviour sanitizer can report a runtime error and let the program go on to
      // a normal exit, so the status alone would not reveal it.
      EXPECT_EQ(f.said.find("runtime error"), std::string::npos) << f.said;
    }
  }
}
