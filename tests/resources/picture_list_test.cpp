// SPDX-License-Identifier: GPL-3.0-or-later
// The picture list parser and the archive directory walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/archive_format.h"
#include "resources/picture_catalog.h"

namespace {

// One catalogue row as owned strings, so rows from different parses can be compared after the
// parser's buffer is reused. The kind is the character after the name's dot, '8' and not the
// number 8, and it is 0 both for "CAT" with no dot and for "DOT." with nothing after it.
struct Entry {
  std::string title, fileName;
  uint8_t kind;
  bool operator==(const Entry&) const = default;
};

// Runs the parser on a buffer that outlives the call, then copies the global catalogue into
// values. Each call replaces the buffer, so catalogue pointers from an earlier call must not be
// used afterwards.
std::vector<Entry> Parse(std::string text, std::string* archive = nullptr) {
  static std::string keep;  // the catalogue points into the text
  keep = std::move(text);
  // The length is passed in 16 bits, so a test text must stay below 65536 bytes.
  ParsePictureList(reinterpret_cast<uint8_t*>(keep.data()), uint16_t(keep.size()));
  if (archive) *archive = pictureCatalog.archiveFileName;
  std::vector<Entry> out;
  for (int i = 0; i < pictureCatalog.pictureCount; ++i)
    out.push_back({pictureCatalog.title[i], pictureCatalog.fileName[i], pictureCatalog.kind[i]});
  return out;
}

TEST(PictureListTest, Entries) {
  struct Case {
    const char* what;
    std::string text;
    std::string archive;
    std::vector<Entry> entries;
  } cases[] = {
      {"kinds",
       "\"Barn\" BARN.8\r\n\"Cat\" CAT\r\n\"Dot\" DOT.\r\n",
       "",
       {{"Barn", "BARN", '8'}, {"Cat", "CAT", 0}, {"Dot", "DOT", 0}}},
      {"archive line", "-book.cmb\r\n\"Cat\"   CAT\r\n", "book.cmb", {{"Cat", "CAT", 0}}},
      {"text before titles, lines without quotes, spaces in titles",
       "A book\r\nno quote here\r\nx \"Red  Car\\on the Road\"   CAR.8\r\n",
       "",
       {{"Red  Car\\on the Road", "CAR", '8'}}},
      {"LF line ends", "\"One\" ONE\n\"Two\" TWO.8\n", "", {{"One", "ONE", 0}, {"Two", "TWO", '8'}}},
      // The last name runs to the end of the text: it still counts.
      {"no line end after the last name",
       "\"One\" ONE\r\n\"Two\" TWO.8",
       "",
       {{"One", "ONE", 0}, {"Two", "TWO", '8'}}},
      {"a title without a file name, blank lines",
       "\"One\" ONE\r\n\"Two\"\r\n\r\n\r\n",
       "",
       {{"One", "ONE", 0}}},
      {"a tab starts the file name", "\"T\"\tTAB\r\n", "", {{"T", "\tTAB", 0}}},
      {"an archive name of 40 characters is cut to 31",
       "-" + std::string(40, 'a') + "\r\n\"C\" C\r\n",
       std::string(31, 'a'),
       {{"C", "C", 0}}},
      // The kind's dot is looked for after the dots a name begins with, so
      // such a name is not cut to nothing and a failure names it as written.
      {"names beginning with dots",
       "\"Up\" ..HOUSE\r\n\"Out\" ..\\SECRET.8\r\n\"Hidden\" .CAT\r\n",
       "",
       {{"Up", "..HOUSE", 0}, {"Out", "..\\SECRET", '8'}, {"Hidden", ".CAT", 0}}},
      // Every ".." of a path, and a dot in a folder's name, comes before the
      // kind's dot, which is in the last component.
      {"paths that climb more than once or have dotted folders",
       "\"T\" ../../x/HOUSE.8\r\n\"U\" ..\\..\\..\\CAT\r\n\"V\" a.b\\.DOG.4\r\n",
       "",
       {{"T", "../../x/HOUSE", '8'}, {"U", "..\\..\\..\\CAT", 0}, {"V", "a.b\\.DOG", '4'}}},
      {"empty", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string archive;
    // The cases share one global catalogue, so their order tests resetting too: the last, empty
    // text must give no entries although the case before it left three.
    EXPECT_EQ(Parse(c.text, &archive), c.entries);
    // An archive name must not linger either: the case after "book.cmb" expects an empty one.
    EXPECT_EQ(archive, c.archive);
  }
}

TEST(PictureListTest, MoreThanFortyEntriesKeepTheFirstForty) {
  std::string text;
  for (int i = 0; i < 45; ++i) text += "\"P" + std::to_string(i) + "\" F" + std::to_string(i) + "\r\n";
  const std::vector<Entry> entries = Parse(text);
  // This must stop the test on failure, because the next line indexes entry 39.
  ASSERT_EQ(entries.size(), 40u);
  EXPECT_EQ(entries[39], (Entry{"P39", "F39", 0}));
}

// Writes the low byte first: 0x1234 in two bytes becomes 34 12.
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
  return s;
}
// Builds a 21-byte entry: 13 of name, 4 of offset, 2 of length and 2 of filler. The filler is not
// zero, so reading it as part of the length would show. A 13-character name leaves no NUL, and a
// longer one is cut.
std::string DirEntry(const std::string& name, uint32_t offset, uint16_t length) {
  std::string e = name.substr(0, 13);
  e.resize(13, '\0');
  return e + Le(offset, 4) + Le(length, 2) + "zz";
}

TEST(ArchiveDirectoryTest, Walk) {
  // The length 0x1234 has two different bytes, so a swapped read would give 0x3412 and fail.
  const std::string two = DirEntry("CAT.4PA", 0, 10) + DirEntry("BARN.8PA", 10, 0x1234);
  // The listed count leaves out the end entry, even where an empty name finds it. Offset and
  // length matter only when found is true.
  struct Case {
    const char* what;
    std::string directory;
    const char* name;
    bool found;
    uint32_t offset;
    uint16_t length;
    size_t listed;
  } cases[] = {
      {"first, any case", two + DirEntry("", 0, 0), "cat.4pa", true, 0, 10, 2},
      {"second", two + DirEntry("", 0, 0), "BARN.8PA", true, 10, 0x1234, 2},
      {"absent", two + DirEntry("", 0, 0), "DOG.4PA", false, 0, 0, 2},
      {"an empty name meets the end entry", two + DirEntry("", 77, 5), "", true, 77, 5, 2},
      {"nothing after the end entry", DirEntry("", 0, 0) + DirEntry("CAT.4PA", 0, 1), "CAT.4PA", false, 0, 0,
       0},
      {"no end entry: the walk stops at the directory's end", two, "DOG.4PA", false, 0, 0, 2},
      {"a cut entry is not read", two + std::string(10, 'D'), "DDDDDDDDDD", false, 0, 0, 2},
      {"a 13-byte name without NUL", DirEntry("ABCDEFGHIJKLM", 3, 4) + DirEntry("", 0, 0), "ABCDEFGHIJKLM",
       true, 3, 4, 1},
      {"a longer name is not a prefix match", DirEntry("ABCDEFGHIJKLM", 3, 4) + DirEntry("", 0, 0),
       "ABCDEFGHIJKLMN", false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.directory.data());
    ArchiveMember m;
    // The size bounds the walk: with the cut entry it is 42 + 10 = 52 bytes, short of the 63 that
    // three entries need.
    EXPECT_EQ(FindArchiveEntry(bytes, c.directory.size(), c.name, &m), c.found);
    if (c.found) {
      EXPECT_EQ(m.offset, c.offset);
      EXPECT_EQ(m.length, c.length);
    }
    // Listing is checked for failed lookups too, since it doesn't depend on the name sought.
    EXPECT_EQ(ListArchiveDirectory(bytes, c.directory.size()).size(), c.listed);
  }
}

}  // namespace
