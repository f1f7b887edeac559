// UtilityWindow_p.h: what the test driver may do to window timers: refuse new ones, as a
// system out of timers does, and make the running ones fire now instead of waiting.
#pragma once

void SetTimersRefused(bool Refused);
// Delivers one WM_TIMER for every timer running at the call, as their periods ending would.
void ElapseTimers();
