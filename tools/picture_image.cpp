// Line art for `tintamo-tool picture pack`: PNG through libpng, SVG through
// librsvg and cairo, PBM read here; picture files read back.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "picture/packed_format.h"
#include "picture_tool.h"

namespace {

// The largest drawing the tool reads, in pixels on either side.
constexpr int kMaxImageSide = 4096;

// The result includes the dot and is empty when the name has none. A dot before the last slash
// belongs to a directory, so "book.v2/page" has no extension, while "a.8PA" gives ".8pa".
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string e = path.substr(dot);
  // The cast matters because tolower is undefined for negative values, which a plain char above
  // 127 can be.
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

// Straight RGBA over white, as a grey level (Rec. 601 weights).
uint8_t GreyOver(int r, int g, int b, int a) {
  // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
  // becomes 76.
  const int lum = (299 * r + 587 * g + 114 * b + 500) / 1000;
  // Alpha 0 gives 255 whatever the colour, which is why transparent pixels end up as paper. Black
  // at alpha 128 gives 127.
  return uint8_t((lum * a + 255 * (255 - a) + 127) / 255);
}

bool ReadPng(const std::string& path, GreyImage* image, std::string* error) {
  // libpng's simplified interface wants the structure zeroed and its version set before the first
  // call.
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    *error = png.message;
    return false;
  }
  // The size is checked before the pixels are allocated: the header alone
  // can promise gigabytes (and PNG_IMAGE_SIZE wraps in 32 bits).
  if (png.width == 0 || png.height == 0 || png.width > uint32_t(kMaxImageSide) ||
      png.height > uint32_t(kMaxImageSide)) {
    // A successful begin leaves libpng's read state allocated, so leaving early has to release it.
    // After finish_read succeeds there is nothing left to free.
    png_image_free(&png);
    *error = "the PNG's size is out of range";
    return false;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it. Whatever the file holds then arrives as four bytes a pixel.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  // Row stride 0 means tightly packed rows, which the i * 4 indexing below relies on.
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    *error = png.message;
    png_image_free(&png);
    return false;
  }
  image->width = int(png.width);
  image->height = int(png.height);
  image->grey.resize(size_t(image->width) * size_t(image->height));
  for (size_t i = 0; i < image->grey.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    image->grey[i] = GreyOver(p[0], p[1], p[2], p[3]);
  }
  return true;
}

// A width of 0 or less asks for the drawing's own size, and height is then ignored; otherwise the
// drawing is stretched to width x height. Each exit must release the handle, and once drawing has
// started the cairo objects too.
bool ReadSvg(const std::string& path, int width, int height, GreyImage* image, std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!handle) {
    *error = gerror ? gerror->message : "not an SVG file";
    if (gerror) g_error_free(gerror);
    return false;
  }
  // The drawing at its own size, stretched to width x height when asked.
  double w = 0, h = 0;
  const bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0;
  if (width <= 0) {
    if (!sized) {
      g_object_unref(handle);
      *error = "the SVG gives no width and height in pixels";
      return false;
    }
    width = int(std::lround(w));
    height = int(std::lround(h));
  }
  // Without a size of its own the drawing gets the requested one as its viewport, which makes the
  // scale below 1.
  if (!sized) w = width, h = height;
  // Checked before the surface is created, so an oversized drawing costs no memory.
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    g_object_unref(handle);
    *error = "the SVG's size is out of range";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // White goes down first, so undrawn parts become paper and each pixel ends up opaque.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The two axes scale separately: a 100 x 100 drawing asked for at 280 x 144 is stretched by 2.8
  // across and 1.44 down.
  cairo_scale(cr, width / w, height / h);
  const RsvgRectangle viewport = {0, 0, w, h};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    *error = gerror ? gerror->message : "the SVG could not be drawn";
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so they are addressed by stride and not by width * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  image->width = width;
  image->height = height;
  image->grey.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t px;
      // Cairo stores ARGB32 as a 32-bit number in the machine's own byte order. Copying it into a
      // uint32_t lets the shifts below work on either order, without an aliasing cast.
      std::copy_n(data + y * stride + x * 4, 4, reinterpret_cast<uint8_t*>(&px));
      // Painted over opaque white, so the premultiplied colour is the colour.
      image->grey[size_t(y * width + x)] =
          GreyOver(int(px >> 16 & 0xFF), int(px >> 8 & 0xFF), int(px & 0xFF), 255);
    }
  }
  cairo_surface_destroy(surface);
  return true;
}

