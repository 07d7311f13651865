// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

// DOS file services on the book directory. Paths use "\" (or "/") between
// components and match host names without regard to letter case. A path
// that is absolute, has a drive letter, climbs with "..", or names a DOS
// device fails as a missing file would.

enum class DosAccess : uint8_t { kRead, kReadWrite };

// Handles: -1 means failure.
int DosOpenFile(const char* path, DosAccess access);
// Creates or truncates a file for reading and writing.
int DosCreateFile(const char* path);
uint32_t DosFileLength(int handle);
// Returns the count of bytes moved (0 at the end, or on failure).
uint16_t DosReadFile(int handle, void* buffer, uint16_t count);
uint16_t DosWriteFile(int handle, const void* buffer, uint16_t count);
// Moves to an absolute position; false on failure.
bool DosSeekFile(int handle, uint32_t position);
// Writes the file's data through to the disk (DOS function 68h, commit
// file); false when it could not be written.
bool DosCommitFile(int handle);
// Flushes and closes; false when the data could not be written.
bool DosCloseFile(int handle);
bool DosFileExists(const char* path);
// Replaces `to` by `from` in one step (the file system's rename) and
// commits the directory that holds the new name.
bool DosRenameFile(const char* from, const char* to);
// Deletes a file (never a directory).
bool DosDeleteFile(const char* path);

// Saves a file so that, whatever fails and whenever the machine stops, it
// holds either its old bytes or the new ones: they are written to a
// temporary file beside it (its name with the extension ".tmp"), committed
// and renamed over it. False when it cannot be done (the disk full, the
// directory or a write-protected file in the way); the old file is then as
// it was and no temporary file is left. The new file keeps the old one's
// mode, its group where it is one of the user's, and its owner where the
// user may give files away, so that a book shared by a group stays
// writable by all of it; a mode that cannot be kept fails the save. A
// link stays a link: the file it leads to (inside the book) is replaced in
// its own folder. A file with other names (hard links) is written in
// place and committed, so that every name keeps showing it; a full disk
// then leaves it as it was, a power cut may not.
bool DosReplaceFile(const char* path, const void* data, uint32_t size);
// The same for `size` bytes at `offset` inside an existing file, which
// must hold them; the rest of the file is kept byte for byte.
bool DosReplaceFileBytes(const char* path, uint32_t offset, const void* data, uint32_t size);

// Streams, as the C library gives them under DOS. Modes: "rb", "r+b",
// "w+b", and "w" for the character devices "LPT1", "LPT2", "COM1", "COM2"
// and "PRN", which are opened as text streams: each line feed goes out as
// carriage return and line feed. Returns null on failure.
struct DosStream;
DosStream* DosOpenStream(const char* path, const char* mode);
// fread/fwrite: the count of whole items moved.
size_t DosStreamRead(void* buffer, size_t itemSize, size_t count, DosStream* stream);
size_t DosStreamWrite(const void* buffer, size_t itemSize, size_t count, DosStream* stream);
// fputs.
bool DosStreamWriteText(const char* text, DosStream* stream);
// fgets: at most size - 1 characters, up to and including the line end;
// null at the end of the file.
char* DosStreamReadLine(char* buffer, int size, DosStream* stream);
// fclose; false when buffered data could not be written.
bool DosCloseStream(DosStream* stream);
