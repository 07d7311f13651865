/*
 * Sets up the emulated PC from its configuration and carries out string operations and port reads
 * on it. The fills, the exchange and the XOR first test whether their whole range lies in one
 * video window. If it does, they can work on video memory in bulk; otherwise they fall back to
 * single ReadByte and WriteByte calls, which wrap at 1 MiB and choose between video and system
 * memory.
 */
#include "platform/machine/machine.h"

#include <cstring>

namespace machine {

Machine::Machine(const MachineConfig& config) : video(config.adapter), mouse(config), config_(config) {
  tickCount = config.initialTicks;
  video.SetCodePage(config.codePage);
  InstallVideoRom(memory, config.adapter);
  gamePort.SetPresent(config.joystickA, config.joystickB);
  timer.Attach(ports_);
  gamePort.Attach(ports_);
  video.AttachPorts(ports_);
  if (config.mouse == MousePresence::kAbsent) {
    // SystemMemory starts every vector at the BIOS IRET, so this one has to be cleared for a
    // program to see that no driver is there.
    memory.SetVector(0x33, FarPtr{0, 0});
  } else {
    memory.Load(kMouseDriverEntry.Linear(), &kFarCallOpcode, 1);
    memory.SetVector(0x33, kMouseDriverEntry);
  }
}

bool Machine::OneArea(uint32_t linear, uint32_t count) const {
  // Subtracting keeps the test free of overflow, as linear is at most FFFFFh by then. From FFFFEh
  // there is room for 2 bytes; a count of 3 fails, and the caller's single accesses wrap to
  // address 0.
  if (count == 0 || linear > 0xFFFFF || count > 0x100000 - linear) return false;
  const uint32_t last = linear + count - 1;
  // The adapter's two windows (A0000h up, 08000h on a PCjr) are far apart.
  return video.ClaimsAddress(linear) && video.ClaimsAddress(last) && (linear >= 0xA0000) == (last >= 0xA0000);
}

void Machine::FillBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (!OneArea(linear, count)) {
    for (uint32_t i = 0; i < count; ++i) WriteByte(linear + i, value);
    return;
  }
  video.FillBytes(linear, value, count);
}

void Machine::FillWords(uint32_t linear, uint16_t value, uint32_t count) {
  const uint8_t low = uint8_t(value), high = uint8_t(value >> 8);
  if (low == high) {
    FillBytes(linear, low, 2 * count);
    return;
  }
  if (OneArea(linear, 2 * count)) {
    if (uint8_t* packed = video.PackedMemoryAt(linear, 2 * count)) {
      // Four words at a time, then the words left.
      const size_t total = 2 * size_t(count);
      uint8_t four[8];
      for (int k = 0; k < 8; k += 2) four[k] = low, four[k + 1] = high;
      size_t i = 0;
      for (; i + 8 <= total; i += 8) std::memcpy(packed + i, four, 8);
      for (; i < total; i += 2) packed[i] = low, packed[i + 1] = high;
      // Storing through the pointer goes past video.WriteByte, so the bytes written are reported
      // here.
      video.NoteWrites(2 * count);
      return;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    WriteByte(linear + 2 * i, low);
    WriteByte(linear + 2 * i + 1, high);
  }
}

void Machine::ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count) {
  if (!OneArea(linear, count)) {
    for (uint32_t i = 0; i < count; ++i) {
      // The value is dropped, but the read must stay: on the EGA it loads the latches, which the
      // write after it may use.
      ReadByte(linear + i);
      WriteByte(linear + i, value);
    }
    return;
  }
  video.ExchangeBytes(linear, value, count);
}

void Machine::XorWords(uint32_t linear, uint16_t value, uint32_t count) {
  const uint8_t low = uint8_t(value), high = uint8_t(value >> 8);
  if (OneArea(linear, 2 * count)) {
    if (uint8_t* packed = video.PackedMemoryAt(linear, 2 * count)) {
      for (uint32_t i = 0; i < count; ++i) {
        packed[2 * i] ^= low;
        packed[2 * i + 1] ^= high;
      }
      video.NoteWrites(2 * count);
      return;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = linear + 2 * i;
    const uint8_t a = ReadByte(at);
    const uint8_t b = ReadByte(at + 1);
    WriteByte(at, uint8_t(a ^ low));
    WriteByte(at + 1, uint8_t(b ^ high));
  }
}

void Machine::CopyBytesSingly(uint32_t linear, const uint8_t* source, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) WriteByte(linear + i, source[i]);
}

uint8_t Machine::PortIn(uint16_t port) {
  // The clock moves before the device is asked, so the device sees the time at which this access
  // ends.
  cpuNanos += kPortAccessNanos;
  PortDevice* device = ports_.Owner(port);
  const uint8_t value = device ? device->PortIn(port, cpuNanos) : 0xFF;
  if (tracePorts) portTrace.push_back({false, port, value});
  return value;
}

}  // namespace machine
