// UtilityWindow_p.h: what the test driver may do to window timers: refuse new ones, as a
// system out of timers does, hold back their own ticks, and make the running ones fire now.
#pragma once

void SetTimersRefused(bool Refused);
// Held timers run but tick only when elapsed, so that the time a real display takes to answer
// never adds ticks a test did not ask for.
void SetTimersHeld(bool Held);
// Delivers one WM_TIMER for every timer running at the call, as their periods ending would.
void ElapseTimers();
