#pragma once
#include <cstdint>
#include <map>

#include "platform/interrupts.h"
#include "platform/machine/game_port.h"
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
  uint8_t ReadByte(uint32_t linear);
  void WriteByte(uint32_t linear, uint8_t value);
  void PortOut(uint16_t port, uint8_t value);
  uint8_t PortIn(uint16_t port);

  // Every port access takes this much processor time.
  static constexpr uint64_t kPortAccessNanos = 1000;
  uint64_t cpuNanos = 0;
  // Counts the program's visible work (memory writes, port writes, printer
  // bytes); the idle logic waits only when it has not moved.
  uint64_t workCount = 0;

  // BIOS tick counter (INT 1Ah) and the host time it was last brought to.
  uint32_t tickCount = 0;
  uint64_t ticksDelivered = 0;
  bool interruptsEnabled = true;

  // Program routines reachable through interrupt vectors.
  FarPtr AddressOf(InterruptRoutine routine);
  InterruptRoutine RoutineAt(FarPtr address) const;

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
  MachineConfig config_;
  std::map<uint32_t, InterruptRoutine> routines_;
  uint16_t nextRoutineOffset_ = 0;
};

}  // namespace machine
