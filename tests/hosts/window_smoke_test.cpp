// SPDX-License-Identifier: GPL-3.0-or-later
// The window host on a real X server: Xvfb with its screen in a file,
// xdotool as the user. The host-check program runs in a child process on
// an SdlHost with a virtual gamepad; the test presses a mouse button and a
// key, saves a screenshot with F12, compares the window's pixels with it and
// closes the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "host/files/png_file.h"
#include "hosts/host_test_dirs.h"
#include "hosts/xvfb_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns what it printed (empty on failure).
std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// NAME=value from lines of shell assignments; -1 when it is not there.
int ShellValue(const std::string& lines, const std::string& name) {
  const size_t at = lines.find("\n" + name + "=");
  return at == std::string::npos ? -1 : std::atoi(lines.c_str() + at + name.size() + 2);
}

struct WindowGeometry {
  int left = -1, top = -1, width = -1, height = -1;
  bool operator==(const WindowGeometry&) const = default;
};

// The window's place and size once it is mapped and has stopped changing:
// right after the window appears, the query can fail (BadWindow on a loaded
// machine) or report the size before the host's first resize, so it is
// asked again until two answers in a row agree. Width -1 when it never does.
WindowGeometry StableGeometry(const std::string& xdo, const std::string& window) {
  WindowGeometry last;
  for (int i = 0; i < 100; ++i) {
    const std::string lines = "\n" + Capture(xdo + "getwindowgeometry --shell " + window + " 2>/dev/null");
    const WindowGeometry now{ShellValue(lines, "X"), ShellValue(lines, "Y"), ShellValue(lines, "WIDTH"),
                             ShellValue(lines, "HEIGHT")};
    if (now.width > 0 && now.height > 0 && now == last) return now;
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

// Says a skip on standard error as well, so that it shows in a CI log that
// prints only failures.
#define SKIP_VISIBLY(reason)                                   \
  do {                                                         \
    std::fprintf(stderr, "WindowSmoke SKIPPED: %s\n", reason); \
    GTEST_SKIP() << reason;                                    \
  } while (0)

// The X server's screen as Xvfb keeps it: an XWD file of 32-bit pixels.
struct ScreenFile {
  std::string bytes;
  uint32_t width = 0, height = 0, bytesPerLine = 0, pixelsAt = 0;
  static uint32_t Be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
  }
  bool Load(const fs::path& path) {
    bytes = ReadWholeFile(path);
    if (bytes.size() < 100 || Be32(bytes, 44) != 32) return false;  // bits per pixel
    width = Be32(bytes, 16);
    height = Be32(bytes, 20);
    bytesPerLine = Be32(bytes, 48);
    pixelsAt = Be32(bytes, 0) + Be32(bytes, 76) * 12;  // header, then the colour map
    return bytes.size() >= pixelsAt + size_t(bytesPerLine) * height;
  }
  // RGB of a screen pixel (little-endian BGRX in the file).
  std::array<uint8_t, 3> At(uint32_t x, uint32_t y) const {
    const size_t at = pixelsAt + size_t(y) * bytesPerLine + size_t(x) * 4;
    return {uint8_t(bytes[at + 2]), uint8_t(bytes[at + 1]), uint8_t(bytes[at])};
  }
};

// Counts the frame pixels that the window does not show at their place:
// 320 x 200 stretched to the window's 4:3 picture, nearest neighbour.
// Pixels of frame rows firstRow..lastRow that the window shows otherwise.
int MismatchedPixels(const ScreenFile& screen, int left, int top, int width, int height,
                     const PngImage& frame, int firstRow = 0, int lastRow = 199) {
  int wrong = 0;
  for (int y = firstRow; y <= lastRow; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint32_t sx = uint32_t(left + (2 * x + 1) * width / 640);
      const uint32_t sy = uint32_t(top + (2 * y + 1) * height / 400);
      const size_t at = (size_t(y) * 320 + size_t(x)) * 3;
      const std::array<uint8_t, 3> want{frame.pixels[at], frame.pixels[at + 1], frame.pixels[at + 2]};
      if (sx >= screen.width || sy >= screen.height || screen.At(sx, sy) != want) ++wrong;
    }
  return wrong;
}

// The 320 x 200 screen pixels of a screenshot saved at 1280 x 960: the
// middle of each 4 x 4.8 block, which a crisp scaling fills with one colour.
PngImage ScreenPixelsOf(const PngImage& shot) {
  PngImage screen;
  screen.width = 320;
  screen.height = 200;
  screen.pixels.resize(size_t(320) * 200 * 3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      for (int c = 0; c < 3; ++c)
        screen.pixels[(size_t(y) * 320 + size_t(x)) * 3 + size_t(c)] =
            shot.pixels[(size_t(y * 48 + 24) / 10 * size_t(shot.width) + size_t(x * 4 + 2)) * 3 + size_t(c)];
  return screen;
}

// A private X server and the host-check program in a window on it, both
// ended when the test is over.
class WindowSmoke : public testing::Test {
 protected:
  WindowSmoke() { fs::create_directories(book); }

  // Starts Xvfb, with its screen in fb/ when `screenInFile`; why the test is
  // skipped when it cannot run here, else null.
  const char* StartServer(bool screenInFile) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) return "Xvfb or xdotool is not installed";
    if (screenInFile) fs::create_directories(fb);
    const int number = StartXvfb(&server, screenInFile ? fb : fs::path());
    if (number < 0) return "Xvfb does not start here";
    display = ":" + std::to_string(number);
    xdo = "DISPLAY=" + display + " timeout 20 xdotool ";
    return nullptr;
  }

  // Runs the host check on the server and waits for its window.
  void OpenWindow(bool virtualGamepad = false, const char* audioDriver = "dummy") {
    program.pid = fork();
    if (program.pid == 0) RunWindowedHostCheck(display, book, log, virtualGamepad, audioDriver);
    window = Capture(xdo + "search --sync --onlyvisible --name '^Tintamo$' | head -n 1");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: " << ReadWholeFile(log);
    window.erase(window.find_last_not_of("\n") + 1);
  }

  // Reads the X server's screen until `done` says it shows what is awaited,
  // at most 50 times.
  template <class Done>
  void WatchScreen(Done done) {
    for (int i = 0; i < 50; ++i) {
      ScreenFile screen;
      ASSERT_TRUE(screen.Load(fb / "Xvfb_screen0"));
      if (done(screen)) return;
      std::this_thread::sleep_for(50ms);
    }
  }

  // The window's geometry once it is `want`, or the last one read.
  WindowGeometry GeometryOnceItIs(const WindowGeometry& want) {
    WindowGeometry now;
    for (int i = 0; i < 50 && !(now == want); ++i) {
      now = StableGeometry(xdo, window);
      if (!(now == want)) std::this_thread::sleep_for(50ms);
    }
    return now;
  }

  TempDirectory dir{"window"};
  const fs::path book = dir.path / "book", fb = dir.path / "fb", log = dir.path / "stderr.txt";
  Child server;
  std::string display, xdo;
  Child program;
  std::string window;
};

}  // namespace

