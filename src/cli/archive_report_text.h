#pragma once
// swg's words for what the archive core reports: the core gives the kind and its values,
// the program shows them in German boxes, swg prints one English line.
#include <string>

#include "archive/archive_messages.h"

namespace snibox::cli {

std::string reportText(const ArchiveMessage& message);

}  // namespace snibox::cli
