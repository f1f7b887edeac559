// Library.h: the system's run-time library loader, in the desktop's own names. A library is
// looked up by its bare file name through the system's standard search, never in the current
// directory; a program or a test may name trusted directories that are searched first.
#pragma once

#include <string>

// Opaque handles: a module is only passed back to GetProcAddress, a cookie to
// RemoveDllDirectory. Neither type is ever defined for callers.
struct TLibraryModule;
using TModuleHandle = TLibraryModule*;
struct TDllDirectory;
using TDllDirectoryCookie = TDllDirectory*;

// An exported function's address, untyped: the caller converts it to the export's own type.
using TProcAddress = void (*)();

// Loads a library by its bare file name: first from each trusted directory, then through the
// system's standard search (on Linux: the absolute folders of LD_LIBRARY_PATH, then the
// system's library folders; the file is opened by its full path). A name holding a path
// separator is refused, so no caller can step around the search. Returns null when nothing was
// loaded. A loaded library is never unloaded.
TModuleHandle LoadLibraryA(const char* FileName);

// The address of an export of that very module (not of the libraries it depends on), or null.
TProcAddress GetProcAddress(TModuleHandle Module, const char* Name);

// Adds a directory that LoadLibraryA searches before the system's own places. Only an absolute
// path is accepted; anything else returns null and adds nothing.
TDllDirectoryCookie AddDllDirectory(const std::string& AbsoluteDirectory);
// Takes back a directory added before; false for a cookie that is not (or no longer) added.
bool RemoveDllDirectory(TDllDirectoryCookie Cookie);
