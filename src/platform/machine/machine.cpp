#include "platform/machine/machine.h"

namespace machine {

namespace {
// Program routines get far addresses in a segment of their own, four bytes
// apart, each starting with a non-IRET byte so that a vector test sees code.
constexpr uint16_t kRoutineSegment = 0x1F00;
constexpr uint8_t kFarCallOpcode = 0x9A;
}  // namespace

Machine::Machine(const MachineConfig& config)
    : video(config.adapter), mouse(config), config_(config) {
  tickCount = config.initialTicks;
  InstallVideoRom(memory, config.adapter);
  gamePort.SetPresent(config.joystickA, config.joystickB);
  if (config.mouse == MousePresence::kAbsent) {
    memory.SetVector(0x33, FarPtr{0, 0});
  } else {
    memory.Load(kMouseDriverEntry.Linear(), &kFarCallOpcode, 1);
    memory.SetVector(0x33, kMouseDriverEntry);
  }
}

uint8_t Machine::ReadByte(uint32_t linear) {
  linear &= 0xFFFFF;
  if (video.ClaimsAddress(linear)) return video.ReadByte(linear);
  return memory.Read(linear);
}

void Machine::WriteByte(uint32_t linear, uint8_t value) {
  linear &= 0xFFFFF;
  ++workCount;
  if (video.ClaimsAddress(linear)) {
    video.WriteByte(linear, value);
    return;
  }
  memory.Write(linear, value);
}

void Machine::PortOut(uint16_t port, uint8_t value) {
  cpuNanos += kPortAccessNanos;
  ++workCount;
  if (tracePorts) portTrace.push_back({true, port, value});
  if (TimerChip::ClaimsPort(port)) {
    timer.PortOut(port, value, cpuNanos);
  } else if (port == 0x201) {
    gamePort.Trigger(cpuNanos);
  } else if (video.ClaimsPort(port)) {
    video.PortOut(port, value);
  }
}

uint8_t Machine::PortIn(uint16_t port) {
  cpuNanos += kPortAccessNanos;
  uint8_t value = 0xFF;
  if (TimerChip::ClaimsPort(port)) {
    value = timer.PortIn(port, cpuNanos);
  } else if (port == 0x201) {
    value = gamePort.Read(cpuNanos);
  } else if (video.ClaimsPort(port)) {
    value = video.PortIn(port);
  }
  if (tracePorts) portTrace.push_back({false, port, value});
  return value;
}

FarPtr Machine::AddressOf(InterruptRoutine routine) {
  for (const auto& [linear, r] : routines_) {
    if (r == routine) return FarPtr{kRoutineSegment, uint16_t(linear - (uint32_t(kRoutineSegment) << 4))};
  }
  const FarPtr address{kRoutineSegment, nextRoutineOffset_};
  nextRoutineOffset_ = uint16_t(nextRoutineOffset_ + 4);
  routines_[address.Linear()] = routine;
  memory.Load(address.Linear(), &kFarCallOpcode, 1);
  return address;
}

InterruptRoutine Machine::RoutineAt(FarPtr address) const {
  const auto it = routines_.find(address.Linear());
  return it == routines_.end() ? nullptr : it->second;
}

}  // namespace machine
