// tintamo-tool picture render: a picture file drawn by the program's own
// renderer on an emulated PC in one display mode, saved as a PNG.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bookmaker/screen_proportions.h"
#include "colouring/flood_fill.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "host/common/quiet_host.h"
#include "host/files/png_file.h"
#include "picture/colour_table.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "picture_tool.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "resources/memory_blocks.h"

namespace {

// Shows the decoder's diagnostics (an overfull row, run lists too large).
class RenderHost : public QuietHost {
 public:
  // Forwards each changed console row to stderr without its trailing spaces; a row that is blank
  // after that is dropped, so clearing a row prints nothing.
  void ConsoleRowChanged(int, const std::string& text) override {
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (!t.empty()) std::fprintf(stderr, "%s\n", t.c_str());
  }
};

// Ties a --mode name to the display choice given to the program and the adapter of the emulated
// PC. The two belong together, since the choice is made on a machine built with that adapter.
struct ModeName {
  const char* name;
  DisplayMode mode;
  int16_t displayChoice;
  machine::AdapterKind adapter;
};
constexpr ModeName kModes[] = {
    {"ega", EGA16, 2, machine::AdapterKind::kEga},
    {"cga", CGA4, 1, machine::AdapterKind::kCga},
    {"tandy", TANDY16, 3, machine::AdapterKind::kTandy1000},
    {"mcga", MCGA256, 4, machine::AdapterKind::kVga},
};

// Given to the platform as its final exit step, so an exit through it ends the whole tool with
// that status.
[[noreturn]] void ExitTool(int status) { std::exit(status); }

int Usage() {
  std::fprintf(stderr,
               "Usage: tintamo-tool picture render PICTURE OUT.png [--mode ega|cga|tandy|mcga] [--screen | "
               "--picture-pixels] [--true-aspect]\n");
  return 2;
}

}  // namespace

// Loads the file, sets up an emulated PC, puts the picture into the program's globals, draws it
// and copies the frame out before the platform is removed. Returns 2 for a wrong command line and
// 1 when reading, memory or writing fails.
int RunPictureRender(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  const ModeName* mode = &kModes[0];
  bool wholeScreen = false, picturePixels = false, trueAspect = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--screen") {
      wholeScreen = true;
    } else if (args[i] == "--picture-pixels") {
      picturePixels = true;
    } else if (args[i] == "--true-aspect") {
      // A --mode with no value after it fails the next test and ends in the usage message by way
      // of its leading dash.
      trueAspect = true;
    } else if (args[i] == "--mode" && i + 1 < args.size()) {
      const std::string& name = args[++i];
      // Cleared so that a name missing from the table can be told from the ega default.
      mode = nullptr;
      for (const ModeName& m : kModes)
        if (name == m.name) mode = &m;
      if (!mode) {
        std::fprintf(stderr, "tintamo-tool picture render: unknown mode '%s' (ega, cga, tandy or mcga)\n",
                     name.c_str());
        return 2;
      }
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage();
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage();
  if (trueAspect && picturePixels) {
    std::fprintf(stderr,
                 "tintamo-tool picture render: --true-aspect shows screen pixels, not picture pixels\n");
    return 2;
  }

  PictureFile picture;
  std::string error;
  if (!ReadPictureFile(files[0], &picture, &error)) {
    std::fprintf(stderr, "tintamo-tool picture render: %s: %s\n", files[0].c_str(), error.c_str());
    return 1;
  }

  // The book directory is the one above the picture's own (book/pictures/).
  namespace fs = std::filesystem;
  // The path is made absolute first, because a bare file name such as a.8pa has no parent to climb
  // to. For /book/pictures/a.8pa this gives /book.
  const fs::path bookDir = fs::absolute(fs::path(files[0])).parent_path().parent_path();
  machine::MachineConfig config;
  config.adapter = mode->adapter;
  machine::Machine pc(config);
  RenderHost host;
  InstallPlatform(&pc, &host, bookDir.string());
  SetExitFinalStep(&ExitTool);

  // The value 1 stands when cga.dat is missing or shorter than two bytes. The word is stored low
  // byte first: bytes 03 00 give 3.
  cgaColourSelect = 1;
  if (std::ifstream cga{bookDir / "cga.dat", std::ios::binary}) {
    uint8_t word[2];
    if (cga.read(reinterpret_cast<char*>(word), 2)) cgaColourSelect = int16_t(word[0] | word[1] << 8);
  }
  ChooseDisplayMode(mode->displayChoice);
  EnterGraphicsMode();

  // The loaded picture is the file itself, in a block of the program's heap.
  uint8_t* block = static_cast<uint8_t*>(AllocateNearBlock(uint32_t(picture.bytes.size())));
  // The size of the work buffer depends on the picture's kind. Both blocks are tested together
  // before either is used.
  runWorkBuffer = static_cast<uint16_t*>(AllocateNearBlock(kPictureGeometry[picture.kind].workBufferBytes));
  if (!block || !runWorkBuffer) {
    std::fprintf(stderr, "tintamo-tool picture render: the picture does not fit the program's memory\n");
    return 1;
  }
  std::memcpy(block, picture.bytes.data(), picture.bytes.size());
  loadedPicture.file = block;
  // The cast loses nothing, as ReadPictureFile refuses files above 65535 bytes.
  loadedPicture.fileLength = uint16_t(picture.bytes.size());
  loadedPicture.kind = picture.kind;
  loadedPicture.index = 0;
  ReadColourTable();

  SetViewport(kDrawingScreen);
  RenderQuarterPicture();
  RenderFullPicture();
  // The recorded fills, as the program replays them when the picture opens.
  DecodeRunLists();
  ReplayColourTable();

  // Three bytes per pixel, row by row. The crop below counts 320 pixels to a frame row, so it
  // relies on kFrameWidth being 320.
  std::vector<uint8_t> frame(size_t(machine::VideoHardware::kFrameWidth) *
                             machine::VideoHardware::kFrameHeight * 3);
  pc.video.RenderFrame(frame.data());
  int width = machine::VideoHardware::kFrameWidth, height = machine::VideoHardware::kFrameHeight;
  std::vector<uint8_t> out = frame;
  if (!wholeScreen) {
    // The picture area, screen columns 20 to 299 and rows 24 to 167; with
    // --picture-pixels one pixel per picture pixel (the left screen pixel of
    // each pair of a .4pa picture).
    const int step = picturePixels && picture.kind == kQuarterPicture ? 2 : 1;
    width = 280 / step;
    height = kPictureRows;
    out.assign(size_t(width * height * 3), 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        std::memcpy(&out[size_t((y * width + x) * 3)], &frame[size_t(((24 + y) * 320 + 20 + x * step) * 3)],
                    3);
  }
  // From here on only the copied pixels in `out` are used, so the platform can go.
  UninstallPlatform();
  // The call also replaces width and height with the enlarged size, which the PNG writer needs to
  // match the new pixels.
  if (trueAspect) out = TrueAspectRgb(out.data(), width, height, &width, &height);
  if (!WritePngRgb(files[1], width, height, out.data())) {
    std::fprintf(stderr, "tintamo-tool picture render: cannot write %s\n", files[1].c_str());
    return 1;
  }
  return 0;
}
