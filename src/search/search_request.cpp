#include "search/search_request.h"

#include "platform/text_case.h"

namespace snibox {

std::string foldSearchText(std::string_view typed) { return toAsciiUpper(typed); }

Cp437Text searchTitle(Cp437View searchText) { return "Suche nach: \"" + searchText + "\""; }

}  // namespace snibox
