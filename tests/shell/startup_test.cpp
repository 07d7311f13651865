// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a person meets it: a book directory, the program started,
// the title pages, the first run, Esc into setup, the hand-over to the
// drawing screen and the exit.
#include "shell/startup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/display_mode.h"
#include "graphics/sprite.h"
#include "picture/packed_format.h"
#include "platform/bios_video.h"
#include "platform/memory.h"
#include "resources/archive_format.h"
#include "resources/diagnostics.h"
#include "resources/file_loader.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "setup/setup_record.h"
#include "support/test_platform.h"

namespace {

std::string BuiltBookFile(const std::string& name) {
  std::ifstream in(std::string(TINTAMO_BINARY_DIR) + "/book/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StartupTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    font = BuiltBookFile("zelvan7.fnt");
    if (font.empty()) GTEST_SKIP() << "the book has not been built";
    WriteBookFile("zelvan7.fnt", font);
    WriteBookFile("printers.txt", BuiltBookFile("printers.txt"));
    WriteBookFile("title.txt", "Welcome^");
    WriteBookFile("options.txt", "/FAT\r\n/END\r\n");
    WriteBookFile("kidsbook.txt", "\"Box\" BOX.8\r\n");
    std::vector<uint8_t> paper(280 * 144, 1);
    for (int x = 0; x < 280; ++x) paper[size_t(70 * 280 + x)] = 0;
    const std::vector<uint8_t> file = BuildPictureFile(kFullPicture, StripsFromPixels(kFullPicture, paper));
    WriteBookFile("pictures/BOX.8pa", std::string(file.begin(), file.end()));
    // The book's setup record with display CGA instead of the first-run mark.
    std::string parm = BuiltBookFile("parm.dat");
    parm[0] = 1;
    parm[1] = 0;
    WriteBookFile("parm.dat", parm);
    BiosSetVideoMode(0x03);
    host.onWait = [this](machine::Machine&) {
      if (++waits > 200000) throw std::runtime_error("the program waited for input that never came");
    };
  }
  int Start(std::vector<const char*> arguments = {"tintamo"}) {
    try {
      StartProgram(int(arguments.size()), arguments.data());
    } catch (const ProgramExited& e) {
      return e.status;
    }
    return -1;
  }
  std::string font;
  int waits = 0;
};

TEST_F(StartupTest, RunsToTheDrawingScreenAndBackToTheStartMode) {
  WriteBookFile("cga.dat", std::string("\x05\x00", 2));
  int16_t seenCgaSelect = -1;
  uint8_t seenMode = 0;
  host.onWait = [&](machine::Machine& m) {
    if (++waits > 200000) throw std::runtime_error("the program waited for input that never came");
    // Once the drawing screen is up, the window is closed.
    if (m.video.Mode() == 0x04 && !host.quit) {
      seenCgaSelect = cgaColourSelect;
      seenMode = m.video.Mode();
      host.quit = true;
    }
  };
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(seenMode, 0x04) << "the drawing screen did not start in the CGA mode of parm.dat";
  EXPECT_EQ(seenCgaSelect, 5);
  EXPECT_EQ(programOptions.fatPointer, 1);
  EXPECT_EQ(useThickCrayon, 1) << "/FAT chooses the thick crayon";
  EXPECT_EQ(pictureCatalog.pictureCount, 0) << "the picture list was not released";
  EXPECT_EQ(machine->video.Mode(), 0x03) << "the exit did not restore the start-up video mode";
}

TEST_F(StartupTest, MissingFilesEndTheProgramWithTheirMessage) {
  const std::string restore = ReadBookFile("pictures/BOX.8pa");
  struct Case {
    const char* what;
    std::vector<const char*> arguments;
    const char* remove;
    const char* message;  // null: drawn on the graphics screen
  } cases[] = {
      {"title file", {"tintamo", "nothere.txt"}, nullptr, "nothere.txt-open-"},
      {"font", {"tintamo"}, "zelvan7.fnt", "zelvan7.fnt-open-"},
      {"picture list", {"tintamo", "title.txt", "list.txt"}, nullptr, "list.txt-open-"},
      {"picture", {"tintamo"}, "pictures/BOX.8pa", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.remove) std::filesystem::remove(bookDir / c.remove);
    // What the text screen shows while the program waits for the key.
    std::vector<std::string> shown;
    waits = 0;
    host.onWait = [&](machine::Machine& m) {
      if (++waits > 200000) throw std::runtime_error("the program waited for input that never came");
      // The key is typed once the message is there (or, in a graphics
      // mode, whenever the program waits).
      bool message = m.video.Mode() > 0x03;
      if (!message) {
        std::string row;
        for (int col = 0; col < 40; ++col) row += char(PeekByte(0xB800, uint16_t(col * 2)));
        shown.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        message = shown.back().ends_with("-open-");
      }
      if (message && m.keyboard.Empty() && host.pendingKeys.empty()) host.TypeKey('x', 0x2D);
    };
    EXPECT_EQ(Start(c.arguments), 1);
    if (c.message) {
      // The message follows whatever the title page left on the screen.
      EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                             [&](const std::string& r) { return r.ends_with(c.message); }),
                shown.end())
          << (shown.empty() ? "" : shown.back());
    }
    EXPECT_EQ(machine->video.Mode(), 0x03);
    if (c.remove) WriteBookFile(c.remove, std::string(c.remove) == "zelvan7.fnt" ? font : restore);
  }
}

