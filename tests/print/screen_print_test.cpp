// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs started with the Print button of the drawing screen, on the
// book's first picture: the question box and the pointer must not reach
// the paper, and each printing option sends the same stream as the job run
// on the undisturbed screen.
#include <cstring>
#include <filesystem>

#include "graphics/display_mode.h"
#include "input/pointer.h"
#include "print_fixture.h"
#include "resources/memory_blocks.h"
#include "resources/program_options.h"
#include "screen/picture_selection.h"
#include "screen/pointer_commands.h"
#include "screen/screen_layout.h"

namespace {

namespace fs = std::filesystem;

class ScreenPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The built book: font, picture list and pictures.
    for (const auto& entry : fs::recursive_directory_iterator(TINTAMO_BINARY_DIR "/book")) {
      const fs::path relative = fs::relative(entry.path(), TINTAMO_BINARY_DIR "/book");
      if (entry.is_directory())
        fs::create_directories(bookDir / relative);
      else if (entry.is_regular_file())
        fs::copy_file(entry.path(), bookDir / relative);
    }
    setupParams.displayChoice = 0;
    setupParams.inputChoice = 3;  // the keyboard
    setupParams.printerEntry = 2;
    setupParams.printerProfile = 3;
    setupParams.printerPort = kPortLpt2;
    std::strcpy(setupParams.bannerText, "Hello");
    uint16_t length = 0;
    LoadFile("zelvan7.fnt", &font, &length);
    SetScreenFont(font, length);
    LoadFile("kidsbook.txt", &list, &length);
    ParsePictureList(list, length);
    StartDrawingScreen(0);
    // The pointer stands in the middle of the picture.
    MovePointerTo(160, 100);
    PollInput();
    WriteBookFile(std::string("desc/") + pictureCatalog.fileName[0] + ".dsc", "About this picture.\r\n\x1a");
    WriteBookFile("message.txt", "Dear Grandma,\r\nlook!\r\n\x1a");
  }
  void TearDown() override {
    ReleaseNearBlock(list);
    ReleaseNearBlock(font);
    PrintTest::TearDown();
  }
  // The job run straight on the screen as it stands, pointer hidden.
  Bytes JobOnTheScreen() {
    HidePointer();
    for (auto& p : host.printerBytes) p.clear();
    EXPECT_EQ(RunPrintJob(), kPrintDone);
    ShowPointer();
    Bytes bytes = host.printerBytes[kPortLpt2];
    for (auto& p : host.printerBytes) p.clear();
    return bytes;
  }
  // The Print button answered with a key.
  void PressPrint(char answer) {
    host.TypeKey(uint8_t(answer), answer == 'y' ? 0x15 : 0x31);
    ExecuteCommand(kPrintButton, 1);
  }
  uint8_t* font = nullptr;
  uint8_t* list = nullptr;
};

TEST_F(ScreenPrintTest, EachOptionFromThePrintButton) {
  ASSERT_EQ(PointerDisplay.visibility, 1);
  ASSERT_EQ(PointerDisplay.lastDrawnX, 160);
  for (int option = 0; option <= 5; ++option) {
    setupParams.printOption = int16_t(option);
    const Bytes expected = JobOnTheScreen();
    ASSERT_GT(expected.size(), 1000u) << option;
    const int jobs = host.printJobs;
    PressPrint('y');
    EXPECT_EQ(host.printJobs, jobs + 1) << option;
    EXPECT_TRUE(Port(kPortLpt2) == expected) << "option " << option;
  }
}

// No sends nothing; without a printer the button asks nothing and prints
// nothing (the typed key stays unread).
TEST_F(ScreenPrintTest, NoAnswerOrNoPrinterPrintsNothing) {
  PressPrint('n');
  EXPECT_TRUE(NothingSent());
  setupParams.printerEntry = 0;
  host.TypeKey('y', 0x15);
  ExecuteCommand(kPrintButton, 1);
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(host.printJobs, 0);
}

}  // namespace
