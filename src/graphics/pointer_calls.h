#pragma once
// The pointer's visibility count, kept by the input subsystem: every
// operation that changes screen pixels runs between these two calls.
void HidePointer();
void ShowPointer();
