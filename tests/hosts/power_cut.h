// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A power cut at one step of a safe save (host/files/safe_file.h): that
// step and every later one fail, and then, as after a real cut, the bytes
// of files written but never put on the disk are lost (the files are left
// empty), under whatever name they have by then.
#include <filesystem>
#include <set>
#include <string>

#include "host/files/safe_file.h"

class PowerCut {
 public:
  explicit PowerCut(int atStep) : atStep_(atStep) {
    SetSaveStepSeam([this](SaveStep step, const std::string& path) {
      if (cut_ || steps_++ == atStep_) {
        cut_ = true;
        return false;
      }
      if (step == SaveStep::kWrite) unsynced_.insert(path);
      if (step == SaveStep::kSyncFile) unsynced_.erase(path);
      if (step == SaveStep::kName && unsynced_.erase(PartNameOf(path)) > 0) unsynced_.insert(path);
      return true;
    });
  }
  ~PowerCut() { SetSaveStepSeam(nullptr); }
  PowerCut(const PowerCut&) = delete;
  PowerCut& operator=(const PowerCut&) = delete;

  // True when the save reached the step of the cut.
  bool Happened() const { return cut_; }
  // Ends the cut: what never reached the disk loses its bytes.
  void Restore() {
    SetSaveStepSeam(nullptr);
    std::error_code ec;
    for (const std::string& path : unsynced_)
      if (std::filesystem::is_regular_file(path, ec)) std::filesystem::resize_file(path, 0, ec);
  }

 private:
  int atStep_;
  int steps_ = 0;
  bool cut_ = false;
  std::set<std::string> unsynced_;
};
