// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/files/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/files/safe_file.h"

namespace {

// Writes and reads PNG pictures with libpng. WritePng opens the target or a part file, asks its
// row source for one row at a time, and unless it writes in place hands the closed part file to
// PublishPart for syncing and renaming; WritePngRgb feeds it from pixels in memory. ReadPng has
// libpng convert what the file holds to 8-bit grey or RGB. Both give libpng an ErrorSink and set a
// jump point before file data passes through it, because its errors come back by longjmp.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// libpng reports errors by longjmp; the message is kept for the caller.
struct ErrorSink {
  std::string message;
};
// libpng does not expect its error handler to return. The message is copied first, then the jump
// makes the caller's setjmp return 1 and its clean-up branch run.
void OnPngError(png_structp png, png_const_charp message) {
  if (auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png))) sink->message = message;
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const PngWriteOptions& options,
              const PngRowSource& rows, std::string* error) {
  if (width <= 0 || height <= 0 || (options.channels != 1 && options.channels != 3)) {
    SetError(error, path + ": no picture to write");
    return false;
  }
  const std::string target = options.inPlace ? path : PartNameOf(path);
  FILE* file = nullptr;
  if (options.inPlace) {
    file = std::fopen(path.c_str(), "wb");
  } else if (const int fd = CreatePartFile(target); fd >= 0) {
    file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
  }
  if (!file) {
    SetError(error, path + ": " + std::strerror(errno));
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    SetError(error, path + ": out of memory");
    return false;
  }
  // Made before the jump point, so that a longjmp leaves nothing behind.
  std::vector<uint8_t> row(size_t(width) * size_t(options.channels));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    // A picture cut short (a full disk) must not stay under its name.
    std::remove(target.c_str());
    SetError(error, path + ": " + sink.message);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               options.channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (options.dotsPerInch > 0) {
    // PNG counts pixels per metre, and an inch is 0.0254 m: 300 dots per inch give 300 / 0.0254 =
    // 11811.02, stored as 11811.
    const auto perMetre = png_uint_32(std::lround(options.dotsPerInch / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  if (!options.title.empty()) {
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Title");
    text.text = const_cast<char*>(options.title.c_str());
    png_set_text(png, info, &text, 1);
  }
  if (options.compressionLevel >= 0) png_set_compression_level(png, options.compressionLevel);
  if (options.subFilterOnly) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  // Size, resolution, title, level and filter have to be set by now: this call writes the chunks
  // that stand before the pixels.
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // One buffer serves all rows, so the source must fill it whole; bytes it skips would repeat
    // the row above.
    rows(y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still sit in the stream's buffer, so a full disk can show up only here.
  // errno is kept because fclose may change it.
  const bool written = std::fflush(file) == 0 && !std::ferror(file);
  const int savedErrno = errno;
  if (std::fclose(file) != 0 || !written) {
    SetError(error, path + ": " + std::strerror(written ? errno : savedErrno));
    std::remove(target.c_str());
    return false;
  }
  if (options.inPlace) return true;
  std::string why;
  if (!PublishPart(target, path, &why)) {
    SetError(error, path + ": " + std::strerror(errno));
    std::remove(target.c_str());
    return false;
  }
  return true;
}

// `rgb` must hold width x height x 3 bytes. A negative width makes a useless stride, but WritePng
// returns before it calls the row source.
bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb, std::string* error) {
  const size_t stride = size_t(width) * 3;
  return WritePng(
      path, width, height, PngWriteOptions{},
      [&](int y, uint8_t* row) { std::memcpy(row, rgb + size_t(y) * stride, stride); }, error);
}

// `image` is assigned only at the end, so a failed read leaves it as it was.
bool ReadPng(const std::string& path, PngImage* image, bool keepGrey, std::string* error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    SetError(error, path + ": " + std::strerror(errno));
    return false;
  }
  uint8_t signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    SetError(error, path + ": not a PNG file");
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    SetError(error, path + ": out of memory");
    return false;
  }
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    SetError(error, path + ": " + sink.message);
    return false;
  }
  png_init_io(png, file.get());
  // The 8 signature bytes are already read from the stream; libpng would otherwise look for them
  // again.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  const int colourType = png_get_color_type(png, info);
  const bool grey = (colourType & PNG_COLOR_MASK_COLOR) == 0 && colourType != PNG_COLOR_TYPE_PALETTE;
  // Palette becomes RGB, grey below 8 bits becomes 8 bits, and transparency becomes an alpha
  // channel, which png_set_strip_alpha below then removes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  if (!(grey && keepGrey)) png_set_gray_to_rgb(png);
  // Applies the conversions to `info`; without it the channel count read below would be the file's
  // and the buffer could be too small.
  png_read_update_info(png, info);
  PngImage result;
  result.width = int(png_get_image_width(png, info));
  result.height = int(png_get_image_height(png, info));
  result.channels = int(png_get_channels(png, info));
  result.pixels.resize(size_t(result.width) * size_t(result.height) * size_t(result.channels));
  rows.resize(size_t(result.height));
  for (int y = 0; y < result.height; ++y)
    rows[size_t(y)] = result.pixels.data() + size_t(y) * size_t(result.width) * size_t(result.channels);
  png_read_image(png, rows.data());
  png_read_end(png, info);
  png_textp texts = nullptr;
  const int textCount = png_get_text(png, info, &texts, nullptr);
  // png_read_end has also gathered text chunks placed after the pixels. With several titles the
  // last one stays.
  for (int i = 0; i < textCount; ++i)
    if (std::strcmp(texts[i].key, "Title") == 0) result.title = texts[i].text;
  png_destroy_read_struct(&png, &info, nullptr);
  *image = std::move(result);
  return true;
}
