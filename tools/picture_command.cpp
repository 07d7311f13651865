// tintamo-tool picture: packs line art into picture files, renders picture
// files as the program shows them, and checks them for authors.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/common/option_numbers.h"
#include "picture/packed_format.h"
#include "picture_tool.h"
#include "tool_command.h"

namespace {

int Usage(FILE* out) {
  std::fprintf(out,
               "Usage: tintamo-tool picture pack IMAGE OUT.8pa|OUT.4pa [--threshold N] [--scale]\n"
               "       tintamo-tool picture render PICTURE OUT.png [--mode ega|cga|tandy|mcga]\n"
               "              [--screen | --picture-pixels]\n"
               "       tintamo-tool picture check PICTURE [--strict] [--speck N]\n"
               "\n"
               "pack    Line art (PNG, SVG or PBM) to a packed picture with an empty colour\n"
               "        table. A .8pa picture is 280 x 144 pixels, a .4pa picture 140 x 144\n"
               "        (each of its pixels is shown two screen pixels wide). Pixels darker\n"
               "        than the threshold (0-256, default 128) are line, the others paper;\n"
               "        transparent pixels are paper. An image of another size is refused\n"
               "        unless --scale is given, which resamples it (an SVG is drawn at the\n"
               "        picture's size).\n"
               "render  The picture as the program draws it in one display mode (default\n"
               "        ega), with its recorded fills, as a 280 x 144 PNG of the picture\n"
               "        area, or with --screen the whole 320 x 200 screen. A .4pa pixel is\n"
               "        two screen pixels wide; --picture-pixels gives one PNG pixel per\n"
               "        picture pixel (140 x 144 for a .4pa picture). vga.dat and\n"
               "        cga.dat are taken from the book directory above the picture's\n"
               "        directory when they are there.\n"
               "check   What an author must know: kind, size, the densest row, the size\n"
               "        of the run lists against the work buffer (every row's line\n"
               "        crossings take room there), the regions a child can fill, specks\n"
               "        (regions of fewer than N pixels, default 12), places where two areas\n"
               "        meet through a gap of one or two pixels (a likely leak), and the\n"
               "        fills in its table. Exit status 1 on a fault the program would\n"
               "        meet; with --strict also on specks and likely leaks.\n");
  return out == stdout ? 0 : 2;
}

int Pack(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  int threshold = 128;
  bool scale = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--scale") {
      scale = true;
    } else if (args[i] == "--threshold") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool picture pack", args[i]);
      if (!ParseWholeNumber(args[++i], 0, 256, &threshold)) {
        std::fprintf(stderr, "tintamo-tool picture pack: the threshold is a number from 0 to 256\n");
        return 2;
      }
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage(stderr);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage(stderr);
  const std::string& imagePath = files[0];
  const std::string& outPath = files[1];

  PictureKind kind;
  std::string error;
  if (!PictureKindOfPath(outPath, &kind)) {
    std::fprintf(stderr, "tintamo-tool picture pack: %s: the output ends in .8pa or .4pa\n", outPath.c_str());
    return 2;
  }
  const PictureGeometry& g = kPictureGeometry[kind];
  GreyImage image;
  if (!ReadLineArt(imagePath, scale ? g.widthPixels : 0, kPictureRows, &image, &error)) {
    std::fprintf(stderr, "tintamo-tool picture pack: %s: %s\n", imagePath.c_str(), error.c_str());
    return 1;
  }
  if (image.width != g.widthPixels || image.height != kPictureRows) {
    if (!scale) {
      std::fprintf(stderr,
                   "tintamo-tool picture pack: %s is %d x %d pixels, but a %s picture is %d x %d.\n"
                   "Draw it at that size, or give --scale to resample it.\n",
                   imagePath.c_str(), image.width, image.height, g.extension, g.widthPixels, kPictureRows);
      return 1;
    }
    image = ScaleImage(image, g.widthPixels, kPictureRows);
  }
  std::vector<uint8_t> paper(image.grey.size());
  for (size_t i = 0; i < paper.size(); ++i) paper[i] = image.grey[i] >= threshold ? 1 : 0;
  const std::vector<uint8_t> file = BuildPictureFile(kind, StripsFromPixels(kind, paper));
  std::ofstream out(outPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "tintamo-tool picture pack: cannot write %s\n", outPath.c_str());
    return 1;
  }
  std::printf("%s: %s picture, %zu bytes\n", outPath.c_str(), g.extension, file.size());
  return 0;
}

int RunPicture(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(stderr);
  if (args[0] == "--help" || args[0] == "-h") return Usage(stdout);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const std::string& a : rest)
    if (a == "--help") return Usage(stdout);
  if (args[0] == "pack") return Pack(rest);
  if (args[0] == "render") return RunPictureRender(rest);
  if (args[0] == "check") return RunPictureCheck(rest);
  return Usage(stderr);
}

const ToolCommandRegistration kRegistration({"picture",
                                             N_("pack line art into a picture file; render or check one"),
                                             RunPicture});

}  // namespace
