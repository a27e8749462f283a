#pragma once
// What the archive core reports while swg works goes to standard error, as its other
// messages do. The count tells a command that a step of the core had something to say
// (an entry too large, damaged or unreadable while loading it). While held, messages wait
// until released or dropped: opening an archive loads its first entry, whose problems
// matter only to a command that goes on to use it.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_events.h"
#include "cli/archive_report_text.h"

namespace snibox::cli {

class ReportingEvents : public ArchiveEvents {
public:
    void showMessage(const ArchiveMessage& message) override {
        ++messageCount_;
        if (holding_)
            held_.push_back(reportText(message));
        else
            print(reportText(message));
    }
    std::size_t messageCount() const { return messageCount_; }

    void hold() { holding_ = true; }
    void release() {
        for (const std::string& text : held_) print(text);
        drop();
    }
    void drop() {
        held_.clear();
        holding_ = false;
    }

private:
    static void print(const std::string& text) { std::fprintf(stderr, "swg: %s\n", text.c_str()); }

    std::size_t messageCount_ = 0;
    bool holding_ = false;
    std::vector<std::string> held_;
};

}  // namespace snibox::cli
