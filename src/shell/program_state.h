// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Connects the parts of the program that call upward through a seam (the
// pointer asks the drawing screen what lies under it). Start-up does it
// first; ResetProgramState does it too.
void ConnectProgram();

// Puts every part of the program back as a fresh process has it: every
// block of the heaps released, each folder's state (its `*_state.h`) at
// its start values, the seams connected to the real routines. Tests call it before each case, so no case sees
// what an earlier one left; the machine and the host are not touched.
void ResetProgramState();
