// BoardSettings.cpp: the board's options: a hexadecimal base address the jumpers can give, an
// interrupt the jumpers can select or "none", and the inputs whose filters are on.
#include "app/BoardSettings.h"

#include <algorithm>
#include <charconv>

#include "app/VarneBoard.h"
#include "platform/core/Identifiers.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "setupctrls/check/StandardAssignments.h"

// InterruptNamed accepts a number only if it stands here. The refusal in ReadIrq and the text in
// BoardOptions write the same numbers out by hand, so a change here has to be made in both.
const std::vector<int> BoardInterrupts = {3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};

namespace {

constexpr int InputCount = 16;

// The texts say how many ports the board takes in words.
static_assert(VarneDecode.PortCount == 4, "the board takes four ports from its base");

// "a multiple of 4 from 100 to 3FC": the addresses the jumpers give above the system board's.
std::string AddressesGiven()
{
    return "a multiple of " + AddressText(VarneDecode.Step()) + " from " + AddressText(LowestAddress(VarneDecode)) +
           " to " + AddressText(VarneDecode.Highest());
}

// True only if the whole text is one number: from_chars skips no space, takes no plus sign or, for
// an unsigned value, minus, and reports a number past 32 bits as a fault. On false, Value may hold
// what was read so far: "3 04" leaves 3 there and fails because End stops at the space.
bool ParseNumber(std::string_view Text, int Base, std::uint32_t& Value)
{
    if (Text.empty())
        return false;
    const auto [End, Fault] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    return Fault == std::errc() && End == Text.data() + Text.size();
}

std::string ReadAddress(const std::string& Text, std::optional<std::uint32_t>& Address)
{
    const std::optional<std::uint32_t> Named = AddressNamed(Text);
    if (!Named)
        return "--address: " + NoAddressRefusal(Text);
    if (const std::string Refusal = AddressRefusal(*Named); !Refusal.empty())
        return "--address: " + Refusal;
    Address = *Named;
    return {};
}

std::string ReadIrq(const std::string& Text, std::optional<int>& Irq)
{
    Irq = InterruptNamed(Text);
    // Asks whether there is an answer, not whether it is zero: "none" gives 0 and passes.
    if (!Irq)
        return "--irq: the board cannot generate interrupt '" + Text +
               "'; it takes 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15 or none";
    return {};
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && Text.front() == ' ')
        Text.remove_prefix(1);
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    return Text;
}

// Filters is set only once the whole list has passed. "none" stores an empty list, which differs
// from no list at all: the option was given and names no input.
std::string ReadFilters(const std::string& Text, std::optional<std::vector<int>>& Filters)
{
    std::vector<int> Inputs;
    if (!SameTextIgnoringCase(Text, "none")) {
        std::string_view Rest = Text;
        while (true) {
            const std::size_t Comma = Rest.find(',');
            // Without a comma left, Comma is npos and substr takes the rest as the last item. An
            // empty item, as in "1,,2" or after a trailing comma, fails in ParseNumber.
            const std::string_view Item = Rest.substr(0, Comma);
            std::uint32_t Input = 0;
            if (!ParseNumber(Item, 10, Input))
                return "--filters: '" + std::string(Item) + "' is not an input number; give a list such as 0,3,7";
            if (Input >= InputCount)
                return "--filters: input " + std::to_string(Input) + " does not exist; the inputs are 0 to 15";
            Inputs.push_back(int(Input));
            if (Comma == std::string_view::npos)
                break;
            Rest.remove_prefix(Comma + 1);
        }
    }
    // unique drops only equal neighbours, so the sort must come first: "7,0,7" becomes 0,7,7 and
    // then 0,7.
    std::sort(Inputs.begin(), Inputs.end());
    Inputs.erase(std::unique(Inputs.begin(), Inputs.end()), Inputs.end());
    Filters = Inputs;
    return {};
}

}  // namespace

