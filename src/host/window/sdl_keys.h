// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL keyboard events onto the PC keyboard of pc_keys.h and the shift
// flags of pc_input.h.
#include <SDL.h>

#include <optional>

#include "host/common/pc_input.h"
#include "host/common/pc_keys.h"

// The PC key for an SDL key: by the layout's key code for characters (so
// that the letter printed on the key is the letter typed), by the physical
// scan code for everything else.
PcKey PcKeyForSdl(SDL_Keycode keycode, SDL_Scancode scancode);
// A letter outside ASCII on the layout's key (`keycode`, the small letter),
// typed without Ctrl or Alt, as the BIOS stores it in `codePage`: Shift and
// Caps Lock make it a capital. Empty when it is not such a letter, or the
// code page lacks it: the key is then taken by place, as before.
std::optional<PcKeyCode> PcLetterForSdl(SDL_Keycode keycode, uint16_t sdlModifiers, uint16_t codePage);
// The letter of an SDL text input event (`text`, UTF-8), typed with
// `sdlModifiers` held, as the BIOS stores it in `codePage`: one letter
// outside ASCII that the code page has, made without left Alt and without
// Ctrl but with AltGr (which some systems report as Ctrl and right Alt).
// Empty otherwise: the key that typed it is then taken by place.
std::optional<PcKeyCode> PcLetterForSdlText(const char* text, uint16_t sdlModifiers, uint16_t codePage);
// The held-key bits of the shift flags (0-3) for an SDL modifier state.
uint8_t HeldFlagsForSdl(uint16_t sdlModifiers);
// The lock bits of the shift flags (4-6) for an SDL modifier state.
uint8_t LockFlagsForSdl(uint16_t sdlModifiers);
