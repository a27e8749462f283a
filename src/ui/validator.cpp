/*
 * Checks characters first and the number second, so the range check only ever parses text made of
 * permitted characters.
 */
#include "ui/validator.h"

#include <charconv>

namespace snibox::ui {

bool FilterValidator::isValidInput(const std::string& text) const {
    return text.find_first_not_of(allowed_) == std::string::npos;
}

RangeValidator::RangeValidator(long min, long max, Report report)
    : FilterValidator(min < 0 ? "-0123456789" : kDigits), min_(min), max_(max), report_(std::move(report)) {}

bool RangeValidator::isValid(const std::string& text) const {
    if (text.empty() || !FilterValidator::isValidInput(text)) return false;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With a negative minimum "1-2" passes the filter, but parsing stops after the 1; ec catches a
    // number too large for long.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    return value >= min_ && value <= max_;
}

}  // namespace snibox::ui
