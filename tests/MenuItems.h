// MenuItems.h: a menu's entry found by its caption, as a test names it.
#pragma once

#include <string>

#include "platform/widgets/Menus.h"

// The first entry of Menu with this caption (ampersand included), or nullptr.
inline TMenuItem* ItemCaptioned(TMenuItem* Menu, const std::string& Caption)
{
    for (int Index = 0; Index < Menu->Count(); ++Index)
        if (Menu->Items(Index)->Caption() == Caption)
            return Menu->Items(Index);
    return nullptr;
}
