#pragma once
#include <cstdint>

#include "resources/memory_blocks.h"

// Whole-file loading into a fresh near block, from a plain file or from a
// member of the combined archive. Every failure ends the program.

// 0 plain files, 1 the combined archive named by SetArchiveMode.
extern int16_t archiveMode;
extern char archiveName[32];
// File position of the data of the member most recently loaded from an
// archive; a plain load leaves it as it was.
extern uint32_t lastArchiveOffset;

// Mode 1 copies the archive's name (at most 31 characters are kept).
void SetArchiveMode(int16_t mode, const char* name);
// On return *block holds the whole file (owned by the caller, released
// with ReleaseNearBlock) and *length its size. Returns only on success.
void LoadFile(const char* fileName, uint8_t** block, uint16_t* length);
void LoadPlainFile(const char* fileName, uint8_t** block, uint16_t* length);
void LoadFromArchive(const char* archive, const char* memberName, uint8_t** block, uint16_t* length);
// Polls the input until a key event arrives (the pointer keeps moving).
void WaitForKey();
