#pragma once
// What the archive core reports while swg works goes to standard error, as its other
// messages do.
#include <cstdio>

#include "archive/archive_events.h"

namespace snibox::cli {

struct ReportingEvents : ArchiveEvents {
    void showMessage(const ArchiveMessage& message) override {
        std::fprintf(stderr, "swg: %s\n", messageText(message).text.c_str());
    }
};

}  // namespace snibox::cli
