// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/colour_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "picture_fixture.h"
#include "platform/bios_time.h"
#include "platform/hosting/platform_install.h"
#include "resources/archive_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ColourTableBytesTest, BothKinds) {
  struct Case {
    const char* what;
    // Picks the entry size: a quarter picture stores colour, x and y in three bytes, a full one
    // needs two bytes for x, low byte first. So 279 = 0x0117 is stored as 0x17, 0x01.
    bool full;
    std::vector<std::array<uint16_t, 3>> fills;  // colour, x, y
    Bytes bytes;
  } cases[] = {
      {"quarter", false, {{0x33, 10, 20}, {0x35, 139, 143}}, {0x02, 0x33, 0x0A, 0x14, 0x35, 0x8B, 0x8F}},
      {"full, x of 279", true, {{0x47, 279, 143}}, {0x01, 0x47, 0x17, 0x01, 0x8F}},
      {"empty", true, {}, {0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColourTable table = {};
    table.fillCount = uint8_t(c.fills.size());
    for (size_t i = 0; i < c.fills.size(); ++i) {
      table.fillColour[i] = uint8_t(c.fills[i][0]);
      table.fillX[i] = c.fills[i][1];
      table.fillY[i] = uint8_t(c.fills[i][2]);
    }
    // 341 = 1 + 85 * 4 is the count byte and the largest number of full entries. The 0xAA filling
    // reveals a write past the last entry.
    Bytes area(341, 0xAA);
    EncodeColourTable(table, c.full, area.data());
    EXPECT_EQ(Bytes(area.begin(), area.begin() + long(c.bytes.size())), c.bytes);
    EXPECT_EQ(area[c.bytes.size()], 0xAA) << "bytes after the last entry were touched";
    ColourTable back = {};
    DecodeColourTable(area.data(), c.full, &back);
    ASSERT_EQ(back.fillCount, table.fillCount);
    for (int i = 0; i < back.fillCount; ++i) {
      EXPECT_EQ(back.fillColour[i], table.fillColour[i]);
      EXPECT_EQ(back.fillX[i], table.fillX[i]);
      EXPECT_EQ(back.fillY[i], table.fillY[i]);
    }
  }
}

class ColourTableTest : public PictureTest {
 protected:
  static Bytes PlainFile(PictureKind kind) {
    return FileOf(kind, Grid(kind, [](int x, int) { return x > 3; }));
  }
  void AddFill(uint8_t colour, uint16_t x, uint8_t y) {
    const int i = fillCount++;
    fillColour[i] = colour;
    fillX[i] = x;
    fillY[i] = y;
    colouringModified = 1;
  }
  static uint16_t TableOffset(const Bytes& file) { return uint16_t(file[0] | file[1] << 8); }
  ino_t Inode(const std::string& relativePath) const {
    struct stat st {};
    return ::stat((bookDir / relativePath).c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

// Not written back: the very same file stays (a save would put a new one
// in its place), with its bytes.
TEST_F(ColourTableTest, UnchangedColouringIsNotWrittenBack) {
  Bytes file = PlainFile(kQuarterPicture);
  WritePicture("CAT", kQuarterPicture, file);
  LoadPicture(0);
  EXPECT_EQ(colouringModified, 0);
  const auto before = std::filesystem::last_write_time(bookDir / "pictures/CAT.4pa");
  const ino_t inode = Inode("pictures/CAT.4pa");
  SaveColouring();
  EXPECT_EQ(Inode("pictures/CAT.4pa"), inode);
  EXPECT_EQ(std::filesystem::last_write_time(bookDir / "pictures/CAT.4pa"), before);
  EXPECT_EQ(ReadBookFile("pictures/CAT.4pa"), std::string(file.begin(), file.end()));
}

TEST_F(ColourTableTest, ChangedColouringLandsInTheTableAreaOnly) {
  Bytes file = PlainFile(kFullPicture);
  WritePicture("BARN", kFullPicture, file);
  LoadPicture(0);
  AddFill(0x12, 279, 7);
  SaveColouring();
  const std::string saved = ReadBookFile("pictures/BARN.8pa");
  Bytes expected = file;
  const uint16_t t = TableOffset(file);
  // One fill of a full picture: count 1, colour 0x12, x = 279 as 0x17, 0x01, and y = 7.
  const Bytes entry = {0x01, 0x12, 0x17, 0x01, 0x07};
  std::copy(entry.begin(), entry.end(), expected.begin() + t);
  EXPECT_EQ(saved, std::string(expected.begin(), expected.end()));

  // Erase: the count goes to 0 and the old entry stays behind it.
  fillCount = 0;
  // An empty table needs just its count byte, so the four entry bytes from the first save must
  // still be there. colouringModified is not set again, and this save has to write all the same.
  SaveColouring();
  expected[t] = 0;
  EXPECT_EQ(ReadBookFile("pictures/BARN.8pa"), std::string(expected.begin(), expected.end()));
}

// A save stopped by a power cut at any byte leaves the picture file with its
// old table or its new one, never a torn one; on a full disk the table is
// still written, over the bytes it had.
TEST_F(ColourTableTest, SaveLeavesTheOldOrTheNewTableWhereverItStops) {
  const Bytes file = PlainFile(kQuarterPicture);
  Bytes colouredOnce = file, colouredTwice = file;
  const uint16_t t = TableOffset(file);
  // The loaded picture already has the first fill, so the fill added below becomes the second and
  // the new table repeats the old entry in front of it.
  const Bytes once = {0x01, 0x12, 10, 7}, twice = {0x02, 0x12, 10, 7, 0x34, 100, 50};
  std::copy(once.begin(), once.end(), colouredOnce.begin() + t);
  std::copy(twice.begin(), twice.end(), colouredTwice.begin() + t);
  const auto asText = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
  // The loop runs one past the file size, because a limit of exactly that size may still stop the
  // save before the new table counts. Only the last round demands the new one.
  for (size_t cut = 0; cut <= file.size() + 1; ++cut) {
    SCOPED_TRACE("power cut after " + std::to_string(cut) + " bytes");
    WritePicture("CAT", kQuarterPicture, colouredOnce);
    LoadPicture(0);
    AddFill(0x34, 100, 50);
    SetPowerCutAfterBytes((long long)cut);
    SaveColouring();
    // The limit is lifted before the file is read back, and the next round can write its fresh
    // copy unhindered.
    SetPowerCutAfterBytes(-1);
    const std::string saved = ReadBookFile("pictures/CAT.4pa");
    EXPECT_TRUE(saved == asText(colouredOnce) || saved == asText(colouredTwice));
    if (cut > file.size()) {
      EXPECT_EQ(saved, asText(colouredTwice));
    }
    // Lets the next round load the rewritten file instead of going on with the fills in memory.
    ReleasePicture();
  }
  WritePicture("CAT", kQuarterPicture, colouredOnce);
  LoadPicture(0);
  AddFill(0x34, 100, 50);
  // With no room for a second copy, the save has to go over the existing bytes, which takes no new
  // space. No temporary file may stay behind.
  SetDiskFreeBytes(0);
  SaveColouring();
  SetDiskFreeBytes(-1);
  EXPECT_EQ(ReadBookFile("pictures/CAT.4pa"), asText(colouredTwice));
  EXPECT_FALSE(BookFileExists("pictures/CAT.tmp"));
}

TEST_F(ColourTableTest, ArchiveWriteBackLandsInTheMembersOwnArea) {
  // The two members are identical, so a table written into the wrong one differs from the expected
  // archive only by its place.
  const Bytes first = PlainFile(kQuarterPicture);
  const Bytes second = PlainFile(kQuarterPicture);
  Bytes archive;
  std::string error;
  ASSERT_TRUE(BuildArchive({{"ONE.4PA", first}, {"TWO.4PA", second}}, &archive, &error));
  WriteBookFile("book.cmb", std::string(archive.begin(), archive.end()));
  UseList("-book.cmb\r\n\"One\" ONE\r\n\"Two\" TWO\r\n");
  LoadPicture(1);
  AddFill(0x55, 100, 50);
  // The selection has moved on; the loaded picture is still the one saved.
  pictureCatalog.currentPicture = 0;
  SaveColouring();
  Bytes expected = archive;
  // Member data starts at 2 + 3 * 21 = 65, and the second member follows directly after the bytes
  // of the first. Its own table offset is added to that.
  const size_t member = size_t(2 + 3 * 21) + first.size();
  const Bytes entry = {0x01, 0x55, 100, 50};
  std::copy(entry.begin(), entry.end(), expected.begin() + long(member + TableOffset(second)));
  const std::string saved = ReadBookFile("book.cmb");
  EXPECT_EQ(saved, std::string(expected.begin(), expected.end()));
}

// Files whose table does not fit: nothing is read or written outside them.
TEST_F(ColourTableTest, TableOutsideTheFileIsNeitherReadNorWritten) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"offset beyond the file", [](Bytes& f) { f[0] = 0xF0, f[1] = 0xFF; }},
      {"area cut short", [](Bytes& f) { f.resize(f.size() - 10); }},
      {"offset below the bitmap", [](Bytes& f) { f[0] = 1, f[1] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = PlainFile(kQuarterPicture);
    // Set before the damage, because TableOffset reads the two bytes that some of the cases
    // overwrite.
    file[TableOffset(file)] = 3;  // a count that must not be read
    // Cutting 10 bytes leaves the count byte in place but not room for all 85 entries, and such a
    // table is refused as a whole. Offset 1 points into the offset field itself, so a save there
    // would destroy it.
    c.damage(file);
    WritePicture("BAD", kQuarterPicture, file);
    LoadPicture(0);
    EXPECT_EQ(fillCount, 0);
    DecodeRunLists();  // the bitmap is read only inside the file
    AddFill(0x11, 1, 1);
    // The fill has marked the colouring as changed, so a write would be due; the save must leave
    // the file alone and return without a fatal error.
    SaveColouring();
    EXPECT_EQ(ReadBookFile("pictures/BAD.4pa"), std::string(file.begin(), file.end()));
  }
}

TEST_F(ColourTableTest, CountAbove85IsTakenAs85) {
  Bytes file = PlainFile(kFullPicture);
  // 85 entries fill the table area and the fill arrays; taking 200 at its word would mean reading
  // 1 + 200 * 4 = 801 bytes instead of 341.
  file[TableOffset(file)] = 200;
  WritePicture("MANY", kFullPicture, file);
  LoadPicture(0);
  EXPECT_EQ(fillCount, 85);
}

// A picture that may only be read is not saved, and the error tone says so;
// the program goes on.
TEST_F(ColourTableTest, ReadOnlyFileOnSaveSoundsTheErrorTone) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file: the read-only book's run checks it";
  Bytes file = PlainFile(kQuarterPicture);
  WritePicture("RO", kQuarterPicture, file);
  LoadPicture(0);
  AddFill(0x11, 1, 1);
  std::filesystem::permissions(bookDir / "pictures/RO.4pa", std::filesystem::perms::owner_read);
  host.sounds.clear();
  EXPECT_NO_THROW(SaveColouring());
  BiosTickCount();  // an entry point, where the finished sound goes out
  std::filesystem::permissions(bookDir / "pictures/RO.4pa", std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadBookFile("pictures/RO.4pa"), std::string(file.begin(), file.end()));
  // The error tone is a rising run of short sounds from 4000 Hz.
  ASSERT_FALSE(host.sounds.empty());
  EXPECT_EQ(host.sounds.front().front().divisor, uint16_t(1193182 / 4000));
}

TEST_F(ColourTableTest, MissingFileOnSaveIsFatal) {
  WritePicture("GONE", kQuarterPicture, PlainFile(kQuarterPicture));
  LoadPicture(0);
  AddFill(0x11, 1, 1);
  // Removed only after loading, so that it is the save that finds the file gone.
  std::filesystem::remove(bookDir / "pictures/GONE.4pa");
  // The fatal error waits for a key before it ends the program, so one is typed ahead.
  host.TypeKey('x', 0x2D);
  // -1 is no exit status used here, so it shows if the save returns normally. The exit arrives as
  // an exception, which lets the test go on.
  int status = -1;
  try {
    SaveColouring();
  } catch (const ProgramExited& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(machine->keyboard.Empty()) << "it did not wait for the key";
}

}  // namespace
