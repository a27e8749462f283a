/*
 * Builds a JSON text by appending to one string as the calls come in. Each open bracket has an
 * entry in hasMembers_, which decides about the comma and gives the indent by its depth. The
 * caller keeps the order: key() before each value in an object, and an end call for each begin.
 * Nothing checks this.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace snibox::cli {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out += escaped;
                } else {
                    out.push_back(c);
                }
        }
    }
    return out + "\"";
}

void JsonWriter::beforeValue() {
    // The key has already placed the comma and the indent; its value follows on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // The outermost value gets neither a comma nor a new line.
    if (hasMembers_.empty()) return;
    if (hasMembers_.back()) out_ += ",";
    hasMembers_.back() = true;
    out_ += "\n" + std::string(2 * hasMembers_.size(), ' ');
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out_.push_back(bracket);
    hasMembers_.push_back(false);
}

// Needs an open bracket. The entry is removed first, so the closing bracket stands at its parent's
// indent; an empty pair stays together as "[]".
void JsonWriter::close(char bracket) {
    const bool any = hasMembers_.back();
    hasMembers_.pop_back();
    if (any) out_ += "\n" + std::string(2 * hasMembers_.size(), ' ');
    out_.push_back(bracket);
}

JsonWriter& JsonWriter::beginObject() { return open('{'), *this; }
JsonWriter& JsonWriter::endObject() { return close('}'), *this; }
JsonWriter& JsonWriter::beginArray() { return open('['), *this; }
JsonWriter& JsonWriter::endArray() { return close(']'), *this; }

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name) + ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += jsonString(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    beforeValue();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace snibox::cli
