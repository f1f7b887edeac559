// RangeSettings.cpp: the input range as a command line writes it: "0-5", "0-10", "+-5" or
// "+-10" ("±" for "+-" and a trailing "V" are taken too), in the range list's order.
#include "solan/RangeSettings.h"

namespace {

const char* const RangeNames[] = {"0-5", "0-10", "+-5", "+-10"};

std::string Normalised(std::string Text)
{
    if (const std::size_t Sign = Text.find("±"); Sign != std::string::npos)
        Text.replace(Sign, std::string("±").size(), "+-");
    while (!Text.empty() && (Text.back() == 'V' || Text.back() == 'v' || Text.back() == ' '))
        Text.pop_back();
    return Text;
}

}  // namespace

std::vector<TCommandOption> RangeOptions()
{
    return {{"range", "RANGE", "Input range of all channels: 0-5, 0-10, +-5 or +-10 (volts)."}};
}

std::string ReadRangeSettings(const TCommandLine& Line, TRangeSettings& Settings)
{
    if (!Line.IsSet("range"))
        return {};
    const std::string Given = Line.Value("range");
    const std::string Name = Normalised(Given);
    for (int Index = 0; Index < int(std::size(RangeNames)); ++Index)
        if (Name == RangeNames[Index]) {
            Settings.Range = Index;
            return {};
        }
    return "--range: the board has no input range '" + Given + "'; it takes 0-5, 0-10, +-5 or +-10";
}
