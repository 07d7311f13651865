// SPDX-License-Identifier: GPL-3.0-or-later
// Saves keep what the file system knows of the old file: its owner, group
// and mode (a book shared by a group), a link that leads to it, and the
// other names it has.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/hosting/platform_install.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "the old bytes of the file";

// The two ways of saving, and the bytes each leaves in a file that held kOld.
struct Save {
  const char* what;
  std::function<bool(const char*)> save;
  std::string after;
};
std::vector<Save> Saves() {
  std::string patched = kOld;
  patched.replace(4, 3, "NEW");
  const std::string whole = "new and longer bytes of the file";
  return {{"whole file",
           [=](const char* p) { return DosReplaceFile(p, whole.data(), uint32_t(whole.size())); }, whole},
          {"bytes inside it", [](const char* p) { return DosReplaceFileBytes(p, 4, "NEW", 3); }, patched}};
}

// A group that the temporary file would not get by itself, so that keeping
// it shows: any for root, else another of the user's groups when there is
// one, else the user's own.
gid_t GroupToKeep() {
  if (geteuid() == 0) return getegid() + 4242;
  std::vector<gid_t> groups(size_t(std::max(0, getgroups(0, nullptr))));
  groups.resize(size_t(std::max(0, getgroups(int(groups.size()), groups.data()))));
  for (const gid_t g : groups)
    if (g != getegid()) return g;
  return getegid();
}

class DosReplaceFileTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    oldMask_ = umask(022);
  }
  void TearDown() override {
    umask(oldMask_);
    PlatformTest::TearDown();
  }
  struct stat Stat(const std::string& relativePath) {
    struct stat st {};
    EXPECT_EQ(::lstat((bookDir / relativePath).c_str(), &st), 0) << relativePath;
    return st;
  }
  // A file of the book as the group's book has it: mode, group and, for
  // root, another user as owner.
  void WriteShared(const std::string& relativePath, mode_t mode) {
    WriteBookFile(relativePath, kOld);
    const std::string host = (bookDir / relativePath).string();
    ASSERT_EQ(::chown(host.c_str(), geteuid() == 0 ? kOtherOwner : uid_t(-1), group), 0);
    ASSERT_EQ(::chmod(host.c_str(), mode), 0);
  }
  static constexpr uid_t kOtherOwner = 4243;
  const gid_t group = GroupToKeep();

 private:
  mode_t oldMask_ = 0;
};

// With the umask 022 of a child's session, a save must leave a class book
// (files 0664 in setgid folders of the group) writable by the next child.
TEST_F(DosReplaceFileTest, SaveKeepsOwnerGroupAndMode) {
  const struct {
    const char* what;
    mode_t folderMode, fileMode;
  } folders[] = {{"shared folder", 02775, 0664}, {"own folder", 0755, 0640}};
  for (const auto& folder : folders) {
    for (const Save& save : Saves()) {
      SCOPED_TRACE(std::string(folder.what) + ", " + save.what);
      fs::remove_all(bookDir / "pictures");
      fs::create_directory(bookDir / "pictures");
      ASSERT_EQ(::chown((bookDir / "pictures").c_str(), uid_t(-1), group), 0);
      ASSERT_EQ(::chmod((bookDir / "pictures").c_str(), folder.folderMode), 0);
      WriteShared("pictures/HOUSE.8pa", folder.fileMode);
      ASSERT_TRUE(save.save("pictures\\HOUSE.8pa"));
      EXPECT_EQ(ReadBookFile("pictures/HOUSE.8pa"), save.after);
      const struct stat st = Stat("pictures/HOUSE.8pa");
      EXPECT_EQ(st.st_mode & 07777, folder.fileMode);
      EXPECT_EQ(st.st_gid, group);
      if (geteuid() == 0) {
        EXPECT_EQ(st.st_uid, kOtherOwner);
      }
      EXPECT_FALSE(BookFileExists("pictures/HOUSE.tmp"));
    }
  }
}

