#pragma once
// Checks for input lines: while typing (isValidInput) and before the dialog closes
// (isValid). A failed final check calls error(), which reports in whatever way the
// validator was given.
#include <functional>
#include <string>

#include "platform/codepage437.h"

namespace snibox::ui {

class Validator {
public:
    virtual ~Validator() = default;
    // May the text become this while typing?
    virtual bool isValidInput(Cp437View text) const {
        (void)text;
        return true;
    }
    // Is the finished text acceptable?
    virtual bool isValid(Cp437View text) const {
        (void)text;
        return true;
    }
    virtual void error() {}
    // isValid, and error() when it is not.
    bool validate(Cp437View text) {
        if (isValid(text)) return true;
        error();
        return false;
    }
};

// Accepts only the given characters (code page 437).
class FilterValidator : public Validator {
public:
    explicit FilterValidator(std::string allowed) : allowed_(std::move(allowed)) {}
    bool isValidInput(Cp437View text) const override;
    bool isValid(Cp437View text) const override { return isValidInput(text); }

private:
    std::string allowed_;
};

inline constexpr const char* kDigits = "0123456789";

// A whole number from min to max (digits only, a minus sign when min < 0). An empty text
// is not a number. The report callback gets min and max, so that the dialog can say it
// in its own words.
class RangeValidator : public FilterValidator {
public:
    using Report = std::function<void(long min, long max)>;
    RangeValidator(long min, long max, Report report = {});
    bool isValid(Cp437View text) const override;
    void error() override {
        if (report_) report_(min_, max_);
    }
    long min() const { return min_; }
    long max() const { return max_; }

private:
    long min_;
    long max_;
    Report report_;
};

}  // namespace snibox::ui
