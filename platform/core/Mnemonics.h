// Mnemonics.h: the ampersand marks of captions. A single "&" marks the next character as the
// keyboard's mnemonic and does not show; "&&" shows one literal ampersand. Menus, control
// captions and circle titles all read their marks here, so a screen reader hears "R&&D" as "R&D"
// wherever it stands.
#pragma once

#include <string>
#include <string_view>

// The caption as it shows: every mark removed, each "&&" as one "&". A trailing single "&"
// marks nothing and is dropped.
std::string StripAccelerators(std::string_view Caption);

// The marked character, upper-cased if it is an ASCII letter; 0 when the caption marks none.
char MnemonicLetter(std::string_view Caption);
