#pragma once
// Runs a part of a test without root's rights, so that a test of permission bits means the
// same as root (in CI and containers) as for a normal user: the part runs in a child
// process, which first drops to the user "nobody" when the test runs as root. The part's
// answer comes back as a text for the parent to check.
#include <sys/types.h>

#include <functional>
#include <string>

namespace snibox::testing {

// The conventional ids of "nobody" and "nogroup", whom the part runs as under root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// The part's text, or a text starting with "child:" when the child could not drop root,
// threw, or died.
std::string runUnprivileged(const std::function<std::string()>& part);

// Hands a file or directory the test made to the user the part runs as (as root: nobody),
// so that its permission bits are the ones that decide.
void giveToUnprivileged(const std::string& path);

}  // namespace snibox::testing