// PBM, plain (P1) or raw (P4): 1 is black.
bool ReadPbm(const std::string& path, GreyImage* image, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = 0;
  // Skips white space and comments, which run from # to the end of the line.
  auto skipSpace = [&] {
    while (at < text.size()) {
      if (text[at] == '#') {
        while (at < text.size() && text[at] != '\n') ++at;
      } else if (std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
      } else {
        break;
      }
    }
  };
  // Stops taking digits once the value reaches 100000, so a long number cannot overflow; what it
  // returns is then still far above kMaxImageSide and is refused by the caller.
  auto number = [&](int* v) {
    skipSpace();
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
    long n = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && n < 100000)
      n = n * 10 + (text[at++] - '0');
    *v = int(n);
    return true;
  };
  if (text.size() < 2 || text[0] != 'P' || (text[1] != '1' && text[1] != '4')) {
    *error = "not a PBM file (P1 or P4)";
    return false;
  }
  const bool raw = text[1] == '4';
  at = 2;
  int w = 0, h = 0;
  if (!number(&w) || !number(&h) || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    *error = "the PBM header gives no usable size";
    return false;
  }
  image->width = w;
  image->height = h;
  // Starts all white; both formats below only set the black pixels.
  image->grey.assign(size_t(w) * size_t(h), 255);
  if (raw) {
    ++at;  // the single white space after the height
    // Raw rows are padded to whole bytes: 140 pixels take 18. The leftmost pixel is the highest
    // bit of its byte.
    const size_t rowBytes = size_t(w + 7) / 8;
    if (text.size() < at + rowBytes * size_t(h)) {
      *error = "the PBM data ends early";
      return false;
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((uint8_t(text[at + size_t(y) * rowBytes + size_t(x / 8)]) >> (7 - x % 8)) & 1)
          image->grey[size_t(y * w + x)] = 0;
    return true;
  }
  // Plain digits need no space between them: 0110 is four pixels.
  for (size_t i = 0; i < image->grey.size(); ++i) {
    skipSpace();
    if (at >= text.size() || (text[at] != '0' && text[at] != '1')) {
      *error = "the PBM data ends early";
      return false;
    }
    if (text[at++] == '1') image->grey[i] = 0;
  }
  return true;
}

}  // namespace

bool ReadLineArt(const std::string& path, int width, int height, GreyImage* image, std::string* error) {
  const std::string ext = LowerExtension(path);
  // Tried first, so a missing file gets the same message whatever its extension.
  if (!std::ifstream(path)) {
    *error = "cannot open the file";
    return false;
  }
  if (ext == ".png") return ReadPng(path, image, error);
  if (ext == ".svg") return ReadSvg(path, width, height, image, error);
  if (ext == ".pbm") return ReadPbm(path, image, error);
  *error = "unknown image type (use .png, .svg or .pbm)";
  return false;
}

// Averages the block of source pixels that each target pixel covers. The source must not be empty.
GreyImage ScaleImage(const GreyImage& image, int width, int height) {
  GreyImage out;
  out.width = width;
  out.height = height;
  out.grey.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const int y0 = y * image.height / height;
    // When enlarging, a block can come out empty, so it is widened to at least one pixel. From 100
    // rows to 144, row 1 starts at 0 and would also end at 1 x 2 x 100 / 144 = 1, while row 2
    // covers 1 to 2.
    const int y1 = std::max(y0 + 1, (y + 1) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * image.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * image.width / width);
      uint32_t sum = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) sum += image.grey[size_t(sy * image.width + sx)];
      const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
      // Adding half the count rounds to nearest; n is at least 1 because each block holds a pixel.
      out.grey[size_t(y * width + x)] = uint8_t((sum + n / 2) / n);
    }
  }
  return out;
}

// Leaves kind untouched when the extension is neither of the two.
bool PictureKindOfPath(const std::string& path, PictureKind* kind) {
  const std::string ext = LowerExtension(path);
  if (ext != ".8pa" && ext != ".4pa") return false;
  *kind = ext == ".8pa" ? kFullPicture : kQuarterPicture;
  return true;
}

// The kind comes from the name, not from the contents. Only the length is checked here; whether
// the table offset makes sense is left to the caller.
bool ReadPictureFile(const std::string& path, PictureFile* picture, std::string* error) {
  if (!PictureKindOfPath(path, &picture->kind)) {
    *error = "a picture file ends in .8pa or .4pa";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open the file";
    return false;
  }
  picture->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The length must fit the 16-bit fileLength, so 65535 bytes is the most that is accepted.
  if (picture->bytes.size() > 0xFFFF) {
    *error = "the file is 64 KiB or more, which the program cannot load";
    return false;
  }
  // Callers may read the two offset bytes without a further check because of this.
  if (picture->bytes.size() < 2) {
    *error = "the file is shorter than its table offset";
    return false;
  }
  return true;
}

// Unpacks with the program's own functions. PackedBitmapStart and PackedBitmapEnd take no
// arguments, so the file is lent to the global loadedPicture for the duration; this must not run
// while other code is using that global.
std::vector<uint8_t> PicturePaper(const PictureFile& picture) {
  LoadedPicture saved = loadedPicture;
  loadedPicture.file = const_cast<uint8_t*>(picture.bytes.data());
  loadedPicture.fileLength = uint16_t(picture.bytes.size());
  loadedPicture.kind = picture.kind;
  const std::vector<uint8_t> strips =
      UnpackBytes(PackedBitmapStart(), PackedBitmapEnd(), size_t(UnpackedBytes(picture.kind)));
  // Put back at once, so the global does not keep a pointer into the caller's bytes.
  loadedPicture = saved;
  const int width = kPictureGeometry[picture.kind].widthPixels;
  std::vector<uint8_t> paper(size_t(width) * kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < width; ++x)
      paper[size_t(y * width + x)] = StripPixelIsPaper(picture.kind, strips, x, y) ? 1 : 0;
  return paper;
}
