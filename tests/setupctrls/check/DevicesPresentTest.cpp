// The devices present, read from what Linux shows every user: the serial ports of the serial
// driver (placeholders left out), the parallel ports, and the firmware's devices, each counted
// once with the interrupt it normally uses. The fixture machines first, then small trees built
// for one fault each, then the firmware's resource lines one by one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "setupctrls/check/DevicesPresent.h"
#include "setupctrls/check/KernelFiles.h"
#include "setupctrls/check/OwnerNames.h"
#include "setupctrls/check/ResourceVerdict.h"
#include "tests/NamedRows.h"
#include "tests/ScratchFolder.h"

namespace {

// Joins the ranges in their given order, so ports 3F0 to 3F5 and 3F7 alone become "3F0-3F5,
// 3F7-3F7". A single port keeps both ends. An empty list gives an empty string, which Outline and
// the PnpResources test check to decide whether a space belongs before the ports.
std::string Spans(const std::vector<TDevicePresent::TSpan>& Ports)
{
    std::string Result;
    for (const TDevicePresent::TSpan& Span : Ports)
        Result += (Result.empty() ? "" : ", ") + AddressText(Span.First) + "-" + AddressText(Span.Last);
    return Result;
}

// Each number brings its own leading space, so {1, 12} gives " irq 1 irq 12" and an empty list
// adds nothing. Callers can append the result directly after the ports, or after the colon where
// there are no ports.
std::string Irqs(const std::vector<int>& Irqs)
{
    std::string Result;
    for (int Irq : Irqs)
        Result += " irq " + std::to_string(Irq);
    return Result;
}

// "serial port COM1 (ttyS0): 3F8-3FF irq 4" a line each, "16-bit" for a device that decodes
// every address bit.
std::string Outline(const TResourceFacts& Facts)
{
    std::string Result;
    // The devices keep the order ReadResourceFacts gave them, so comparing outlines checks the
    // order too, besides names, ports and interrupts.
    for (const TDevicePresent& Device : Facts.Devices) {
        // Kept in a variable because an empty result must also drop the space after the colon. A
        // device with interrupts alone then reads "PS/2 mouse (pnp 00:02): irq 12", its one space
        // coming from Irqs.
        const std::string Ports = Spans(Device.Ports);
        Result += OwnerName(Device) + ":" + (Ports.empty() ? "" : " " + Ports) + Irqs(Device.Irqs) +
                  (Device.FullDecode ? " 16-bit" : "") + "\n";
    }
    return Result;
}

// Reads a recorded machine by handing its folder to the reader as the root under which proc and
// sys are looked up. A name with no folder does not fail here: it reads as a machine without
// devices, as the "no-such-machine" checks below rely on.
TResourceFacts FixtureMachine(const std::string& Name)
{
    return ReadResourceFacts(std::string(RESOURCE_FIXTURES) + "/" + Name);
}

// A file of a tree, or with no text a folder in its place, which no reader can read as a file
// (even root, which the permission bits would not stop).
struct TFile {
    // Relative to the tree's root and written without a leading slash. Joining a filesystem path
    // with an absolute one discards the left side, so "/sys/..." would point at the computer's
    // real /sys instead of the scratch folder.
    const char* Path;
    // Null and "" differ: null makes a folder, "" an empty file.
    const char* Text;
};

// Puts a list of files on disk under a folder of its own, shaped like the proc and sys of a real
// computer, so that ReadResourceFacts can be pointed at Root() and run unchanged. Everything is
// written by the time the constructor returns.
class TScratchTree {
public:
    // Works through the list in order and makes parent folders as needed. create_directories
    // accepts a folder that is already there, so files such as ttyS1/port and ttyS1/irq can share
    // one.
    explicit TScratchTree(const std::vector<TFile>& Files)
    {
        for (const TFile& File : Files) {
            const std::filesystem::path Path = FRoot / File.Path;
            // The continue matters: a null text must not reach the stream below, since streaming a
            // null character pointer is undefined. This branch also serves to make a folder that
            // simply stays empty, such as a firmware list without devices.
            if (File.Text == nullptr) {
                std::filesystem::create_directories(Path);
                continue;
            }
            // An ofstream creates a file but not its folders. Without this line the open would
            // fail quietly and the reader would find nothing at the path.
            std::filesystem::create_directories(Path.parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of this statement
            // and the reader later sees the whole text.
            std::ofstream(Path) << File.Text;
        }
    }
    std::string Root() const { return FRoot.string(); }

private:
    // Must stay declared before FRoot: members are initialised in the order of declaration, and
    // FRoot takes its value from this folder's path.
    TScratchFolder FScratch{"devices", std::filesystem::temp_directory_path()};
    std::filesystem::path FRoot{FScratch.Path()};
};

}  // namespace

// What each fixture machine has: closed serial ports count, placeholders do not, a device the
// firmware and a driver both list is counted once under the driver's name, a bus's windows and
// a disabled device are no users.
TEST(DevicesPresent, FixtureMachinesListTheirDevices)
{
    const TResourceFacts Legacy = FixtureMachine("legacy");
    EXPECT_TRUE(Legacy.DevicesListed);
    // The whole outline is compared as one string, so a missing, extra, doubled or reordered
    // device fails the test, as does a wrong port or interrupt.
    EXPECT_EQ(Outline(Legacy), "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"
                               "serial port COM2 (ttyS1): 2F8-2FF irq 3\n"
                               "serial port COM4 (ttyS3): 2E8-2EF irq 3\n"
                               "parallel port LPT1 (parport0): 378-37A irq 7\n"
                               "floppy disk controller (pnp 00:08): 3F0-3F5, 3F7-3F7 irq 6\n"
                               "real-time clock (pnp 00:0c): 70-71 irq 8\n"
                               "keyboard controller (pnp 00:0d): 60-60, 64-64 irq 1\n");
    const TResourceFacts Modern = FixtureMachine("modern");
    EXPECT_TRUE(Modern.DevicesListed);
    // Here "16-bit" marks just the two system board entries. The lines without ports or without
    // interrupts also show that a device needs only one of the two to be listed.
    EXPECT_EQ(Outline(Modern), "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"
                               "keyboard controller (pnp 00:01): 60-60, 64-64 irq 1\n"
                               "PS/2 mouse (pnp 00:02): irq 12\n"
                               "real-time clock (pnp 00:03): 70-71 irq 8\n"
                               "system board (pnp 00:05): 400-47F 16-bit\n"
                               "system board (pnp 00:06): A00-A1F, 164E-164F 16-bit\n"
                               "parallel port LPT1 (pnp 00:07): 378-37F irq 7\n"
                               "numeric coprocessor (pnp 00:09): F0-FF irq 13\n"
                               "system timer (pnp 00:0a): 40-43, 50-53 irq 0\n"
                               "interrupt controller (pnp 00:0b): 20-21, A0-A1 irq 2\n"
                               "DMA controller (pnp 00:0c): 0-F, 80-8F, C0-DF\n"
                               "PC speaker (pnp 00:0d): 61-61\n");
    const TResourceFacts Hidden = FixtureMachine("hidden");
    // The port map is there but withheld, which is another state than the msAbsent of a machine
    // that has no map. The next check shows that the device list does not suffer from it.
    EXPECT_EQ(Hidden.Maps.Ports.State, msHidden);
    EXPECT_EQ(Outline(Hidden), Outline(Modern)) << "an unprivileged user sees every device";
    // The kernel numbers the serial port's interrupt 26, and the port at its usual place is COM1's
    // on 4; a PCI function above 15 uses no ISA interrupt, and makes this a PCI-era computer.
    const TResourceFacts NoLegacy = FixtureMachine("nolegacy");
    EXPECT_EQ(Outline(NoLegacy), "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"
                                 "keyboard controller (pnp 00:01): 60-60, 64-64\n");
    EXPECT_TRUE(NoLegacy.PciListed);
    EXPECT_FALSE(NoLegacy.AcpiSeen);
    const TResourceFacts NoList = FixtureMachine("nolist");
    // DevicesListed speaks of the firmware's list and not of whether devices were found: it is
    // false here although five are found by other ways. The two ports marked "(serial)" carry the
    // name of a claim in the port map, where a ttyS name would otherwise stand.
    EXPECT_FALSE(NoList.DevicesListed);
    EXPECT_TRUE(NoList.PciListed);
    EXPECT_EQ(Outline(NoList), "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"
                               "network card (pci 0000:00:0d.0 17f3:6040): irq 11\n"
                               "serial port COM4 (serial): 2E8-2EF irq 3\n"
                               "serial port COM2 (serial): 2F8-2FF irq 3\n"
                               "parallel port LPT1 (parport0): 378-37A irq 7\n");
    EXPECT_TRUE(FixtureMachine("modern").AcpiSeen) << "by the owner of its interrupt";
    // A root that does not exist is an ordinary answer and no error: no devices, no firmware list,
    // and a port map marked absent.
    const TResourceFacts Nowhere = FixtureMachine("no-such-machine");
    EXPECT_FALSE(Nowhere.DevicesListed);
    EXPECT_TRUE(Nowhere.Devices.empty());
    EXPECT_EQ(Nowhere.Maps.Ports.State, msAbsent);
}

// One row: the files to put on disk and the outline they must give. The name comes from the base,
// which aggregate initialisation fills first, hence the inner braces around it at the start of
// each row.
struct TTreeCase : TNamedRow {
    std::vector<TFile> Files;
    // Compared in full with Outline, so each expected device ends in a line feed, and "" demands
    // that no device at all is found.
    const char* Devices;
};

// Holds no state, as each row builds its own tree inside the test and so cannot see another row's
// files.
class DevicesPresentTree : public testing::TestWithParam<TTreeCase> {};

TEST_P(DevicesPresentTree, ReadsWhatIsThereAndNoMore)
{
    // A named object rather than a temporary inside the call, so the tree stays in being until the
    // end of the test.
    const TScratchTree Tree(GetParam().Files);
    EXPECT_EQ(Outline(ReadResourceFacts(Tree.Root())), GetParam().Devices);
}

// The parport files hold decimal numbers: 888 is 378 hex, 632 is 278 and 956 is 3BC. A missing,
// zero, unreadable or huge interrupt falls back to the usual one for the address, 4 for 3F8 and
// 3E8, 3 for 2F8 and 2E8. Interrupt 27 at 2F8 likewise becomes 3, while 19 at E000, which is no
// usual place, gives none. Sorting goes by number, so ttyS2 comes before ttyS10, which a
// comparison of text would reverse.
INSTANTIATE_TEST_SUITE_P(
    Rows, DevicesPresentTree,
    testing::Values(
        TTreeCase{{"placeholder of type unknown"},
                  {{"sys/class/tty/ttyS1/port", "0x2F8\n"}, {"sys/class/tty/ttyS1/irq", "3\n"}, {"sys/class/tty/ttyS1/type", "0\n"}},
                  ""},
        TTreeCase{{"uart named unknown"}, {{"sys/class/tty/ttyS1/port", "0x2F8\n"}, {"sys/class/tty/ttyS1/uart", "unknown\n"}}, ""},
        TTreeCase{{"no irq file gives the usual interrupt"},
                  {{"sys/class/tty/ttyS1/port", "0x2F8\n"}, {"sys/class/tty/ttyS1/type", "4\n"}},
                  "serial port COM2 (ttyS1): 2F8-2FF irq 3\n"},
        TTreeCase{{"irq 0 is a port set up without one, still wired to its usual"},
                  {{"sys/class/tty/ttyS2/port", "0x3E8\n"}, {"sys/class/tty/ttyS2/irq", "0\n"}, {"sys/class/tty/ttyS2/type", "4\n"}},
                  "serial port COM3 (ttyS2): 3E8-3EF irq 4\n"},
        TTreeCase{{"an unreadable irq file gives the usual interrupt"},
                  {{"sys/class/tty/ttyS0/port", "0x3F8\n"}, {"sys/class/tty/ttyS0/irq", nullptr}, {"sys/class/tty/ttyS0/type", "4\n"}},
                  "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"},
        TTreeCase{{"a PCI card's port and interrupt"},
                  {{"sys/class/tty/ttyS4/port", "0xE000\n"}, {"sys/class/tty/ttyS4/irq", "19\n"}, {"sys/class/tty/ttyS4/type", "4\n"}},
                  "serial port (ttyS4): E000-E007 16-bit\n"},
        TTreeCase{{"a port at its usual place, numbered from 16 up by the kernel"},
                  {{"sys/class/tty/ttyS1/port", "0x2F8\n"}, {"sys/class/tty/ttyS1/irq", "27\n"}, {"sys/class/tty/ttyS1/type", "4\n"}},
                  "serial port COM2 (ttyS1): 2F8-2FF irq 3\n"},
        TTreeCase{{"PCI functions: one on an ISA interrupt, one on none, one above 15"},
                  {{"sys/bus/pci/devices/0000:00:1d.0/irq", "10\n"}, {"sys/bus/pci/devices/0000:00:1d.0/class", "0x0c0300\n"},
                   {"sys/bus/pci/devices/0000:00:1d.0/vendor", "0x8086\n"}, {"sys/bus/pci/devices/0000:00:1d.0/device", "0x24c2\n"},
                   {"sys/bus/pci/devices/0000:00:1f.0/irq", "0\n"}, {"sys/bus/pci/devices/0000:00:1f.0/class", "0x060100\n"},
                   {"sys/bus/pci/devices/0000:00:02.0/irq", "16\n"}, {"sys/bus/pci/devices/0000:00:02.0/class", "0x030000\n"},
                   {"sys/bus/pci/devices/0000:01:00.0/irq", "5\n"}, {"sys/bus/pci/devices/0000:01:00.0/class", "0xff0000\n"}},
                  "USB controller (pci 0000:00:1d.0 8086:24c2): irq 10\nPCI device (pci 0000:01:00.0 ?:?): irq 5\n"},
        TTreeCase{{"ports sorted by number"},
                  {{"sys/class/tty/ttyS10/port", "0x2E8\n"}, {"sys/class/tty/ttyS10/type", "4\n"},
                   {"sys/class/tty/ttyS2/port", "0x3E8\n"}, {"sys/class/tty/ttyS2/type", "4\n"}},
                  "serial port COM3 (ttyS2): 3E8-3EF irq 4\nserial port COM4 (ttyS10): 2E8-2EF irq 3\n"},
        TTreeCase{{"malformed port"}, {{"sys/class/tty/ttyS0/port", "0xZZ\n"}, {"sys/class/tty/ttyS0/type", "4\n"}}, ""},
        TTreeCase{{"huge port"}, {{"sys/class/tty/ttyS0/port", "0x123456789\n"}, {"sys/class/tty/ttyS0/type", "4\n"}}, ""},
        TTreeCase{{"huge irq"},
                  {{"sys/class/tty/ttyS0/port", "0x3F8\n"}, {"sys/class/tty/ttyS0/irq", "99999999999999999999\n"},
                   {"sys/class/tty/ttyS0/type", "4\n"}},
                  "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"},
        TTreeCase{{"no type: the serial driver's claim in the map decides, inside a bus window"},
                  {{"sys/class/tty/ttyS1/port", "0x2F8\n"}, {"sys/class/tty/ttyS3/port", "0x2E8\n"},
                   {"proc/ioports", "0000-0cf7 : PCI Bus 0000:00\n  02f8-02ff : serial\n"}},
                  "serial port COM2 (ttyS1): 2F8-2FF irq 3\n"},
        TTreeCase{{"the map's serial claims where /sys is not there"},
                  {{"proc/ioports", "02e8-02ef : serial\n02f8-02ff : serial\n"}},
                  "serial port COM4 (serial): 2E8-2EF irq 3\nserial port COM2 (serial): 2F8-2FF irq 3\n"},
        TTreeCase{{"parallel port without an interrupt now"},
                  {{"proc/sys/dev/parport/parport0/base-addr", "888\t1912\n"}, {"proc/sys/dev/parport/parport0/irq", "-1\n"}},
                  "parallel port LPT1 (parport0): 378-37A irq 7\n"},
        TTreeCase{{"parallel port with its own interrupt"},
                  {{"proc/sys/dev/parport/parport1/base-addr", "632\t0\n"}, {"proc/sys/dev/parport/parport1/irq", "10\n"}},
                  "parallel port LPT2 (parport1): 278-27A irq 10\n"},
        TTreeCase{{"parallel port of old machines"}, {{"proc/sys/dev/parport/parport0/base-addr", "956\n"}},
                  "parallel port LPT1 (parport0): 3BC-3BE irq 7\n"},
        TTreeCase{{"parallel port with a malformed base"}, {{"proc/sys/dev/parport/parport0/base-addr", "zz\t0\n"}}, ""},
        TTreeCase{{"parallel port's ranges in the map, several"},
                  {{"proc/ioports", "0378-037a : parport0\n037b-037f : parport0\n"}},
                  "parallel port LPT1 (parport0): 378-37A, 37B-37F irq 7\n"},
        TTreeCase{{"firmware device named by its id"},
                  {{"sys/bus/pnp/devices/00:04/id", "PNP0501\n"}, {"sys/bus/pnp/devices/00:04/resources", "state = active\nio 0x2f8-0x2ff\nirq 3\n"}},
                  "serial port COM2 (pnp 00:04): 2F8-2FF irq 3\n"},
        TTreeCase{{"firmware id in small letters, the first known of several"},
                  {{"sys/bus/pnp/devices/00:05/id", "INT0800\nPNP0c02\n"}, {"sys/bus/pnp/devices/00:05/resources", "io 0x680-0x69f\n"}},
                  "system board (pnp 00:05): 680-69F 16-bit\n"},
        TTreeCase{{"firmware id unknown"},
                  {{"sys/bus/pnp/devices/00:03/id", "ABC1234\n"}, {"sys/bus/pnp/devices/00:03/resources", "state = active\nirq 5\n"}},
                  "device ABC1234 (pnp 00:03): irq 5\n"},
        TTreeCase{{"firmware id missing"}, {{"sys/bus/pnp/devices/00:03/resources", "io 0x2a0-0x2a7\n"}}, "device (pnp 00:03): 2A0-2A7\n"},
        TTreeCase{{"firmware resources unreadable"},
                  {{"sys/bus/pnp/devices/00:03/id", "PNP0501\n"}, {"sys/bus/pnp/devices/00:03/resources", nullptr}}, ""},
        TTreeCase{{"firmware resources missing"}, {{"sys/bus/pnp/devices/00:03/id", "PNP0501\n"}}, ""},
        TTreeCase{{"firmware device disabled"},
                  {{"sys/bus/pnp/devices/00:08/id", "PNP0700\n"},
                   {"sys/bus/pnp/devices/00:08/resources", "state = disabled\nio 0x3f0-0x3f5\nirq 6\n"}},
                  ""},
        TTreeCase{{"PCI bus: windows and its own ports are no users"},
                  {{"sys/bus/pnp/devices/00:00/id", "PNP0A03\n"}, {"sys/bus/pnp/devices/00:00/resources", "io 0x0-0xcf7 window\nio 0xcf8-0xcff\n"}},
                  ""},
        TTreeCase{{"the driver's name wins over the firmware's"},
                  {{"sys/class/tty/ttyS0/port", "0x3F8\n"}, {"sys/class/tty/ttyS0/type", "4\n"},
                   {"sys/bus/pnp/devices/00:04/id", "PNP0501\n"}, {"sys/bus/pnp/devices/00:04/resources", "io 0x3f8-0x3ff\nirq 4\n"}},
                  "serial port COM1 (ttyS0): 3F8-3FF irq 4\n"}),
    RowName);

// Without the firmware's list, an empty list of devices says nothing; with it, it says none. A
// board without ACPI or PnP BIOS tables shows the list there but empty, which says nothing too.
TEST(DevicesPresent, ListedOnlyWhereTheFirmwareListCouldBeRead)
{
    // One serial port and no firmware folder: a device is found, yet the list as a whole must not
    // count as complete.
    const TScratchTree WithoutList({{"sys/class/tty/ttyS0/port", "0x3F8\n"}, {"sys/class/tty/ttyS0/type", "4\n"}});
    const TResourceFacts Without = ReadResourceFacts(WithoutList.Root());
    EXPECT_FALSE(Without.DevicesListed);
    EXPECT_EQ(Without.Devices.size(), 1u);
    // The null text makes the devices folder itself, with nothing in it.
    const TScratchTree EmptyList({{"sys/bus/pnp/devices", nullptr}});
    const TResourceFacts Empty = ReadResourceFacts(EmptyList.Root());
    EXPECT_FALSE(Empty.DevicesListed);
    EXPECT_TRUE(Empty.Devices.empty());
    // A single readable firmware device is enough to make the list count.
    const TScratchTree OneListed({{"sys/bus/pnp/devices/00:01/id", "PNP0303\n"}, {"sys/bus/pnp/devices/00:01/resources", "irq 1\n"}});
    EXPECT_TRUE(ReadResourceFacts(OneListed.Root()).DevicesListed);
}

// One row for the parser alone: the text of a resources file goes in directly, with no tree on
// disk.
struct TPnpCase : TNamedRow {
    const char* Text;
    const char* Parsed;  // "active" or "disabled", then the ports and the interrupts
};

// Carries nothing but the row, since ParsePnpResources needs only a text.
class PnpResources : public testing::TestWithParam<TPnpCase> {};

TEST_P(PnpResources, LinesGiveTheirResources)
{
    const TPnpResources Parsed = ParsePnpResources(GetParam().Text);
    // Kept apart for the same reason as in Outline: text that yields no ports must give "active"
    // without a trailing space.
    std::string Ports = Spans(Parsed.Ports);
    EXPECT_EQ((Parsed.Active ? "active" : "disabled") + (Ports.empty() ? "" : " " + Ports) + Irqs(Parsed.Irqs),
              GetParam().Parsed);
}

// Text without a state line counts as active, and a line that cannot be used is dropped without
// harm to the others: of interrupts 16, 4 and -1 only 4 remains. Numbers too large are refused and
// not cut short; 0x100000000-0x100000007 cut to 32 bits would pass for ports 0-7. Of the bus's
// lines the two windows go, and CF8-CFF stays at this level; the tree row for a PCI bus shows it
// is left out of the devices later.
INSTANTIATE_TEST_SUITE_P(
    Rows, PnpResources,
    testing::Values(TPnpCase{{"serial port"}, "state = active\nio 0x3f8-0x3ff\nirq 4\n", "active 3F8-3FF irq 4"},
                    TPnpCase{{"several ranges"}, "io 0x60-0x60\nio 0x64-0x64\nirq 1\nirq 12\n", "active 60-60, 64-64 irq 1 irq 12"},
                    TPnpCase{{"device disabled"}, "state = disabled\nio disabled\nirq disabled\n", "disabled"},
                    TPnpCase{{"resource disabled"}, "state = active\nio disabled\nio 0x378-0x37a\nirq disabled\n",
                             "active 378-37A"},
                    TPnpCase{{"bus windows"}, "io 0x0-0xcf7 window\nio 0xcf8-0xcff\nio 0xd00-0xffff window\n",
                             "active CF8-CFF"},
                    TPnpCase{{"zero written without its prefix"}, "io 0-0xf\n", "active 0-F"},
                    TPnpCase{{"backwards range"}, "io 0x3ff-0x3f8\n", "active"},
                    TPnpCase{{"huge numbers"}, "io 0x10000000000000000-0x10000000000000007\nirq 99999999999999999999\n",
                             "active"},
                    TPnpCase{{"beyond 32 bits"}, "io 0x100000000-0x100000007\n", "active"},
                    TPnpCase{{"no ISA interrupt"}, "irq 16\nirq 4\nirq -1\n", "active irq 4"},
                    TPnpCase{{"malformed lines"}, "io\nio 0x3f8\nio zz-0x3ff\nirq four\nirq\n   \nstate\nwhat = ever\n",
                             "active"},
                    TPnpCase{{"memory, dma and buses are no ports"},
                             "mem 0xfed00000-0xfed003ff\ndma 2\nbus 0x0-0xff\n", "active"},
                    TPnpCase{{"line ends of another system"}, "state = active\r\nio 0x2f8-0x2ff\r\nirq 3\r\n",
                             "active 2F8-2FF irq 3"}),
    RowName);

namespace {

// Takes a std::string, unlike TScratchTree's character pointers, because the garbage below
// contains zero bytes: a string is written to its full length, where a pointer's text would end at
// the first zero. Binary mode keeps every byte as given.
void WriteFile(const std::filesystem::path& Path, const std::string& Text)
{
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
}

// A FIFO, which a reader that opens it as a file waits on for a writer that never comes.
void MakeFifo(const std::filesystem::path& Path)
{
    std::filesystem::create_directories(Path.parent_path());
    // mkfifo makes no parent folders, hence the line above. An ASSERT leaves only the function it
    // stands in and needs that function to return void, so after a failure here the calling test
    // records it and goes on.
    ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0) << Path;
}

std::string Repeated(const std::string& Line, std::size_t Count)
{
    std::string Text;
    // Reserves the full length once, as the texts are large: a million lines of 21 bytes make 21
    // MB.
    Text.reserve(Line.size() * Count);
    for (std::size_t Index = 0; Index < Count; ++Index)
        Text += Line;
    return Text;
}

// Puts the notes in one text, so that a test can look for a phrase without knowing which note
// holds it, and a failure can print them all.
std::string AllSkipped(const TResourceFacts& Facts)
{
    std::string Text;
    for (const std::string& Note : Facts.Skipped)
        Text += Note + "\n";
    return Text;
}

struct THostileCase : TNamedRow {
    // A plain function pointer, to which a lambda converts only if it captures nothing. It is
    // called in the test body, so the large files are written only when their row runs.
    void (*Build)(const std::filesystem::path& Root);
    // What the record of what was checked says was left out, the path from the tree's root.
    const char* Skipped;
    // At most this many devices come of it.
    std::size_t MaxDevices;
};

class HostileTrees : public testing::TestWithParam<THostileCase> {};

}  // namespace

