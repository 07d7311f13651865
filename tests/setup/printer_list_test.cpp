// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/printer_list.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/printer_profiles.h"
#include "setup_fixture.h"

namespace {

struct Printer {
  int profile;
  std::string name;
};

std::vector<Printer> Parse(const std::string& text) {
  PrinterList list;
  ParsePrinterList(text.data(), text.size(), &list);
  std::vector<Printer> printers;
  for (int i = 0; i < list.count; ++i) printers.push_back({list.entries[i].profile, list.entries[i].name});
  // The entry after the last must have an empty name. With the full 109 printers this reads
  // entries[109], so the array needs room for one more than the limit.
  EXPECT_STREQ(list.entries[list.count].name, "");
  return printers;
}

// Profiles are the upper-case letter minus 64, kept in a byte: J is 74 - 64 = 10, and the digit 1,
// which is no letter, gives 49 - 64 = -15, stored as 241.
TEST(PrinterListTest, ParsesLinesUpToTheMark) {
  const struct {
    const char* name;
    std::string text;
    std::vector<Printer> printers;
  } cases[] = {
      {"three lines", "A No printer\r\nA Epson\r\n^\r\n", {{1, "No printer"}, {1, "Epson"}}},
      {"letters are case-blind",
       "a None\r\nc Citizen\r\nJ Last\r\n^",
       {{1, "None"}, {3, "Citizen"}, {10, "Last"}}},
      {"any letter is listed",
       "A None\r\nZ Odd\r\n1 One\r\n^\r\n",
       {{1, "None"}, {26, "Odd"}, {uint8_t('1' - 64), "One"}}},
      {"whatever follows the mark is ignored", "A None\r\n^\r\nB Hidden\r\n", {{1, "None"}}},
      {"a mark inside a line ends the list there",
       "A None\r\nB Epson^junk\r\nC More\r\n",
       {{1, "None"}, {2, "Epson"}}},
      {"last line without its line end", "A None\r\nB Epson", {{1, "None"}, {2, "Epson"}}},
      {"no mark at all", "A None\r\nB Epson\r\n", {{1, "None"}, {2, "Epson"}}},
      {"empty file", "", {}},
      {"line feeds alone", "A None\nB Epson\n^\n", {{1, "None"}, {2, "Epson"}}},
      {"short lines do not run on", "A\r\nB x\r\n^", {{1, ""}, {2, "x"}}},
      {"blanks before a name are skipped", "A    Spaced\r\n^", {{1, "Spaced"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printers = Parse(c.text);
    // Stops here on a wrong count, because the loop indexes both vectors.
    ASSERT_EQ(printers.size(), c.printers.size());
    for (size_t i = 0; i < printers.size(); ++i) {
      EXPECT_EQ(printers[i].profile, c.printers[i].profile) << i;
      EXPECT_EQ(printers[i].name, c.printers[i].name) << i;
    }
  }
}

TEST(PrinterListTest, KeepsAtMost109Printers) {
  // The text has 121 lines, the no-printer line included. Entry 0 is that line, so the last one
  // kept, entry 108, is Printer 108.
  const auto printers = Parse(PrintersFile(120));
  ASSERT_EQ(printers.size(), 109u);
  EXPECT_EQ(printers[108].name, "Printer 108");
}

// The parser reads only the bytes it is given: a text without a mark or a
// final line end, placed at the very end of its block.
TEST(PrinterListTest, ReadsNothingBeyondTheText) {
  const std::string source = "A None\r\nB Epson";
  // Holds exactly the 15 characters, without the terminating zero that the string has behind them.
  std::vector<char> exact(source.begin(), source.end());
  PrinterList list;
  ParsePrinterList(exact.data(), exact.size(), &list);
  ASSERT_EQ(list.count, 2);
  EXPECT_STREQ(list.entries[1].name, "Epson");
}

// A text longer than any file the loader reads is kept only as far as the
// list's own copy holds, with its string end.
TEST(PrinterListTest, KeepsNoMoreTextThanItsCopyHolds) {
  const std::string source = "A " + std::string(PrinterList::kTextCapacity + 10, 'x');
  PrinterList list;
  ParsePrinterList(source.data(), source.size(), &list);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(std::strlen(list.entries[0].name), PrinterList::kTextCapacity - 3);
}

// The shipped list: the no-printer line first, every profile letter used,
// names that fit the printer pages, and the end mark.
TEST(ShippedPrintersTest, ListIsWellFormed) {
  std::ifstream in(TINTAMO_SOURCE_DIR "/book/files/printers.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  const size_t mark = text.find("\r\n^");
  ASSERT_NE(mark, std::string::npos);
  // Every line before the mark ends in CR LF, none in LF alone.
  for (size_t i = 0; i < mark; ++i) {
    if (text[i] == '\n') {
      EXPECT_EQ(text[i - 1], '\r') << "at " << i;
    }
  }
  const auto printers = Parse(text);
  ASSERT_GE(printers.size(), 11u);
  EXPECT_LE(printers.size(), 109u);
  EXPECT_EQ(printers[0].name, "No printer");
  bool used[kPrinterProfileCount + 1] = {};
  for (const auto& p : printers) {
    ASSERT_GE(p.profile, 1) << p.name;
    ASSERT_LE(p.profile, kPrinterProfileCount) << p.name;
    used[p.profile] = true;
    EXPECT_FALSE(p.name.empty());
    EXPECT_LE(p.name.size(), 35u) << p.name;
  }
  for (int profile = 1; profile <= kPrinterProfileCount; ++profile) EXPECT_TRUE(used[profile]) << profile;
}

}  // namespace
