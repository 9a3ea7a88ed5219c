#pragma once

// Running out of memory ends korvel-cli with one line on standard error,
// "korvel-cli: FILE: not enough memory", and status 2, wherever it happens:
// a large or hostile script under a limit on the address space must never
// make the program abort.

// Installs the handler that operator new calls when the heap is exhausted.
// Call it first in main: an allocation that fails before it aborts.
//
// The first time, the handler frees a reserve taken at installation and
// throws std::bad_alloc, so that the exception and the unwinding have memory
// even when the C++ library could not set up its own emergency pool; main
// catches it and calls ReportOutOfMemory. Once the reserve is gone, the
// handler reports by itself and ends the process.
void InstallOutOfMemoryHandler();

// The script that the line names from now on. `script` must live until the
// process ends (an argument of main), so that naming it costs no memory.
void NameScriptForOutOfMemory(const char* script);

// Writes out what the standard streams hold, then the line, without
// allocating anything.
void ReportOutOfMemory();
