#pragma once
// A small JSON writer for swg's machine-readable output: objects, arrays, strings (UTF-8,
// escaped), numbers and booleans, with the commas and a two-space indent.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace snibox::cli {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t>) JsonWriter& value(T number) {
        return value(static_cast<std::int64_t>(number));
    }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    // The document with a final line end.
    std::string text() const { return out_ + "\n"; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string out_;
    std::vector<bool> hasMembers_;  // per open bracket
    bool afterKey_ = false;
};

// A JSON string literal with its quotes.
std::string jsonString(std::string_view utf8);

}  // namespace snibox::cli
