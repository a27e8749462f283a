/*
 * Checks a typed line against a set of allowed characters and, for numbers, parses the finished
 * text and compares it with a range.
 */
#include "ui/validator.h"

#include <charconv>

namespace snibox::ui {

bool FilterValidator::isValidInput(Cp437View text) const {
    return text.bytes().find_first_not_of(allowed_) == std::string_view::npos;
}

RangeValidator::RangeValidator(long min, long max, Report report)
    : FilterValidator(min < 0 ? "-0123456789" : kDigits), min_(min), max_(max), report_(std::move(report)) {}

bool RangeValidator::isValid(Cp437View text) const {
    if (text.empty() || !FilterValidator::isValidInput(text)) return false;
    const std::string_view digits = text.bytes();
    long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that does not fit: "5-3" yields 5, but end falls
    // short of the text.
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    return value >= min_ && value <= max_;
}

}  // namespace snibox::ui
