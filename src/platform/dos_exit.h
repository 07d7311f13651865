// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the one exit handler that every end of the program runs first.
void DosRegisterExitHandler(void (*handler)());
// Ends the program: runs the exit handler, then the platform's final step
// (normally the end of the process). Never returns.
[[noreturn]] void DosExit(int status);
