// tintamo-tool palette: builds vga.dat, the 256 DAC colours of the 256-colour
// mode, and shows a palette file as a PNG swatch.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/vga_palette.h"
#include "host/files/png_file.h"
#include "tool_command.h"

namespace {

int Usage() {
  std::fputs(Tr("Usage: tintamo-tool palette build OUT.dat\n"
                "       tintamo-tool palette show PALETTE.dat OUT.png\n"
                "Entry c x 17 is plain colour c, entry 16s + f the blend of colours s and f.\n"
                "'show' draws entry 16s + f at row s, column f, 16 x 16 pixels each.\n"),
             stderr);
  return 2;
}

// Writes the table as it stands in memory, 256 entries of three bytes without a header, which is
// the form Show reads back.
int Build(const std::string& path) {
  uint8_t table[768];
  BuildVgaPalette(table);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(table), sizeof table);
  // Also catches a failed open or write, because the stream keeps its failed state.
  if (!out.flush()) {
    std::fprintf(stderr, "tintamo-tool palette build: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int Show(const std::string& path, const std::string& pngPath) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The lookup below reads up to byte 255 x 3 + 2 = 767, so a shorter file must not get past here.
  if (table.size() != 768) {
    std::fprintf(stderr, "tintamo-tool palette show: %s: not 768 bytes\n", path.c_str());
    return 1;
  }
  constexpr int kCell = 16, kSide = 16 * kCell;
  std::vector<uint8_t> rgb(kSide * kSide * 3);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Pixel (35, 20) lies in row 1, column 2 of the cells, which is entry 18.
      const int entry = (y / kCell) * 16 + x / kCell;
      // Scales six-bit DAC levels to eight bits, with 31 added to round to the nearest: 63 becomes
      // 255 and 32 becomes 130. The mask drops the two upper bits.
      for (int k = 0; k < 3; ++k)
        rgb[size_t((y * kSide + x) * 3 + k)] = uint8_t(((table[size_t(entry * 3 + k)] & 63) * 255 + 31) / 63);
    }
  }
  if (!WritePngRgb(pngPath, kSide, kSide, rgb.data())) {
    std::fprintf(stderr, "tintamo-tool palette show: cannot write %s\n", pngPath.c_str());
    return 1;
  }
  return 0;
}

// The number of arguments must match exactly; anything else prints the usage and returns 2, while
// a lone --help returns 0.
int RunPalette(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "build") return Build(args[1]);
  if (args.size() == 3 && args[0] == "show") return Show(args[1], args[2]);
  if (args.size() == 1 && args[0] == "--help") return Usage(), 0;
  return Usage();
}

const ToolCommandRegistration kRegistration({"palette",
                                             N_("build vga.dat, the 256 colours of the MCGA mode; show one"),
                                             RunPalette});

}  // namespace
