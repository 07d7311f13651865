// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/demonstration.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "colouring/palette.h"
#include "demo/demo_state.h"
#include "input/pointer.h"
#include "picture/colour_table.h"
#include "platform/bios_time.h"
#include "platform/dos_console.h"
#include "platform/dos_files.h"
#include "resources/diagnostics.h"
#include "resources/memory_blocks.h"
#include "resources/picture_catalog.h"
#include "resources/program_options.h"
#include "setup/text_screen.h"
#include "sound/speaker.h"

namespace {

constexpr uint16_t kReadPieceBytes = 512;

// The block LoadDemonstration (or a finished recording) put into demoBuffer
// and the length of its data. Playback reads only inside it, so a block
// that was replaced behind our back, or data that runs out, reads as the end.
uint8_t*& loadedBlock = demoState.loadedBlock;
uint32_t& loadedBytes = demoState.loadedBytes;

// The running recording lives in a block of its own, not in demoBuffer: a
// picture load releases demoBuffer, and a recording that wrote into the
// released block would corrupt the heap. It becomes demoBuffer when it stops.
uint8_t*& recordBlock = demoState.recordBlock;
uint16_t& recordedWords = demoState.recordedWords;

void PutWord(uint8_t* at, uint16_t word) {
  at[0] = uint8_t(word & 0xFF);
  at[1] = uint8_t(word >> 8);
}

uint16_t GetWord(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

// Offset of demoPosition in the loaded data, or -1 when it lies outside.
long ReadOffset() {
  if (!demoBuffer || demoBuffer != loadedBlock || demoPosition < demoBuffer) return -1;
  const long offset = long(demoPosition - demoBuffer);
  return offset <= long(loadedBytes) ? offset : -1;
}

// The `count` words at demoPosition, when the loaded data holds them all.
bool ReadWords(uint16_t* words, int count) {
  const long offset = ReadOffset();
  if (offset < 0 || offset + 2L * count > long(loadedBytes)) return false;
  for (int i = 0; i < count; ++i) words[i] = GetWord(demoPosition + 2 * i);
  return true;
}

// Shows the number of words recorded and the word just given, in
// hexadecimal, at the top-left corner of the screen.
void ShowRecordCounters(uint16_t word) {
  char text[16];
  HidePointer();
  SetTextCursor(0, 0);
  std::snprintf(text, sizeof text, "%x", unsigned(recordedWords));
  DosWriteString(text);
  std::snprintf(text, sizeof text, "\n%x", unsigned(word));
  DosWriteString(text);
  ShowPointer();
}

// A recording that could not be written must not vanish silently: the
// error tone and the file's name at the top-left corner.
void ReportNotSaved(const std::string& path) {
  PlayErrorTone();
  HidePointer();
  SetTextCursor(0, 0);
  DosWriteString((path + "-not saved").c_str());
  ShowPointer();
}

// The old demonstration stays as it was until the new one is complete.
bool WriteRecording(const std::string& path) {
  return DosReplaceFile(path.c_str(), recordBlock, uint32_t(recordedWords) * 2);
}

}  // namespace

int16_t ReadDemoTicks() { return int16_t(BiosTickCount() & 0xFFFF); }

int16_t TicksSince(int16_t stamp) {
  const int16_t delta = int16_t(uint16_t(ReadDemoTicks()) - uint16_t(stamp));
  return delta < 0 ? int16_t(32767) : delta;
}

// Blocks left from an earlier run of the program in the same process go
// back to the far heap.
void ResetDemonstrations() {
  ReleaseFarBlock(demoBuffer);
  if (recordBlock != demoBuffer) ReleaseFarBlock(recordBlock);
  demoState = DemoState{};
}

void SwitchPlaybackOn() {
  playing = 1;
  idleCount = 0;
  idleStamp = ReadDemoTicks();
}

void LoadDemonstration(const char* path) {
  const int handle = DosOpenFile(path, DosAccess::kRead);
  if (handle < 0) FatalDemoNotFound(path);
  const uint32_t length = DosFileLength(handle);
  // Lengths are 16-bit; a longer file is none of the program's own.
  if (length > 0xFFFF) {
    DosCloseFile(handle);
    FatalDemoLength(path);
  }
  // An empty file still gets a block, so that it counts as loaded (and ends at once).
  uint8_t* block = static_cast<uint8_t*>(AllocateFarBlock(length > 0 ? length : 2));
  if (!block) {
    DosCloseFile(handle);
    FatalDemoFarMemory(path);
  }
  uint32_t filled = 0;
  while (filled < length) {
    const uint16_t piece = uint16_t(length - filled < kReadPieceBytes ? length - filled : kReadPieceBytes);
    const uint16_t got = DosReadFile(handle, block + filled, piece);
    filled += got;
    if (got < kReadPieceBytes) break;
  }
  DosCloseFile(handle);
  demoBuffer = block;
  demoPosition = block;
  loadedBlock = block;
  loadedBytes = filled;
  // A new demonstration starts at its start, without a pause left from the last.
  idleCount = 0;
}

uint32_t LoadedDemonstrationBytes() { return demoBuffer && demoBuffer == loadedBlock ? loadedBytes : 0; }

void StopPlayback() {
  playing = 0;
  lastStopStamp = ReadDemoTicks();
}

void StartPlayback() {
  if (playing || !demoBuffer || !programOptions.demoMode) return;
  // The child's colouring so far is kept in the file before the
  // demonstration colours over it; what the demonstration does is not kept.
  SaveColouring();
  colouringFromDemonstration = 1;
  playing = 1;
  if (mixSwitch) ToggleMix();
  demoPosition = demoBuffer;
  idleCount = 0;
  idleStamp = ReadDemoTicks();
}

void PlaybackStep() {
  if (!demoBuffer || demoBuffer != loadedBlock || TicksSince(idleStamp) <= 0) return;
  if (idleCount > 0) {
    --idleCount;
  } else {
    uint16_t words[4];
    // The end word, and the end of the data, stay under the read position:
    // playback idles there until it is stopped.
    if (ReadWords(words, 1) && words[0] != kDemoEndWord) {
      const uint16_t first = words[0];
      if (first == kDemoPauseWord && ReadWords(words, 2)) {
        CurrentInput.eventBits = 0;
        idleCount = words[1];
        demoPosition += 4;
      } else if (first == kDemoKeyWord && ReadWords(words, 3)) {
        CurrentInput.eventBits = kKeyEventBits;
        CurrentInput.keyCode = words[1];
        CurrentInput.keyExtended = words[2];
        demoPosition += 6;
      } else if (first != kDemoPauseWord && first != kDemoKeyWord && ReadWords(words, 4)) {
        CurrentInput.eventBits = first;
        CurrentInput.buttons = words[1];
        CurrentInput.pointerX = int16_t(words[2]);
        CurrentInput.pointerY = int16_t(words[3]);
        demoPosition += 8;
      }
    }
  }
  idleStamp = ReadDemoTicks();
}

void StartRecording() {
  recording = 1;
  idleStamp = moveStamp = 0;
  idleCount = 0;
  if (mixSwitch) ToggleMix();
  ReleaseFarBlock(demoBuffer);
  if (recordBlock != demoBuffer) ReleaseFarBlock(recordBlock);
  demoBuffer = demoPosition = nullptr;
  loadedBlock = nullptr;
  loadedBytes = 0;
  recordBlock = static_cast<uint8_t*>(AllocateFarBlock(kRecordingBlockBytes));
  if (!recordBlock) {
    recording = 0;
    FatalFarMemory();
  }
  recordedWords = 0;
}

void RecordWord(uint16_t word) {
  if (!recordBlock) return;
  ShowRecordCounters(word);
  if (recordedWords >= kMaxRecordedWords) {
    PlayErrorTone();
    return;
  }
  PutWord(recordBlock + 2 * recordedWords, word);
  ++recordedWords;
}

void RecordEvent(uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4) {
  if (labelOpen == 0 && w1 != kDemoPauseWord && idleCount != 0) {
    RecordWord(kDemoPauseWord);
    RecordWord(idleCount);
  }
  idleCount = 0;
  if (w1 == kDemoPauseWord) {
    RecordWord(kDemoPauseWord);
    RecordWord(w2);
  } else if (w1 == kDemoKeyWord) {
    RecordWord(w1);
    RecordWord(w2);
    RecordWord(w3);
  } else {
    RecordWord(w1);
    RecordWord(w2);
    RecordWord(w3);
    RecordWord(w4);
  }
  idleStamp = ReadDemoTicks();
}

uint16_t RecordedWordCount() { return recordedWords; }

void StopAndSaveRecording() {
  lastStopStamp = ReadDemoTicks();
  if (!recordBlock || !recording) return;
  recording = 0;
  // The end word always has room: the block holds more than the words kept.
  PutWord(recordBlock + 2 * recordedWords, kDemoEndWord);
  ++recordedWords;

  const int16_t current = pictureCatalog.currentPicture;
  const char* name =
      current >= 0 && current < pictureCatalog.pictureCount ? pictureCatalog.fileName[current] : "";
  const std::string path = std::string("demo\\") + name + ".dem";
  if (!WriteRecording(path)) ReportNotSaved(path);

  // The recording is now the picture's demonstration: F6 plays it.
  if (demoBuffer != recordBlock) ReleaseFarBlock(demoBuffer);
  demoBuffer = demoPosition = recordBlock;
  loadedBlock = recordBlock;
  loadedBytes = uint32_t(recordedWords) * 2;
  recordBlock = nullptr;
}

void LoadPictureDemonstration(const char* pictureName) {
  if (!programOptions.demoMode) return;
  ReleaseFarBlock(demoBuffer);
  demoBuffer = nullptr;
  const std::string demoPath = std::string("demo\\") + pictureName + ".dem";
  if (DosFileExists(demoPath.c_str())) {
    LoadDemonstration(demoPath.c_str());
    demoPosition = demoBuffer;
  }
}
