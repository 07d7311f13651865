#pragma once
// SDL keyboard events onto the PC keyboard of pc_keys.h and the shift
// flags of pc_input.h.
#include <SDL.h>

#include "host/common/pc_input.h"
#include "host/common/pc_keys.h"

// The PC key for an SDL key: by the layout's key code for characters (so
// that the letter printed on the key is the letter typed), by the physical
// scan code for everything else.
PcKey PcKeyForSdl(SDL_Keycode keycode, SDL_Scancode scancode);
// The held-key bits of the shift flags (0-3) for an SDL modifier state.
uint8_t HeldFlagsForSdl(uint16_t sdlModifiers);
// The lock bits of the shift flags (4-6) for an SDL modifier state.
uint8_t LockFlagsForSdl(uint16_t sdlModifiers);