TEST_F(WindowSmoke, KeyClickAndScreenshotUnderXvfb) {
  if (const char* why = StartServer(true)) SKIP_VISIBLY(why);
  // No sound device here: the host says so and goes on.
  ASSERT_NO_FATAL_FAILURE(OpenWindow(true, "no-such-driver"));
  const WindowGeometry geometry = StableGeometry(xdo, window);
  const int left = geometry.left, top = geometry.top, width = geometry.width, height = geometry.height;
  ASSERT_GT(width, 0) << "the window's geometry could not be read";
  ASSERT_EQ(width * 3, height * 4) << width << " x " << height;  // the window opens at 4:3

  // A right click in the middle of the picture, then the key "c" (the
  // pointer stays over the window, which has the focus without a window
  // manager), then F12 for a screenshot.
  ASSERT_EQ(std::system((xdo + "mousemove --window " + window + " " + std::to_string(width / 2) + " " +
                         std::to_string(height / 2) + " sleep 0.2 click 3 sleep 0.3 key c sleep 0.3 key F12")
                            .c_str()),
            0);
  fs::path shot;
  for (int i = 0; i < 100 && shot.empty(); ++i) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(book / "screenshots", ec))
      if (entry.path().extension() == ".png") shot = entry.path();
    if (shot.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(shot.empty()) << "no screenshot; the program said: " << ReadWholeFile(log);
  std::this_thread::sleep_for(100ms);  // the file is written whole before the message
  PngImage saved;
  ASSERT_TRUE(ReadPng(shot.string(), &saved));
  // The screen at 4:3, four times as wide (--size's default).
  ASSERT_EQ(saved.width, 1280);
  ASSERT_EQ(saved.height, 960);
  const PngImage frame = ScreenPixelsOf(saved);
  // "c" is AX 2E63: a cyan screen.
  EXPECT_EQ((std::array<uint8_t, 3>{frame.pixels[0], frame.pixels[1], frame.pixels[2]}),
            (std::array<uint8_t, 3>{0x00, 0xAA, 0xAA}));

  // The window shows the same picture, stretched to its 4:3 size, with the
  // note "screenshot saved" over its lowest rows for a few seconds.
  int wrong = -1, noted = 0;
  ASSERT_NO_FATAL_FAILURE(WatchScreen([&](const ScreenFile& screen) {
    wrong = MismatchedPixels(screen, left, top, width, height, frame, 0, 179);
    noted = MismatchedPixels(screen, left, top, width, height, frame, 180, 199);
    return wrong == 0 && noted > 0;
  }));
  EXPECT_EQ(wrong, 0) << "pixels of the window differ from the screenshot";
  EXPECT_GT(noted, 0) << "no note at the bottom of the window";

  // A book that cannot take a screenshot (a file where its directory goes)
  // gets none, and none is written anywhere else.
  fs::rename(book / "screenshots", dir.path / "first-screenshots");
  WriteWholeFile(book / "screenshots", "");
  ASSERT_EQ(std::system((xdo + "key F12").c_str()), 0);
  const std::string refused =
      "tintamo: cannot save the screenshot in " + (book / "screenshots").string() + ": ";
  for (int i = 0; i < 100 && ReadWholeFile(log).find(refused) == std::string::npos; ++i)
    std::this_thread::sleep_for(50ms);
  EXPECT_NE(ReadWholeFile(log).find(refused), std::string::npos) << ReadWholeFile(log);
  EXPECT_EQ(Count(ReadWholeFile(log), "screenshot saved in"), 1) << ReadWholeFile(log);

  // The close button is a quit request, which ends the host check normally;
  // where Xlib cannot be reached, Esc ends it.
  if (!SendWindowClose(display, std::stoul(window))) {
    ASSERT_EQ(std::system((xdo + "key Escape").c_str()), 0);
  }
  EXPECT_EQ(program.WaitFor(10s), 0);
  // The console rows went to standard error, the click on the driver's
  // 640-column scale at the middle of the screen.
  const std::string said = ReadWholeFile(log);
  EXPECT_NE(said.find("console 00: press 320 100 buttons 2\n"), std::string::npos) << said;
  EXPECT_NE(said.find("console 00: key 2E63 flags 00\n"), std::string::npos) << said;
  EXPECT_NE(said.find("screenshot saved in"), std::string::npos) << said;
  EXPECT_EQ(Count(said, "tintamo: no sound ("), 1) << said;
  EXPECT_EQ(Count(said, "tintamo: no gamepad or joystick found; the joystick stays centred\n"), 1) << said;
  // The gamepad's A button is button 1 of joystick A on the game port.
  EXPECT_NE(said.find("console 00: joystick buttons 1\n"), std::string::npos) << said;
}

