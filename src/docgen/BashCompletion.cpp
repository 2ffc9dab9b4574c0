/*
 * Generates bash completion scripts as text from the option tables and usage lines of two
 * programs. For each command, CommandBody turns options that take a value into arms of a case on
 * the previous word, and reads the usage line to learn which file kinds the remaining arguments
 * accept. Script wraps the finished body in a function, adds the port helper when the body calls
 * it and registers the function. The command line tool gets one such body per verb, the simulator
 * a single one.
 */
#include "docgen/BashCompletion.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>
#include <vector>

#include "cli/CliVerbTable.h"
#include "core/OptionParser.h"
#include "virtualradio/RadioFault.h"
#include "radiosim/SimulatorOptions.h"

namespace {

// What one command's arguments complete to.
struct Command {
    // A view into a table owned elsewhere, which must outlive the command.
    std::span<const OptionSpec> options;
    std::string usage;  // the synopsis, whose file names (FILE.m35) say what the command reads
};

// How the words of one program complete.
struct Program {
    // Also the prefix of the port helper's name, which is this name followed by _ports.
    // ValueCompletion, PortsFunction and Script all build it that way and must agree.
    std::string function;  // the bash function
    bool planText;         // an image argument (.m35) also takes the plan text (.toml)
    bool listsPorts;       // its `ports` verb lists the serial ports, without opening one
};

std::string Words(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

// The words land inside single quotes in the script, so a word containing a single quote would end
// the list early.
std::string CompleteWords(const std::vector<std::string>& words) {
    return "COMPREPLY=($(compgen -W '" + Words(words) + "' -- \"$cur\"))";
}

// The file kind a name such as "OUT.m35" stands for ("m35"), or "" for a name without one.
// IN and OUT stand for a plan in either of its forms, as convert takes them.
std::string Extension(std::string_view name) {
    if (name == "IN" || name == "OUT") {
        return "m35";
    }
    const std::size_t dot = name.rfind('.');
    // A dot at the very end names no kind, so "ARGUMENTS..." yields an empty string.
    if (dot == std::string_view::npos || dot + 1 == name.size()) {
        return {};
    }
    const std::string_view extension = name.substr(dot + 1);
    // Letters and digits alone are accepted, which keeps characters with a meaning in bash
    // patterns out of FilesOf. The cast is needed because isalnum is undefined for negative char
    // values.
    if (!std::all_of(extension.begin(), extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
        return {};
    }
    return std::string(extension);
}

// Sorting makes equal kinds adjacent so that unique can drop them, and fixes the output order.
// With planText set, m35 and csv become _filedir '@(csv|m35|toml)'.
std::string FilesOf(std::vector<std::string> extensions, const Program& program) {
    if (program.planText &&
        std::find(extensions.begin(), extensions.end(), "m35") != extensions.end()) {
        extensions.push_back("toml");
    }
    std::sort(extensions.begin(), extensions.end());
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    std::string pattern;
    for (const std::string& extension : extensions) {
        pattern += (pattern.empty() ? "" : "|") + extension;
    }
    return "_filedir '@(" + pattern + ")'";
}

// Matches the long or short name exactly and returns a pointer into the caller's table, or nullptr
// for an unknown option.
const OptionSpec* Find(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& option : options) {
        if (name == option.name || (option.shortName != nullptr && name == option.shortName)) {
            return &option;
        }
    }
    return nullptr;
}

// The file kinds of the arguments in `usage` that are no option's value.
std::vector<std::string> PositionalExtensions(const Command& command) {
    std::vector<std::string> extensions;
    std::string_view usage = command.usage;
    // Set after an option that takes a value, so the next word is skipped. In "IN.csv [-o
    // OUT.m35]", with -o taking a value, csv is collected and OUT.m35 is not.
    bool valueNext = false;
    while (!usage.empty()) {
        const std::size_t end = std::min(usage.find(' '), usage.size());
        std::string_view word = usage.substr(0, end);
        // The last word has no blank after it, so end + 1 would pass the end of the text; the
        // minimum keeps the removal in range and lets the loop finish.
        usage.remove_prefix(std::min(end + 1, usage.size()));
        while (!word.empty() && (word.front() == '[' || word.front() == '(')) {
            word.remove_prefix(1);
        }
        // Dots go too, so a repeatable argument such as "FILE.m35..." still ends in its extension.
        while (!word.empty() && (word.back() == ']' || word.back() == ')' || word.back() == '.')) {
            word.remove_suffix(1);
        }
        if (valueNext) {
            valueNext = false;
            continue;
        }
        if (word.starts_with('-')) {
            const OptionSpec* option = Find(command.options, word);
            valueNext = option != nullptr && option->valueName != nullptr;
            continue;
        }
        if (const std::string extension = Extension(word); !extension.empty()) {
            extensions.push_back(extension);
        }
    }
    return extensions;
}

// The lines of bash that complete the value of `option`; none for a value no list gives (a
// count, a row label).
std::vector<std::string> ValueCompletion(const OptionSpec& option, const Program& program) {
    // The option must have a value name, since a string_view cannot be built from a null pointer;
    // CommandBody checks this first. The tests below run from special to general, and the first
    // match decides.
    const std::string_view value = option.valueName;
    if (value == "PORT") {
        return {program.function + "_ports"};
    }
    if (std::string_view(option.name) == "--fault") {
        // The second line suppresses the blank after a completion when the first reply ends in
        // "=", because the user still has to type what follows it.
        return {CompleteWords(RadioFaultModes()),
                "[[ ${COMPREPLY-} == *= ]] && compopt -o nospace"};
    }
    if (value.find('|') != std::string_view::npos) {
        std::vector<std::string> choices;
        std::string_view rest = value;
        // Cuts the value name at each bar: "rx|tx|name" gives three choices. The last piece has no
        // bar, so it is added before the loop ends.
        while (true) {
            const std::size_t bar = rest.find('|');
            choices.emplace_back(rest.substr(0, bar));
            if (bar == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(bar + 1);
        }
        return {CompleteWords(choices)};
    }
    if (const std::string extension = Extension(value); !extension.empty()) {
        return {FilesOf({extension}, program)};
    }
    if (value == "FILE" || value == "PATH") {
        return {"_filedir"};
    }
    return {};
}

// The body that completes the words of `command`, indented by `indent`.
std::string CommandBody(const Command& command, const Program& program, const std::string& indent) {
    std::string body;
    std::string valueCases;
    std::vector<std::string> optionWords;
    for (const OptionSpec& option : command.options) {
        optionWords.emplace_back(option.name);
        std::string names = option.name;
        if (option.shortName != nullptr) {
            optionWords.emplace_back(option.shortName);
            names = std::string(option.shortName) + "|" + names;
        }
        // An option without a value gets no arm, so the word after it completes like any other
        // argument. An arm without completion lines still returns, so nothing is offered where a
        // free value such as a count belongs.
        if (option.valueName != nullptr) {
            valueCases += indent + "    " + names + ")\n";
            for (const std::string& line : ValueCompletion(option, program)) {
                valueCases += indent + "        " + line + "\n";
            }
            valueCases += indent + "        return\n" + indent + "        ;;\n";
        }
    }
    optionWords.emplace_back("--help");
    if (!valueCases.empty()) {
        body += indent + "case $prev in\n" + valueCases + indent + "esac\n";
        // With -s, _init_completion splits --name=value and sets split. If no arm handled the
        // name, this stops the script from offering options or files as its value.
        body += indent + "$split && return\n";
    }
    const std::vector<std::string> extensions = PositionalExtensions(command);
    // A command that reads no known file kind offers its options even before a dash is typed.
    // Otherwise files are offered until the word starts with one.
    if (extensions.empty()) {
        body += indent + CompleteWords(optionWords) + "\n";
        return body;
    }
    body += indent + "if [[ $cur == -* ]]; then\n";
    body += indent + "    " + CompleteWords(optionWords) + "\n";
    body += indent + "else\n";
    body += indent + "    " + FilesOf(extensions, program) + "\n";
    body += indent + "fi\n";
    return body;
}

// COM1 ... COM4, the ports the program lists, and device paths as files.
std::string PortsFunction(const Program& program) {
    // Replies are appended with += because several sources contribute: the fixed names, the listed
    // devices and paths. The check for a leading slash drops an empty stable name and other text
    // that is not a path. The final return 0 keeps a failed test on the line before from becoming
    // the function's status.
    std::string text = program.function + "_ports() {\n" +
                       "    COMPREPLY+=($(compgen -W 'COM1 COM2 COM3 COM4' -- \"$cur\"))\n";
    if (program.listsPorts) {
        // `ports` prints the device and its stable name first, tab-separated.
        text +=
            "    local device stable name\n"
            "    while IFS=$'\\t' read -r device stable _; do\n"
            "        for name in \"$device\" \"$stable\"; do\n"
            "            [[ $name == /* && $name == \"$cur\"* ]] && COMPREPLY+=(\"$name\")\n"
            "        done\n"
            "    done < <(\"${words[0]}\" ports 2>/dev/null)\n";
    }
    text += "    [[ $cur == */* ]] && _filedir\n    return 0\n}\n\n";
    return text;
}

std::string Script(const std::string& name, const Program& program, const std::string& body) {
    // Searches the generated text for the helper's name, so the helper is defined exactly when
    // some option of the program takes a port.
    const bool takesPorts = body.find(program.function + "_ports") != std::string::npos;
    return "# bash completion for " + name +
           "; the build makes it from the program's option tables.\n\n" +
           (takesPorts ? PortsFunction(program) : std::string()) + program.function + "() {\n" +
           "    local cur prev words cword split\n"
           "    _init_completion -s || return\n" +
           body + "} &&\n    complete -F " + program.function + " " + name + "\n";
}

}  // namespace

std::string CliCompletion() {
    Program program{"_rk350_cli", true, false};
    std::vector<std::string> verbs;
    for (const CliVerb* verb : kCliVerbs) {
        verbs.emplace_back(verb->name);
        program.listsPorts = program.listsPorts || std::string_view(verb->name) == "ports";
    }
    verbs.emplace_back("--help");
    verbs.emplace_back("--version");
    // Word 1 is the verb itself; for later words the script picks the arm of the verb already
    // typed.
    std::string body = "    if ((cword == 1)); then\n        " + CompleteWords(verbs) +
                       "\n        return\n    fi\n    case ${words[1]} in\n";
    for (const CliVerb* verb : kCliVerbs) {
        body += "        " + std::string(verb->name) + ")\n";
        body += CommandBody({verb->options, verb->usage}, program, "            ");
        body += "            ;;\n";
    }
    body += "    esac\n";
    return Script("rk350-cli", program, body);
}

std::string SimulatorCompletion() {
    // The empty usage yields no file arguments, so the simulator completes options and their
    // values alone.
    const Program program{"_rk350_radiosim", false, false};
    return Script("rk350-radiosim", program, CommandBody({kSimulatorOptions, ""}, program, "    "));
}
