// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers given as option values on command lines. The whole text must be
// the number, in decimal, within the range the option allows: empty text,
// "10abc", "1x", " 5", "+5", "nan", "inf" and numbers too large for their
// type are refused, so that a mistyped value is never taken for another.
#include <string>

// An integer: optional "-", then digits only.
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long* value);
bool ParseWholeNumber(const std::string& text, int low, int high, int* value);
// The largest side of a picture saved at a chosen size (--size).
inline constexpr int kMaxPictureSide = 8192;
// "WxH", two whole numbers from 1 to kMaxPictureSide; false for anything
// else ("1280x", "0x10", "12x34px", "+5x5").
bool ParsePictureSize(const std::string& text, int* width, int* height);
// A decimal number: optional "-", digits, optionally "." and more digits.
bool ParseWholeDecimal(const std::string& text, double low, double high, double* value);
