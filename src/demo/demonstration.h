// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Demonstrations: a recording of someone colouring a picture, kept in
// "demo\NAME.dem" and played back through the event consumer's hook.
#include <cstdint>

// A demonstration file is a sequence of 16-bit little-endian words, read as
// records. First word, further words:
//   0x0000  n               a pause of n playback steps
//   0x0100  code, extended  a key event
//   other   buttons, x, y   a pointer event with these event bits
//   0xFFFF  -               the end
inline constexpr uint16_t kDemoPauseWord = 0x0000;
inline constexpr uint16_t kDemoKeyWord = 0x0100;
inline constexpr uint16_t kDemoEndWord = 0xFFFF;
// A recording keeps at most this many words; the end word comes after them.
inline constexpr uint16_t kMaxRecordedWords = 32001;
inline constexpr uint32_t kRecordingBlockBytes = 65536;
// A pause this long is written out at once while recording.
inline constexpr uint16_t kPauseFlushUnits = 65000;
// Ticks without playback after which the demonstration starts by itself.
inline constexpr int16_t kIdleStartTicks = 1080;

// The loaded demonstration (a far block) and the read position in it; null
// when there is none. The picture loader fills both through
// LoadDemonstration. After a recording has been stopped, its words are the
// loaded demonstration.
extern uint8_t*& demoBuffer;
extern uint8_t*& demoPosition;

// 0 or 1 each, never both 1.
extern uint16_t& playing;
extern uint16_t& recording;
// Recording: pause units of three ticks since the last recorded event.
// Playing: pause steps still to wait.
extern uint16_t& idleCount;
// Tick stamps: the last pause unit or playback step, the last recorded
// movement, the last stop of playback or recording or change of picture.
extern int16_t& idleStamp;
extern int16_t& moveStamp;
extern int16_t& lastStopStamp;
// 1 while the text-label tool (screen/text_label.h) takes typed text; a
// recording counts no pauses then.
extern uint16_t& labelOpen;

// Ticks since `stamp`, across the counter's wrap; a stamp that lies ahead
// counts as 32767.
int16_t TicksSince(int16_t stamp);
// The low word of the BIOS tick count, as the stamps take it.
int16_t ReadDemoTicks();

// Nothing loaded, recorded or playing (start of the program).
void ResetDemonstrations();
// Start-up with demoMode: playback runs as soon as a demonstration is loaded.
void SwitchPlaybackOn();

// Loads a demonstration file whole into a new far block as demoBuffer; a
// file that cannot be opened, measured or held ends the program.
void LoadDemonstration(const char* path);
// With demoMode: the demonstration of the picture with this file name
// ("demo\NAME.dem") replaces the loaded one, or none when it has none.
// Called as each picture is loaded, before its file.
void LoadPictureDemonstration(const char* pictureName);
// Bytes of demonstration data in demoBuffer (0 when none is loaded).
uint32_t LoadedDemonstrationBytes();

void StartPlayback();
void StopPlayback();
// Gives out the next recorded record into CurrentInput, at most once a tick.
void PlaybackStep();

void StartRecording();
// Ends a running recording and writes it to the current picture's file;
// also marks the time of every stop and change of picture.
void StopAndSaveRecording();
// Records an event: a pause (0, n), a key (0x100, code, extended) or a
// pointer event (bits, buttons, x, y), with the pause before it.
void RecordEvent(uint16_t w1, uint16_t w2, uint16_t w3 = 0, uint16_t w4 = 0);
void RecordWord(uint16_t word);
// Words recorded so far into the running (or last) recording.
uint16_t RecordedWordCount();

// Binds the names above to the fields of the demo state.
#include "demo/demo_state.h"
