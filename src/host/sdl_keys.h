#pragma once
// SDL keyboard events onto the PC keyboard of pc_keys.h.
#include <SDL.h>

#include <optional>

#include "host/pc_keys.h"

// The PC key for an SDL key: by the layout's key code for characters (so
// that the letter printed on the key is the letter typed), by the physical
// scan code for everything else.
PcKey PcKeyForSdl(SDL_Keycode keycode, SDL_Scancode scancode);
// Shift, Ctrl and Alt of an SDL modifier state.
uint8_t PcModifiersForSdl(uint16_t sdlModifiers);
// The BIOS shift-flags byte (0040:0017) for an SDL modifier state: bit 0
// right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll Lock, 5 Num Lock,
// 6 Caps Lock.
uint8_t ShiftFlagsForSdl(uint16_t sdlModifiers);
// The BIOS entry for a key press, with the lock states of the modifiers.
std::optional<PcKeyCode> PcKeyCodeForSdl(SDL_Keycode keycode, SDL_Scancode scancode, uint16_t sdlModifiers);
