// FirstPaintProbe.h: tells the benchmark driver when the first window has painted.
#pragma once

// Watches every paint; once a top-level window has finished its first one, writes
// "painted" to standard output and ends the event loop.
void WatchForFirstPaint();
