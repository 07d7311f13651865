// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files as `tintamo-tool picture check` reads them: the first byte
// picks the kind (.4pa or .8pa), the rest is the file.
#include <string>

#include "picture_tool.h"
#include "support/fuzz_pc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetUpFuzzPc();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string path = FuzzBookDirectory() + (data[0] & 1 ? "/check.8pa" : "/check.4pa");
  PutBookFile(path.substr(FuzzBookDirectory().size() + 1), data + 1, size - 1);
  RunPictureCheck({path});
  return 0;
}
