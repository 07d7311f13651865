// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_job.h"

#include <cstring>
#include <string>

#include "graphics/drawing_screen_geometry.h"
#include "platform/printer_ports.h"
#include "print/print_driver.h"
#include "print/print_state.h"
#include "print/text_pages.h"
#include "resources/file_loader.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "setup/printer_list.h"
#include "setup/setup_record.h"

namespace {

// The most characters a banner message holds; the setup record keeps them
// in 37 bytes with the terminator.
constexpr int kBannerTextMax = 36;

bool& deviceFailed = printState.deviceFailed;

int16_t GraphicsPage(int16_t orientation) {
  char banner[kBannerTextMax + 1] = {};
  if (orientation < 0) {
    // A record whose text lacks its terminator prints its first 36 characters.
    std::memcpy(banner, setupParams.bannerText, kBannerTextMax);
  }
  return PrintGraphics(orientation, kPrintTop, kPrintBottom, kPrintLeft, kPrintRight, banner,
                       int16_t(3 - setupParams.bannerSize), setupParams.printerProfile,
                       setupParams.printerPort);
}

// The chosen printer's name and the picture's title, for the host's notices.
std::string jobPrinterName;
std::string jobTitle;

// The chosen printer's name as the book's list gives it; empty when the list
// cannot be read (a print job never ends the program over it).
std::string ChosenPrinterName() {
  if (!FileCanBeLoaded("printers.txt")) return "";
  uint8_t* block = nullptr;
  uint16_t length = 0;
  LoadFile("printers.txt", &block, &length);
  PrinterList list;
  ParsePrinterList(reinterpret_cast<const char*>(block), length, &list);
  ReleaseNearBlock(block);
  const int entry = setupParams.printerEntry;
  return entry > 0 && entry < list.count ? list.entries[entry].name : "";
}

std::string CurrentTitle() {
  const PictureCatalog& c = pictureCatalog;
  if (c.currentPicture < 0 || c.currentPicture >= c.pictureCount || !c.title[c.currentPicture]) return "";
  std::string title = c.title[c.currentPicture];
  for (char& ch : title)
    if (ch == '\\') ch = ' ';
  return title;
}

void Announce(PrintPartKind kind) {
  constexpr PrintPictureArea kArea{int16_t(kDrawingScreenX + kPictureArea.x1), int16_t(kPictureAreaTop),
                                   int16_t(kPictureAreaWidth), int16_t(kPictureAreaRows)};
  AnnouncePrintPart(uint8_t(setupParams.printerPort), kind, jobPrinterName.c_str(), jobTitle.c_str(), kArea);
}

void Note(bool written) {
  if (!written) deviceFailed = true;
}

// Prints a text file of the book as an indented page. A file that is not
// there leaves the page out: the picture has printed already, and a missing
// text must not end the program and lose the colouring.
void TextFilePage(const char* fileName, bool fromArchive, const char* archiveName) {
  Announce(PrintPartKind::kText);
  if (fromArchive) SetArchiveMode(1, archiveName);
  if (FileCanBeLoaded(fileName)) {
    uint8_t* text = nullptr;
    uint16_t length = 0;
    LoadFile(fileName, &text, &length);
    Note(WriteIndentedPage(setupParams.printerPort, text, length));
    ReleaseNearBlock(text);
  }
  if (fromArchive) SetArchiveMode(0, "");
}

void DescriptionPage() {
  // Without a current picture there is no description to name.
  if (CurrentPictureFileName()[0] == 0) return;
  const char* archive = CatalogArchiveName();
  TextFilePage(CurrentDescriptionName().c_str(), archive[0] != 0, archive);
}

int16_t PrintPages() {
  const int16_t port = setupParams.printerPort;
  int16_t result = kPrintDone;
  switch (setupParams.printOption) {
    case 0:
      return GraphicsPage(0);
    case 1:
      result = GraphicsPage(0);
      if (result == kPrintDone) Announce(PrintPartKind::kText);
      if (result == kPrintDone)
        Note(WriteCalendarPage(port, setupParams.calendarMonth, setupParams.calendarYear));
      return result;
    case 2:
      result = GraphicsPage(0);
      if (result == kPrintDone) DescriptionPage();
      return result;
    case 3:
      result = GraphicsPage(0);
      if (result == kPrintDone) TextFilePage("message.txt", false, "");
      return result;
    case 4:
      return GraphicsPage(1);
    case 5:
      result = GraphicsPage(1);
      if (result != kPrintDone) return result;
      Announce(PrintPartKind::kBanner);
      Note(WriteLineFeeds(port, 2));
      result = GraphicsPage(-1);
      if (result != kPrintDone) return result;
      Announce(PrintPartKind::kPicture);
      return GraphicsPage(1);
    default:
      return kPrintDone;
  }
}

}  // namespace

int16_t RunPrintJob() {
  // Refused before anything is sent: a port without a device name, a profile
  // outside the table, a calendar that cannot be made.
  if (setupParams.printerProfile < 1 || setupParams.printerProfile > kPrinterProfileCount)
    return kPrintBadProfile;
  if (setupParams.printerPort < 0 || setupParams.printerPort > kPortPrn) return kPrintBadPort;
  if (setupParams.printOption == 1 &&
      (setupParams.calendarMonth < 1 || setupParams.calendarMonth > 12 || setupParams.calendarYear < 0)) {
    return kPrintBadCalendar;
  }
  deviceFailed = false;
  jobPrinterName = ChosenPrinterName();
  jobTitle = CurrentTitle();
  Announce(PrintPartKind::kPicture);
  Note(WriteLineFeeds(setupParams.printerPort, 6));
  int16_t result = PrintPages();
  const bool failed = deviceFailed || PrinterFailed();
  const bool delivered = PrinterJobFinished(setupParams.printerProfile);
  if (failed || !delivered) result = kPrintSinkFailed;
  return result;
}
