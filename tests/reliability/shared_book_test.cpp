// SPDX-License-Identifier: GPL-3.0-or-later
// A class book shared by a group: every file 0664 and every folder setgid
// and writable by the group, coloured by two children in turn, each with
// the umask 022 of an ordinary login. Each child's colouring is kept, and
// the book stays the group's.
#include <sys/stat.h>
#include <unistd.h>

#include "reliability/built_program.h"

namespace fs = std::filesystem;

namespace {

constexpr gid_t kClassGroup = 4250;
// Each child, the crayon it takes and the point of the picture it fills:
// two parts of the drawing, so that the second fill adds to the first.
constexpr struct {
  uid_t uid;
  int crayonX, fillX, fillY;
} kChildren[] = {{4251, 120, 230, 110}, {4252, 140, 40, 160}};

// The table's fill count of a picture file: its first word is the offset
// of the colour table, whose first byte is the count.
int FillCount(const fs::path& picture) {
  const std::string bytes = ReadWholeFile(picture);
  if (bytes.size() < 2) return -1;
  const size_t table = size_t(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8);
  return table < bytes.size() ? uint8_t(bytes[table]) : -1;
}

void MakeClassBook(const fs::path& book) {
  auto share = [](const fs::path& p, mode_t mode) {
    ASSERT_EQ(::chown(p.c_str(), 0, kClassGroup), 0) << p;
    ASSERT_EQ(::chmod(p.c_str(), mode), 0) << p;
  };
  share(book, 02775);
  for (const auto& entry : fs::recursive_directory_iterator(book))
    share(entry.path(), entry.is_directory() ? 02775 : 0664);
}

}  // namespace

// Both children colour the first picture (HOUSE.8pa) and turn the page. The
// second one's turn must save, not end the program because the first one's
// save took the group's right to write away.
TEST(SharedBook, TwoChildrenColourTheSamePictureInTurn) {
  if (!fs::exists(kProgram) || !fs::exists(kBuiltBook / "kidsbook.txt"))
    GTEST_SKIP() << "the program or the default book has not been built";
  if (geteuid() != 0) GTEST_SKIP() << "running the program as two other users needs root: not checked";
  TempDirectory dir{"shared-book"};
  ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
  const fs::path book = CopyOfBuiltBook(dir.path / "book", false);
  MakeClassBook(book);
  const fs::path house = book / "pictures" / "HOUSE.8pa";
  ASSERT_EQ(FillCount(house), 0);
  int child = 0;
  for (const auto& c : kChildren) {
    ++child;
    SCOPED_TRACE("child " + std::to_string(child));
    const fs::path out = dir.path / ("child" + std::to_string(child));
    fs::create_directories(out);
    ASSERT_EQ(::chown(out.c_str(), c.uid, c.uid), 0);
    // The crayon, the fill, the next page.
    WriteWholeFile(out / "script.txt", "wait 40\nkey Enter\nwait 100\nclick " + std::to_string(c.crayonX) +
                                           " 176\nwait 10\nclick " + std::to_string(c.fillX) + " " +
                                           std::to_string(c.fillY) +
                                           "\nwait 60\nkey .\nwait 60\nscreenshot turned.png\nend\n");
    const std::string id = std::to_string(c.uid);
    const Finished run = Started({"/usr/bin/setpriv",
                                  "--reuid=" + id,
                                  "--regid=" + id,
                                  "--groups=" + std::to_string(kClassGroup),
                                  "--",
                                  "/bin/sh",
                                  "-c",
                                  "umask 022 && exec \"$@\"",
                                  "sh",
                                  "/usr/bin/env",
                                  "HOME=" + out.string(),
                                  "XDG_DATA_HOME=" + out.string(),
                                  kProgram.string(),
                                  "--book",
                                  book.string(),
                                  "--host",
                                  "script",
                                  "--script",
                                  (out / "script.txt").string(),
                                  "--out",
                                  out.string()},
                                 dir.path / ("said" + std::to_string(child) + ".txt"))
                             .Wait(60);
    EXPECT_EQ(run.status, 0) << run.said;
    EXPECT_TRUE(ShowsDrawingScreen(out / "turned.png"));
    EXPECT_EQ(FillCount(house), child) << "the child's colouring was not saved";
    struct stat st {};
    ASSERT_EQ(::stat(house.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, kClassGroup);
    EXPECT_FALSE(fs::exists(book / "pictures" / "HOUSE.tmp"));
  }
}
