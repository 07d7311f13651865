// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual printer's byte streams: the first byte picks the printer
// family, the rest is the stream; its family is also guessed as the tool
// guesses it.
#include "vprinter/virtual_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  vprinter::RenderOptions options;
  options.family = vprinter::Family(data[0] % vprinter::kFamilyCount);
  vprinter::RenderStream(data + 1, size - 1, options);
  vprinter::Family guessed;
  vprinter::DetectFamily(data + 1, size - 1, &guessed);
  return 0;
}
