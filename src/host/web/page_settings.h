// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classroom's settings of the web page: the keys of a config.json beside
// the page, then those of its address, each as a config file's setting (the
// address wins, as options win over files on the desktop).
#include <string>
#include <vector>

#include "host/common/host_settings.h"

// `entries` holds one setting a line, "SOURCE\tNAME\tVALUE", in the order
// they apply; SOURCE names where it came from in the warnings ("config.json",
// "the address"). A wrong name or value adds a warning and keeps the default.
HostSettings ApplyPageSettings(const std::string& entries, std::vector<std::string>* warnings);
