// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_settings.h"

#include <sstream>

#include "host/common/teacher_config.h"

HostSettings ApplyPageSettings(const std::string& entries, std::vector<std::string>* warnings) {
  HostSettings settings;
  std::istringstream in(entries);
  std::string line;
  while (std::getline(in, line)) {
    const size_t first = line.find('\t');
    // A line without a tab has no name and is skipped without a warning.
    if (first == std::string::npos) continue;
    // Only the first two tabs divide the line, so a value may hold tabs itself. Without a second
    // tab the value is empty.
    const size_t second = line.find('\t', first + 1);
    const std::string source = line.substr(0, first);
    const std::string name =
        line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const std::string value = second == std::string::npos ? "" : line.substr(second + 1);
    std::string warning;
    // All lines write to the same settings, which lets a later one override an earlier.
    if (!ApplySetting(name, value, source, &settings, &warning)) warnings->push_back(warning);
  }
  return settings;
}
