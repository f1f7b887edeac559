// OwnerNames.cpp: the technician's words for the names the system gives, one table for drivers,
// the kernel's ranges and the firmware's device ids.
#include "setupctrls/check/OwnerNames.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "setupctrls/check/ResourceFacts.h"
#include "setupctrls/check/KernelFiles.h"

namespace {

// Turns the system's names into a technician's words by looking them up in constant tables.
// WordsOf does the lookup, OwnerWords adds a COM or LPT name when the first port is a usual one,
// and Bracketed joins the words to the system's own name. The interrupt functions take the same
// path but first tell the mouse from the keyboard on interrupt 12. A name the tables lack gives
// empty words, which Bracketed turns back into the bare system name.
struct TWords {
    const char* SystemName;
    const char* Words;
};

// Names the system gives exactly so.
constexpr TWords ExactNames[] = {
    {"i8042", "keyboard controller"},
    {"keyboard", "keyboard controller"},
    {"psmouse", "PS/2 mouse"},
    {"rtc", "real-time clock"},
    {"rtc0", "real-time clock"},
    {"rtc_cmos", "real-time clock"},
    {"timer", "system timer"},
    {"timer0", "system timer"},
    {"timer1", "system timer"},
    {"cascade", "interrupt controller cascade"},
    {"pic1", "interrupt controller"},
    {"pic2", "interrupt controller"},
    {"dma1", "DMA controller"},
    {"dma2", "DMA controller"},
    {"dma page reg", "DMA page registers"},
    {"fpu", "numeric coprocessor"},
    {"vga+", "VGA video adapter"},
    {"acpi", "ACPI power management"},
    {"ACPI:Ged", "ACPI event device"},
    {"floppy", "floppy disk controller"},
    {"PCI conf1", "PCI configuration ports"},
    {"i801_smbus", "SMBus controller"},
    {"piix4_smbus", "SMBus controller"},
    {"soundblaster", "sound card"},
    {"ne", "network card"},
    {"ne2000", "network card"},
    {"r6040", "network card"},
    {"3c509", "network card"},
    {"pcnet32", "network card"},
    {"e1000", "network card"},
    {"e1000e", "network card"},
    {"r8169", "network card"},
    {"8139too", "network card"},
    {"ata_piix", "disk controller"},
    {"ata_generic", "disk controller"},
    {"ahci", "disk controller"},
    {"ehci_hcd", "USB controller"},
    {"ohci_hcd", "USB controller"},
    {"uhci_hcd", "USB controller"},
    {"xhci_hcd", "USB controller"},
    {"serial", "serial port"},
    // The firmware's device ids, as /sys/bus/pnp/devices/*/id gives them.
    {"PNP0000", "interrupt controller"},
    {"PNP0100", "system timer"},
    {"PNP0103", "event timer"},
    {"PNP0200", "DMA controller"},
    {"PNP0303", "keyboard controller"},
    {"PNP0400", "parallel port"},
    {"PNP0401", "parallel port"},
    {"PNP0500", "serial port"},
    {"PNP0501", "serial port"},
    {"PNP0700", "floppy disk controller"},
    {"PNP0800", "PC speaker"},
    {"PNP0A03", "PCI bus"},
    {"PNP0A08", "PCI Express bus"},
    {"PNP0B00", "real-time clock"},
    {"PNP0C01", "system board"},
    {"PNP0C02", "system board"},
    {"PNP0C04", "numeric coprocessor"},
    {"PNP0C09", "embedded controller"},
    {"PNP0C0F", "PCI interrupt link"},
    {"PNP0F03", "PS/2 mouse"},
    {"PNP0F13", "PS/2 mouse"},
};

// Families of names, by how they begin; Numbered ones end in a number ("parport0", "eth1").
struct TFamily {
    const char* Prefix;
    // When set, digits alone must follow the prefix: "ide0" matches, while "ide" and "idex" do
    // not.
    bool Numbered;
    const char* Words;
};

// The first match wins. The blank ending "pnp " and "ACPI " is part of the prefix and is compared
// too.
constexpr TFamily Families[] = {
    {"ttyS", true, "serial port"},
    {"parport", true, "parallel port"},
    {"pnp ", false, "system board"},
    {"ACPI ", false, "ACPI power management"},
    {"pata_", false, "disk controller"},
    {"ide", true, "disk controller"},
    {"snd_", false, "sound card"},
    {"eth", true, "network card"},
    {"enp", false, "network card"},
    {"eno", false, "network card"},
    {"ens", false, "network card"},
};

struct TPlace {
    std::uint64_t Port;
    const char* Name;
};

constexpr TPlace SerialPlaces[] = {{0x3F8, "COM1"}, {0x2F8, "COM2"}, {0x3E8, "COM3"}, {0x2E8, "COM4"}};
// 3BC is the first parallel port of the machines whose monochrome adapter held it.
constexpr TPlace ParallelPlaces[] = {{0x378, "LPT1"}, {0x278, "LPT2"}, {0x3BC, "LPT1"}};

struct TPciClass {
    std::uint32_t Class;  // the class and subclass: the top two bytes of the three
    const char* Words;
};

constexpr TPciClass PciClasses[] = {
    {0x0101, "disk controller"}, {0x0106, "disk controller"}, {0x0200, "network card"},
    {0x0300, "video adapter"},   {0x0401, "sound card"},      {0x0403, "sound card"},
    {0x0601, "ISA bridge"},      {0x0700, "serial port"},     {0x0701, "parallel port"},
    {0x0C03, "USB controller"},  {0x0C05, "SMBus controller"},
};

bool AllDigits(std::string_view Text)
{
    return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

std::string UpperCase(std::string_view Text)
{
    std::string Result(Text);
    // toupper is undefined for a negative char, hence the cast to unsigned char.
    for (char& C : Result)
        C = char(std::toupper(static_cast<unsigned char>(C)));
    return Result;
}

// Compares whole names, case included. The result points into the constant table, so it outlives
// the Name passed in, even the temporary upper-case copy WordsOf makes.
const char* ExactWords(std::string_view Name)
{
    for (const TWords& Entry : ExactNames)
        if (Name == Entry.SystemName)
            return Entry.Words;
    return nullptr;
}

// The firmware writes its ids with small letters as often as not ("PNP0c02").
const char* WordsOf(std::string_view Name)
{
    // The whole name goes first, because "ACPI:Ged" has an entry of its own that the cut at the
    // colon below would lose.
    if (const char* Words = ExactWords(Name))
        return Words;
    if (Name.starts_with("PNP"))
        if (const char* Words = ExactWords(UpperCase(Name)))
            return Words;
    // "ahci[0000:00:1f.2]" and "ehci_hcd:usb1" name a driver and the device it drives.
    const std::string_view Driver = Name.substr(0, std::min(Name.find('['), Name.find(':')));
    // With neither mark in Name both finds give npos, so Driver is all of Name and a second lookup
    // would be wasted.
    if (Driver != Name)
        if (const char* Words = ExactWords(Driver))
            return Words;
    // Families are matched against the cut name: "pnp 00:06" has become "pnp 00", which still
    // begins with "pnp ". For "parport0" the part after the prefix is "0", so the numbered test
    // passes.
    for (const TFamily& Family : Families)
        if (Driver.starts_with(Family.Prefix) &&
            (!Family.Numbered || AllDigits(Driver.substr(std::string_view(Family.Prefix).size()))))
            return Family.Words;
    return nullptr;
}

const char* PlaceName(std::span<const TPlace> Places, std::uint64_t Port)
{
    // Only an exact first port counts, so NoPort, or a serial port at an unusual address, gets no
    // place name.
    for (const TPlace& Place : Places)
        if (Place.Port == Port)
            return Place.Name;
    return nullptr;
}

std::string Bracketed(const std::string& Words, std::string_view SystemName)
{
    // Empty words mean an unknown name; equal ones would only repeat it, as in "x (x)".
    if (Words.empty() || Words == SystemName)
        return std::string(SystemName);
    if (SystemName.empty())
        return Words;
    return Words + " (" + std::string(SystemName) + ")";
}

}  // namespace

std::string OwnerWords(std::string_view SystemName, std::uint64_t FirstPort)
{
    const char* Words = WordsOf(SystemName);
    if (Words == nullptr)
        return {};
    const std::string_view Kind = Words;
    // The place is chosen by the text of the words, so rewording "serial port" or "parallel port"
    // in the tables without changing it here would drop the COM and LPT names. Port 3F8 with
    // "ttyS0" gives "serial port COM1".
    const char* Place = Kind == "serial port"     ? PlaceName(SerialPlaces, FirstPort)
                        : Kind == "parallel port" ? PlaceName(ParallelPlaces, FirstPort)
                                                  : nullptr;
    return Place != nullptr ? std::string(Words) + " " + Place : std::string(Words);
}

std::string OwnerName(std::string_view SystemName, std::uint64_t FirstPort)
{
    return Bracketed(OwnerWords(SystemName, FirstPort), SystemName);
}

std::string OwnerName(const TDevicePresent& Device)
{
    // Device.Name already holds the technician's words, so no lookup is made.
    return Bracketed(Device.Name, Device.SystemName);
}

std::string PciClassWords(std::uint32_t Class)
{
    // The shift drops the interface byte: 0x0C0320 becomes 0x0C03, a USB controller.
    for (const TPciClass& Known : PciClasses)
        if (Known.Class == Class >> 8)
            return Known.Words;
    return "PCI device";
}

std::string InterruptOwnerWords(std::string_view Owner, int Irq)
{
    constexpr int MouseIrq = 12;
    const char* Words = WordsOf(Owner);
    // Words is tested for null before a string_view is built from it, which would be undefined. So
    // "i8042" is the mouse on interrupt 12 but stays the keyboard controller on interrupt 1.
    if (Irq == MouseIrq && Words != nullptr && std::string_view(Words) == "keyboard controller")
        return "PS/2 mouse";
    // No port is passed, so a serial driver's interrupt reads "serial port" without a COM name.
    return OwnerWords(Owner);
}

std::string InterruptOwnerName(std::string_view Owner, int Irq)
{
    return Bracketed(InterruptOwnerWords(Owner, Irq), Owner);
}

std::vector<std::string> DistinctOwners(std::string_view Owners)
{
    std::vector<std::string> Result;
    while (!Owners.empty()) {
        const auto Comma = Owners.find(',');
        const std::string Owner(Trim(Owners.substr(0, Comma)));
        // Empty pieces, as between two commas, are dropped, and the search through Result keeps
        // the first of equal names in place.
        if (!Owner.empty() && std::find(Result.begin(), Result.end(), Owner) == Result.end())
            Result.push_back(Owner);
        // Without this stop npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (Comma == std::string_view::npos)
            break;
        Owners.remove_prefix(Comma + 1);
    }
    return Result;
}
