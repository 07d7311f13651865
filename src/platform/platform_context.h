// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's answer to the host's quit request (the window's close
// button, the end of a script): it keeps what must be kept and ends the
// program. The platform calls it once, at the first wait for input or time
// after the request (a key read, or a poll of the keyboard or the clock that
// finds nothing to do, each wait every waiting loop makes), so that no loop
// can miss it; never inside an interrupt routine. A handler set while an
// earlier one runs (a message that waits for its key) is called at its own
// first wait. Returns the handler it replaces.
using QuitHandler = void (*)();
QuitHandler SetQuitHandler(QuitHandler handler);

// The program's answer to the host's request to keep its work now, because
// the host may be closed without notice (a browser tab): it writes what it
// holds only in memory and goes on. Called at the first wait after each
// request, as the quit handler is. Returns the handler it replaces.
using KeepHandler = void (*)();
KeepHandler SetKeepHandler(KeepHandler handler);

// The program says whether its polling loop now waits for keys (a question,
// typed text) rather than for the pointer, so that a host without a keyboard
// can offer keys on the screen; a key read that waits says so by itself.
// Returns the value it replaces.
bool SetWaitingForKeys(bool waiting);
