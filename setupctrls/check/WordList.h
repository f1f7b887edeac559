// WordList.h: a list written in words, as the sheet and the resource check's sentences write
// one. Standard library only.
#pragma once

#include <string>
#include <vector>

// A list in words: "0", "0 and 3", "0, 3 and 7".
std::string WordList(const std::vector<std::string>& Items);