// A picture that is a link to a file elsewhere in the book is saved into
// that file, in its folder; the link stays. A link out of the book is
// refused, and nothing is written where it leads.
TEST_F(DosReplaceFileTest, LinkStaysALinkToTheSavedFile) {
  fs::create_directories(bookDir / "pictures");
  for (const Save& save : Saves()) {
    SCOPED_TRACE(save.what);
    fs::remove(bookDir / "pictures" / "HOUSE.8pa");
    WriteShared("shared/HOUSE.8pa", 0664);
    fs::create_symlink("../shared/HOUSE.8pa", bookDir / "pictures" / "HOUSE.8pa");
    ASSERT_TRUE(save.save("PICTURES\\house.8pa"));
    EXPECT_TRUE(fs::is_symlink(bookDir / "pictures" / "HOUSE.8pa"));
    EXPECT_EQ(fs::read_symlink(bookDir / "pictures" / "HOUSE.8pa"), "../shared/HOUSE.8pa");
    EXPECT_EQ(ReadBookFile("shared/HOUSE.8pa"), save.after);
    EXPECT_EQ(Stat("shared/HOUSE.8pa").st_mode & 07777, 0664u);
    EXPECT_EQ(Stat("shared/HOUSE.8pa").st_gid, group);
    EXPECT_FALSE(BookFileExists("pictures/HOUSE.tmp"));
    EXPECT_FALSE(BookFileExists("shared/HOUSE.tmp"));
  }
  const fs::path outside = bookDir.parent_path() / ("outside-" + bookDir.filename().string());
  std::ofstream(outside, std::ios::binary) << kOld;
  fs::create_symlink(outside, bookDir / "pictures" / "OUT.8pa");
  for (const Save& save : Saves()) EXPECT_FALSE(save.save("pictures\\OUT.8pa")) << save.what;
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kOld);
  fs::remove(outside);
}

// A file with a second name is written in place, so both names keep
// showing one file. A save that lengthens it on a full disk leaves it as it
// was; one that shortens it cuts it.
TEST_F(DosReplaceFileTest, FileWithOtherNamesIsWrittenInPlace) {
  const std::string shorter = "short";
  std::vector<Save> saves = Saves();
  saves.push_back({"a shorter file",
                   [=](const char* p) { return DosReplaceFile(p, shorter.data(), uint32_t(shorter.size())); },
                   shorter});
  for (const Save& save : saves) {
    const size_t growth = save.after.size() > kOld.size() ? save.after.size() - kOld.size() : 0;
    for (size_t freeBytes = 0; freeBytes <= growth; ++freeBytes) {
      SCOPED_TRACE(std::string(save.what) + ", " + std::to_string(freeBytes) + " bytes free");
      fs::remove(bookDir / "demo" / "OTHER.dem");
      WriteShared("demo/HOUSE.dem", 0664);
      fs::create_hard_link(bookDir / "demo" / "HOUSE.dem", bookDir / "demo" / "OTHER.dem");
      SetDiskFreeBytes((long long)freeBytes);
      const bool saved = save.save("demo\\HOUSE.dem");
      SetDiskFreeBytes(-1);
      EXPECT_EQ(saved, freeBytes == growth);
      const std::string expected = saved ? save.after : kOld;
      EXPECT_EQ(ReadBookFile("demo/HOUSE.dem"), expected);
      EXPECT_EQ(ReadBookFile("demo/OTHER.dem"), expected);
      EXPECT_EQ(Stat("demo/HOUSE.dem").st_nlink, 2u);
      EXPECT_EQ(Stat("demo/HOUSE.dem").st_mode & 07777, 0664u);
      EXPECT_FALSE(BookFileExists("demo/HOUSE.tmp"));
    }
  }
}

// The temporary file of a save that was cut short, even one this user may
// not write (another child's), does not stop the next save.
TEST_F(DosReplaceFileTest, TemporaryFileLeftBehindIsNoObstacle) {
  WriteBookFile("parm.dat", kOld);
  WriteBookFile("parm.tmp", "half");
  fs::permissions(bookDir / "parm.tmp", fs::perms::owner_read);
  EXPECT_TRUE(DosReplaceFile("parm.dat", "new", 3));
  EXPECT_EQ(ReadBookFile("parm.dat"), "new");
  EXPECT_FALSE(BookFileExists("parm.tmp"));
}

}  // namespace
