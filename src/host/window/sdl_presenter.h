// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window shows the 320 x 200 screen: at 4:3, as large as the window
// allows (or at whole multiples of 320 x 240 only), with crisp pixels. The
// frame is first scaled up by whole factors with nearest neighbour into a
// texture at least as large as the picture, then smoothly down to the
// picture's size, so that pixel edges stay sharp at any size and the rows
// of 200 lines stretched to 4:3 do not come out uneven. A short notice (a
// printout saved, a screenshot taken) can stand at the bottom of the window.
#include <SDL.h>

#include <string>
#include <vector>

// Where the picture stands, at 4:3, centred in a drawing area of `width` x
// `height` pixels: as large as fits, or with `wholeMultiples` the largest
// whole multiple of 320 x 240 that fits (as large as fits below one).
SDL_Rect PictureArea(int width, int height, bool wholeMultiples = false);

// The factors by which the frame is scaled up, with nearest neighbour,
// before it is scaled smoothly down to a picture of `pictureWidth` x
// `pictureHeight`: the least whole factors that reach its size.
void SharpScaleFactors(int pictureWidth, int pictureHeight, int* xFactor, int* yFactor);

class SdlPresenter {
 public:
  ~SdlPresenter() { Close(); }
  // Frees the textures; before the renderer goes.
  void Close();
  // False with `error` when the renderer cannot hold the frame.
  bool Open(SDL_Renderer* renderer, std::string* error);
  // The renderer's output size changed, or the scaling mode.
  void Layout(bool wholeMultiples);
  const SDL_Rect& Picture() const { return picture_; }
  // Shows the 320 x 200 RGB frame, with the notice when there is one.
  void Present(const uint8_t* rgbFrame);
  // One or more lines at the bottom of the window (UTF-8, drawn in
  // `codePage`'s font); empty: none.
  void SetNotice(const std::string& text, uint16_t codePage);

 private:
  void DrawNotice(int outputWidth, int outputHeight);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  // The frame scaled up by whole factors; null when the picture is a whole
  // multiple itself or the renderer cannot draw into textures.
  SDL_Texture* sharp_ = nullptr;
  int sharpWidth_ = 0, sharpHeight_ = 0;
  SDL_Rect picture_{0, 0, 320, 240};
  std::string notice_;  // bytes of the code page
  uint16_t noticeCodePage_ = 437;
  SDL_Texture* noticeTexture_ = nullptr;
  int noticeWidth_ = 0, noticeHeight_ = 0, noticeScale_ = 0;
};
