// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hand-over from start-up to the drawing screen and its main loop.
void RunDrawingScreen();
