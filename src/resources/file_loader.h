// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "resources/memory_blocks.h"

// Whole-file loading into a fresh near block, from a plain file or from a
// member of the combined archive. Every failure ends the program.

// 0 plain files, 1 the combined archive named by SetArchiveMode.
extern int16_t& archiveMode;
extern char (&archiveName)[32];
// File position of the data of the member most recently loaded from an
// archive; a plain load leaves it as it was.
extern uint32_t& lastArchiveOffset;

// Mode 1 copies the archive's name (at most 31 characters are kept).
void SetArchiveMode(int16_t mode, const char* name);
// On return *block holds the whole file (owned by the caller, released
// with ReleaseNearBlock) and *length its size. Returns only on success.
void LoadFile(const char* fileName, uint8_t** block, uint16_t* length);
void LoadPlainFile(const char* fileName, uint8_t** block, uint16_t* length);
void LoadFromArchive(const char* archive, const char* memberName, uint8_t** block, uint16_t* length);
// Whether LoadFile would find the file (in the current archive mode),
// without loading it and without ending the program when it would not.
bool FileCanBeLoaded(const char* fileName);
// Polls the input until a key is pressed (the pointer keeps moving); Enter,
// which the poll turns into a click, and a mouse button count as keys too.
void WaitForKey();

// Binds the names above to the fields of the resources state.
#include "resources/resources_state.h"