// F11 on an X server without a window manager: nobody answers SDL's
// full-screen request, so the window covers the screen itself and shows the
// whole picture there, and F11 again gives the window back its place.
TEST_F(WindowSmoke, FullScreenWithoutAWindowManagerShowsTheWholePicture) {
  if (const char* why = StartServer(true)) SKIP_VISIBLY(why);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  const WindowGeometry windowed = StableGeometry(xdo, window);
  ASSERT_GT(windowed.width, 0);

  // "c" paints the screen cyan; F12 keeps it for the comparison.
  ASSERT_EQ(std::system((xdo + "mousemove --window " + window +
                         " 10 10 sleep 0.2 key c sleep 0.3 key F12 sleep 0.3 key F11")
                            .c_str()),
            0);
  const WindowGeometry wholeScreen{0, 0, 1280, 1024};
  EXPECT_EQ(GeometryOnceItIs(wholeScreen), wholeScreen);
  fs::path shot;
  for (const auto& entry : fs::directory_iterator(book / "screenshots")) shot = entry.path();
  PngImage saved;
  ASSERT_TRUE(ReadPng(shot.string(), &saved)) << shot;
  ASSERT_EQ(saved.width, 1280);
  const PngImage frame = ScreenPixelsOf(saved);
  // The picture at 4:3 across the screen, 1280 x 960 below a band of 32
  // rows; the note over its lowest rows is left out.
  int wrong = -1;
  ASSERT_NO_FATAL_FAILURE(WatchScreen([&](const ScreenFile& screen) {
    wrong = MismatchedPixels(screen, 0, 32, 1280, 960, frame, 0, 179);
    return wrong == 0;
  }));
  EXPECT_EQ(wrong, 0) << "the full-screen picture differs from the screenshot";

  ASSERT_EQ(std::system((xdo + "key F11").c_str()), 0);
  EXPECT_EQ(GeometryOnceItIs(windowed), windowed);
  ASSERT_EQ(std::system((xdo + "key Escape").c_str()), 0);
  EXPECT_EQ(program.WaitFor(10s), 0) << ReadWholeFile(log);
}

