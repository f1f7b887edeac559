// PoolThreads_p.h: the end of the toolkit's worker threads at the application's end.
#pragma once

// The toolkit drains its thread pool when the application object goes, but each worker then
// tears down its own thread data after it has been let go. A process that exits meanwhile cuts
// that short, and a leak checker reports the data as lost. Waits, for a moment at most, until
// no worker of the pool is left.
void AwaitPoolThreadsEnd();
