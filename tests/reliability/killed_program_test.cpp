// SPDX-License-Identifier: GPL-3.0-or-later
// The program killed at random moments while it colours, records, prints,
// visits the setup and turns pages: every file it writes is afterwards the
// old one or a new one, never a torn one, and the next start goes on
// normally on that book, whatever temporary files the kills left behind.
#include <chrono>
#include <random>
#include <set>

#include "picture/packed_picture.h"
#include "reliability/built_program.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 14;
constexpr int kKills = 10;

// Rounds of fills with the recording on, the colour set kept (F3 in the
// 4-colour mode), Erase, prints, the setup and page turns.
std::string BusyScript(std::mt19937& random) {
  std::string s = "wait 40\nkey Enter\nwait 200\n";
  auto number = [&](int low, int high) {
    return std::to_string(std::uniform_int_distribution(low, high)(random));
  };
  for (int round = 0; round < 20; ++round) {
    s += "key F4\n";
    for (int fill = 0; fill < 3; ++fill)
      s += "click " + number(104, 230) + " " + number(178, 194) + "\nwait 2\nclick " + number(25, 295) + " " +
           number(28, 165) + "\nwait 3\n";
    s += "key F5\nwait 2\n";
    if (round % 3 == 0) s += "key F1\nwait 1\nkey F3\nwait 1\n";
    if (round % 5 == 0) s += "key Alt+E\nwait 2\nkey Alt+P\nwait 10\nkey y\nwait 40\n";
    if (round % 7 == 0) s += "key Esc\nwait 30\nkey 6\nwait 5\nkey Enter\nwait 40\n";
    s += round % 4 == 3 ? "key ,\nwait 25\n" : "key .\nwait 25\n";
  }
  return s + "quit\n";
}

using Files = std::map<std::string, std::string>;

// What must hold after any kill, against the book before the run: the
// name of every fault found, empty when there is none.
std::vector<std::string> Faults(const fs::path& book, const Files& before, const Files& original) {
  std::vector<std::string> faults;
  const Files now = FilesBelow(book);
  for (const auto& [name, bytes] : now) {
    const fs::path path(name);
    const std::string dir = path.parent_path().string();
    if (dir == "printouts") {
      if (path.extension() != ".prn" && path.extension() != ".part")
        faults.push_back(name + " is no printout");
      continue;
    }
    if (path.extension() == ".tmp") continue;  // a save that was cut short
    if (!original.count(name) || !before.count(name)) {
      faults.push_back(name + " is new");
      continue;
    }
    const std::string& old = before.at(name);
    if (dir == "pictures") {
      // Only the colour table may change, and the picture must stay sound.
      const bool full = path.extension() == ".8pa";
      const size_t table = size_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
      const size_t area = kPictureGeometry[full ? kFullPicture : kQuarterPicture].tableAreaBytes;
      if (bytes.size() != old.size() || bytes.compare(0, table, old, 0, table) != 0 ||
          bytes.compare(table + area, std::string::npos, old, table + area, std::string::npos) != 0)
        faults.push_back(name + " changed outside its colour table");
      else if (std::system(
                   ("'" + kTool.string() + "' picture check '" + (book / name).string() + "' >/dev/null")
                       .c_str()) != 0)
        faults.push_back(name + " fails its check");
    } else if (dir == "demo") {
      if (bytes.size() < 2 || bytes.size() % 2 || bytes.compare(bytes.size() - 2, 2, "\xFF\xFF") != 0)
        faults.push_back(name + " is torn");
    } else if (name == "cga.dat") {
      if (bytes.size() != 2) faults.push_back("cga.dat is torn");
    } else if (bytes != old) {
      // parm.dat included: the setup saves the same settings again.
      faults.push_back(name + " changed");
    }
  }
  for (const auto& [name, bytes] : before)
    if (!now.count(name) && fs::path(name).extension() != ".tmp") faults.push_back(name + " is gone");
  return faults;
}

}  // namespace

TEST(KilledProgram, EverySaveIsWholeAndTheNextStartGoesOn) {
  if (!fs::exists(kProgram) || !fs::exists(kBuiltBook / "kidsbook.txt"))
    GTEST_SKIP() << "the program or the default book has not been built";
  TempDirectory dir("killed-program");
  const fs::path book = CopyOfBuiltBook(dir.path / "book", false);
  WriteWholeFile(book / "cga.dat", std::string("\x01\x00", 2));
  std::mt19937 random(kSeed);
  const std::string script = BusyScript(random);
  const fs::path out = dir.path / "out";
  const std::vector<std::string> options = {
      "--machine", "cga",          "--printer",         "file:" + (book / "printouts").string(),
      "title.txt", "kidsbook.txt", "options-record.txt"};
  const Files original = FilesBelow(book);

  // One whole run, to know how long a run takes here.
  const auto start = std::chrono::steady_clock::now();
  Finished whole = RunBook(book, script, out, options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(whole.status, 0) << whole.said;
  ASSERT_TRUE(Faults(book, original, original).empty());

  std::vector<std::string> arguments = {kProgram.string(),
                                        "--book",
                                        book.string(),
                                        "--host",
                                        "script",
                                        "--script",
                                        (out / "script.txt").string(),
                                        "--out",
                                        out.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  int killed = 0;
  for (int run = 0; run < kKills; ++run) {
    const Files before = FilesBelow(book);
    // Inside the first part of a run: its length varies with the disk's load.
    const double at = std::uniform_real_distribution(0.0, seconds * 0.6)(random);
    const Finished f = Started(arguments, dir.path / "said.txt").Wait(at);
    if (f.signal) ++killed;
    EXPECT_TRUE(f.signal || f.status == 0) << "run " << run << ": " << f.said;
    for (const std::string& fault : Faults(book, before, original))
      ADD_FAILURE() << "killed after " << at << " s: " << fault;
  }
  EXPECT_GE(killed, kKills / 4) << "the runs ended before they could be killed";

  // The leftovers of the kills change nothing for a whole run.
  whole = RunBook(book, script, out, options);
  EXPECT_EQ(whole.status, 0) << whole.said;
  EXPECT_TRUE(Faults(book, FilesBelow(book), original).empty());
}