// Each tree would block the reader, or read for minutes, or fill the memory, were the reading not
// bounded; each is read within its bounds, and the record says what was left out.
TEST_P(HostileTrees, AreReadWithinBoundsAndSayWhatWasLeftOut)
{
    const TScratchFolder Scratch("hostile", std::filesystem::temp_directory_path());
    const std::filesystem::path Root = Scratch.Path();
    GetParam().Build(Root);
    const TResourceFacts Facts = ReadResourceFacts(Root.string());
    // The root is put in front because the notes name files by the path they were read from. The
    // search accepts the phrase anywhere in the notes, so a row may cause further notes.
    EXPECT_NE(AllSkipped(Facts).find(Root.string() + GetParam().Skipped), std::string::npos) << AllSkipped(Facts);
    EXPECT_LE(Facts.Devices.size(), GetParam().MaxDevices);
    // The maps are bounded on their own account: a row that yields one device or none can still
    // offer far more ranges or interrupt lines than may be kept.
    EXPECT_LE(Facts.Maps.Ports.Ranges.size(), MaxListEntries);
    EXPECT_LE(Facts.Maps.Interrupts.Uses.size(), MaxListEntries);
    EXPECT_LE(Facts.Skipped.size(), 9u) << "a few notes, not one for each file";
}

