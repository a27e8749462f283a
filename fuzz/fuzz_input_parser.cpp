// Feeds arbitrary bytes to the terminal input parser as a terminal would deliver them: in
// reads of varying sizes, at moments now close together, now past the ESC or the paste
// window, with a flush after each read. No crash, no read outside a buffer; and once the
// last window has passed, nothing may still wait (a waiting parser would make the event
// loop spin on a deadline that never clears).
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "ui/terminal/input_parser.h"

namespace {

// The pieces and pauses come from a small generator seeded by the first byte, so that
// the fuzzer can vary how the same bytes arrive.
struct Arrival {
    std::uint32_t state;
    std::uint32_t nextValue() {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    }
};

constexpr std::int64_t kPausesMs[] = {0, 0, 5, 45, 1200};

void drain(snibox::ui::InputParser& parser) {
    while (parser.next()) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    snibox::ui::InputParserOptions options;
    if (data[0] & 0x80) options.eraseCharacter = 0x08;
    snibox::ui::InputParser parser(options);
    Arrival arrival{data[0]};

    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::int64_t now = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t piece = 1 + arrival.nextValue() % 16;
        parser.feed(bytes.substr(pos, piece), now);
        pos += piece;
        now += kPausesMs[arrival.nextValue() % std::size(kPausesMs)];
        parser.flush(now);
        drain(parser);
    }

    if (const auto due = parser.deadline()) {
        parser.flush(*due);
        drain(parser);
    }
    if (parser.deadline() || parser.hasEvents()) std::abort();
    return 0;
}
