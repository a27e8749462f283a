#include "search/search_request.h"

#include "platform/text_case.h"

namespace snibox {

std::string foldSearchText(std::string_view typed) { return toAsciiUpper(typed); }

std::string searchTitle(std::string_view searchText) { return "Suche nach: \"" + std::string(searchText) + "\""; }

}  // namespace snibox
