// The system's serial ports as `ports` lists them, from a sysfs and /dev made by the test: which
// ports count, their USB facts and stable names, the access decided without opening them, and
// the natural order.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/SystemSerialPort.h"
#include "ports/DeviceAccess.h"
#include "ports/DeviceInstanceId.h"
#include "ports/LinuxPortListing.h"
#include "ports/NaturalOrder.h"
#include "ports/PortDevice.h"
#include "ports/StableName.h"
#include "support/TemporaryFolder.h"

// GoogleTest finds this printer by argument-dependent lookup, so it stands in the global namespace
// beside SerialPortEntry and not in the unnamed one below. When two port lists differ, the failure
// then shows readable fields and the access text.
void PrintTo(const SerialPortEntry& port, std::ostream* out) {
    *out << "{" << port.device << " | " << port.stableName << " | " << port.description << " | "
         << port.manufacturer << " | " << port.vidPid << " | " << port.serialNumber << " | "
         << (port.usb ? "usb" : "built-in") << " | " << AccessText(port) << "}";
}

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of its statement and the text
// can be read back as soon as the call returns. An existing file is overwritten.
void WriteText(const fs::path& file, const std::string& text) {
    // An ofstream creates the file but not the folders above it.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A USB device folder with its descriptor strings (empty ones left out, as the kernel does).
fs::path UsbDevice(const fs::path& at, const std::string& vendor, const std::string& product,
                   const std::string& name, const std::string& maker, const std::string& serial) {
    // The values end with a newline, as sysfs attributes do. The expected entries hold none, so
    // the listing has to strip it.
    WriteText(at / "idVendor", vendor + "\n");
    WriteText(at / "idProduct", product + "\n");
    WriteText(at / "product", name + "\n");
    if (!maker.empty()) {
        WriteText(at / "manufacturer", maker + "\n");
    }
    if (!serial.empty()) {
        WriteText(at / "serial", serial + "\n");
    }
    return at;
}

// sys/class/tty/NAME with its `device` link to `device` (none for a virtual terminal).
void ClassEntry(const fs::path& sys, const std::string& name, const fs::path& device,
                const std::string& type = "") {
    const fs::path entry = sys / "class/tty" / name;
    fs::create_directories(entry);
    // An empty path leaves the link out, which is how tty0 becomes a terminal with no device
    // behind it. Otherwise the target folder is made as well, so that following the link ends in a
    // real folder whose parents can be searched for the USB descriptor files.
    if (!device.empty()) {
        fs::create_directories(device);
        fs::create_directory_symlink(device, entry / "device");
    }
    if (!type.empty()) {
        WriteText(entry / "type", type + "\n");
    }
}

// A regular file takes the place of the device node, which is enough because access is judged from
// owner, group and mode. The mode is set by chmod after creation since the umask cuts the mode of
// a new file: with umask 022, 0666 would become 0644.
void Node(const fs::path& dev, const std::string& name, mode_t mode) {
    WriteText(dev / name, "");
    ASSERT_EQ(chmod((dev / name).c_str(), mode), 0);
}

// Falls back to the number when the id has no account, as can happen in a container. The expected
// access text is built with this name.
std::string UserName(uid_t uid) {
    const passwd* entry = getpwuid(uid);
    return entry != nullptr ? entry->pw_name : std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    const group* entry = getgrgid(gid);
    return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

// A process id that no process has any more.
pid_t EndedProcess() {
    const pid_t child = fork();
    // The child leaves by _exit so that it runs none of the exit handlers and flushes none of the
    // buffered output it inherited from the test process.
    if (child == 0) {
        _exit(0);
    }
    // Reaping the child matters: until it is waited for, it stays a zombie whose id still counts
    // as existing, and a lock naming it could pass for a live one.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(PortListingTest, ListsEveryBackedPortWithItsAdapterStableNameAndAccess) {
    const TemporaryFolder folder;
    const fs::path sys = folder / "sys";
    const fs::path dev = folder / "dev";
    const fs::path locks = folder / "lock";
    const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb1";

    const fs::path ftdi =
        UsbDevice(usb / "1-1", "0403", "6001", "FT232R USB UART", "FTDI", "A50285BI");
    // The link ends two levels below the folder with the USB descriptor files (1-1, then 1-1:1.0,
    // then ttyUSB0). For ttyACM0 further down it ends at the interface folder, one level below, so
    // the search upwards cannot rely on a fixed depth.
    ClassEntry(sys, "ttyUSB0", ftdi / "1-1:1.0/ttyUSB0");
    // Without maker and serial files the entry is still listed, with those two fields empty.
    const fs::path ch340 = UsbDevice(usb / "1-2", "1a86", "7523", "USB Serial", "", "");
    ClassEntry(sys, "ttyUSB10", ch340 / "1-2:1.0/ttyUSB10");
    const fs::path pl2303 =
        UsbDevice(usb / "1-3", "067b", "2303", "USB-Serial Controller", "Prolific", "");
    ClassEntry(sys, "ttyUSB2", pl2303 / "1-3:1.0/ttyUSB2");
    const fs::path acm = UsbDevice(usb / "1-4", "2341", "0043", "Uno", "Arduino", "7553");
    ClassEntry(sys, "ttyACM0", acm / "1-4:1.0");
    const fs::path uart = sys / "devices/platform/serial8250";
    // None of the folders above this one has an idVendor file, so the port is expected as
    // built-in, with empty USB facts.
    ClassEntry(sys, "ttyS0", sys / "devices/pnp0/00:05", "4");
    ClassEntry(sys, "ttyS1", uart, "0");                   // a placeholder: no UART behind it
    ClassEntry(sys, "tty0", "");                           // a virtual terminal
    ClassEntry(sys, "ttyUSB3", ftdi / "1-1:1.1/ttyUSB3");  // no node in /dev

    // The nodes made below belong to the effective user and group of the test process, so these
    // ids appear in the expected access text.
    const uid_t me = geteuid();
    const gid_t myGroup = getegid();
    Node(dev, "ttyUSB0", 0660);   // reached through its group
    Node(dev, "ttyUSB10", 0666);  // held by a live lock
    Node(dev, "ttyUSB2", 0600);   // the owner's alone
    Node(dev, "ttyACM0", 0660);   // a stale lock only
    Node(dev, "ttyS0", 0666);
    Node(dev, "ttyS1", 0666);
    Node(dev, "tty0", 0666);
    fs::create_directories(dev / "serial/by-id");
    // The link target is relative to by-id, two levels below dev, as udev writes it. The expected
    // stable name is the path of the link itself, not of the node it leads to.
    fs::create_symlink("../../ttyUSB0",
                       dev / "serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    fs::create_symlink("../../ttyACM0", dev / "serial/by-id/usb-Arduino_Uno_7553-if00");
    // The lock holds the process id as text padded with spaces. The test's own id is certain to be
    // running, so ttyUSB10 is busy although its mode 0666 lets everyone in.
    WriteText(locks / "LCK..ttyUSB10", "      " + std::to_string(getpid()) + "\n");
    WriteText(locks / "LCK..ttyACM0", "      " + std::to_string(EndedProcess()) + "\n");

    // Someone else who shares the folder's group but owns none of the nodes.
    const UserIdentity user{static_cast<unsigned>(me) + 1,
                            static_cast<unsigned>(myGroup) + 1,
                            {static_cast<unsigned>(myGroup)}};
    // The identity is passed in, so the result does not depend on who runs the tests. With this
    // user ttyUSB0 (0660) is open through the shared group, while ttyUSB2 (0600) has no group bits
    // and is refused.
    const std::vector<SerialPortEntry> ports =
        ListLinuxSerialPorts({sys.string(), dev.string(), {locks.string()}}, user);

    const std::string by = (dev / "serial/by-id/").string();
    const std::string group = GroupName(myGroup);
    // Root's group is never advised (the tests may run as root).
    const std::string join = myGroup == 0 ? ""
                                          : " Join the group " + group + " (sudo usermod -aG " +
                                                group + " $USER) and log in again.";
    // The order is part of the check: ttyUSB2 comes before ttyUSB10, although it was created after
    // it and plain text order would put it last. ttyS1, tty0 and ttyUSB3 must be absent.
    const std::vector<SerialPortEntry> expected = {
        {(dev / "ttyACM0").string(), by + "usb-Arduino_Uno_7553-if00", "Uno", "Arduino",
         "2341:0043", "7553", true, PortAccess::Ok, ""},
        {(dev / "ttyS0").string(), "", "", "", "", "", false, PortAccess::Ok, ""},
        {(dev / "ttyUSB0").string(), by + "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
         "FT232R USB UART", "FTDI", "0403:6001", "A50285BI", true, PortAccess::Ok, ""},
        {(dev / "ttyUSB2").string(), "", "USB-Serial Controller", "Prolific", "067b:2303", "", true,
         PortAccess::NoPermission,
         " (owner " + UserName(me) + ", group " + group + ", mode 600)." + join},
        {(dev / "ttyUSB10").string(), "", "USB Serial", "", "1a86:7523", "", true, PortAccess::Busy,
         ""},
    };
    EXPECT_EQ(ports, expected);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Entry 3 is ttyUSB2, the refused port.
    EXPECT_EQ(AccessText(ports[3]).rfind("no permission (owner ", 0), 0u) << AccessText(ports[3]);
}

TEST(PortListingTest, ASystemWithoutPortsGivesAnEmptyList) {
    const TemporaryFolder folder;
    fs::create_directories(folder / "sys/class/tty");
    fs::create_directories(folder / "dev");
    EXPECT_TRUE(ListLinuxSerialPorts({folder / "sys", folder / "dev", {}}, {}).empty());
    // A class folder that does not exist gives the same empty list as an empty one, not an
    // exception.
    EXPECT_TRUE(ListLinuxSerialPorts({folder / "none", folder / "dev", {}}, {}).empty());
}

TEST(NaturalOrderTest, NumbersInNamesCompareByValue) {
    struct Case {
        const char* before;
        const char* after;
    };
    // By characters "10" sorts before "2"; by value 2 is less than 10. The 007 case guards against
    // ranking digit runs by length: three digits against one, yet 7 is less than 8. A name that is
    // a prefix of another comes first.
    const Case cases[] = {
        {"/dev/ttyUSB2", "/dev/ttyUSB10"},
        {"COM2", "COM10"},
        {"COM9", "COM10"},
        {"/dev/ttyACM0", "/dev/ttyUSB0"},
        {"/dev/ttyS1", "/dev/ttyS4"},
        {"ttyUSB1", "ttyUSB1a"},
        {"ttyUSB", "ttyUSB0"},
        {"ttyUSB007", "ttyUSB8"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(NaturalLess(c.before, c.after)) << c.before << " < " << c.after;
        EXPECT_FALSE(NaturalLess(c.after, c.before)) << c.after << " < " << c.before;
    }
    // A name is not less than itself, as a comparison used for sorting requires.
    EXPECT_FALSE(NaturalLess("COM3", "COM3"));
}

TEST(DeviceAccessTest, TheModeBitsOfOwnerGroupOrOthersDecide) {
    struct Case {
        const char* name;
        DeviceOwnership device;
        UserIdentity user;
        bool allowed;
    };
    // The first class that matches decides, and it must grant both reading and writing. With mode
    // 0466 the owner gets 4, read only, and is refused although group and others have 6. With 0606
    // a group member gets 0 and does not fall through to the 6 of others.
    const Case cases[] = {
        {"owner rw", {1000, 20, 0600}, {1000, 1000, {}}, true},
        {"owner read only", {1000, 20, 0466}, {1000, 1000, {}}, false},
        {"owner's bits rule the owner", {1000, 20, 0066}, {1000, 20, {20}}, false},
        {"supplementary group", {0, 20, 0660}, {1000, 1000, {24, 20}}, true},
        {"primary group", {0, 20, 0660}, {1000, 20, {}}, true},
        {"group write only", {0, 20, 0620}, {1000, 1000, {20}}, false},
        {"not in the group", {0, 20, 0660}, {1000, 1000, {24}}, false},
        {"others rw", {0, 20, 0666}, {1000, 1000, {}}, true},
        {"group's bits rule members", {0, 20, 0606}, {1000, 1000, {20}}, false},
        {"root passes", {0, 20, 0000}, {0, 0, {}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MayReadAndWrite(c.device, c.user), c.allowed) << c.name;
    }
}

TEST(DeviceAccessTest, OnlyALockOfARunningProcessMakesAPortBusy) {
    const TemporaryFolder folder;
    const fs::path locks = folder / "lock";
    // The process id is taken from the first line; the program name after it must not spoil the
    // number.
    WriteText(locks / "LCK..ttyUSB0", std::to_string(getpid()) + "\nsomeprogram\n");
    WriteText(locks / "LCK..ttyUSB1", "      " + std::to_string(EndedProcess()) + "\n");
    WriteText(locks / "LCK..ttyUSB2", "not a number\n");
    // Twenty digits exceed even an unsigned 64-bit integer, so the number cannot be converted and
    // the lock counts as not live.
    WriteText(locks / "LCK..ttyUSB3", "99999999999999999999\n");
    // A folder under the lock's name has no text to read and must not be taken for a lock.
    fs::create_directories(locks / "LCK..ttyUSB4");
    // The first folder does not exist; the search has to go on to the second to find the live
    // lock.
    const std::vector<std::string> folders = {(folder / "none"), locks.string()};
    EXPECT_TRUE(HasLiveLockFile(folders, "ttyUSB0"));
    for (const char* name : {"ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4", "ttyUSB5"}) {
        EXPECT_FALSE(HasLiveLockFile(folders, name)) << name;
    }
}

// The COM mapping keeps a stable name and resolves it when the port is opened.
TEST(StableNameTest, ASavedStableNameLeadsToWhereItsAdapterIsNow) {
    const TemporaryFolder folder;
    const fs::path byId = folder / "by-id";
    fs::create_directories(byId);
    for (const char* node : {"ttyUSB0", "ttyUSB1"}) {
        WriteText(folder / node, "");
    }
    const std::string name = (byId / "usb-FTDI_FT232R_A50285BI-if00-port0").string();
    fs::create_symlink("../ttyUSB0", name);
    EXPECT_EQ(StableNameOf(folder / "ttyUSB0", byId.string()), name);
    EXPECT_EQ(StableNameOf(folder / "ttyUSB1", byId.string()), "");

    PortDevice port = ResolveSavedDevice(name, byId.string());
    // The expected path is made canonical because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(port.device, fs::canonical(folder / "ttyUSB0"));
    EXPECT_EQ(port.stableName, name);
    EXPECT_EQ(DescribePortMapping("COM1", port), "COM1 as saved in Port Devices");

    // Moved to another socket: the same name, the other device.
    fs::remove(name);
    fs::create_symlink("../ttyUSB1", name);
    EXPECT_EQ(ResolveSavedDevice(name, byId.string()).device, fs::canonical(folder / "ttyUSB1"));

    // Pulled out.
    fs::remove(name);
    port = ResolveSavedDevice(name, byId.string());
    // With the link gone there is no node to lead to, so the saved name stays as the device and
    // the port is marked as missing its adapter.
    EXPECT_EQ(port.device, name);
    EXPECT_TRUE(port.AdapterMissing());
    EXPECT_EQ(DescribePortMapping("COM1", port),
              "the adapter saved for COM1 (" + name + ") is not plugged in");

    // The open's failure, which the transfer's message shows, says so in those words.
    SystemSerialPort system(
        [&](const std::string&) { return ResolveSavedDevice(name, byId.string()); });
    // The resolver runs inside Open, after the link was removed, so the error is the sentence
    // about the adapter and not the system's text for a missing file.
    EXPECT_EQ(system.Open("COM1").error(),
              "the adapter saved for COM1 (" + name + ") is not plugged in");

    // A saved device path stays as it was saved.
    port = ResolveSavedDevice(folder / "ttyUSB1", byId.string());
    EXPECT_EQ(port.device, folder / "ttyUSB1");
    EXPECT_FALSE(port.AdapterMissing());
    EXPECT_EQ(DescribePortMapping("COM2", port), "COM2 as saved in Port Devices");
}

}  // namespace

namespace {

TEST(DeviceInstanceIdTest, UsbIdsGiveVendorProductAndSerialNumber) {
    struct Case {
        const char* id;
        InstanceIdFacts facts;
    };
    // The vendor and product digits come out in lower case (10C4 gives 10c4) and must be four
    // long, so VID_12 is refused. A last part with ampersands, such as 5&1A2B3C4D&0&2, gives no
    // serial number. In the FTDIBUS form the serial loses its final letter: A50285BIA gives
    // A50285BI.
    const Case cases[] = {
        {"USB\\VID_067B&PID_2303\\5&1A2B3C4D&0&2", {true, "067b:2303", ""}},
        {"USB\\VID_10C4&PID_EA60\\0001", {true, "10c4:ea60", "0001"}},
        {"FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000", {true, "0403:6001", "A50285BI"}},
        {"USB\\VID_2341&PID_0043\\7553", {true, "2341:0043", "7553"}},
        {"ACPI\\PNP0501\\1", {false, "", ""}},
        {"USB\\VID_12&PID_0043\\1", {false, "", ""}},
        {"", {false, "", ""}},
    };
    for (const Case& c : cases) {
        const InstanceIdFacts facts = ParseDeviceInstanceId(c.id);
        EXPECT_EQ(facts.usb, c.facts.usb) << c.id;
        EXPECT_EQ(facts.vidPid, c.facts.vidPid) << c.id;
        EXPECT_EQ(facts.serialNumber, c.facts.serialNumber) << c.id;
    }
}

}  // namespace
