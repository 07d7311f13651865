// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/program_texts.h"

#include <cstring>

#include "platform/bios_video.h"
#include "platform/dos_files.h"
#include "resources/resources_state.h"

namespace {
// Answers each lookup by walking a table of English and translated texts, kept as the raw bytes of
// the loaded file. Loading first sets the size to zero and stores the real one only after the
// whole file has passed the check, so a nonzero size means the bytes can be walked without bounds
// tests inside a text. Encoding writes the layout that the check reads.
constexpr char kMagic[4] = {'T', 'T', 'X', 'T'};
constexpr size_t kHeaderBytes = 10;

uint16_t& loadedSize = resourcesState.programTextsSize;
uint8_t (&loaded)[kProgramTextsBytes] = resourcesState.programTexts;

uint16_t Word(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
void PutWord(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
}  // namespace

const char* Msg(const char* english) {
  if (loadedSize == 0) return english;
  const char* at = reinterpret_cast<const char*>(loaded) + kHeaderBytes;
  const char* end = reinterpret_cast<const char*>(loaded) + loadedSize;
  // The file was checked whole when it was loaded: every text ends in NUL.
  while (at < end) {
    const char* translated = at + std::strlen(at) + 1;
    // Only the English half of a pair is compared, and the first match wins. The result points
    // into the loaded bytes, so a later load can change the text under a kept pointer.
    if (std::strcmp(at, english) == 0) return translated;
    at = translated + std::strlen(translated) + 1;
  }
  return english;
}

bool SameConversions(const char* a, const char* b) {
  // Moves `at` past the next conversion and returns its length, 5 for "%4.4d" and 2 for "%%". Zero
  // can only mean the end of the text, since the percent sign itself counts.
  auto next = [](const char*& at, const char*& start) {
    while (*at && *at != '%') ++at;
    if (!*at) return std::size_t(0);
    start = at++;
    while (*at && std::strchr("-+ #0123456789.*$hljztLq", *at)) ++at;
    if (*at) ++at;
    return std::size_t(at - start);
  };
  for (;;) {
    const char *startA = nullptr, *startB = nullptr;
    const std::size_t lengthA = next(a, startA), lengthB = next(b, startB);
    if (lengthA != lengthB) return false;
    // The lengths are equal here, so zero means that both formats ran out together.
    if (lengthA == 0) return true;
    if (std::memcmp(startA, startB, lengthA) != 0) return false;
  }
}

const char* MsgFormat(const char* english) {
  const char* translated = Msg(english);
  return SameConversions(english, translated) ? translated : english;
}

void CheckTextRoom(const char* text, int used, int room) {
  if (used > room) ReportTextDoesNotFit(text);
}

void ForgetProgramTexts() { loadedSize = 0; }

void LoadProgramTexts() {
  ForgetProgramTexts();
  DosStream* file = DosOpenStream("messages.msg", "rb");
  if (!file) return;
  size_t size = DosStreamRead(loaded, 1, sizeof loaded, file);
  // A byte past what may be held tells a file that is too long.
  uint8_t more = 0;
  // The size becomes 12289, which the check refuses before it looks at the bytes.
  if (DosStreamRead(&more, 1, 1, file) == 1) size = sizeof loaded + 1;
  DosCloseStream(file);
  uint16_t codePage = 0;
  if (!CheckProgramTexts(loaded, size, &codePage, nullptr)) {
    ReportDamagedTextsFile("messages.msg");
    return;
  }
  loadedSize = uint16_t(size);
}

std::vector<uint8_t> EncodeProgramTexts(uint16_t codePage, const std::vector<ProgramTextPair>& pairs) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  PutWord(out, kProgramTextsFormat);
  PutWord(out, codePage);
  PutWord(out, uint16_t(pairs.size()));
  for (const ProgramTextPair& pair : pairs) {
    for (const std::string* text : {&pair.english, &pair.translated}) {
      out.insert(out.end(), text->begin(), text->end());
      out.push_back(0);
    }
  }
  return out;
}

bool CheckProgramTexts(const uint8_t* bytes, size_t size, uint16_t* codePage, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (size > kProgramTextsBytes) return fail("it is too long");
  if (size < kHeaderBytes || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
    return fail("it is not a texts file");
  if (Word(bytes + 4) != kProgramTextsFormat) return fail("its format is unknown");
  *codePage = Word(bytes + 6);
  const size_t count = Word(bytes + 8);
  size_t at = kHeaderBytes;
  for (size_t text = 0; text < 2 * count; ++text) {
    // When `at` has reached `size` the search covers no bytes and finds nothing, so a count that
    // promises more texts than the file holds fails here.
    const void* nul = std::memchr(bytes + at, 0, size - at);
    if (!nul) return fail("it is cut short");
    at = size_t(static_cast<const uint8_t*>(nul) - bytes) + 1;
  }
  // One pair "Yes" and "Ja" must end at 10 + 4 + 3 = 17 bytes.
  if (at != size) return fail("it has bytes after its last text");
  return true;
}
