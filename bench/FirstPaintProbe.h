// FirstPaintProbe.h: tells the benchmark driver when the first window has painted, how much
// memory it took to get there, and whether that first frame was the finished window.
#pragma once

// Watches every paint. Once a top-level window has shown its first frame it writes to standard
// output, in this order:
//   "painted"               as soon as the frame is on the screen (the driver's clock stops);
//   "peak-kib N"            the process's peak resident memory at that moment;
//   "finished" or "unfinished N pixels differ"
//                           whether the frame's pixels equal the window rendered afresh, so a
//                           frame that a later paint corrects (a picture moved while painting,
//                           looks not yet drawn) is caught;
// and then ends the event loop.
void WatchForFirstPaint();
