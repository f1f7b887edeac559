// WordList.cpp: the list in words.
#include "setupctrls/check/WordList.h"

std::string WordList(const std::vector<std::string>& Items)
{
    std::string Text;
    for (std::size_t Index = 0; Index < Items.size(); ++Index) {
        // The separator precedes its item: of three, index 1 gets a comma and index 2, the last,
        // "and".
        if (Index > 0)
            Text += Index + 1 == Items.size() ? " and " : ", ";
        Text += Items[Index];
    }
    return Text;
}
