// Images for `tintamo-tool picture`, and picture files read back.
#include <cctype>
#include <fstream>
#include <iterator>

#include "bookmaker/image_files.h"
#include "picture/packed_format.h"
#include "picture_tool.h"

namespace {

// Returns the extension with its dot, so "A.8PA" gives ".8pa", and an empty string when there is
// none.
std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a directory: "book.v2/cover" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string e = path.substr(dot);
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

}  // namespace

bool ReadLineArt(const std::string& path, int width, int height, GreyImage* image, std::string* error) {
  return ReadImageFile(path, width, height, image, error);
}

// Leaves *kind untouched when it returns false.
bool PictureKindOfPath(const std::string& path, PictureKind* kind) {
  const std::string ext = LowerExtension(path);
  if (ext != ".8pa" && ext != ".4pa") return false;
  *kind = ext == ".8pa" ? kFullPicture : kQuarterPicture;
  return true;
}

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
  // 65535 bytes is the most that fits the 16-bit loadedPicture.fileLength, to which the size is
  // later cast without a further check.
  if (picture->bytes.size() > 0xFFFF) {
    *error = "the file is 64 KiB or more, which the program cannot load";
    return false;
  }
  if (picture->bytes.size() < 2) {
    *error = "the file is shorter than its table offset";
    return false;
  }
  return true;
}

std::vector<uint8_t> PicturePaper(const PictureFile& picture) {
  // The unpacking functions work on the global loadedPicture, so it is pointed at this file for
  // the one call and then put back. The borrowed pointer must not outlive that, and nothing else
  // may use loadedPicture meanwhile.
  LoadedPicture saved = loadedPicture;
  loadedPicture.file = const_cast<uint8_t*>(picture.bytes.data());
  loadedPicture.fileLength = uint16_t(picture.bytes.size());
  loadedPicture.kind = picture.kind;
  const std::vector<uint8_t> strips =
      UnpackBytes(PackedBitmapStart(), PackedBitmapEnd(), size_t(UnpackedBytes(picture.kind)));
  loadedPicture = saved;
  const int width = kPictureGeometry[picture.kind].widthPixels;
  // Pixel (3, 2) of a picture 140 wide is entry 2 * 140 + 3 = 283.
  std::vector<uint8_t> paper(size_t(width) * kPictureRows);
  for (int y = 0; y < kPictureRows; ++y)
    for (int x = 0; x < width; ++x)
      paper[size_t(y * width + x)] = StripPixelIsPaper(picture.kind, strips, x, y) ? 1 : 0;
  return paper;
}
