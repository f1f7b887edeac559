// Mnemonics.h: the keyboard's underlined letters of a window. Within a window every control's
// letter and every menu-bar title's letter must differ, and so must the entries of each menu;
// a repeated letter makes the key reach only one of them.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"

namespace mnemonics {

// The letter after a single ampersand ("&&" shows one ampersand), upper-cased; 0 for none.
inline char LetterOf(const std::string& Caption)
{
    for (std::size_t Index = 0; Index + 1 < Caption.size(); ++Index) {
        if (Caption[Index] != '&')
            continue;
        if (Caption[Index + 1] != '&')
            return char(std::toupper(static_cast<unsigned char>(Caption[Index + 1])));
        ++Index;
    }
    return 0;
}

// Adds "letter: caption" for each caption whose letter was taken before.
inline void CollectClashes(const std::vector<std::string>& Captions, std::vector<std::string>& Clashes)
{
    std::map<char, std::string> Taken;
    for (const std::string& Caption : Captions)
        if (char Letter = LetterOf(Caption)) {
            auto [It, Added] = Taken.emplace(Letter, Caption);
            if (!Added)
                Clashes.push_back(std::string(1, Letter) + ": " + It->second + " / " + Caption);
        }
}

inline void ControlCaptions(const TWinControl* Parent, std::vector<std::string>& Captions)
{
    for (int Index = 0; Index < Parent->ControlCount(); ++Index) {
        const TControl* Control = Parent->Controls(Index);
        if (!Control->Visible())
            continue;
        Captions.push_back(Control->Caption());
        if (auto* Windowed = dynamic_cast<const TWinControl*>(Control))
            ControlCaptions(Windowed, Captions);
    }
}

inline void MenuClashes(const TMenuItem* Menu, std::vector<std::string>& Clashes)
{
    std::vector<std::string> Entries;
    for (int Index = 0; Index < Menu->Count(); ++Index) {
        Entries.push_back(Menu->Items(Index)->Caption());
        MenuClashes(Menu->Items(Index), Clashes);
    }
    CollectClashes(Entries, Clashes);
}

// The clashing letters of a window: its visible controls with the menu bar's titles, then each
// menu's entries.
inline std::vector<std::string> Clashes(const TCustomForm* Form)
{
    std::vector<std::string> Captions, Found;
    ControlCaptions(Form, Captions);
    if (Form->Menu() != nullptr) {
        const TMenuItem* Bar = Form->Menu()->Items();
        for (int Index = 0; Index < Bar->Count(); ++Index)
            Captions.push_back(Bar->Items(Index)->Caption());
        MenuClashes(Bar, Found);
    }
    CollectClashes(Captions, Found);
    return Found;
}

}  // namespace mnemonics
