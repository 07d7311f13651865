#pragma once
// Interim stand-ins for the picture decoder, renderer, colour table,
// diagnostics, far heap and question box, which are not on main yet.
#include <cstdint>
#include <string>
#include <vector>

struct PendingPicture {
  // Rows of the line drawing: '#' line, anything else paper.
  std::vector<std::string> art;
  int widthPixels = 0;
  std::vector<uint16_t> workBuffer;
  std::vector<uint16_t> pristine;
  // The committed copy of the live table, as the loaded file block holds it.
  uint8_t committedCount = 0;
  uint8_t committedColour[85] = {};
  uint16_t committedX[85] = {};
  uint8_t committedY[85] = {};
  int renders = 0;
  std::vector<std::string> diagnostics;
  bool eraseAnswer = true;
  int eraseQuestions = 0;
  uint32_t farBytesAvailable = 1 << 20;
};
extern PendingPicture pendingPicture;

// Builds the run lists of a picture of the kind (0 ".4pa", 1 ".8pa") from its art.
void LoadPendingPicture(int kind, const std::vector<std::string>& art);
struct ProgramExitedWithMessage {
  std::string message;
  int status;
};
