// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine for the setup program: the record, the switches and the
// shared field mode as at program start, helpers to type keys and to read
// the text screen at B800h.
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>

#include "support/test_platform.h"

// Thrown from the host when the program waits for a key that the test did
// not type, so a scenario can stop and look at the screen it reached.
struct KeysRanOut {};

class SetupTest : public PlatformTest {
 protected:
  void SetUp() override;

  // Key codes as ReadKey returns them (256 + scan code for extended keys).
  void Type(std::initializer_list<int> keys);
  void Type(const std::string& text);
  // A step of a scenario: run when the program next waits with every typed
  // key used up (for a key, or in a pause); it looks at the screen and
  // types the next keys.
  void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
  // Runs `body` until it returns or the typed keys run out.
  template <typename F>
  bool RunUntilKeysRunOut(F body) {
    try {
      body();
    } catch (const KeysRanOut&) {
      return true;
    }
    return false;
  }

  std::deque<std::function<void()>> steps;

  static char CharAt(int column, int row);
  static int AttrAt(int column, int row);
  // The 40 characters of a row.
  static std::string Row(int row);
  // The text from a column to the end of the row, trailing blanks removed.
  static std::string TextAt(int column, int row);
  // How many error tones sounded (each begins with a burst at 4000 Hz).
  int ErrorTones() const;
  // Writes the screen as a PNG into the build tree, for a person to look at.
  void SaveScreenshot(const std::string& name);
};

// A printers.txt with `printers` lines after the no-printer line, named
// "Printer 1" and on, their profile letters cycling from A to J.
std::string PrintersFile(int printers);
