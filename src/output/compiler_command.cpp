/*
 * Turns the compiler settings into an argument vector that starts with the compiler itself and
 * ends with the scratch source. The compiler's file name picks the dialect, and the dialect picks
 * one of two builders. Both read the same four directory settings, but the Turbo builder passes
 * each one whole in a single switch, while the Free Pascal builder splits it at semicolons.
 */
#include "output/compiler_command.h"

#include "platform/file_helpers.h"
#include "platform/text_case.h"

namespace snibox {

namespace {

void addSwitch(std::vector<std::string>& args, const char* name, const std::string& value) {
    if (!value.empty()) args.push_back(name + value);
}

// One switch per directory of a ";"-separated list.
void addDirectories(std::vector<std::string>& args, const char* name, const std::string& list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        // Empty parts add nothing: "a;;b" gives "a" at 0, nothing at 2 and "b" at 3; start then
        // becomes 5, past the size of 4, and the loop ends.
        if (end > start) args.push_back(name + list.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> turboArguments(const Settings& s) {
    std::vector<std::string> args{s.Compiler};
    addSwitch(args, "/T", s.TPL_und_CFG_Pfad);
    addSwitch(args, "/U", s.Unit_Pfad);
    addSwitch(args, "/O", s.Object_Pfad);
    addSwitch(args, "/I", s.Include_Pfad);
    // Only Borland Pascal knows targets, and only its name in capitals says so.
    if (splitPath(s.Compiler).name == "BPC") {
        static constexpr const char* kTargets[] = {"/CD", "/CP", "/CW"};
        // The values 0, 1 and 2 index the table; a larger one adds no switch, and the compiler's
        // own default target applies.
        if (s.Zielumgebung < 3) args.push_back(kTargets[s.Zielumgebung]);
    }
    args.push_back("~");
    return args;
}

std::vector<std::string> freePascalArguments(const Settings& s) {
    std::vector<std::string> args{s.Compiler, "-Mtp", "-Un"};
    addDirectories(args, "-Fu", s.TPL_und_CFG_Pfad);
    addDirectories(args, "-Fu", s.Unit_Pfad);
    addDirectories(args, "-Fo", s.Object_Pfad);
    addDirectories(args, "-Fi", s.Include_Pfad);
    args.push_back(std::string("-o") + kFreePascalExecutable);
    args.push_back(kCompilerSource);
    return args;
}

}  // namespace

CompilerDialect compilerDialect(const std::string& compilerPath) {
    // Folding the case here lets "FPC" and "ppcx64" both count as Free Pascal, unlike the exact
    // "BPC" test above.
    const std::string name = toAsciiLower(splitPath(compilerPath).name);
    if (name.starts_with("fpc") || name.starts_with("ppc")) return CompilerDialect::freePascal;
    return CompilerDialect::turboPascal;
}

std::vector<std::string> compilerArguments(const Settings& settings) {
    return compilerDialect(settings.Compiler) == CompilerDialect::freePascal ? freePascalArguments(settings)
                                                                             : turboArguments(settings);
}

}  // namespace snibox
