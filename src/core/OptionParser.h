#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Result.h"

// One option of a command: its names, whether it takes a value, and its line of --help.
struct OptionSpec {
    const char* name;       // the long form, e.g. "--output"; also the key the results use
    const char* shortName;  // e.g. "-o", or nullptr
    const char* valueName;  // e.g. "OUT.m35" for an option that takes a value; nullptr: a flag
    const char* help;       // what --help says of it; "\n" starts a further line of it
};

// What one command line gave: the options in the order given (an option may come more than
// once) and the other arguments.
class ParsedOptions {
public:
    // Whether the option was given at all.
    bool Has(std::string_view name) const;
    // The value given last, or nothing when the option was not given.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value given, in order.
    std::vector<std::string> Values(std::string_view name) const;
    // The arguments that are no option and no option's value, in order.
    const std::vector<std::string>& Positionals() const { return positionals_; }
    // Fails with "missing argument" or "too many arguments" unless exactly `count` were given.
    Status ExpectPositionals(std::size_t count) const;
    // "--help" or "-h" stood anywhere on the line; nothing else of it was looked at then.
    bool HelpRequested() const { return help_; }

private:
    friend class OptionParser;
    struct Given {
        std::string name;
        std::string value;
    };
    std::vector<Given> given_;
    std::vector<std::string> positionals_;
    bool help_ = false;
};

// "--help" or "-h": asks for the help of a command wherever it stands.
bool IsHelpArgument(std::string_view arg);

// Reads a command line by a table of options. "-o VALUE", "--output VALUE" and
// "--output=VALUE" are alike; a value is the next argument whatever it looks like; any other
// argument that starts with "-" (but "-" alone) is an unknown option. After "--" every argument
// is a positional one, whatever it looks like. The table also gives the option lines of --help,
// so what is listed is what is parsed.
class OptionParser {
public:
    explicit OptionParser(std::span<const OptionSpec> options) : options_(options) {}

    // Fails with one line ("unknown option -x", "--port needs a value", "--new takes no value")
    // at the first argument that does not fit the table.
    Result<ParsedOptions> Parse(std::span<const std::string> args) const;

    // One block of lines, two blanks in: each option's names and value, then its help, the help
    // texts aligned in one column.
    std::string Help() const;

private:
    const OptionSpec* Find(std::string_view name) const;

    std::span<const OptionSpec> options_;
};
