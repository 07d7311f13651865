// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the window's full screen can be left to a window manager: on an
// X server without one, nobody answers SDL's full-screen request, the
// window keeps its size and SDL draws for a screen-sized one, so that the
// picture is cropped.
#include <SDL.h>

// True when the window is not on X11 (SDL's full screen works there), or
// when a window manager that makes windows full screen runs on its X
// server (it names itself on the root window and lists
// _NET_WM_STATE_FULLSCREEN among what it supports).
bool WindowManagerDoesFullscreen(SDL_Window* window);
