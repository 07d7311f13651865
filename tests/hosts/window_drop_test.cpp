// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the window as SDL delivers them (its dummy video
// driver): one drop from SDL_DROPBEGIN to SDL_DROPCOMPLETE, all its files
// good or none taken, and a good drop asking the program to end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bookmaker/book_edit.h"
#include "host/window/sdl_host.h"
#include "hosts/host_test_dirs.h"
#include "platform/machine/machine.h"

namespace fs = std::filesystem;

namespace {

// The default book is full (40 pictures, the most the program lists): keep
// its first twelve entries so that a drop has room.
void LeaveRoomInBook(const fs::path& book) {
  std::ifstream in(book / "kidsbook.txt", std::ios::binary);
  std::string line, kept;
  for (int entries = 0; entries < 12 && std::getline(in, line);) {
    kept += line + "\n";
    if (line.find('"') != std::string::npos) ++entries;
  }
  in.close();
  std::ofstream(book / "kidsbook.txt", std::ios::binary | std::ios::trunc) << kept;
}

const fs::path kBuiltBook = fs::path(TINTAMO_BINARY_DIR) / "book";

class WindowDrop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuiltBook / "kidsbook.txt")) GTEST_SKIP() << "the default book has not been built";
    fs::copy(kBuiltBook, book, fs::copy_options::recursive);
    LeaveRoomInBook(book);
    WriteWholeFile(dir.path / "box.pbm", "P1\n8 8\n" + std::string("1 1 1 1 1 1 1 1\n") +
                                             std::string("1 0 0 0 0 0 0 1\n") + "1 0 0 0 0 0 0 1\n" +
                                             "1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 1\n1 0 0 0 0 0 0 1\n" +
                                             "1 0 0 0 0 0 0 1\n1 1 1 1 1 1 1 1\n");
    WriteWholeFile(dir.path / "text.png", "not an image\n");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlHostOptions options;
    options.bookDirectory = book.string();
    options.printerOutputs.fill("none");
    std::string error;
    host = SdlHost::Create(options, &error);
    if (!host) GTEST_SKIP() << "no SDL dummy display: " << error;
    host->WaitUntil(m, host->NowMicros() + 20'000);
  }
  void TearDown() override {
    if (host) host->Shutdown();
  }
  // Each file as an event of its own kind; SDL_DROPFILE carries a copy the
  // host frees.
  void Deliver(const std::vector<std::pair<uint32_t, std::string>>& events) {
    for (const auto& [type, file] : events) {
      SDL_Event e{};
      e.type = type;
      e.drop.file = file.empty() ? nullptr : SDL_strdup((dir.path / file).c_str());
      SDL_PushEvent(&e);
    }
    host->WaitUntil(m, host->NowMicros() + 200'000);
  }
  size_t Pictures() {
    Book b;
    std::string error;
    EXPECT_TRUE(OpenBook(book.string(), &b, &error)) << error;
    return b.list.entries.size();
  }

  TempDirectory dir{"window-drop"};
  fs::path book = dir.path / "book";
  machine::Machine m;
  std::unique_ptr<SdlHost> host;
};

TEST_F(WindowDrop, OneBadFileSpoilsTheWholeDrop) {
  Deliver(
      {{SDL_DROPBEGIN, ""}, {SDL_DROPFILE, "box.pbm"}, {SDL_DROPFILE, "text.png"}, {SDL_DROPCOMPLETE, ""}});
  EXPECT_FALSE(host->QuitRequested());
  EXPECT_FALSE(host->Drop().Pending());
}

TEST_F(WindowDrop, GoodDropEndsTheProgramAndIsAddedWhole) {
  const size_t before = Pictures();
  Deliver(
      {{SDL_DROPBEGIN, ""}, {SDL_DROPFILE, "box.pbm"}, {SDL_DROPFILE, "box.pbm"}, {SDL_DROPCOMPLETE, ""}});
  EXPECT_TRUE(host->QuitRequested());
  ASSERT_TRUE(host->Drop().Pending());
  int first = -1;
  std::string note;
  ASSERT_TRUE(host->Drop().Apply(&first, &note)) << note;
  EXPECT_EQ(note, "Added 2 pictures to the book");
  EXPECT_EQ(first, int(before));
  EXPECT_EQ(Pictures(), before + 2);
  host->ProgramRestarted(note);
  EXPECT_FALSE(host->QuitRequested());

  // A file without SDL_DROPBEGIN (an older SDL) is a drop of its own; the
  // close button pressed while it is added still ends the program that
  // starts again.
  Deliver({{SDL_DROPFILE, "box.pbm"}});
  EXPECT_TRUE(host->QuitRequested());
  EXPECT_TRUE(host->Drop().Pending());
  Deliver({{SDL_QUIT, ""}});
  ASSERT_TRUE(host->Drop().Apply(&first, &note)) << note;
  host->ProgramRestarted(note);
  host->WaitUntil(m, host->NowMicros() + 200'000);
  EXPECT_TRUE(host->QuitRequested());
}

}  // namespace
