#pragma once
// Base64 (RFC 4648, with padding), for handing text to a terminal's clipboard.
#include <string>
#include <string_view>

namespace snibox {

std::string base64(std::string_view bytes);

}  // namespace snibox
