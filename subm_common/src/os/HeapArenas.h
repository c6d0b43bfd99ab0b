#pragma once
// The C library's allocator gives each thread that allocates a heap of its
// own (an arena), up to eight per core, and each heap keeps the largest
// footprint it ever had. The administrator runs some sixty threads (the REST
// request workers, the HTTP library's pool, Qt's and the audio threads), of
// which one or two allocate heavily at a time: a configuration load lands
// on whichever pool and worker threads happen to take its answers, so each
// load took fresh pages in yet other heaps, and the process kept 600 MB and
// more free for under 100 MB of data. Few heaps, shared by all threads,
// serve the same work from memory the process already has.

namespace os
{
// How many heaps the program's threads share.
inline constexpr int kHeapArenas = 2;

// Bounds the allocator's heaps to kHeapArenas. Call it first thing in
// main, before any thread starts: a heap made before stays. False where the
// C library has no such setting; nothing changes then.
bool BoundHeapArenas();
// Gives the pages the heaps hold free back to the system (the C library's
// trim). A configuration's load, and its logout, free hundreds of MB that
// the heaps would otherwise keep. Takes some milliseconds over a large
// heap: call it once after such a release, not per change. False where the
// C library has no such call.
bool ReturnFreeHeap();
} // namespace os
