// SPDX-License-Identifier: GPL-3.0-or-later
// What a print job tells the host before each of its parts: the picture,
// the banner and the text pages in the order they are sent, each at the
// byte where it begins, with the chosen printer's name from the book's list,
// the picture's title and its area on the screen. The bytes are unchanged.
#include <cstring>
#include <string>
#include <vector>

#include "print_fixture.h"
#include "screen/picture_selection.h"

namespace {

using Kind = PrintPartNotice::Kind;

class PrintPartsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    WriteBookFile("printers.txt",
                  "A No printer\r\nA Epson FX-80\r\nA Colour printer (this computer's)\r\n^\r\n");
    WriteBookFile("desc/CAT.dsc", "A cat.\r\n\x1a");
    WriteBookFile("message.txt", "Love!\r\n\x1a");
    pictureCatalog.title[0] = "Kitty\\Cat";
    setupParams.printerProfile = 1;
    setupParams.printerPort = kPortLpt2;
    setupParams.printerEntry = 2;
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& [notice, offset] : host.printParts) kinds.push_back(notice.kind);
    return kinds;
  }
};

TEST_F(PrintPartsTest, EachOptionTellsItsPartsInOrder) {
  const std::vector<Kind> expected[] = {
      {Kind::kPicture},
      {Kind::kPicture, Kind::kText},
      {Kind::kPicture, Kind::kText},
      {Kind::kPicture, Kind::kText},
      {Kind::kPicture},
      {Kind::kPicture, Kind::kBanner, Kind::kPicture},
  };
  for (int16_t option = 0; option < 6; ++option) {
    SCOPED_TRACE(option);
    host.printParts.clear();
    host.printerBytes[kPortLpt2].clear();
    setupParams.printOption = option;
    if (option == 1) setupParams.calendarMonth = 2, setupParams.calendarYear = 1990;
    ASSERT_EQ(RunPrintJob(), kPrintDone);
    EXPECT_EQ(Kinds(), expected[option]);
    const auto& [first, start] = host.printParts.front();
    EXPECT_EQ(start, 0u) << "the picture is told before the job's first byte";
    EXPECT_EQ(first.port, kPortLpt2);
    EXPECT_EQ(first.printerName, "Colour printer (this computer's)");
    EXPECT_EQ(first.title, "Kitty Cat");
    EXPECT_EQ((std::vector<int>{first.pictureX, first.pictureY, first.pictureWidth, first.pictureHeight}),
              (std::vector<int>{20, 24, 280, 144}));
    // A later part begins where the bytes before it end.
    for (size_t i = 1; i < host.printParts.size(); ++i) {
      EXPECT_GT(host.printParts[i].second, host.printParts[i - 1].second);
      EXPECT_LT(host.printParts[i].second, host.printerBytes[kPortLpt2].size());
    }
  }
}

TEST_F(PrintPartsTest, PrinterNameIsEmptyWithoutAListAndTheJobStillPrints) {
  struct Case {
    const char* list;  // null: no printers.txt
    int16_t entry;
  };
  const Case cases[] = {{nullptr, 2}, {"A No printer\r\n^\r\n", 2}, {"A No printer\r\nA Colour\r\n^", 0}};
  for (const Case& c : cases) {
    if (c.list)
      WriteBookFile("printers.txt", c.list);
    else
      std::filesystem::remove(bookDir / "printers.txt");
    setupParams.printerEntry = c.entry;
    setupParams.printOption = 0;
    host.printParts.clear();
    host.printerBytes[kPortLpt2].clear();
    ASSERT_EQ(RunPrintJob(), kPrintDone);
    ASSERT_FALSE(host.printParts.empty());
    EXPECT_EQ(host.printParts.front().first.printerName, "");
    EXPECT_FALSE(host.printerBytes[kPortLpt2].empty());
  }
}

TEST_F(PrintPartsTest, TheScreensTitleIsToldWithItsLinesJoined) {
  pictureCatalog.title[0] = "Red Car\\on the Road";
  ShowTitle(0);
  ASSERT_FALSE(host.screenTitles.empty());
  EXPECT_EQ(host.screenTitles.back(), "Red Car on the Road");
}

}  // namespace
