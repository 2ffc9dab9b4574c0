/*
 * Parses a command line against a table of options and prints the help lines from that same table.
 * Parse looks each option up with Find and records it in ParsedOptions under its long name, in the
 * order given. Has, Value and Values then search that list, so callers ask by the long name
 * whichever form was typed. A problem with the line comes back as a Failure, not as an exception.
 */
#include "core/OptionParser.h"

#include <algorithm>

#include "core/QuotedText.h"

namespace {

constexpr std::string_view kEndOfOptions = "--";

bool LooksLikeOption(std::string_view arg) {
    // A lone "-" has size 1 and so counts as a positional argument.
    return arg.size() > 1 && arg[0] == '-';
}

// Gives "-o, --output OUT.m35" for an option with both names and a value, and just the long name
// for a flag without a short one.
std::string Names(const OptionSpec& option) {
    std::string names = option.shortName != nullptr
                            ? std::string(option.shortName) + ", " + option.name
                            : std::string(option.name);
    if (option.valueName != nullptr) {
        names += std::string(" ") + option.valueName;
    }
    return names;
}

}  // namespace

bool IsHelpArgument(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool ParsedOptions::Has(std::string_view name) const {
    return std::any_of(given_.begin(), given_.end(),
                       [&](const Given& given) { return given.name == name; });
}

std::optional<std::string> ParsedOptions::Value(std::string_view name) const {
    // The search runs from the back, so the last of several equal options wins: "-o a -o b" gives
    // "b".
    const auto last = std::find_if(given_.rbegin(), given_.rend(),
                                   [&](const Given& given) { return given.name == name; });
    if (last == given_.rend()) {
        return std::nullopt;
    }
    // A flag is stored with an empty value, so a given flag yields an empty string, not nothing.
    return last->value;
}

std::vector<std::string> ParsedOptions::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const Given& given : given_) {
        if (given.name == name) {
            values.push_back(given.value);
        }
    }
    return values;
}

Status ParsedOptions::ExpectPositionals(std::size_t count) const {
    if (positionals_.size() < count) {
        return Failure{"missing argument"};
    }
    if (positionals_.size() > count) {
        return Failure{"too many arguments"};
    }
    return {};
}

const OptionSpec* OptionParser::Find(std::string_view name) const {
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const OptionSpec& o) {
        return name == o.name || (o.shortName != nullptr && name == o.shortName);
    });
    // The pointer leads into the caller's table, which the parser only views, so the table has to
    // outlive it.
    return found == options_.end() ? nullptr : &*found;
}

Result<ParsedOptions> OptionParser::Parse(std::span<const std::string> args) const {
    ParsedOptions parsed;
    // Help is looked for only before "--"; a "--help" behind it is an ordinary argument. The scan
    // runs before values are assigned, so "-o --help" asks for help too.
    const auto optionsEnd = std::find(args.begin(), args.end(), kEndOfOptions);
    if (std::any_of(args.begin(), optionsEnd, IsHelpArgument)) {
        parsed.help_ = true;
        return parsed;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kEndOfOptions) {
            parsed.positionals_.insert(parsed.positionals_.end(), args.begin() + i + 1, args.end());
            break;
        }
        if (!LooksLikeOption(arg)) {
            parsed.positionals_.push_back(arg);
            continue;
        }
        // Only long options are split at "=", and at the first one: "--output=a=b" gives the value
        // "a=b". For "-o=x" equals stays npos, so the whole text is looked up as a name.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const OptionSpec* option = Find(name);
        if (option == nullptr) {
            return Failure{"unknown option " + EscapeForMessage(name)};
        }
        std::string value;
        if (option->valueName == nullptr) {
            if (equals != std::string::npos) {
                return Failure{std::string(name) + " takes no value"};
            }
        } else if (equals != std::string::npos) {
            // "--output=" is accepted and gives an empty value.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Moves past the next argument so that the loop does not read it again; even "--" is
            // taken as a value here.
            value = args[++i];
        } else {
            return Failure{std::string(name) + " needs a value"};
        }
        // The table's long name is stored, not the text typed, so "-o" and "--output" end up under
        // one key.
        parsed.given_.push_back({option->name, std::move(value)});
    }
    return parsed;
}

std::string OptionParser::Help() const {
    std::size_t width = 0;
    for (const OptionSpec& option : options_) {
        // A first pass finds the longest name column, since every line is padded to it.
        width = std::max(width, Names(option).size());
    }
    std::string text;
    for (const OptionSpec& option : options_) {
        std::string names = Names(option);
        names.resize(width, ' ');
        std::string_view help = option.help;
        // With "-o, --output OUT.m35" as the longest entry the width is 20, and the help text
        // starts after 2 + 20 + 2 = 24 characters.
        std::string indent = "  " + names + "  ";
        for (;;) {
            const std::size_t end = help.find('\n');
            text += indent;
            text += help.substr(0, end);
            text += '\n';
            if (end == std::string_view::npos) {
                break;
            }
            help.remove_prefix(end + 1);
            // Further lines of the same help text get blanks in place of the names, which keeps
            // them in the column.
            indent.assign(indent.size(), ' ');
        }
    }
    return text;
}
