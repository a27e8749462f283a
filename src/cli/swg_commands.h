#pragma once
// The commands of swg, each taking its arguments (after the command word) and returning
// the exit code: 0 done, 1 findings, 2 usage or input/output error.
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

// (Each subsystem's commands are declared above, one a line.)

// Prints "swg: message" on standard error and returns kExitError.
int fail(const std::string& message);
std::string usageText();

}  // namespace snibox::cli
