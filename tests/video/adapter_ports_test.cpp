// SPDX-License-Identifier: GPL-3.0-or-later
// Each adapter claims exactly its own ports and memory in the bus maps, so
// that no card answers for another.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/machine/cga_adapter.h"
#include "platform/machine/ega_adapter.h"
#include "platform/machine/io_bus.h"
#include "platform/machine/machine.h"
#include "platform/machine/mono_console.h"
#include "platform/machine/tandy_adapter.h"
#include "platform/machine/vga_adapter.h"

namespace {

using namespace machine;

// Asks the map for the owner of every 16-bit port number. The counter is 32 bits wide because a
// uint16_t would wrap from FFFFh to 0 and the loop would not end.
std::set<uint16_t> ClaimedPorts(const PortMap& ports) {
  std::set<uint16_t> claimed;
  for (uint32_t port = 0; port < 0x10000; ++port)
    if (ports.Owner(uint16_t(port))) claimed.insert(uint16_t(port));
  return claimed;
}

// First and last address of every run of claimed pages.
std::set<std::pair<uint32_t, uint32_t>> ClaimedWindows(const MemoryMap& memory) {
  std::set<std::pair<uint32_t, uint32_t>> windows;
  uint32_t start = 0;
  bool open = false;
  // Only the first address of each 4 KiB page is probed. The loop takes one step beyond the last
  // page, where claimed is forced to false without asking the map, so that a run reaching FFFFFh
  // is still closed. For B8000h to BFFFFh, start is set at B8000h and the pair is stored when a
  // reaches C0000h.
  for (uint32_t a = 0; a <= 0x100000; a += 0x1000) {
    const bool claimed = a < 0x100000 && memory.Owner(a);
    if (claimed && !open) start = a;
    if (!claimed && open) windows.insert({start, a - 1});
    open = claimed;
  }
  return windows;
}

// One way of attaching an adapter, with the exact claims expected from it. An empty set means that
// it must claim nothing.
struct AdapterCase {
  const char* name;
  std::function<void(PortMap&, MemoryMap&)> attach;
  std::set<uint16_t> ports;
  std::set<std::pair<uint32_t, uint32_t>> windows;
};

TEST(AdapterPorts, EachAdapterClaimsOnlyItsOwnPortsAndMemory) {
  uint64_t changes = 0;
  CgaAdapter cga(&changes);
  TandyAdapter tandy(cga);
  EgaAdapter ega;
  VgaAdapter vga(&changes);
  MonoConsole mono;
  // The lambdas hold the adapters by reference, so the adapters are declared first and outlive the
  // table.
  const AdapterCase cases[] = {
      {"cga",
       [&](PortMap& p, MemoryMap& m) {
         cga.Attach(p);
         cga.ClaimWindow(m);
       },
       {0x3D9, 0x3DA},
       {{0xB8000, 0xBFFFF}}},
      {"tandy on a Tandy 1000", [&](PortMap&, MemoryMap& m) { tandy.ClaimWindow(m, false); }, {}, {}},
      {"tandy on a PCjr",
       [&](PortMap&, MemoryMap& m) { tandy.ClaimWindow(m, true); },
       {},
       {{0x08000, 0x0FFFF}}},
      {"ega",
       [&](PortMap& p, MemoryMap& m) {
         ega.Attach(p);
         ega.ClaimWindow(m);
       },
       {0x3C4, 0x3C5, 0x3CE, 0x3CF},
       {{0xA0000, 0xAFFFF}}},
      {"vga",
       [&](PortMap& p, MemoryMap& m) {
         vga.Attach(p);
         vga.ClaimWindow(m);
       },
       {0x3C6, 0x3C7, 0x3C8, 0x3C9},
       {{0xA0000, 0xAFFFF}}},
      {"mono", [&](PortMap&, MemoryMap& m) { mono.ClaimWindow(m); }, {}, {{0xB0000, 0xB7FFF}}},
  };
  for (const AdapterCase& c : cases) {
    // Fresh maps for each case keep the claims of one adapter out of the next comparison; ega and
    // vga, for example, claim the same window.
    PortMap ports;
    MemoryMap memory;
    c.attach(ports, memory);
    EXPECT_EQ(ClaimedPorts(ports), c.ports) << c.name;
    EXPECT_EQ(ClaimedWindows(memory), c.windows) << c.name;
  }
}

TEST(AdapterPorts, MachineRoutesEachPortToItsDeviceAndIgnoresTheRest) {
  Machine m;
  // The adapters, the timer and the game port answer; an unclaimed port
  // reads FFh and takes writes without effect.
  m.PortOut(0x3C4, 2);
  m.PortOut(0x3C5, 0x05);
  EXPECT_EQ(m.video.SequencerRegister(2), 0x05);
  // The first data write after the index lands in component 0 of entry 9.
  m.PortOut(0x3C8, 9);
  m.PortOut(0x3C9, 0x21);
  EXPECT_EQ(m.video.DacEntry(9)[0], 0x21);
  m.PortOut(0x3D9, 0x2A);
  EXPECT_EQ(m.PortIn(0x3D9), 0x2A);
  m.PortOut(0x61, 0x03);
  EXPECT_EQ(m.timer.port61(), 0x03);
  // Zero is written so that the FFh read back cannot be the written value.
  for (uint16_t port : {0x3B4, 0x3D4, 0x3C0, 0x278, 0x1234}) {
    m.PortOut(port, 0x00);
    EXPECT_EQ(m.PortIn(port), 0xFF) << port;
  }
  // The values set earlier must survive the writes to unclaimed ports.
  EXPECT_EQ(m.video.SequencerRegister(2), 0x05);
  EXPECT_EQ(m.video.ColourSelect(), 0x2A);
}

}  // namespace
