// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A machine in MCGA256 on the drawing screen with a line drawing loaded
// through the real picture file, decoder and renderer; one byte of video
// memory per pixel makes painted regions easy to read.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "colouring/flood_fill.h"
#include "colouring/palette.h"
#include "colouring/undo.h"
#include "graphics/display_mode.h"
#include "graphics/primitives.h"
#include "graphics/sprite.h"
#include "input/event_queue.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "picture/packed_format.h"
#include "picture/packed_picture.h"
#include "picture/picture_renderer.h"
#include "picture/run_lists.h"
#include "platform/memory.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "screen/picture_selection.h"
#include "support/test_platform.h"

class ColouringTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    diagnostics.clear();
    diagnosticHook = &CaptureDiagnostic;
    EnterMode(4);
  }
  // displayChoice 1 CGA, 2 EGA, 3 Tandy, 4 MCGA.
  void EnterMode(int16_t choice) {
    ChooseDisplayMode(choice);
    EnterGraphicsMode();
    SetViewport(kDrawingScreen);
    SetSpanAlignment(1);
    SetWriteMode(0);
  }
  // Loads a picture of the kind from rows of art ('#' line, anything else
  // paper; missing rows and columns are line), decodes and draws it.
  void Open(PictureKind kind, const std::vector<std::string>& art) {
    const int width = kPictureGeometry[kind].widthPixels;
    std::vector<uint8_t> paper(size_t(width) * kPictureRows, 0);
    for (size_t r = 0; r < art.size() && r < size_t(kPictureRows); ++r)
      for (size_t x = 0; x < art[r].size() && x < size_t(width); ++x)
        paper[r * size_t(width) + x] = art[r][x] != '#';
    OpenFile(kind, BuildPictureFile(kind, StripsFromPixels(kind, paper)));
    colouringModified = 0;
  }
  // Loads, decodes and draws a picture file as the program does.
  void OpenFile(PictureKind kind, const std::vector<uint8_t>& file) {
    const std::string name = "t" + std::to_string(++pictures);
    WriteBookFile("pictures/" + name + kPictureGeometry[kind].extension,
                  std::string(file.begin(), file.end()));
    listText = "\"T\" " + name + (kind == kFullPicture ? ".8" : "") + "\r\n";
    ParsePictureList(reinterpret_cast<uint8_t*>(listText.data()), uint16_t(listText.size()));
    LoadPicture(0);
    DecodeRunLists();
    RenderPicture(kind);
  }
  // The same picture opened through the drawing screen's own load, which
  // also ends what Oops! could put back.
  void OpenThroughTheDrawingScreen(PictureKind kind, const std::vector<std::string>& art) {
    Open(kind, art);
    pictureCatalog.currentPicture = 0;
    LoadAndShowPicture();
    colouringModified = 0;
  }
  static void RenderPicture(PictureKind kind) {
    if (kind == kFullPicture) {
      RenderFullPicture();
    } else {
      RenderQuarterPicture();
    }
  }
  // Makes the loaded file's table hold these fills, as if saved earlier.
  void Commit(const std::vector<std::array<int, 3>>& fills) {
    fillCount = 0;
    for (const auto& f : fills) {
      const int i = fillCount++;
      fillColour[i] = uint8_t(f[0]);
      fillX[i] = uint16_t(f[1]);
      fillY[i] = uint8_t(f[2]);
    }
    WriteColourTable();
    fillCount = 0;
  }
  // The MCGA256 pixel at picture-area position (viewport x, picture row).
  static uint8_t Pixel(int x, int row) { return PeekByte(0xA000, uint16_t((24 + row) * 320 + 20 + x)); }
  // The first `rows` rows of the picture area as text: '#' line (0), '.'
  // bare paper (0x77), otherwise the pixel's hexadecimal low nibble.
  static std::vector<std::string> Screen(int rows, int width) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
      std::string line;
      for (int x = 0; x < width; ++x) {
        const uint8_t v = Pixel(x, r);
        line += v == 0 ? '#' : v == 0x77 ? '.' : "0123456789ABCDEF"[v & 15];
      }
      out.push_back(line);
    }
    return out;
  }
  // A press in the picture as the click dispatch handles it.
  static void Click(int16_t x, int16_t row) {
    SaveUndo();
    WriteColourTable();
    FillAtPoint(x, int16_t(row + 20));
  }

  static void CaptureDiagnostic(const char* format, va_list args) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    diagnostics.push_back(text);
  }
  static inline std::vector<std::string> diagnostics;
  std::string listText;
  int pictures = 0;
};

// The four display modes, each on the machine that offers it.
struct ModeCase {
  DisplayMode mode;
  machine::AdapterKind adapter;
  int16_t choice;
  const char* name;
};
inline const ModeCase kModeCases[] = {{EGA16, machine::AdapterKind::kEga, 2, "EGA16"},
                                      {CGA4, machine::AdapterKind::kCga, 1, "CGA4"},
                                      {TANDY16, machine::AdapterKind::kTandy1000, 3, "TANDY16"},
                                      {MCGA256, machine::AdapterKind::kVga, 4, "MCGA256"}};

// ColouringTest on the drawing screen of the parameter's display mode.
class ColouringInModeTest : public ColouringTest, public testing::WithParamInterface<ModeCase> {
 protected:
  void SetUp() override {
    ColouringTest::SetUp();
    machine::MachineConfig config;
    config.adapter = GetParam().adapter;
    Reconfigure(config);
    EnterMode(GetParam().choice);
    ASSERT_EQ(CurrentDisplayMode(), GetParam().mode);
    AllocateUndoArea(GetParam().mode);
  }
};
