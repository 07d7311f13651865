#include "colouring/pending_links.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "colouring/colouring_links.h"
#include "graphics/display_mode.h"
#include "platform/memory.h"

PendingPicture pendingPicture;

uint16_t* rowRuns[kPictureRows] = {};
uint16_t* pristineRuns = nullptr;
uint16_t runListSize = 0;
int16_t loadedKind = 1;
uint8_t fillCount = 0;
uint8_t fillColour[kMaxFills] = {};
uint16_t fillX[kMaxFills] = {};
uint8_t fillY[kMaxFills] = {};
uint16_t colouringModified = 0;

void LoadPendingPicture(int kind, const std::vector<std::string>& art) {
  PendingPicture& p = pendingPicture;
  p.art = art;
  p.art.resize(kPictureRows);
  p.widthPixels = kind ? 280 : 140;
  for (std::string& row : p.art) row.resize(size_t(p.widthPixels), '#');
  p.workBuffer.clear();
  std::vector<size_t> starts;
  for (const std::string& row : p.art) {
    starts.push_back(p.workBuffer.size());
    for (int x = 0; x < p.widthPixels;) {
      if (row[size_t(x)] == '#') {
        ++x;
        continue;
      }
      const int start = x;
      while (x < p.widthPixels && row[size_t(x)] != '#') ++x;
      p.workBuffer.push_back(uint16_t(start));
      p.workBuffer.push_back(uint16_t(x));
    }
    p.workBuffer.push_back(0xFFFF);
  }
  p.pristine = p.workBuffer;
  for (int r = 0; r < kPictureRows; ++r) rowRuns[r] = p.workBuffer.data() + starts[size_t(r)];
  pristineRuns = p.pristine.data();
  runListSize = uint16_t(p.workBuffer.size() * 2);
  loadedKind = int16_t(kind);
  p.committedCount = 0;
  fillCount = 0;
  colouringModified = 0;
  p.renders = 0;
  RenderFullPicture();
  p.renders = 0;
}

void ReadColourTable() {
  const PendingPicture& p = pendingPicture;
  fillCount = p.committedCount;
  for (int i = 0; i < fillCount; ++i) {
    fillColour[i] = p.committedColour[i];
    fillX[i] = p.committedX[i];
    fillY[i] = p.committedY[i];
  }
}

void WriteColourTable() {
  PendingPicture& p = pendingPicture;
  p.committedCount = fillCount;
  for (int i = 0; i < fillCount; ++i) {
    p.committedColour[i] = fillColour[i];
    p.committedX[i] = fillX[i];
    p.committedY[i] = fillY[i];
  }
}

// Draws the bare line drawing in MCGA256: paper 0x77, lines 0.
void RenderFullPicture() {
  PendingPicture& p = pendingPicture;
  ++p.renders;
  const int scale = p.widthPixels == 140 ? 2 : 1;
  for (int r = 0; r < kPictureRows; ++r) {
    for (int x = 0; x < 280; ++x) {
      const bool paper = p.art[size_t(r)][size_t(x / scale)] != '#';
      PokeByte(0xA000, uint16_t((24 + r) * 320 + 20 + x), paper ? 0x77 : 0x00);
    }
  }
}
void RenderQuarterPicture() { RenderFullPicture(); }

void ReportDiagnostic(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  pendingPicture.diagnostics.push_back(text);
}

void FatalFillStackOverflow() { throw ProgramExitedWithMessage{"fstack overflow!", 1}; }
void FatalUndoAreaMemory() { throw ProgramExitedWithMessage{"%s-mymalloc-undoarea", 1}; }

void* AllocateFarBlock(uint32_t bytes) {
  if (bytes > pendingPicture.farBytesAvailable) return nullptr;
  return std::calloc(bytes, 1);
}
void ReleaseFarBlock(void* block) { std::free(block); }

bool AskErase() {
  ++pendingPicture.eraseQuestions;
  return pendingPicture.eraseAnswer;
}

// The drawing screen's hit tests, used by the pointer update.
#include "input/input_links.h"
uint16_t buttonTracking = 0;
void SetHitPosition() {}
int16_t PointerShapeArea() { return 0; }
