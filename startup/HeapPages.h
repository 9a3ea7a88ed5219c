#pragma once

// What the editor and the command-line tool do first in main(): settings of
// the C library's heap, which take effect only from the start of a process.

// Opening a large script builds a heap of many small objects, and touching
// that memory page by page costs about as much as reading the script. The C
// library backs its heap with transparent huge pages when its tunables ask
// for it, but it reads them only when a program starts, so the program
// restarts itself once with the tunable added when the script it is asked to
// open is large (small ones would only pay for the restart) and the kernel
// grants huge pages at all. On a 10 MB linear script `korvel-cli check`
// takes a fifth to a third less time with them (42 against 60 ms in a quiet
// session); on 100 MB `check` about 0.41 s against 0.46 s and `format`
// 0.60 s against 0.76 s. Children (the browser engine's processes) get the
// environment as it was. Call at the start of main(), before anything with
// side effects; it calls MergeFreedHeapBlocksAtOnce first.
void UseHugePagesForHeap(char* argv[], const char* scriptPath);

// Freeing a document frees its blocks in the order they were made. The C
// library keeps small freed blocks apart ("fast bins") and merges them with
// their neighbours later in one sweep that visits them out of order, which
// made freeing a large document grow much faster than its size; merging
// each block as it is freed keeps the work in order and in proportion: a
// linear document of a million elements is freed in 50 ms against 83 ms.
// Allocation speed does not change: the per-thread cache still serves it.
void MergeFreedHeapBlocksAtOnce();
