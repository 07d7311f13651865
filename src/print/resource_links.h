#pragma once
#include <cstdint>

// What printing needs from the resource files subsystem: whole-file loads
// (plain or from the combined archive) and the current picture's names.
// The loader ends the program itself when a file cannot be loaded.
void LoadFile(const char* fileName, uint8_t** block, uint16_t* length);
void SetArchiveMode(int16_t mode, const char* archiveName);
// Releases a block that LoadFile gave out; null is accepted.
void ReleaseNearBlock(void* block);
// The `fileName` of the current picture and the catalogue's archive name
// (empty when the pictures are plain files).
const char* CurrentPictureFileName();
const char* CatalogArchiveName();