// The first test that applies gives the words: 401 is told as too high though it is no multiple of
// 4 either, and 2 as no multiple though it also lies in the system board's range.
std::string AddressRefusal(std::uint32_t Address)
{
    const std::string Highest = AddressText(VarneDecode.Highest());
    if (Address > VarneDecode.Highest())
        return AddressText(Address) + " is beyond " + Highest + ", the highest address the jumpers can give";
    if (Address % VarneDecode.Step() != 0)
        return AddressText(Address) + " is not a multiple of " + AddressText(VarneDecode.Step()) +
               "; the board takes four ports from its base";
    if (Address < SystemBoardLimit)
        return AddressText(Address) + " belongs to the system board's own chips; choose an address from " +
               AddressText(LowestAddress(VarneDecode)) + " to " + Highest;
    return {};
}

std::string NoAddressRefusal(const std::string& Text)
{
    return "'" + Text + "' is not a hexadecimal address";
}

std::optional<std::uint32_t> AddressNamed(std::string_view Text)
{
    // from_chars knows no prefix, so it is taken off here, once. A bare "0x" keeps both characters
    // and then fails at the x.
    if (Text.size() > 2 && (Text.starts_with("0x") || Text.starts_with("0X")))
        Text.remove_prefix(2);
    std::uint32_t Value = 0;
    if (!ParseNumber(Text, 16, Value))
        return std::nullopt;
    return Value;
}

std::optional<int> InterruptNamed(std::string_view Text)
{
    Text = Trimmed(Text);
    if (SameTextIgnoringCase(Text, "none"))
        return 0;
    // "irq 5" loses its first three letters, then the space, and is read as 5; a bare "irq" stays
    // whole and fails as a number.
    if (Text.size() > 3 && SameTextIgnoringCase(Text.substr(0, 3), "irq"))
        Text = Trimmed(Text.substr(3));
    std::uint32_t Value = 0;
    // "0" is a number but not in the list, so it is refused; only "none" gives the 0 that stands
    // for no interrupt.
    if (!ParseNumber(Text, 10, Value) ||
        std::find(BoardInterrupts.begin(), BoardInterrupts.end(), int(Value)) == BoardInterrupts.end())
        return std::nullopt;
    return int(Value);
}

std::vector<TCommandOption> BoardOptions()
{
    return {
        {"address", "HEX|auto",
         "Base address in hexadecimal, " + AddressesGiven() +
             "; auto takes what Suggest takes: the nearest from 304 up that nothing on this computer uses and a "
             "standard PC leaves free, keeping 32-port windows whole."},
        {"irq", "N|none|auto",
         "Interrupt: 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15 (also as IRQ5), none, or auto for one nothing known on this "
         "computer uses."},
        {"filters", "LIST", "Inputs with the filter on, as a list such as 0,3,7 (0 to 15), or none."},
        // No value: a flag.
        {"test-installed", "",
         "Test the installed board at --address by reading its ports through the driver library, print one line per "
         "step and exit with the outcome's code; nothing is written to the board."},
    };
}

// Stops at the first fault, in the order address, irq, filters. Options read before it are already
// in Settings, so the caller must look at the returned text before using them.
std::string ReadBoardSettings(const TCommandLine& Line, TBoardSettings& Settings)
{
    Settings.TestInstalled = Line.IsSet("test-installed");
    if (Line.IsSet("address")) {
        Settings.AddressAuto = SameTextIgnoringCase(Line.Value("address"), "auto");
        if (!Settings.AddressAuto)
            if (std::string Fault = ReadAddress(Line.Value("address"), Settings.Address); !Fault.empty())
                return Fault;
    }
    if (Line.IsSet("irq")) {
        Settings.IrqAuto = SameTextIgnoringCase(Line.Value("irq"), "auto");
        if (!Settings.IrqAuto)
            if (std::string Fault = ReadIrq(Line.Value("irq"), Settings.Irq); !Fault.empty())
                return Fault;
    }
    if (Line.IsSet("filters"))
        return ReadFilters(Line.Value("filters"), Settings.Filters);
    return {};
}
