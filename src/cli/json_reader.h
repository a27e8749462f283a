#pragma once
// Reading the JSON that swg writes (index.json of an exported archive): objects, arrays,
// strings, integers, booleans and null. Bad input gives nullopt and the place it failed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snibox::cli {

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::int64_t number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::string> names;  // an object's member names, in the order of values
    std::vector<JsonValue> values;

    // The member of that name, or nullptr.
    const JsonValue* find(std::string_view name) const;
};

// The document, or nullopt with error saying where and why.
std::optional<JsonValue> parseJson(std::string_view text, std::string& error);

}  // namespace snibox::cli
