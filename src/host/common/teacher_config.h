// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A classroom's settings for the hosts, from config files and the command
// line: the teacher controls (kiosk, settings-locked, the print limits) and
// the help for children who cannot aim (switches, dwell, the pointer).
//
// A file holds one setting a line, "name" or "name value"; "#" starts a
// comment. The files are read in order, a later one's setting winning, and
// the command line's options last of all.
#include <string>
#include <vector>

#include "host/common/host_settings.h"

// Applies one setting (`where` names it in messages, "FILE:LINE"; empty
// for an option). False with a `warning` line when the name or value is wrong;
// the setting then keeps what it had.
bool ApplySetting(const std::string& name, const std::string& value, const std::string& where,
                  HostSettings* settings, std::string* warning);
// Applies a file's text, line by line; each wrong line adds a warning.
void ApplyConfigText(const std::string& text, const std::string& fileName, HostSettings* settings,
                     std::vector<std::string>* warnings);
// Reads and applies the file at `path` when it is there. A file that others
// than its owner (and root) may change is not read, with a warning: a child
// could otherwise unlock the classroom's settings.
void ApplyConfigFile(const std::string& path, HostSettings* settings, std::vector<std::string>* warnings);
// Where the files are looked for, in order: /etc/tintamo/config, then
// $XDG_CONFIG_HOME/tintamo/config (default ~/.config/tintamo/config).
std::vector<std::string> ConfigFilePaths(const std::string& xdgConfigHome, const std::string& home);
