// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Installed as the event consumer's hook (input/event_queue.h): called after every consume, with CurrentInput
// filled or empty: demonstration recording and playback act here.
void DemoHook();
