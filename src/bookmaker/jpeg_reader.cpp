// JPEG through libjpeg(-turbo), decoded straight to grey. A file that ends
// early is refused rather than shown with its missing part grey.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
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

}  // namespace

bool DecodeJpeg(const std::vector<uint8_t>& bytes, GreyImage* image, std::string* error) {
  jpeg_decompress_struct info = {};
  JpegErrors errors = {};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnError;
  errors.manager.emit_message = OnMessage;
  // Everything the jump skips is owned by libjpeg or was made before it.
  std::vector<uint8_t>* pixels = &image->grey;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    *error = std::string("not a readable JPEG: ") + errors.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!ImageSizeAllowed(info.image_width, info.image_height)) {
    *error = "the JPEG's size is out of range (" + std::to_string(info.image_width) + " x " +
             std::to_string(info.image_height) + " pixels)";
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  const int width = int(info.output_width), height = int(info.output_height);
  pixels->resize(size_t(width) * size_t(height));
  while (info.output_scanline < info.output_height && !errors.truncated) {
    JSAMPROW row = pixels->data() + size_t(info.output_scanline) * size_t(width);
    jpeg_read_scanlines(&info, &row, 1);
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
  return true;
}
