// HelpText.h: the rich-text document of the help window, built from the product's names. It
// explains the three kinds of highlight circle in their own colours.
#pragma once

#include <string>

struct THelpTextSettings {
    std::string CompanyName;
    std::string CardName;
    bool bSeries{true};
    // Adds the note that every port's option group needs the same setup.
    bool MultiPort{false};
    // Adds the sentence that points at the installed-cards entry of the File menu.
    bool ListsCards{false};
};

std::string BuildHelpText(const THelpTextSettings& Settings);