// The rows cover different bounds: the kind of file, the bytes read from one file, the ranges kept
// from a map and the entries read from a folder. The last value of each row is an upper limit, not
// an exact count.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostileTrees,
    testing::Values(
        THostileCase{{"a FIFO in place of /proc/interrupts"}, [](const std::filesystem::path& Root) {
                         MakeFifo(Root / "proc/interrupts");
                     }, "/proc/interrupts (no regular file)", 0},
        THostileCase{{"a FIFO in place of /proc/ioports"}, [](const std::filesystem::path& Root) {
                         MakeFifo(Root / "proc/ioports");
                     }, "/proc/ioports (no regular file)", 0},
        THostileCase{{"a FIFO in place of a serial port's port"}, [](const std::filesystem::path& Root) {
                         MakeFifo(Root / "sys/class/tty/ttyS0/port");
                         // Type 4 is what the rows above use for a real port, so the missing
                         // device is due to the FIFO and not to a placeholder's type.
                         WriteFile(Root / "sys/class/tty/ttyS0/type", "4\n");
                     }, "/sys/class/tty/ttyS0/port (no regular file)", 0},
        THostileCase{{"a FIFO in place of a device's resources"}, [](const std::filesystem::path& Root) {
                         // The id is readable and known, which shows that a device whose resources
                         // cannot be read is left out even when its name is clear.
                         WriteFile(Root / "sys/bus/pnp/devices/00:01/id", "PNP0501\n");
                         MakeFifo(Root / "sys/bus/pnp/devices/00:01/resources");
                     }, "/sys/bus/pnp/devices/00:01/resources (no regular file)", 0},
        THostileCase{{"a port map of a million lines"}, [](const std::filesystem::path& Root) {
                         // About 21 MB, some twenty times the MiB that is read, and every line
                         // claims the same ports for the same owner, so one device at most comes
                         // of it.
                         WriteFile(Root / "proc/ioports", Repeated("0378-037a : parport0\n", 1000000));
                     }, "/proc/ioports (past its first MiB)", 1},
        THostileCase{{"ten thousand parallel-port claims"}, [](const std::filesystem::path& Root) {
                         std::string Text;
                         // The lines are 21 to 24 bytes long, about 239 kB together and well below
                         // a MiB. The limit on ranges is therefore the one that takes effect, not
                         // the limit on size.
                         for (int Index = 0; Index < 10000; ++Index)
                             Text += "0378-037a : parport" + std::to_string(Index) + "\n";
                         WriteFile(Root / "proc/ioports", Text);
                     }, "/proc/ioports (past its first 1024 ranges)", 1},
        THostileCase{{"an interrupt map of a million lines"}, [](const std::filesystem::path& Root) {
                         WriteFile(Root / "proc/interrupts", Repeated("  5:  1  XT-PIC  ne\n", 1000000));
                     }, "/proc/interrupts (past its first MiB)", 0},
        THostileCase{{"binary garbage with numbers past 2^64"}, [](const std::filesystem::path& Root) {
                         std::string Garbage;
                         // A fixed sequence, the same on each run. 7919 is odd, so the remainders
                         // pass through all 256 byte values, line feeds and zeros included, before
                         // they repeat: 0, 239, 222 and so on. The largest product, 199999 * 7919,
                         // is about 1.58 billion and still fits a 32-bit int.
                         for (int Index = 0; Index < 200000; ++Index)
                             Garbage += char((Index * 7919) % 256);
                         // The line in the middle has the form of a real one, but its number is
                         // larger than 64 bits can hold. With some 400 kB in all the file stays
                         // under a MiB, so the size limit does not cut that line off.
                         WriteFile(Root / "proc/ioports", Garbage + "\n99999999999999999999-0 : x\n" + Garbage);
                         WriteFile(Root / "proc/interrupts", Garbage + "\n99999999999999999999: 1 XT-PIC x\n");
                         WriteFile(Root / "sys/bus/pnp/devices/00:01/resources", Garbage);
                         // Supplies the note this row looks for, and shows that reading went on to
                         // this file in spite of the garbage in the others.
                         MakeFifo(Root / "proc/dma");
                     }, "/proc/dma (no regular file)", 1},
        THostileCase{{"more serial ports than any computer has"}, [](const std::filesystem::path& Root) {
                         for (int Index = 0; Index < 1100; ++Index) {
                             const std::filesystem::path Folder = Root / ("sys/class/tty/ttyS" + std::to_string(Index));
                             // The ports lie eight apart, 4096, 4104 and so on up to 12888, so no
                             // two ranges overlap and the ports cannot be taken for one device
                             // listed twice. That leaves the limit of 1024 entries to hold back
                             // the 1100 folders.
                             WriteFile(Folder / "port", std::to_string(0x1000 + 8 * Index) + "\n");
                             WriteFile(Folder / "type", "4\n");
                         }
                     }, "/sys/class/tty (past its first 1024 entries)", MaxListEntries},
        THostileCase{{"more firmware devices than any computer has"}, [](const std::filesystem::path& Root) {
                         // The folders have no id file, which does not keep a device off the list,
                         // as the "firmware id missing" row shows. The ranges are eight ports each
                         // and adjoin without overlapping: 4096-4103, then 4104-4111.
                         for (int Index = 0; Index < 1100; ++Index)
                             WriteFile(Root / ("sys/bus/pnp/devices/" + std::to_string(Index)) / "resources",
                                       "io " + std::to_string(0x1000 + 8 * Index) + "-" + std::to_string(0x1000 + 8 * Index + 7) + "\n");
                     }, "/sys/bus/pnp/devices (past its first 1024 entries)", MaxListEntries}),
    RowName);
