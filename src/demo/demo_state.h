// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The demonstrations' state; each field starts as in a fresh process. The
// headers of the demo folder name the fields the program uses.
struct DemoState {
  uint8_t* demoBuffer = nullptr;
  uint8_t* demoPosition = nullptr;
  uint16_t playing = 0;
  uint16_t recording = 0;
  uint16_t idleCount = 0;
  int16_t idleStamp = 0;
  int16_t moveStamp = 0;
  int16_t lastStopStamp = 0;
  // The block LoadDemonstration (or a finished recording) put into
  // demoBuffer and the length of its data.
  uint8_t* loadedBlock = nullptr;
  uint32_t loadedBytes = 0;
  // The running recording's own block and the words in it.
  uint8_t* recordBlock = nullptr;
  uint16_t recordedWords = 0;
  uint16_t labelOpen = 0;

  bool operator==(const DemoState&) const = default;
};
extern DemoState demoState;

// The names the program uses for the fields, declared in the folder's
// headers; bound here, where every file that uses them sees the binding.
inline uint8_t*& demoBuffer = demoState.demoBuffer;
inline uint8_t*& demoPosition = demoState.demoPosition;
inline uint16_t& playing = demoState.playing;
inline uint16_t& recording = demoState.recording;
inline uint16_t& idleCount = demoState.idleCount;
inline int16_t& idleStamp = demoState.idleStamp;
inline int16_t& moveStamp = demoState.moveStamp;
inline int16_t& lastStopStamp = demoState.lastStopStamp;
inline uint16_t& labelOpen = demoState.labelOpen;
