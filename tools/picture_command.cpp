// SPDX-License-Identifier: GPL-3.0-or-later
// tintamo-tool picture: packs images and photos into picture files, renders picture
// files as the program shows them, and checks them for authors.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bookmaker/image_files.h"
#include "host/common/option_numbers.h"
#include "host/files/png_file.h"
#include "picture/packed_format.h"
#include "picture_tool.h"
#include "tool_command.h"

namespace {

// Writes the whole help text to `out` and turns the choice of stream into the exit status: help
// that was asked for goes to stdout and gives 0, a wrong command line goes to stderr and gives 2.
// Callers return the result directly, so a new caller picks the status by picking the stream.
int Usage(FILE* out) {
  std::fputs(Tr("Usage: tintamo-tool picture pack IMAGE OUT.8pa|OUT.4pa [--stretch]\n"
                "              [--threshold N] [--photo | --line-art] [--preview PREVIEW.png]\n"
                "       tintamo-tool picture render PICTURE OUT.png [--mode ega|cga|tandy|mcga]\n"
                "              [--screen | --picture-pixels] [--true-aspect]\n"
                "       tintamo-tool picture check PICTURE [--strict] [--speck N]\n"),
             out);
  std::fputs("\n", out);
  std::fputs(Tr("pack    An image (PNG, JPEG, SVG or PBM) to a packed picture with an empty\n"
                "        colour table. A .8pa picture is 280 x 144 pixels, a .4pa picture\n"
                "        140 x 144 (each of its pixels is shown two screen pixels wide); the\n"
                "        screen's pixels are 1.2 times as tall as wide. The image is fitted\n"
                "        into the picture area in the proportions it has, centred on paper;\n"
                "        --stretch fills the whole area instead. Line art: pixels darker than\n"
                "        the threshold (0-256, default 128) are line, transparent pixels paper.\n"
                "        A photo or scan (any image that is not already black and white, or\n"
                "        with --photo) is cleaned up: lines found against the paper around\n"
                "        them, specks removed, thin lines thickened, small gaps closed, a tilt\n"
                "        of up to 5 degrees straightened, the paper cropped, regions too small\n"
                "        to hit filled. --line-art uses the threshold alone. --preview writes\n"
                "        the picture as a PNG in the screen's proportions.\n"),
             out);
  // The sizes quoted here follow from the render code and must change with it: the 280 x 144 area
  // at 5 x 6 PNG pixels per screen pixel is 1400 x 864, and the 320 x 200 screen is 1600 x 1200.
  std::fputs(Tr("render  The picture as the program draws it in one display mode (default\n"
                "        ega), with its recorded fills, as a 280 x 144 PNG of the picture\n"
                "        area, or with --screen the whole 320 x 200 screen. A .4pa pixel is\n"
                "        two screen pixels wide; --picture-pixels gives one PNG pixel per\n"
                "        picture pixel (140 x 144 for a .4pa picture); --true-aspect shows\n"
                "        it as the screen does, each screen pixel 5 PNG pixels wide and 6\n"
                "        tall (1400 x 864, or 1600 x 1200 with --screen). vga.dat and\n"
                "        cga.dat are taken from the book directory above the picture's\n"
                "        directory when they are there.\n"),
             out);
  std::fputs(Tr("check   What an author must know: kind, size, the densest row, the size\n"
                "        of the run lists against the work buffer (every row's line\n"
                "        crossings take room there), the regions a child can fill, specks\n"
                "        (regions of fewer than N pixels, default 12), places where two areas\n"
                "        meet through a gap of one or two pixels (a likely leak), and the\n"
                "        fills in its table. Exit status 1 on a fault the program would\n"
                "        meet; with --strict also on specks and likely leaks.\n"),
             out);
  return out == stdout ? 0 : 2;
}

// The file written beside its place and renamed over it, so that a failed
// write never leaves half a picture where the book expects one.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary lies in the target's own directory, which keeps the rename within one file
  // system. A file already standing under the .tmp name is overwritten.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The flush pushes the buffered bytes out while the result can still be tested. A failed open
    // or write has already left the stream in a failed state, so this one test covers those too.
    // The stream is closed before the remove because some systems refuse to delete an open file.
    if (!out.flush()) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  // The inner block has ended, so the stream is closed before the file is renamed.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Only 1 takes the singular: 0 gives "0 gaps", 1 gives "1 gap".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Makes the picture in memory, writes it, reports on it and writes the preview last. Returns 2 for
// a command line that cannot be used and 1 when making the picture or writing a file fails.
// Options and file names may be mixed, as the names are collected in the order they come: image
// first, output second.
int Pack(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  PictureOptions options;
  std::string preview;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--stretch" || args[i] == "--scale") {
      options.stretch = true;
    } else if (args[i] == "--photo") {
      // --photo and --line-art set the same field, so the later one on the command line wins; with
      // neither, the default in PictureOptions stands.
      options.cleanup = Cleanup::kPhoto;
    } else if (args[i] == "--line-art") {
      options.cleanup = Cleanup::kLineArt;
    } else if (args[i] == "--threshold") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool picture pack", args[i]);
      // The ++i steps over the value, so the loop does not read it again as an option or a file
      // name.
      if (!ParseWholeNumber(args[++i], 0, 256, &options.threshold)) {
        std::fprintf(stderr, "tintamo-tool picture pack: the threshold is a number from 0 to 256\n");
        return 2;
      }
    } else if (args[i] == "--preview") {
      if (i + 1 >= args.size()) return MissingValue("tintamo-tool picture pack", args[i]);
      preview = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      // A file name that begins with a dash ends here too; it has to be given with a directory, as
      // in ./-a.png.
      return Usage(stderr);
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage(stderr);
  const std::string& imagePath = files[0];
  const std::string& outPath = files[1];

  std::string error;
  // The kind is settled before the image is read, because the picture is made for one kind.
  // options.kind also picks the geometry row for the report below.
  if (!PictureKindOfPath(outPath, &options.kind)) {
    std::fprintf(stderr, "tintamo-tool picture pack: %s: the output ends in .8pa or .4pa\n", outPath.c_str());
    return 2;
  }
  MadePicture picture;
  if (!MakePictureFromFile(imagePath, options, &picture, &error)) {
    std::fprintf(stderr, "tintamo-tool picture pack: %s: %s\n", imagePath.c_str(), error.c_str());
    return 1;
  }
  if (!WriteWhole(outPath, picture.file)) {
    std::fprintf(stderr, "tintamo-tool picture pack: cannot write %s\n", outPath.c_str());
    return 1;
  }
  std::printf("%s: %s picture, %zu bytes, %s\n", outPath.c_str(), kPictureGeometry[options.kind].extension,
              picture.file.size(), Plural(picture.regions, "region", "regions").c_str());
  if (picture.cleaned) {
    const CleanupReport& r = picture.cleanup;
    // With a tilt of 2.5 degrees, a crop, one speck, no gaps and three tiny regions the line
    // reads: photo clean-up: straightened by 2.5 degrees, cropped to the paper, 1 speck removed, 0
    // gaps closed, 3 tiny regions filled. The counts are printed even when they are 0, the tilt
    // and the crop only when they happened.
    std::string did = "photo clean-up: ";
    if (r.tiltDegrees != 0) {
      char tilt[48];
      std::snprintf(tilt, sizeof tilt, "straightened by %.1f degrees, ", r.tiltDegrees);
      did += tilt;
    }
    if (r.cropped) did += "cropped to the paper, ";
    did += Plural(r.specksRemoved, "speck", "specks") + " removed, " + Plural(r.gapsClosed, "gap", "gaps") +
           " closed, " + Plural(r.tinyRegionsFilled, "tiny region", "tiny regions") + " filled";
    std::printf("%s\n", did.c_str());
  }
  if (!preview.empty()) {
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = PreviewRgb(picture, &width, &height);
    // The picture is already in place here, so a preview that cannot be written gives status 1 but
    // leaves the finished picture file on disk.
    if (!WritePngRgb(preview, width, height, rgb.data())) {
      std::fprintf(stderr, "tintamo-tool picture pack: cannot write %s\n", preview.c_str());
      return 1;
    }
  }
  return 0;
}

int RunPicture(const std::vector<std::string>& args) {
  if (args.empty()) return Usage(stderr);
  if (args[0] == "--help" || args[0] == "-h") return Usage(stdout);
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // The search runs before any handler, so --help wins over the other arguments, even where a
  // value is due: `pack --preview --help` prints the help and writes nothing.
  for (const std::string& a : rest)
    if (a == "--help") return Usage(stdout);
  if (args[0] == "pack") return Pack(rest);
  if (args[0] == "render") return RunPictureRender(rest);
  if (args[0] == "check") return RunPictureCheck(rest);
  return Usage(stderr);
}

// Constructed during static initialisation, which is how RunPicture is handed over without any
// call to it in this file.
const ToolCommandRegistration kRegistration({"picture",
                                             N_("pack line art into a picture file; render or check one"),
                                             RunPicture});

}  // namespace
