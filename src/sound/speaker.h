// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The two sounds of the PC speaker, built on one tone generator that drives
// timer channel 2. They are synchronous: the caller waits until the end.
void PlayTone(uint16_t low, uint16_t high, uint16_t steps);
// Acknowledges an accepted action.
void PlayClick();
// Answers a key or choice that is not allowed: a rising chirp.
void PlayErrorTone();
