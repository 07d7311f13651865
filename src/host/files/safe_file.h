// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files the hosts write for the user to keep (printouts, screenshots): each
// is written under its name with ".part" added, put on the disk, and only
// then given its own name, its folder put on the disk after that, so that a
// power cut at any moment leaves either the whole file under its name or
// none. Files are opened without following a link in their place.
#include <cstdio>
#include <functional>
#include <string>

// The steps of a save, at which a test may cut the power.
enum class SaveStep {
  kWrite,       // the ".part" file is about to be written
  kSyncFile,    // its bytes are about to be put on the disk
  kName,        // it is about to get its own name
  kUnlinkPart,  // after a link, its ".part" name is about to go
  kSyncFolder,  // the folder is about to be put on the disk
};
// Called before each step with the file (for kName the file's own name);
// false fails the step as a power cut would, and the save with it. Tests
// only; null by default.
using SaveStepSeam = std::function<bool(SaveStep step, const std::string& path)>;
void SetSaveStepSeam(SaveStepSeam seam);
// Asks the seam, if there is one; false (errno EIO) when it cuts.
bool SaveStepAllowed(SaveStep step, const std::string& path);

// "NAME.part".
std::string PartNameOf(const std::string& path);
// Makes `part` afresh for writing: a stale one (a cut save's) is removed
// first, and a link in its place is never followed. -1 with errno.
int CreatePartFile(const std::string& part);
// Makes `path` afresh for writing: what stands under its name, a link too,
// is removed first, never followed. Null with errno.
std::FILE* CreateOwnFile(const std::string& path);
// fsync of a file or of the folder holding it.
bool SyncFile(const std::string& path);
bool SyncFolderOf(const std::string& path);
// The written `part` put on the disk and renamed to `path` (replacing what
// is there, a link itself and not its target), then the folder synced.
// False with `error` ("cannot save PATH: reason").
bool PublishPart(const std::string& part, const std::string& path, std::string* error);
