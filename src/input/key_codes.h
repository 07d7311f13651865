// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key codes the drawing screen's input delivers: the character code of
// an ordinary key, or the scan code (second byte) of an extended key, told
// apart by the event's keyExtended flag.
#include <cstdint>

// Ordinary keys.
inline constexpr uint16_t kEnterKey = 13;
inline constexpr uint16_t kEscKey = 27;

// Extended keys: function keys and Alt with a letter or punctuation key.
inline constexpr uint16_t kAltQ = 16;
inline constexpr uint16_t kAltE = 18;
inline constexpr uint16_t kAltR = 19;
inline constexpr uint16_t kAltY = 21;
inline constexpr uint16_t kAltU = 22;
inline constexpr uint16_t kAltO = 24;
inline constexpr uint16_t kAltP = 25;
inline constexpr uint16_t kAltS = 31;
inline constexpr uint16_t kAltN = 49;
inline constexpr uint16_t kAltM = 50;
inline constexpr uint16_t kAltComma = 51;
inline constexpr uint16_t kAltPeriod = 52;
inline constexpr uint16_t kF1 = 59;
inline constexpr uint16_t kF2 = 60;
inline constexpr uint16_t kF3 = 61;
inline constexpr uint16_t kF7 = 65;
