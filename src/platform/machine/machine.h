// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/machine/game_port.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/keyboard_buffer.h"
#include "platform/machine/machine_config.h"
#include "platform/machine/mouse_state.h"
#include "platform/machine/system_memory.h"
#include "platform/machine/timer_chip.h"
#include "platform/machine/video_hardware.h"

namespace machine {

// The emulated PC: deterministic hardware state with no I/O of its own.
// The platform operations act on it; a Host drives it and shows it.
class Machine {
 public:
  explicit Machine(const MachineConfig& config = {});

  const MachineConfig& config() const { return config_; }

  // Address space and ports, as the processor sees them.
  uint8_t ReadByte(uint32_t linear) {
    linear &= 0xFFFFF;
    if (video.ClaimsAddress(linear)) return video.ReadByte(linear);
    return memory.Read(linear);
  }
  void WriteByte(uint32_t linear, uint8_t value) {
    linear &= 0xFFFFF;
    if (video.ClaimsAddress(linear)) {
      video.WriteByte(linear, value);
      return;
    }
    memory.Write(linear, value);
  }
  // String instructions on `count` bytes or words from `linear` upwards,
  // each exactly as the single accesses in order: FillBytes and FillWords
  // are REP STOSB and REP STOSW; ExchangeBytes reads each byte, then writes
  // `value` there; XorWords reads each word, then writes it back XORed with
  // `value` (both bytes read before either is written); CopyBytes is REP
  // MOVSB from program memory, `source[i]` written to `linear` + i.
  void FillBytes(uint32_t linear, uint8_t value, uint32_t count);
  void FillWords(uint32_t linear, uint16_t value, uint32_t count);
  void ExchangeBytes(uint32_t linear, uint8_t value, uint32_t count);
  void XorWords(uint32_t linear, uint16_t value, uint32_t count);
  void CopyBytes(uint32_t linear, const uint8_t* source, uint32_t count) {
    // Packed video memory takes the bytes as they are; the usual short runs
    // get a copy of fixed size.
    if (linear <= 0xFFFFF)
      if (uint8_t* packed = video.PackedMemoryAt(linear, count)) {
        switch (count) {
          case 2:
            std::memcpy(packed, source, 2);
            break;
          case 4:
            std::memcpy(packed, source, 4);
            break;
          case 8:
            std::memcpy(packed, source, 8);
            break;
          case 16:
            std::memcpy(packed, source, 16);
            break;
          default:
            std::memcpy(packed, source, count);
            break;
        }
        video.NoteWrites(count);
        return;
      }
    CopyBytesSingly(linear, source, count);
  }
  void PortOut(uint16_t port, uint8_t value) {
    cpuNanos += kPortAccessNanos;
    if (tracePorts) portTrace.push_back({true, port, value});
    if (PortDevice* device = ports_.Owner(port)) device->PortOut(port, value, cpuNanos);
  }
  // A 16-bit OUT: the low byte to `port`, then the high byte to `port` + 1.
  void PortOut16(uint16_t port, uint16_t value) {
    if (!tracePorts && (port == 0x3C4 || port == 0x3CE)) {
      // An index and its register in one go, as the two OUTs leave them.
      cpuNanos += 2 * kPortAccessNanos;
      video.IndexedOut(port, uint8_t(value), uint8_t(value >> 8));
      return;
    }
    PortOut(port, uint8_t(value));
    PortOut(uint16_t(port + 1), uint8_t(value >> 8));
  }
  uint8_t PortIn(uint16_t port);

  // Every port access takes this much processor time.
  static constexpr uint64_t kPortAccessNanos = 1000;
  uint64_t cpuNanos = 0;

  // BIOS tick counter (INT 1Ah).
  uint32_t tickCount = 0;
  bool interruptsEnabled = true;

  // Port tracing for tests: every In and Out, in order.
  struct PortAccess {
    bool out;
    uint16_t port;
    uint8_t value;
  };
  bool tracePorts = false;
  std::vector<PortAccess> portTrace;

  SystemMemory memory;
  VideoHardware video;
  KeyboardBuffer keyboard;
  TimerChip timer;
  GamePort gamePort;
  MouseState mouse;

 private:
  // True when `count` bytes from `linear` lie in one kind of memory, with
  // no wrap at 1 MiB, so that a string operation may treat them as one.
  bool OneArea(uint32_t linear, uint32_t count) const;
  // CopyBytes outside packed video memory: each byte through WriteByte, so
  // that planar writes combine with the latches as they do singly.
  void CopyBytesSingly(uint32_t linear, const uint8_t* source, uint32_t count);

  MachineConfig config_;
  // Which device answers each port; the devices claim theirs at start.
  PortMap ports_;
};

}  // namespace machine