// The pictures come from an archive: a member that is missing ends the
// program through the diagnostic console, without a wait; one that is there
// is drawn.
TEST_F(StartupTest, PicturesFromTheArchive) {
  const std::string box = ReadBookFile("pictures/BOX.8pa");
  std::filesystem::remove(bookDir / "pictures/BOX.8pa");
  struct Case {
    const char* what;
    const char* member;
    int status;
  } cases[] = {{"member present", "BOX.8PA", 0}, {"member missing", "CAT.4PA", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(BuildArchive({{c.member, std::vector<uint8_t>(box.begin(), box.end())}}, &archive, &error));
    WriteBookFile("book.cmb", std::string(archive.begin(), archive.end()));
    WriteBookFile("kidsbook.txt", "-book.cmb\r\n\"Box\" BOX.8\r\n");
    bool drawn = false;
    waits = 0;
    host.quit = false;
    host.consoleRows.assign(25, "");
    host.onWait = [&](machine::Machine& m) {
      if (++waits > 200000) throw std::runtime_error("the program waited for input that never came");
      if (m.video.Mode() == 0x04) {
        // Picture row 70 is the line; row 0 paper (screen rows 94 and 24).
        drawn = PeekByte(0xB800, uint16_t(47 * 80 + 10)) == 0x00 &&
                PeekByte(0xB800, uint16_t(12 * 80 + 10)) == 0xFF;
        host.quit = drawn;
      }
    };
    EXPECT_EQ(Start(), c.status);
    if (c.status == 0) {
      EXPECT_TRUE(drawn) << "the picture from the archive was not drawn";
    } else {
      EXPECT_EQ(host.consoleRows[0].substr(0, 36), "book.cmb-BOX.8pa-file not in combine");
    }
  }
}

// A person at the keyboard: Return on each title page (or Esc on the first
// one), "6" and Return in the setup menu ("Exit/Save Setup"), and the window
// closed once the drawing screen is up.
struct Person {
  bool escOnFirstTitle = false;
  int titlesSeen = 0;
  int setupMenusSeen = 0;
  bool answered = false;
  std::string screen;
};

void Act(Person& p, machine::Machine& m, TestHost& host) {
  if (m.video.Mode() > 0x03) {
    host.quit = true;
    return;
  }
  std::string text;
  for (int i = 0; i < 40 * 25; ++i) text += char(PeekByte(0xB800, uint16_t(i * 2)));
  if (text != p.screen) p.answered = false, p.screen = text;
  if (p.answered || !m.keyboard.Empty() || !host.pendingKeys.empty()) return;
  if (text.starts_with("Welcome")) {
    p.answered = true;
    const bool esc = p.escOnFirstTitle && p.titlesSeen == 0;
    ++p.titlesSeen;
    host.TypeKey(esc ? 27 : 13, esc ? 0x01 : 0x1C);
  } else if (text.find("Exit/Save Setup") != std::string::npos) {
    p.answered = true;
    ++p.setupMenusSeen;
    host.TypeKey('6', 0x07);
    host.TypeKey(13, 0x1C);
  }
}

TEST_F(StartupTest, FirstRunAndEscEnterSetupThenStartAgain) {
  struct Case {
    const char* what;
    bool firstRun;
    bool escOnTitle;
  } cases[] = {{"first-run mark", true, false}, {"Esc on the title page", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBookFile("title.txt", "Welcome|");
    std::string parm = ReadBookFile("parm.dat");
    parm[0] = c.firstRun ? char(0x81) : 1;
    WriteBookFile("parm.dat", parm);
    Person person;
    person.escOnFirstTitle = c.escOnTitle;
    waits = 0;
    host.quit = false;
    host.onWait = [&](machine::Machine& m) {
      if (++waits > 200000)
        throw std::runtime_error("stuck: titles " + std::to_string(person.titlesSeen) + ", setup " +
                                 std::to_string(person.setupMenusSeen) + ", screen " +
                                 person.screen.substr(0, 120));
      Act(person, m, host);
    };
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(person.setupMenusSeen, 1);
    EXPECT_EQ(person.titlesSeen, 2) << "the title pages were not shown again after setup";
    // Setup saved the record without the first-run mark: display CGA.
    EXPECT_EQ(ReadBookFile("parm.dat")[0], 1);
  }
}

}  // namespace
