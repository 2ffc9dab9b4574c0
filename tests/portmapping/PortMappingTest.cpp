// COM1..COM4 onto devices: environment first, then the saved mapping, then /dev/ttyUSB0..3.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/SystemSerialPort.h"
#include "portmapping/PortMapping.h"
#include "support/TemporaryFolder.h"

namespace {

class PortMappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A settings store of this test's own.
        setenv("XDG_CONFIG_HOME", settingsFolder.path().c_str(), 1);
        setenv("HOME", settingsFolder.path().c_str(), 1);
        for (const char* name : {"RK350_COM1", "RK350_COM2", "RK350_COM3", "RK350_COM4"}) {
            unsetenv(name);
        }
    }
    TemporaryFolder settingsFolder;
};

TEST_F(PortMappingTest, ResolvesByEnvironmentThenSettingsThenDefault) {
    StorePortDevice("COM2", "/dev/ttyS1");
    StorePortDevice("COM3", "/dev/ttyACM0");
    setenv("RK350_COM3", "/tmp/radio", 1);
    struct Case {
        std::string name;
        std::string device;
        PortMappingSource source;
    };
    const Case cases[] = {
        {"COM1", "/dev/ttyUSB0", PortMappingSource::Default},
        {"COM2", "/dev/ttyS1", PortMappingSource::Settings},
        {"COM3", "/tmp/radio", PortMappingSource::Environment},
        {"COM4", "/dev/ttyUSB3", PortMappingSource::Default},
        {"/dev/pts/7", "/dev/pts/7", PortMappingSource::AsGiven},
        {"com1", "com1", PortMappingSource::AsGiven},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PortDevice resolved = ResolvePortDevice(c.name);
        EXPECT_EQ(resolved.device, c.device);
        EXPECT_EQ(resolved.source, c.source);
    }
}

TEST_F(PortMappingTest, EmptyEnvironmentValueFallsThrough) {
    setenv("RK350_COM1", "", 1);
    EXPECT_EQ(ResolvePortDevice("COM1").device, "/dev/ttyUSB0");
}

TEST_F(PortMappingTest, StoredMappingIsKeptAndCanBeRemoved) {
    EXPECT_EQ(SavedPortDevice("COM4"), "");
    StorePortDevice("COM4", "/dev/ttyUSB9");
    EXPECT_EQ(SavedPortDevice("COM4"), "/dev/ttyUSB9");
    StorePortDevice("COM4", "");
    EXPECT_EQ(SavedPortDevice("COM4"), "");
    StorePortDevice("/dev/ttyS0", "/dev/ttyS1");  // only the four names have a mapping
    EXPECT_EQ(SavedPortDevice("/dev/ttyS0"), "");
}

TEST_F(PortMappingTest, MachinePortOpensTheMappedDeviceAndSaysWhereTheMappingCameFrom) {
    setenv("RK350_COM3", "/dev/rk350-missing-adapter", 1);
    SystemSerialPort port(ResolvePortDevice);
    const Status result = port.Open("COM3");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(),
              "/dev/rk350-missing-adapter: No such file or directory (COM3 set by RK350_COM3)");
}

}  // namespace
