// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine/tone_segment.h"

namespace machine {
class Machine;
}

// The narrow interface through which the platform reaches the real world.
// SdlHost shows a window and runs in real time; ScriptHost is headless and
// runs on a virtual clock driven by a script.
// What part of a print job the program sends next, told before its bytes,
// so that a host which prints the picture itself (in colour) can tell the
// job's parts apart. The bytes themselves are sent as always.
struct PrintPartNotice {
  enum class Kind : uint8_t { kPicture, kBanner, kText };
  uint8_t port = 0;
  Kind kind = Kind::kPicture;
  // The printer chosen in setup, as the book's printer list names it.
  std::string printerName;
  // The picture's title, its two lines joined by a space.
  std::string title;
  // The picture area on the 320 x 200 screen.
  int pictureX = 0, pictureY = 0, pictureWidth = 0, pictureHeight = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Host time in microseconds since the program started; the BIOS tick
  // count and every wait are derived from it.
  virtual uint64_t NowMicros() = 0;
  // Moves pending host input into the machine (keyboard buffer, mouse,
  // game port) and presents the screen when it changed.
  virtual void Pump(machine::Machine& machine) = 0;
  // Idles until input arrives or host time reaches the deadline, then pumps.
  virtual void WaitUntil(machine::Machine& machine, uint64_t deadlineMicros) = 0;
  // Idles until input arrives, then pumps, where the program cannot see the
  // ticks that pass meanwhile (the platform counts them afterwards, as the
  // timer would have). `nextTickMicros` is when the next tick falls: a host
  // whose clock must stay in step with the ticks (a script's) waits until
  // then, as WaitUntil does; a real-time host may sleep on to the next input.
  virtual void WaitForInput(machine::Machine& machine, uint64_t nextTickMicros) {
    WaitUntil(machine, nextTickMicros);
  }
  // A finished speaker sound, as the segments the speaker produced. The
  // sound is synchronous: the program goes on when this returns.
  virtual void PlaySound(const ToneSegment* segments, size_t count) = 0;
  // Printer output for one of the five ports (PrinterPort order).
  // Returns false when the byte could not be delivered.
  virtual bool PrinterByte(uint8_t port, uint8_t value) = 0;
  // The next bytes on `notice.port` are the part of a job it names; the
  // machine shows the screen as it stands when the part begins.
  virtual void PrinterJobPart(machine::Machine& /*machine*/, const PrintPartNotice& /*notice*/) {}
  // The screen now shows the picture of this title.
  virtual void ScreenTitleChanged(const std::string& /*title*/) {}
  // The program drew this text (bytes in the book's code page) past its
  // room on the screen: a translation too long for its place.
  virtual void TextDoesNotFit(const std::string& /*text*/) {}
  // The book's file of the program's texts is damaged; they are shown in
  // English.
  virtual void DamagedTextsFile(const std::string& /*name*/) {}
  // The program ended a print job; returns false when the job failed.
  virtual bool PrinterJobFinished(int profileNumber) = 0;
  // A row of the diagnostic console was written (80 characters, trailing
  // spaces kept), so that hosts can show it on standard error or log it.
  virtual void ConsoleRowChanged(int row, const std::string& text) = 0;
  // The user asked to close the program (the window's close button).
  virtual bool QuitRequested() = 0;
  // True once for each time the host asks the program to keep its work now
  // (a browser tab that may be closed without notice).
  virtual bool KeepRequested() { return false; }
  // Whether the program now waits for keys (a title page, the setup
  // program, a question, typed text) or for the pointer, so that a host
  // without a keyboard can offer keys on the screen. Told at the waits where
  // it changes.
  virtual void KeysWanted(bool /*wanted*/) {}
  // The program is about to end; the host closes what it opened.
  virtual void Shutdown() {}
};
