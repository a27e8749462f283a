#pragma once
// The commands of swg, each taking its arguments (after the command word) and returning
// the exit code: 0 done, 1 findings, 2 usage or input/output error.
#include <optional>
#include <string>
#include <vector>

namespace snibox::cli {

using Arguments = std::vector<std::string>;

inline constexpr int kExitDone = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitError = 2;

int listCommand(const Arguments& args);
int showCommand(const Arguments& args);
int verifyCommand(const Arguments& args);
int createCommand(const Arguments& args);
int codecCommand(const Arguments& args);
int crcCommand(const Arguments& args);
int benchCommand(const Arguments& args);
int copyCommand(const Arguments& args);
int addCommand(const Arguments& args);
int extractCommand(const Arguments& args);
int searchCommand(const Arguments& args);
int exportCommand(const Arguments& args);
int importCommand(const Arguments& args);

// (Each subsystem's commands are declared above, one a line.)

// Prints "swg: message" on standard error and returns kExitError.
int fail(const std::string& message);
std::string usageText();

inline constexpr const char* kVersionText = "swg 3.00 (Snibox)\n";

// An option a command takes; a valued one takes the next argument as its value.
struct OptionSpec {
    const char* name;
    bool valued;
};
// The usage of one command, or nullopt for a name that is no command.
std::optional<std::string> commandUsage(const std::string& command);
// The first argument that looks like an option the command does not take (negative
// numbers are arguments, so that an entry number -1 gets its own message).
std::optional<std::string> unknownOption(const std::string& command, const Arguments& args);

}  // namespace snibox::cli
