// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host files behind the DOS handles, for the platform's own services
// that need more than DOS gives (a save that keeps a file's owner and mode).

namespace platform_detail {

// The host file descriptor of an open DOS file handle, or -1.
int HostDescriptor(int handle);
// Makes every write of the handle reach the host file at once, with no
// buffer that a later close could still write out. Call it before the
// handle's first read or write; false when it could not be done.
bool WriteThrough(int handle);
// DosFileExists and DosOpenFile for reading, on the book's own file: a
// save works on it, never on the copy a language overlay shows instead.
bool BookFileExists(const char* path);
int OpenBookFileForReading(const char* path);

}  // namespace platform_detail
