/*
 * Lists the system's serial ports as tab-separated text. RunPorts only checks the arguments and
 * fetches the list; PrintPortList does the formatting on streams passed in by the caller, so it
 * does not depend on stdout and stderr.
 */
#include "cli/PortsVerb.h"

#include <string>

#include "cli/CliSupport.h"
#include "ports/SystemPortListing.h"

namespace {

// Tabs and line ends in a USB string would break the line into more fields or lines.
std::string Field(std::string text) {
    // Each such character becomes one blank, so the length stays the same: "USB\tSerial" turns
    // into "USB Serial".
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

int RunPorts(const ParsedOptions& args) {
    if (const Status none = args.ExpectPositionals(0); !none) {
        return UsageError(kPortsVerb, none.error());
    }
    return PrintPortList(ListSystemSerialPorts(), stdout, stderr);
}

}  // namespace

int PrintPortList(const std::vector<SerialPortEntry>& ports, std::FILE* out, std::FILE* err) {
    // The notice goes to err, so out stays empty for a program that reads it.
    if (ports.empty()) {
        std::fprintf(err, "rk350-cli: no serial ports found\n");
        return kExitSuccess;
    }
    std::string text;
    for (const SerialPortEntry& port : ports) {
        // Six fields, each followed by a tab, then the access text as the seventh. An empty field
        // keeps its tab, so the columns do not shift.
        for (const std::string& field : {port.device, port.stableName, port.description,
                                         port.manufacturer, port.vidPid, port.serialNumber}) {
            text += Field(field) + '\t';
        }
        text += AccessText(port) + '\n';
    }
    // The flush is part of the check: the stream buffers, so a full disk may show up only when the
    // buffer is written out.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        std::fprintf(err, "rk350-cli: could not write the port list\n");
        return kExitFailed;
    }
    return kExitSuccess;
}

const CliVerb kPortsVerb = {
    "ports",
    "",
    "list the serial ports: device, stable name, adapter, and whether you may open it",
    "Prints one line per serial port of the system, tab-separated: the device, its stable name\n"
    "(which stays when the adapter moves to another USB socket; empty where there is none), the\n"
    "adapter's description and manufacturer, VID:PID in hex for a USB adapter, its serial\n"
    "number, and whether you may open it now: ok, busy (another program holds it), or no\n"
    "permission with what to do about it. No port is opened. Built-in ports without hardware\n"
    "are left out.\n",
    {},
    RunPorts};