// A hang-up of the terminal the program runs in is a close request as well,
// not an end that loses the colouring (status 129).
TEST_F(WindowSmoke, HangupEndsLikeTheCloseButton) {
  if (const char* why = StartServer(false)) SKIP_VISIBLY(why);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  kill(program.pid, SIGHUP);
  EXPECT_EQ(program.WaitFor(10s), 0) << ReadWholeFile(log);
}

TEST_F(WindowSmoke, NoDisplayNamesTheScriptHost) {
  const fs::path said = dir.path / "error.txt";
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    auto host = SdlHost::Create(SdlHostOptions{}, &error);
    WriteWholeFile(said, error);
    _exit(host ? 1 : 0);
  }
  ASSERT_EQ(child.WaitFor(10s), 0) << "a window host opened without a display";
  EXPECT_NE(ReadWholeFile(said).find("to run without a display use --host script --script FILE"),
            std::string::npos)
      << ReadWholeFile(said);
}

TEST(WindowLayout, PictureAreaKeepsFourToThree) {
  struct LayoutCase {
    int width, height;
    bool wholeMultiples;
    SDL_Rect area;
  };
  const LayoutCase cases[] = {
      {960, 720, false, {0, 0, 960, 720}},        // the opening size
      {950, 710, false, {2, 0, 946, 710}},        // a little smaller: a little smaller, not 640 x 480
      {950, 710, true, {155, 115, 640, 480}},     // --scale integer: twice
      {1000, 800, false, {0, 25, 1000, 750}},     // as wide as the window, centred
      {1000, 800, true, {20, 40, 960, 720}},      // whole multiple, centred
      {1920, 1080, false, {240, 0, 1440, 1080}},  // full screen: bars left and right
      {1920, 1080, true, {320, 60, 1280, 960}},   // four times
      {640, 1000, false, {0, 260, 640, 480}},     // tall window: bars above and below
      {319, 240, true, {0, 0, 319, 239}},         // below one whole multiple: as large as fits
      {400, 200, false, {67, 0, 266, 200}},       // wide and low
      {1, 1, false, {0, 0, 1, 1}},                // never an empty area
  };
  for (const LayoutCase& c : cases) {
    const SDL_Rect r = PictureArea(c.width, c.height, c.wholeMultiples);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
              std::vector<int>({c.area.x, c.area.y, c.area.w, c.area.h}))
        << c.width << " x " << c.height << (c.wholeMultiples ? " integer" : "");
  }
}

// The frame is scaled up by the least whole factors that reach the picture's
// size, then smoothly down to it.
TEST(WindowLayout, SharpScalingGoesUpByWholeFactorsFirst) {
  struct FactorCase {
    int width, height, xFactor, yFactor;
  };
  const FactorCase cases[] = {
      {960, 720, 3, 4}, {946, 710, 3, 4},   {1440, 1080, 5, 6},
      {320, 240, 1, 2}, {1600, 1200, 5, 6}, {100, 75, 1, 1},
  };
  for (const FactorCase& c : cases) {
    int x = 0, y = 0;
    SharpScaleFactors(c.width, c.height, &x, &y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({c.xFactor, c.yFactor}))
        << c.width << " x " << c.height;
  }
}
