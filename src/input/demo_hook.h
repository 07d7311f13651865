#pragma once

// Called by ConsumeEvent after every consume, with CurrentInput filled or
// empty: demonstration recording and playback act here.
void DemoHook();
