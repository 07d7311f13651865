// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/window/sdl_presenter.h"

#include <algorithm>

#include "host/common/screen_notice.h"
#include "platform/machine/video_hardware.h"

namespace {

// Uploads each RGB frame to a streaming texture and draws it centred at 4:3 over black, with an
// optional notice near the bottom edge. Open has to succeed before Layout or Present may run.
// Layout settles the picture's rectangle and whether an enlarged intermediate texture is used;
// Present only reads those results, so a new output size needs another Layout first. SetNotice
// just stores the text and drops the old image, which the next Present rebuilds through
// DrawNotice.
constexpr int kFrameWidth = machine::VideoHardware::kFrameWidth;
constexpr int kFrameHeight = machine::VideoHardware::kFrameHeight;
// The picture is shown at 4:3: 320 x 240 units of width and height.
constexpr int kAspectHeight = 240;
constexpr int kNoticeMaxLines = 3;

}  // namespace

SDL_Rect PictureArea(int w, int h, bool wholeMultiples) {
  // At 1920 x 1080 this is min(6, 4) = 4, so whole multiples give 1280 x 960; without them the
  // height limits the picture and it becomes 1440 x 1080.
  const int whole = std::min(w / kFrameWidth, h / kAspectHeight);
  int pw, ph;
  if (wholeMultiples && whole >= 1) {
    pw = kFrameWidth * whole;
    ph = kAspectHeight * whole;
  } else if (w * kAspectHeight <= h * kFrameWidth) {
    pw = w;
    ph = w * kAspectHeight / kFrameWidth;
  } else {
    ph = h;
    pw = h * kFrameWidth / kAspectHeight;
  }
  // The sides are held to at least 1, so a window with no height or width still yields a rectangle
  // that is not empty.
  return SDL_Rect{(w - pw) / 2, (h - ph) / 2, std::max(pw, 1), std::max(ph, 1)};
}

// Both divisions round up: a 1440 x 1080 picture gives factors 5 and 6, a texture of 1600 x 1200.
void SharpScaleFactors(int pictureWidth, int pictureHeight, int* xFactor, int* yFactor) {
  *xFactor = std::max(1, (pictureWidth + kFrameWidth - 1) / kFrameWidth);
  *yFactor = std::max(1, (pictureHeight + kFrameHeight - 1) / kFrameHeight);
}

void SdlPresenter::Close() {
  if (noticeTexture_) SDL_DestroyTexture(noticeTexture_);
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (frame_) SDL_DestroyTexture(frame_);
  // Cleared pointers let the destructor call Close again after an explicit one without freeing a
  // texture twice.
  noticeTexture_ = sharp_ = frame_ = nullptr;
}

bool SdlPresenter::Open(SDL_Renderer* renderer, std::string* error) {
  renderer_ = renderer;
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kFrameWidth,
                             kFrameHeight);
  if (!frame_) {
    *error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
    return false;
  }
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  return true;
}

void SdlPresenter::Layout(bool wholeMultiples) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  picture_ = PictureArea(w, h, wholeMultiples);
  int xFactor = 1, yFactor = 1;
  SharpScaleFactors(picture_.w, picture_.h, &xFactor, &yFactor);
  const int sw = kFrameWidth * xFactor, sh = kFrameHeight * yFactor;
  // A 1600 x 1200 picture is exact with factors 5 and 6. One of 1280 x 960 is not, since its 200
  // rows need factor 5 and make 1000.
  const bool exact = sw == picture_.w && sh == picture_.h;
  if (sharp_ && (exact || sw != sharpWidth_ || sh != sharpHeight_)) {
    SDL_DestroyTexture(sharp_);
    sharp_ = nullptr;
  }
  if (!sharp_ && !exact && SDL_RenderTargetSupported(renderer_)) {
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    // Without it the frame is scaled with nearest neighbour straight away.
    if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharpWidth_ = sw;
    sharpHeight_ = sh;
  }
}

void SdlPresenter::Present(const uint8_t* rgbFrame) {
  SDL_UpdateTexture(frame_, nullptr, rgbFrame, kFrameWidth * 3);
  if (sharp_) {
    // The target must go back to the window before the clear below, or the picture would be drawn
    // into its own source.
    SDL_SetRenderTarget(renderer_, sharp_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, sharp_ ? sharp_ : frame_, nullptr, &picture_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  DrawNotice(w, h);
  SDL_RenderPresent(renderer_);
}

void SdlPresenter::SetNotice(const std::string& text, uint16_t codePage) {
  const std::string bytes = NoticeBytes(text, codePage);
  // Repeating the same notice keeps the finished texture.
  if (bytes == notice_ && codePage == noticeCodePage_) return;
  notice_ = bytes;
  noticeCodePage_ = codePage;
  if (noticeTexture_) SDL_DestroyTexture(noticeTexture_);
  noticeTexture_ = nullptr;
}

void SdlPresenter::DrawNotice(int outputWidth, int outputHeight) {
  if (notice_.empty()) return;
  // Large enough to read from the sofa, small enough to leave the picture seen.
  const int scale = std::clamp(outputHeight / 360, 1, 3);
  // A narrower window also forces a rebuild, because the lines were broken for the old width.
  if (!noticeTexture_ || scale != noticeScale_ || noticeWidth_ > outputWidth) {
    if (noticeTexture_) SDL_DestroyTexture(noticeTexture_);
    // One column's width stays free as margin: at 1280 x 720 the scale is 2 and (1280 - 16) / 16
    // gives 79 columns.
    const int columns = (outputWidth - 8 * scale) / (8 * scale);
    const NoticeImage image =
        DrawNoticeImage(NoticeLines(notice_, columns, kNoticeMaxLines), scale, noticeCodePage_);
    noticeTexture_ = image.width > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                         SDL_TEXTUREACCESS_STATIC, image.width, image.height)
                                     : nullptr;
    // The texture stays null here, so the next Present tries again.
    if (!noticeTexture_) return;
    SDL_UpdateTexture(noticeTexture_, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(noticeTexture_, SDL_BLENDMODE_BLEND);
    noticeWidth_ = image.width;
    noticeHeight_ = image.height;
    noticeScale_ = scale;
  }
  const SDL_Rect where{(outputWidth - noticeWidth_) / 2, outputHeight - noticeHeight_ - 8 * noticeScale_,
                       noticeWidth_, noticeHeight_};
  SDL_RenderCopy(renderer_, noticeTexture_, nullptr, &where);
}
