// LibrarySearch.h: the folders where the library loader looks for a bare library name on a
// system without a safe search of its own (Linux). Every folder given is absolute: an empty or
// relative one would be read against the current directory, which is never searched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The absolute entries of a search list such as LD_LIBRARY_PATH, in their order. Entries are
// separated by ':' or ';', as the system's loader reads them; empty and relative entries (which
// that loader takes relative to the current directory) are left out.
std::vector<std::string> AbsoluteSearchFolders(std::string_view SearchList);

// The system's library folders, in the loader's order: those listed in Root/etc/ld.so.conf and
// in the files its "include" lines name (glob patterns allowed), then the loader's own default
// folders. Root is empty for this very system; a test passes a scratch tree, and every folder
// given (from the files and the defaults alike) then lies below it. Missing files add nothing.
std::vector<std::string> SystemLibraryFolders(const std::string& Root = {});
