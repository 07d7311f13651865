/*
 * Routes memory, pixel and picture requests to the video adapters, choosing by address for memory
 * and by the current BIOS mode for pixels and frames. SetMode ties the two together: it decides
 * whether the EGA or the VGA holds A000h and caches the answer in planesMapped_, which the
 * header's fast paths rely on. Block operations try packed memory first, then the EGA planes, then
 * single bytes. Writes and mode sets advance one change counter, which the CGA and VGA adapters
 * also reach through a pointer.
 */
#include "platform/machine/video_hardware.h"

#include <algorithm>

namespace machine {

// The adapters hold a pointer to changeCount_ and tandy_ a reference to cga_, so those members
// must be declared before their users. SetMode comes last because it settles who owns A000h and
// refreshes planesMapped_.
VideoHardware::VideoHardware(AdapterKind adapter)
    : adapter_(adapter), cga_(&changeCount_), tandy_(cga_), vga_(&changeCount_) {
  AttachPorts(ports_);
  cga_.ClaimWindow(memory_);
  tandy_.ClaimWindow(memory_, adapter == AdapterKind::kPcJr);
  mono_.ClaimWindow(memory_);
  ega_.ClaimWindow(memory_);
  SetMode(adapter == AdapterKind::kEgaMono ? mono::kMode : 0x03);
}

void VideoHardware::AttachPorts(PortMap& ports) {
  cga_.Attach(ports);
  ega_.Attach(ports);
  vga_.Attach(ports);
}

bool VideoHardware::IsSupportedMode(uint8_t biosMode) {
  return biosMode <= 5 || biosMode == mono::kMode || biosMode == tandy::kMode || biosMode == 0x0D ||
         biosMode == vga::kMode;
}

void VideoHardware::FillBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (count == 0) return;
  // Null also when the range runs past its window: in mode 13h, two bytes from AFFFFh fail here
  // and in the planar test, and go through the loop, where each address finds its own owner.
  if (uint8_t* packed = PackedMemoryAt(linear, count)) {
    std::fill(packed, packed + count, value);
    changeCount_ += count;
    return;
  }
  if (uint32_t offset = 0; PlanarRangeAt(linear, count, &offset)) {
    ega_.FillBytes(offset, value, count);
    changeCount_ += count;
    return;
  }
  for (uint32_t i = 0; i < count; ++i) WriteByte(linear + i, value);
}

void VideoHardware::ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (count == 0) return;
  if (uint8_t* packed = PackedMemoryAt(linear, count)) {
    // Reads of packed memory have no side effects, so the exchange reduces to a fill.
    std::fill(packed, packed + count, value);
    changeCount_ += count;
    return;
  }
  if (uint32_t offset = 0; PlanarRangeAt(linear, count, &offset)) {
    ega_.ExchangeBytes(offset, value, count);
    changeCount_ += count;
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    // The value is dropped; the read matters because it loads the latches that the following write
    // may use.
    ReadByte(linear + i);
    WriteByte(linear + i, value);
  }
}

void VideoHardware::SetMode(uint8_t biosMode) {
  // Bit 7 is dropped, so 8Dh enters mode 0Dh. An unsupported number then returns with the old mode
  // and memory untouched.
  biosMode &= 0x7F;
  if (!IsSupportedMode(biosMode)) return;
  mode_ = biosMode;
  // A CGA machine shows its card's 16 KiB twice at B800h, except in the
  // Tandy mode, which it carries as every machine does (see the header).
  cga_.SeeCgaMemoryOnly(adapter_ == AdapterKind::kCga && biosMode != tandy::kMode);
  // Called for every mode, with true only for 0Dh, which is why that case in the switch below has
  // nothing left to do.
  ega_.SetMode(biosMode == 0x0D);
  // A000h holds the planes in every mode but 13h.
  if (biosMode == vga::kMode)
    vga_.ClaimWindow(memory_);
  else
    ega_.ClaimWindow(memory_);
  // Must follow the claim above: a stale true would send mode 13h's A000h accesses to the planes.
  planesMapped_ = memory_.Owner(kPlanarBase) == &ega_;
  cursorRow = cursorColumn = 0;
  if (biosMode == mono::kMode) {
    cursorStart = mono::kCursorStart;
    cursorEnd = mono::kCursorEnd;
  } else {
    cursorStart = 6;
    cursorEnd = 7;
  }
  switch (biosMode) {
    case mono::kMode:
      mono_.Clear();
      break;
    case tandy::kMode:
      tandy_.SetMode();
      break;
    case 0x0D:
      break;
    case vga::kMode:
      vga_.SetMode();
      break;
    default:  // colour text, 04h and 05h
      cga_.SetMode(biosMode);
      break;
  }
  ++changeCount_;
}

void VideoHardware::RenderFrame(uint8_t* rgb) const {
  switch (mode_) {
    case 0x04:
    case 0x05:
      cga_.RenderGraphics(rgb);
      return;
    case tandy::kMode:
      tandy_.RenderFrame(rgb);
      return;
    case 0x0D:
      ega_.RenderFrame(rgb);
      return;
    case vga::kMode:
      vga_.RenderFrame(rgb);
      return;
    default:
      break;
  }
  // Only text modes get here; the cursor is assembled from the public fields at each frame, so
  // callers changing them use MarkChanged.
  const TextCursor cursor{cursorRow, cursorColumn, cursorStart, cursorEnd};
  if (mode_ == mono::kMode)
    mono_.RenderFrame(cursor, codePage_, rgb);
  else
    cga_.RenderText(TextColumns(), cursor, codePage_, rgb);
}

uint8_t VideoHardware::PixelAt(int x, int y) const {
  // The bounds are checked here because adapters index memory directly from x and y; in mode 13h,
  // x = 320 would land on the next row.
  if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
  switch (mode_) {
    case 0x04:
    case 0x05:
      return cga_.PixelAt(x, y);
    case tandy::kMode:
      return tandy_.PixelAt(x, y);
    case 0x0D:
      return ega_.PixelAt(x, y);
    case vga::kMode:
      return vga_.PixelAt(x, y);
    default:
      return 0;
  }
}

void VideoHardware::PutPixel(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return;
  switch (mode_) {
    case 0x04:
    case 0x05:
      cga_.PutPixel(x, y, value);
      break;
    case tandy::kMode:
      tandy_.PutPixel(x, y, value);
      break;
    case 0x0D:
      ega_.PutPixel(x, y, value);
      break;
    case vga::kMode:
      vga_.PutPixel(x, y, value);
      break;
    default:
      // Returns instead of breaking, so a text mode, where nothing is drawn, leaves the change
      // count alone.
      return;
  }
  ++changeCount_;
}

}  // namespace machine
