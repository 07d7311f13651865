// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg(-turbo). It is decoded to RGB and made grey as the
// web page makes the browser's pixels grey, and turned upright as its Exif
// orientation says (as browsers show it), so that both give one picture. A
// file that ends early is refused rather than shown with its missing part
// grey.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "bookmaker/image_readers.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

void OnError(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  // Level -1 is a warning; the one that matters says the data ran out.
  auto* e = reinterpret_cast<JpegErrors*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) e->truncated = true;
}

// The Exif orientation (1 to 8) of an APP1 marker's data, 1 when it has none.
int ExifOrientation(const uint8_t* data, size_t size) {
  if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
  const uint8_t* tiff = data + 6;
  const size_t length = size - 6;
  const bool little = tiff[0] == 'I';
  auto u16 = [&](size_t at) -> unsigned {
    return at + 2 > length ? 0 : little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
  };
  auto u32 = [&](size_t at) -> size_t {
    return little ? u16(at) | size_t(u16(at + 2)) << 16 : size_t(u16(at)) << 16 | u16(at + 2);
  };
  const size_t directory = u32(4);
  const unsigned entries = u16(directory);
  for (unsigned i = 0; i < entries; ++i) {
    const size_t entry = directory + 2 + size_t(i) * 12;
    if (entry + 12 > length) break;
    if (u16(entry) == 0x0112) {
      const unsigned value = u16(entry + 8);
      return value >= 1 && value <= 8 ? int(value) : 1;
    }
  }
  return 1;
}

// The image as a viewer shows it for an Exif orientation: 2 mirrored, 3
// turned half round, 4 flipped, 5 to 8 the same with rows and columns swapped.
GreyImage Upright(const GreyImage& in, int orientation) {
  if (orientation <= 1) return in;
  const bool swap = orientation >= 5;
  GreyImage out;
  out.width = swap ? in.height : in.width;
  out.height = swap ? in.width : in.height;
  out.grey.resize(in.grey.size());
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = in.width - 1 - x;
          break;
        case 3:
          sx = in.width - 1 - x, sy = in.height - 1 - y;
          break;
        case 4:
          sy = in.height - 1 - y;
          break;
        case 5:
          sx = y, sy = x;
          break;
        case 6:
          sx = y, sy = in.height - 1 - x;
          break;
        case 7:
          sx = in.width - 1 - y, sy = in.height - 1 - x;
          break;
        case 8:
          sx = in.width - 1 - y, sy = x;
          break;
        default:
          break;
      }
      out.grey[size_t(y) * size_t(out.width) + size_t(x)] = in.At(sx, sy);
    }
  return out;
}

}  // namespace

bool DecodeJpeg(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error) {
  jpeg_decompress_struct info = {};
  JpegErrors errors = {};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnError;
  errors.manager.emit_message = OnMessage;
  // Everything the jump skips is owned by libjpeg or was made before it.
  std::vector<uint8_t>* pixels = &image->grey;
  std::vector<uint8_t> rowBuffer;
  std::vector<uint8_t>* rgb = &rowBuffer;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    *error = std::string("not a readable JPEG: ") + errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  if (!ImageSizeAllowed(info.image_width, info.image_height)) {
    *error = "the JPEG's size is out of range (" + std::to_string(info.image_width) + " x " +
             std::to_string(info.image_height) + " pixels)";
    jpeg_destroy_decompress(&info);
    return false;
  }
  int orientation = 1;
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 1) orientation = ExifOrientation(m->data, m->data_length);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = int(info.output_width), height = int(info.output_height);
  pixels->resize(size_t(width) * size_t(height));
  rgb->resize(size_t(width) * 3);
  while (info.output_scanline < info.output_height && !errors.truncated) {
    uint8_t* grey = pixels->data() + size_t(info.output_scanline) * size_t(width);
    JSAMPROW row = rgb->data();
    jpeg_read_scanlines(&info, &row, 1);
    for (int x = 0; x < width; ++x) grey[x] = GreyOver(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
  }
  if (errors.truncated) {
    jpeg_destroy_decompress(&info);
    pixels->clear();
    *error = "the JPEG ends early (a truncated file?)";
    return false;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  image->width = width;
  image->height = height;
  if (orientation != 1) *image = Upright(*image, orientation);
  return true;
}
