/*
 * Capitalises the ASCII letters of typed bytes and wraps a search text in its quoted title.
 */
#include "search/search_request.h"

#include "platform/text_case.h"

namespace snibox {

Cp437Text foldSearchText(Cp437View typed) { return Cp437Text(toAsciiUpper(typed.bytes())); }

Cp437Text searchTitle(Cp437View searchText) { return "Suche nach: \"" + searchText + "\""; }

}  // namespace snibox
