// SPDX-License-Identifier: GPL-3.0-or-later
// Text pages of a print job, sent by the program's own text page code after
// its picture dump, printed on the virtual printer: every character lands
// in the cell of its line and column, and spaces stay white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"
#include "print/text_pages.h"
#include "support/test_platform.h"
#include "vprinter/virtual_printer.h"

namespace {

using Cell = std::pair<int, int>;  // line, column

// The cells a text stream of printable characters, CR LF and a final form
// feed fills.
std::set<Cell> TextCells(const std::vector<uint8_t>& text) {
  std::set<Cell> cells;
  int line = 0, column = 0;
  for (uint8_t b : text) {
    if (b == '\r')
      column = 0;
    else if (b == '\n')
      ++line;
    else if (b == '\f')
      break;
    else {
      EXPECT_GE(b, 0x20) << "control code " << int(b) << " in the text page";
      if (b != ' ') cells.insert({line, column});
      ++column;
    }
  }
  return cells;
}

enum class Page { kCalendar, kMessage };
class TextPages : public PlatformTest, public ::testing::WithParamInterface<std::tuple<Page, int>> {};

TEST_P(TextPages, CharactersLandInTheirCells) {
  const auto [page, profile] = GetParam();
  BiosSetVideoMode(0x13);
  for (int i = 0; i < 320 * 200; ++i) PokeByte(0xA000, uint16_t(i), i % 7 == 0 ? 0 : 15);
  ASSERT_TRUE(WriteLineFeeds(kPortLpt1, 6));
  ASSERT_EQ(PrintGraphics(0, 23, 168, 36, 603, "", 1, int16_t(profile), kPortLpt1), kPrintDone);
  const std::vector<uint8_t> picture = host.printerBytes[kPortLpt1];
  if (page == Page::kCalendar) {
    ASSERT_TRUE(WriteCalendarPage(kPortLpt1, 9, 1990));
  } else {
    const std::string message = "Happy birthday,\r\n  dear Anna!\r\nFrom all of us.\r\n\x1A";
    ASSERT_TRUE(WriteIndentedPage(kPortLpt1, reinterpret_cast<const uint8_t*>(message.data()),
                                  uint16_t(message.size())));
  }
  const std::vector<uint8_t>& job = host.printerBytes[kPortLpt1];
  const std::vector<uint8_t> text(job.begin() + long(picture.size()), job.end());

  vprinter::RenderOptions options;
  ASSERT_TRUE(vprinter::PrinterForProfile(profile, &options.family, &options.lineInches));
  const vprinter::PrintedDocument pictureOnly = vprinter::RenderStream(picture, options);
  const vprinter::PrintedDocument whole = vprinter::RenderStream(job, options);
  EXPECT_TRUE(whole.warnings.empty()) << whole.warnings.begin()->first;
  ASSERT_EQ(whole.pages.size(), 1u);
  // The text's dots are those the picture alone did not print.
  const auto& dots = whole.pages[0].dots;
  const size_t first = pictureOnly.pages[0].dots.size();
  ASSERT_GT(dots.size(), first);
  float pictureBottom = 0;
  for (size_t i = 0; i < first; ++i) pictureBottom = std::max(pictureBottom, dots[i].yInches);

  // The carriage is centred on the sheet; text goes at 6 lines an inch once
  // the dump has ended, at 10 characters an inch, but 12 on profile 7: its
  // start (FS, 12 characters an inch for 72 dots an inch) is never undone,
  // so its printer keeps that pitch for the text as well.
  const double pitch = profile == 7 ? 1.0 / 12 : 0.1;
  const double line = std::min(options.lineInches, vprinter::GeometryOf(options.family).carriageInches);
  const double left = (whole.pageWidthInches - line) / 2;
  double top = 1e9;
  for (size_t i = first; i < dots.size(); ++i) top = std::min<double>(top, dots[i].yInches);
  EXPECT_GT(top, pictureBottom) << "text overlaps the picture";
  std::set<Cell> printed;
  for (size_t i = first; i < dots.size(); ++i) {
    const int column = int(std::floor((dots[i].xInches - left) / pitch + 1e-6));
    const int row = int(std::floor((dots[i].yInches - top) * 6 + 0.05));
    printed.insert({row, column});
  }
  const std::set<Cell> expected = TextCells(text);
  ASSERT_FALSE(expected.empty());
  // The first line with ink may lie below the page's first line.
  const int firstLine = expected.begin()->first;
  std::set<Cell> shifted;
  for (const auto& [r, c] : printed) shifted.insert({r + firstLine, c});
  EXPECT_EQ(shifted, expected);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TextPages,
                         ::testing::Combine(::testing::Values(Page::kCalendar, Page::kMessage),
                                            ::testing::Range(1, kPrinterProfileCount + 1)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Page::kCalendar ? "Calendar"
                                                                                         : "Message") +
                                  "Profile" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
