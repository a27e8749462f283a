/*
 * Reads a JSON text in one pass by recursive descent and builds a tree of JsonValue from it.
 * parseJson makes a parser for the one call; it reads a single value, which recurses through
 * arrays and objects, and then insists that nothing but blanks follows. The steps share the read
 * position, which moves forward only, and the reason of a failure. A step that fails returns
 * false, its callers hand that up without reading on, and the error names the byte where reading
 * stopped.
 */
#include "cli/json_reader.h"

#include "platform/codepage437.h"

namespace snibox::cli {

// Of two members with the same name the first one wins. The pointer leads into this value's own
// list, so it must not outlive the value. Anything but an object has no names and gives nullptr.
const JsonValue* JsonValue::find(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document(std::string& error) {
        JsonValue value;
        if (!parseValue(value, 0)) {
            error = "byte " + std::to_string(pos_) + ": " + why_;
            return std::nullopt;
        }
        skipBlanks();
        // For "1 2" the value ends after the 1, the blank is skipped and the error names byte 2.
        if (pos_ != text_.size()) {
            error = "byte " + std::to_string(pos_) + ": text after the document";
            return std::nullopt;
        }
        return value;
    }

private:
    // The recursion uses the call stack, so hostile or broken input must not decide its depth. The
    // outermost value has depth 0: 65 arrays inside one another pass, the 66th has depth 65 and is
    // refused.
    static constexpr int kDeepest = 64;

    bool failed(const char* why) {
        why_ = why;
        return false;
    }
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }
    // Blanks are consumed even when c does not follow, so a failure reported next points at the
    // character in the way.
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
        return false;
    }
    // Compares the beginning only. For "truex" it accepts "true", and the x then fails in the
    // caller, which expects a comma, a bracket or the end.
    bool word(std::string_view w) {
        if (text_.substr(pos_).starts_with(w)) return pos_ += w.size(), true;
        return false;
    }

    bool parseValue(JsonValue& v, int depth) {
        if (depth > kDeepest) return failed("nested too deeply");
        skipBlanks();
        if (pos_ >= text_.size()) return failed("the document ends early");
        const char c = text_[pos_];
        if (c == '{') return parseObject(v, depth);
        if (c == '[') return parseArray(v, depth);
        if (c == '"') return v.type = JsonValue::Type::String, parseString(v.text);
        if (word("true")) return v.type = JsonValue::Type::Boolean, v.boolean = true, true;
        if (word("false")) return v.type = JsonValue::Type::Boolean, v.boolean = false, true;
        if (word("null")) return v.type = JsonValue::Type::Null, true;
        if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(v);
        return failed("a value was expected");
    }

    bool parseNumber(JsonValue& v) {
        const bool negative = text_[pos_] == '-';
        if (negative) ++pos_;
        std::int64_t n = 0;
        std::size_t digits = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Checked before the digit is added, so that n * 10 + 9 still fits. The greatest
            // number read is 9223372036854775799, and its negation fits as well.
            if (n > (INT64_MAX - 9) / 10) return failed("a number too large");
            n = n * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0) return failed("a number was expected");
        // Without this "1.5" would be read as 1 and fail later with a misleading reason.
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            return failed("only whole numbers are expected");
        v.type = JsonValue::Type::Number;
        v.number = negative ? -n : n;
        return true;
    }

    bool hex4(char32_t& code) {
        if (pos_ + 4 > text_.size()) return failed("a \\u escape ends early");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<char32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<char32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<char32_t>(h - 'A' + 10);
            else
                return failed("a bad \\u escape");
        }
        return true;
    }

    bool parseString(std::string& out) {
        ++pos_;  // the quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be negative
            // and pass for a control character.
            if (static_cast<unsigned char>(c) < 0x20) return failed("a control character inside a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last byte leaves the loop and is reported as a string without its
            // end.
            if (pos_ >= text_.size()) break;
            const char e = text_[pos_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    char32_t code;
                    if (!hex4(code)) return false;
                    if (code >= 0xD800 && code <= 0xDBFF && word("\\u")) {
                        char32_t low;
                        if (!hex4(low)) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, code);
                    break;
                }
                default: return failed("a bad escape");
            }
        }
        return failed("a string without its end");
    }

    bool parseArray(JsonValue& v, int depth) {
        ++pos_;
        v.type = JsonValue::Type::Array;
        if (take(']')) return true;
        do {
            // The element is made first and filled in place. The reference stays good during the
            // recursion, which adds to the element's own lists and not to this one.
            v.items.emplace_back();
            if (!parseValue(v.items.back(), depth + 1)) return false;
        } while (take(','));
        return take(']') || failed("',' or ']' was expected");
    }

    bool parseObject(JsonValue& v, int depth) {
        ++pos_;
        v.type = JsonValue::Type::Object;
        if (take('}')) return true;
        do {
            skipBlanks();
            // Also reached after a comma, so {"a":1,} is refused here.
            if (pos_ >= text_.size() || text_[pos_] != '"') return failed("a member name was expected");
            std::string name;
            if (!parseString(name)) return false;
            if (!take(':')) return failed("':' was expected");
            // The name and its value are added as a pair, since find() uses one index for both
            // lists. A repeated name is kept as a further pair.
            v.names.push_back(std::move(name));
            v.values.emplace_back();
            if (!parseValue(v.values.back(), depth + 1)) return false;
        } while (take(','));
        return take('}') || failed("',' or '}' was expected");
    }

    // A view of the caller's text, which must outlive the parser.
    std::string_view text_;
    std::size_t pos_ = 0;
    // Set to string literals only, so the pointer needs no owner.
    const char* why_ = "";
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, std::string& error) { return Parser(text).document(error); }

}  // namespace snibox::cli
