#pragma once
// swg's words for what the archive core reports: the core gives the kind and its values,
// the program shows them in German boxes, swg prints one English line each on standard
// error, in the order the operation returned them.
#include <string>
#include <vector>

#include "archive/archive_messages.h"

namespace snibox::cli {

std::string reportText(const ArchiveMessage& message);
// "swg: " and the report of each message, a line each on standard error.
void printReports(const std::vector<ArchiveMessage>& messages);

}  // namespace snibox::cli
