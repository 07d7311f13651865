// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bare program for checking a host: it polls the keyboard like the
// colouring book does, shows each key, each mouse button press and each
// change of the joystick buttons it gets on the screen (in a colour of its
// own) and on the diagnostic console,
// and clicks the speaker for the space bar. Esc or a quit request ends it
// with status 0.
[[noreturn]] void RunHostCheck();
