// The machine's maps read from the text Linux shows: the nesting of /proc/ioports by its
// indentation, the unprivileged view of it, and which lines of /proc/interrupts are ISA
// interrupts, on a legacy PC/104 machine, a modern PC, and files that are empty or missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "setupctrls/check/ResourceMaps.h"

namespace {

std::string Fixture(const std::string& Name)
{
    return std::string(RESOURCE_FIXTURES) + "/" + Name;
}

std::string FixtureText(const std::string& Name)
{
    std::ifstream File(Fixture(Name));
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

// "0060-006f keyboard" for each range, its children indented beneath it.
std::string Outline(const std::vector<TPortRange>& Ranges, const std::string& Indent = "")
{
    std::string Result;
    for (const TPortRange& Range : Ranges) {
        char Span[32];
        std::snprintf(Span, sizeof Span, "%04llx-%04llx ", static_cast<unsigned long long>(Range.First),
                      static_cast<unsigned long long>(Range.Last));
        Result += Indent + Span + Range.Owner + "\n" + Outline(Range.Children, Indent + "  ");
    }
    return Result;
}

std::string Uses(const TInterruptMap& Map)
{
    std::string Result;
    for (const TInterruptUse& Use : Map.Uses)
        Result += std::to_string(Use.Irq) + " " + Use.Owners + "\n";
    return Result;
}

}  // namespace

// The outline printed back is the file with its owners, so indentation nests exactly as the
// kernel wrote it, including the step back out of two levels at once.
TEST(ResourceMaps, PortMapNestsByIndentation)
{
    for (const char* Name : {"legacy/proc/ioports", "modern/proc/ioports"}) {
        SCOPED_TRACE(Name);
        const std::string Text = FixtureText(Name);
        const TPortMap Map = ParsePortMap(Text);
        EXPECT_EQ(Map.State, msRead);
        std::string Expected = Text;
        for (std::size_t At = 0; (At = Expected.find(" : ", At)) != std::string::npos;)
            Expected.replace(At, 3, " ");
        EXPECT_EQ(Outline(Map.Ranges), Expected);
    }
    const TPortMap Modern = ParsePortMap(FixtureText("modern/proc/ioports"));
    ASSERT_EQ(Modern.Ranges.size(), 3u);
    EXPECT_EQ(Modern.Ranges[0].Children.size(), 15u);
    EXPECT_EQ(Modern.Ranges[0].Children[13].Children.size(), 3u) << "pnp 00:05 holds the three ACPI blocks";
}

TEST(ResourceMaps, PortMapOfUnprivilegedUserIsHidden)
{
    const TPortMap Map = ParsePortMap(FixtureText("hidden/proc/ioports"));
    EXPECT_EQ(Map.State, msHidden);
    EXPECT_EQ(Map.Ranges.size(), 3u) << "the owners are still there";
    EXPECT_EQ(ParsePortMap("0000-0000 : dma1\n0020-0021 : pic1\n").State, msRead) << "one real range is no hidden view";
}

TEST(ResourceMaps, PortMapSkipsLinesThatAreNoRanges)
{
    const TPortMap Map = ParsePortMap("garbage\n0300-031f : ne\n\n  : nothing\n0400-03ff : backwards\nzz-0400 : bad\n");
    EXPECT_EQ(Outline(Map.Ranges), "0300-031f ne\n");
}

struct TInterruptLine {
    const char* Name;
    const char* Line;
    const char* Use;  // "irq owners", or empty for a line that is no ISA interrupt in use
};

const TInterruptLine InterruptLines[] = {
    {"legacy controller", "  5:   12  XT-PIC  sb", "5 sb"},
    {"legacy controller of recent kernels", " 11:  5623  XT-PIC-XT-PIC  eth0", "11 eth0"},
    {"the interrupt's number, not its pin", "  0:  36  0  IO-APIC   2-edge  timer", "0 timer"},
    {"remapped I/O APIC", "  4:  1  2  IR-IO-APIC  4-edge  ttyS0", "4 ttyS0"},
    {"ACPI's level interrupt on its own line", "  9:  0  0  IO-APIC  9-fasteoi  acpi", "9 acpi"},
    {"older kernels print no pin", "  1:  12  IO-APIC-edge  i8042", "1 i8042"},
    {"several owners", " 12:  3  XT-PIC  i8042, psmouse", "12 i8042, psmouse"},
    {"PCI pin above 15", " 16:  1203  0  IO-APIC  16-fasteoi  ehci_hcd:usb1, uhci_hcd:usb2", ""},
    {"second I/O APIC's level pin", "  0:  36  IO-APIC  2-edge  timer\n 29:  0  IO-APIC  5-fasteoi  eth1", "0 timer"},
    {"second I/O APIC's edge pin", "  1:  9  IO-APIC  1-edge  i8042\n 28:  0  IO-APIC  3-edge  gpio", "1 i8042"},
    {"no legacy lines: the I/O APIC's pin", " 26:  0  512  IO-APIC  4-edge  ttyS0\n 27:  0  IO-APIC  9-fasteoi  acpi",
     "4 ttyS0\n9 acpi"},
    {"no legacy lines: a pin past 15 is none", " 40:  0  IO-APIC  16-fasteoi  ehci_hcd:usb1", ""},
    {"no legacy lines: message-signalled is none", " 41:  0  PCI-MSI  512000-edge  ahci", ""},
    {"message-signalled", " 24:  0  0  PCI-MSI 512000-edge  ahci", ""},
    {"no owner", "  7:  0  IO-APIC  7-edge", ""},
    {"no owner on a legacy controller", " 10:  0  XT-PIC  ", ""},
    {"a minus sign is no interrupt", " -4:  0  XT-PIC  ne", ""},
    {"counters that are no interrupt", "NMI:  0  0  Non-maskable interrupts", ""},
    {"header", "           CPU0       CPU1", ""},
};

TEST(ResourceMaps, InterruptLinesGiveTheirIsaInterrupt)
{
    for (const TInterruptLine& Case : InterruptLines) {
        SCOPED_TRACE(Case.Name);
        const std::string Expected = *Case.Use != 0 ? std::string(Case.Use) + "\n" : "";
        EXPECT_EQ(Uses(ParseInterruptMap(Case.Line)), Expected);
    }
}

TEST(ResourceMaps, InterruptMapsOfLegacyAndModernMachines)
{
    // COM1 is open, so the serial driver holds its interrupt; COM2 and COM4 are closed.
    const TInterruptMap Legacy = ParseInterruptMap(FixtureText("legacy/proc/interrupts"));
    EXPECT_EQ(Legacy.State, msRead);
    EXPECT_EQ(Uses(Legacy), "0 timer\n1 i8042\n2 cascade\n4 serial\n5 ne\n6 floppy\n8 rtc0\n11 eth0\n"
                            "12 i8042\n14 ide0\n15 ide1\n");
    const TInterruptMap Modern = ParseInterruptMap(FixtureText("modern/proc/interrupts"));
    EXPECT_EQ(Modern.State, msRead);
    EXPECT_EQ(Uses(Modern), "0 timer\n1 i8042\n4 ttyS0\n8 rtc0\n9 acpi\n12 i8042\n14 ata_piix\n15 ata_piix\n");
}

// Another system has neither file; one without port I/O may show an empty one. Both leave
// only the standard table to check.
TEST(ResourceMaps, EmptyAndMissingFilesAreAbsent)
{
    const TResourceMaps Missing = ReadResourceMaps(Fixture("no-such-file"), Fixture("no-such-file"));
    EXPECT_EQ(Missing.Ports.State, msAbsent);
    EXPECT_EQ(Missing.Interrupts.State, msAbsent);
    const TResourceMaps Empty = ReadResourceMaps(Fixture("empty.txt"), Fixture("empty.txt"));
    EXPECT_EQ(Empty.Ports.State, msAbsent);
    EXPECT_EQ(Empty.Interrupts.State, msAbsent);
    EXPECT_TRUE(Empty.Ports.Ranges.empty());
    const TResourceMaps Folders = ReadResourceMaps(RESOURCE_FIXTURES, RESOURCE_FIXTURES);
    EXPECT_EQ(Folders.Ports.State, msAbsent) << "a folder in place of the file";
    EXPECT_EQ(Folders.Interrupts.State, msAbsent);
}

TEST(ResourceMaps, ReaderReadsBothFiles)
{
    const TResourceMaps Maps = ReadResourceMaps(Fixture("legacy/proc/ioports"), Fixture("legacy/proc/interrupts"));
    EXPECT_EQ(Outline(Maps.Ports.Ranges), Outline(ParsePortMap(FixtureText("legacy/proc/ioports")).Ranges));
    EXPECT_EQ(Uses(Maps.Interrupts), Uses(ParseInterruptMap(FixtureText("legacy/proc/interrupts"))));
}

// /proc/dma names each channel's owner; the channels of the two controllers only, and only
// those with an owner.
TEST(ResourceMaps, DmaMapGivesEachChannelsOwner)
{
    const TDmaMap Map = ParseDmaMap(" 2: floppy\n 4: cascade\n 9: no such channel\n 3:\nzz: x\n");
    EXPECT_EQ(Map.State, msRead);
    std::string Uses;
    for (const TDmaUse& Use : Map.Uses)
        Uses += std::to_string(Use.Channel) + " " + Use.Owner + "\n";
    EXPECT_EQ(Uses, "2 floppy\n4 cascade\n");
    EXPECT_EQ(ParseDmaMap("").State, msAbsent);
    const TResourceMaps Maps = ReadResourceMaps(Fixture("nolist/proc/ioports"), Fixture("nolist/proc/interrupts"),
                                                Fixture("nolist/proc/dma"));
    ASSERT_EQ(Maps.Dma.Uses.size(), 2u);
    EXPECT_EQ(Maps.Dma.Uses[0].Owner, "floppy");
}
