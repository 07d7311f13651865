// tintamo-tool icon show: draws the eight button icons and the three
// pointers on an emulated PC in every display mode, through the program's
// own DrawIcon and DrawPointerSprite, and writes the screens as one PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/display_mode.h"
#include "graphics/icon.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "host/common/option_numbers.h"
#include "host/common/quiet_host.h"
#include "host/files/png_file.h"
#include "platform/hosting/platform_install.h"
#include "platform/machine/machine.h"
#include "tool_command.h"

namespace {

// The place in this list is the display mode number: RunShow writes it to
// modeDescriptor.displayMode and picks the adapter from kAdapter with it, so both lists must keep
// the same order. --mode accepts exactly these spellings.
constexpr const char* kModeNames[4] = {"EGA16", "CGA4", "TANDY16", "MCGA256"};

// The part of each mode's screen that the preview shows.
constexpr int kSheetWidth = 184;
// DrawSheet splits these rows: 0 to 19 hold the icons, 20 to 35 the white paper and 36 to 43 the
// coloured stripe.
constexpr int kSheetHeight = 44;

// The crayon's image bytes for a plain colour, as the palette code makes
// them: the template's body in the colour (a palette index in MCGA256).
void ColourCrayon(SpriteShape* crayon, const uint8_t* colourTemplate, uint8_t colour) {
  // Times 17 puts the four-bit colour into both halves of the byte: colour 4 becomes 68, or 0x44.
  // The AND below then keeps the colour where the template's bits are set and leaves 0 elsewhere.
  const uint8_t value = uint8_t(colour * 17);
  for (int i = 0; i < crayon->widthBytes * crayon->heightRows; ++i)
    crayon->image[i] = colourTemplate[i] & value;
}

// Needs the graphics mode already entered. It changes the program's own crayon shapes and
// useThickCrayon while it draws, and sets them back at the end, because RunShow calls it again for
// the next mode in the same process.
void DrawSheet() {
  // Icons on the buttons' blue, as the drawing screen shows them.
  SetColour(1);
  FillRect(0, 0, kSheetWidth - 1, 19);
  const IconImage* const icons[] = {&previousIcon, &nextIcon, &printIcon, &eraseIcon,
                                    &stopIcon,     &oopsIcon, &yesIcon,   &noIcon};
  int x = 4;
  for (const IconImage* icon : icons) {
    DrawIcon(*icon, int16_t(x), 3);
    // Two columns for each image byte and six between icons: an icon 8 bytes wide moves x from 4
    // to 26.
    x += 2 * icon->widthBytes + 6;
  }
  // Pointers over white paper and over a coloured stripe.
  SetColour(15);
  FillRect(0, 20, kSheetWidth - 1, kSheetHeight - 1);
  SetColour(2);
  FillRect(0, 36, kSheetWidth - 1, kSheetHeight - 1);
  const uint8_t colours[] = {4, 14, 9, 10, 13};
  // ColourCrayon writes into these two globals, so they are kept here and assigned back after the
  // loop.
  const SpriteShape saved = crayonPointer, savedThick = thickCrayonPointer;
  x = 8;
  // The thin crayons stand at x = 8, 36, 64, 92 and 120, the thick one at 148 in colour 12; the
  // arrow follows at 175.
  for (int i = 0; i < 6; ++i) {  // five crayons, then the thick one
    const bool thick = i == 5;
    SpriteShape& shape = thick ? thickCrayonPointer : crayonPointer;
    ColourCrayon(&shape, thick ? thickCrayonColourTemplate : crayonColourTemplate, thick ? 12 : colours[i]);
    useThickCrayon = thick ? 1 : 0;
    // The shape is coloured and the thick flag set before the sprite is loaded, and loaded before
    // it is drawn. Marking the pointer as not drawn makes each one a first drawing, since all of
    // them have to stay on the sheet.
    MarkPointerNotDrawn();
    LoadPointerSprite(1);
    DrawPointerSprite(int16_t(x), 38, true);
    x += 28;
  }
  MarkPointerNotDrawn();
  LoadPointerSprite(0);
  DrawPointerSprite(int16_t(kSheetWidth - 9), 22, true);
  crayonPointer = saved;
  thickCrayonPointer = savedThick;
  useThickCrayon = 0;
  MarkPointerNotDrawn();
}

int Usage() {
  std::fputs(Tr("Usage: tintamo-tool icon show [--scale N] [--mode MODE] OUT.png\n"
                "Draws the button icons and the pointers (arrow, crayons in five colours,\n"
                "thick crayon) in EGA16, CGA4, TANDY16 and MCGA256, one strip per mode\n"
                "(only MODE's strip with --mode), each pixel N x N (default 4).\n"),
             stderr);
  return 2;
}

// Draws each chosen mode on an emulated PC of its own, copies the top left corner of its frame
// into a strip, then enlarges the whole sheet and writes it. Returns 0 on success, 1 if the PNG
// cannot be written and 2 for a wrong command line.
int RunShow(const std::vector<std::string>& args) {
  int scale = 4;
  int onlyMode = -1;
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    // The comma drops Usage's 2, so asking for help ends with 0.
    if (args[i] == "--help") return Usage(), 0;
    // Checked before the options are handled, so that the ++i below stays inside args.
    if ((args[i] == "--scale" || args[i] == "--mode") && i + 1 >= args.size())
      return MissingValue("tintamo-tool icon show", args[i]);
    if (args[i] == "--scale") {
      if (!ParseWholeNumber(args[++i], 1, 16, &scale)) {
        std::fprintf(stderr, "tintamo-tool icon show: --scale takes a number from 1 to 16\n");
        return 2;
      }
    } else if (args[i] == "--mode") {
      const std::string& name = args[++i];
      for (int m = 0; m < 4; ++m)
        if (name == kModeNames[m]) onlyMode = m;
      if (onlyMode < 0) return Usage();
    } else if (out.empty() && !args[i].empty() && args[i][0] != '-') {
      out = args[i];
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  static constexpr machine::AdapterKind kAdapter[4] = {machine::AdapterKind::kEga, machine::AdapterKind::kCga,
                                                       machine::AdapterKind::kTandy1000,
                                                       machine::AdapterKind::kVga};
  const int gap = 2;
  const int strips = onlyMode < 0 ? 4 : 1;
  // All four modes give 4 x 44 + 3 x 2 = 182 rows, a single one 44.
  const int width = kSheetWidth, height = strips * kSheetHeight + (strips - 1) * gap;
  // The grey set here stays visible only in the gaps; the strips overwrite the rest.
  std::vector<uint8_t> sheet(size_t(width * height * 3), 0x40);
  QuietHost host;
  for (int mode = 0; mode < 4; ++mode) {
    if (onlyMode >= 0 && mode != onlyMode) continue;
    // With --mode the only strip goes to the top, whatever the mode's number.
    const int strip = onlyMode < 0 ? mode : 0;
    machine::MachineConfig config;
    config.adapter = kAdapter[mode];
    machine::Machine pc(config);
    // No book directory: vga.dat is not found, so MCGA256 shows the
    // palette the book tool builds.
    InstallPlatform(&pc, &host, "/nonexistent-book");
    // Starts from an empty descriptor so that nothing of the previous mode remains. The mode must
    // be set before EnterGraphicsMode, which takes no argument.
    modeDescriptor = ModeDescriptor{};
    modeDescriptor.displayMode = uint8_t(mode);
    EnterGraphicsMode();
    MarkPointerNotDrawn();
    DrawSheet();
    std::vector<uint8_t> frame(machine::VideoHardware::kFrameWidth * machine::VideoHardware::kFrameHeight *
                               3);
    pc.video.RenderFrame(frame.data());
    // The platform was given the address of pc, which ends with this pass of the loop, so it is
    // removed before then.
    UninstallPlatform();
    for (int y = 0; y < kSheetHeight; ++y)
      for (int x = 0; x < kSheetWidth * 3; ++x)
        sheet[size_t(((strip * (kSheetHeight + gap) + y) * width) * 3 + x)] =
            frame[size_t(y * machine::VideoHardware::kFrameWidth * 3 + x)];
  }
  // Each pixel is repeated, not blended: at scale 4, output columns 4 to 7 all read sheet column
  // 1. The largest sheet, 2944 x 2912 pixels at scale 16, takes 25,718,784 bytes, which a 32-bit
  // int still holds.
  std::vector<uint8_t> scaled(size_t(width * scale * height * scale * 3));
  for (int y = 0; y < height * scale; ++y)
    for (int x = 0; x < width * scale; ++x)
      for (int k = 0; k < 3; ++k)
        scaled[size_t((y * width * scale + x) * 3 + k)] =
            sheet[size_t(((y / scale) * width + x / scale) * 3 + k)];
  if (!WritePngRgb(out, width * scale, height * scale, scaled.data())) {
    std::fprintf(stderr, "tintamo-tool icon show: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

int RunIcon(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "show") return RunShow({args.begin() + 1, args.end()});
  std::fputs(Tr("Usage: tintamo-tool icon show ...  ('icon show --help')\n"), stderr);
  return args.size() == 1 && args[0] == "--help" ? 0 : 2;
}

const ToolCommandRegistration kRegistration({"icon",
                                             N_("show the button icons and pointers in every display mode"),
                                             RunIcon});

}  // namespace
