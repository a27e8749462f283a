// The bridge's byte rules and its opening with one retry, over an adapter of the test's
// that records what it is handed and can be made to fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/clipboard_bridge.h"

namespace snibox {
namespace {

// Each clipboard call is logged by name in order, so a test can check the sequence as well as the
// result; the two capability queries are not logged.
struct RecordingAdapter : ClipboardAdapter {
    bool copyOnly = false;
    int opensToFail = 0;
    bool closeFails = false;
    std::string held;  // the system clipboard's text
    std::vector<std::string> calls;

    bool canCopy() const override { return true; }
    bool canPaste() const override { return !copyOnly; }
    bool open() override {
        calls.push_back("open");
        // The count is compared before it drops, so n makes the next n opens fail: with 1, the
        // first call compares 1 and fails, the second compares 0 and succeeds.
        return opensToFail-- <= 0;
    }
    bool close() override {
        calls.push_back("close");
        return !closeFails;
    }
    bool empty() override {
        calls.push_back("empty");
        held.clear();
        return true;
    }
    bool setText(std::span<const std::uint8_t> text) override {
        calls.push_back("set");
        held.assign(text.begin(), text.end());
        return true;
    }
    std::optional<std::string> getText() override {
        calls.push_back("get");
        return held;
    }
};

// The span only points into the string, so the string has to outlive the call; a temporary
// argument lasts until the end of the full expression, which is enough for
// bridge.copy(bytes("x")).
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Only a CR without an LF after it gains one; existing pairs and a lone LF pass unchanged. Even an
// empty text goes through the full sequence, so copying it empties the clipboard.
TEST(ClipboardBridge, CopyingCompletesLineEndsAndAddsNoZero) {
    struct Case {
        std::string text, handed;
    };
    for (const Case& c : {Case{"a\rb", "a\r\nb"},
                          Case{"a\r", "a\r\n"},
                          Case{"a\r\nb\r\n", "a\r\nb\r\n"},
                          Case{"a\nb", "a\nb"},
                          Case{"", ""},
                          Case{"\r\r", "\r\n\r\n"}}) {
        RecordingAdapter adapter;
        ClipboardBridge bridge(true, &adapter);
        EXPECT_TRUE(bridge.copy(bytes(c.text)));
        EXPECT_EQ(adapter.held, c.handed);
        EXPECT_EQ(adapter.calls, (std::vector<std::string>{"open", "empty", "set", "close"}));
    }
}

TEST(ClipboardBridge, PastingDropsTrailingZerosAndFillsTheBlock) {
    struct Case {
        std::string held;
        std::size_t length;
    };
    // The explicit lengths keep the zeros in the strings, which a plain literal would lose at the
    // first one. Six held bytes, two of them zeros at the end, give a length of 4.
    for (const Case& c :
         {Case{std::string("Text\0\0", 6), 4}, Case{"", 0}, Case{std::string("\0", 1), 0}, Case{"a\r\nb", 4}}) {
        RecordingAdapter adapter;
        adapter.held = c.held;
        ClipboardBridge bridge(true, &adapter);
        ASSERT_EQ(bridge.paste(), c.length);
        EXPECT_EQ(std::string(bridge.transferBlock().begin(),
                              bridge.transferBlock().begin() + static_cast<std::ptrdiff_t>(c.length)),
                  c.held.substr(0, c.length));
    }
}

TEST(ClipboardBridge, OpensOnceMoreAfterClosingAndWarnsWhenThatFails) {
    std::vector<ClipboardWarning> warnings;
    RecordingAdapter adapter;
    ClipboardBridge bridge(true, &adapter);
    bridge.setWarning([&](ClipboardWarning w) { warnings.push_back(w); });

    // One failure: the first open fails, the bridge closes and opens again, and the copy runs on
    // as usual without a warning.
    adapter.opensToFail = 1;
    EXPECT_TRUE(bridge.copy(bytes("x")));
    EXPECT_EQ(adapter.calls, (std::vector<std::string>{"open", "close", "open", "empty", "set", "close"}));
    EXPECT_TRUE(warnings.empty());

    // Both attempts fail, so empty is never reached and the earlier "x" survives; the two failures
    // together give one warning.
    adapter.calls.clear();
    adapter.opensToFail = 2;
    EXPECT_FALSE(bridge.copy(bytes("y")));
    EXPECT_EQ(adapter.held, "x");
    EXPECT_EQ(warnings, (std::vector<ClipboardWarning>{ClipboardWarning::inUse}));

    // With a single failure a second open would succeed, so the 0 and the new warning are due to
    // the failing close.
    adapter.opensToFail = 1;
    adapter.closeFails = true;
    EXPECT_EQ(bridge.paste(), 0u);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(ClipboardBridge, WhatDoesNotFitTheBlockIsRefusedWhole) {
    std::vector<ClipboardWarning> warnings;
    RecordingAdapter adapter;
    ClipboardBridge bridge(true, &adapter);
    bridge.setWarning([&](ClipboardWarning w) { warnings.push_back(w); });
    // Fits as it stands, but not once its lone CRs have their LFs.
    const std::string lone(kTransferBlockSize - 2, '\r');
    EXPECT_FALSE(bridge.copy(bytes(lone)));
    // The size is checked before the clipboard is opened, so a refused copy leaves its contents
    // alone.
    EXPECT_TRUE(adapter.calls.empty());
    // One byte too many gives 0 and a warning, not a shortened text.
    adapter.held.assign(kTransferBlockSize + 1, 'z');
    EXPECT_EQ(bridge.paste(), 0u);
    EXPECT_EQ(warnings, (std::vector<ClipboardWarning>{ClipboardWarning::tooLarge, ClipboardWarning::tooLarge}));
    // The limit is inclusive: exactly kTransferBlockSize bytes still fit, with no room held back
    // for a closing zero.
    EXPECT_TRUE(bridge.copy(bytes(std::string(kTransferBlockSize, 'a'))));
}

TEST(ClipboardBridge, AvailabilityFollowsTheAdapter) {
    RecordingAdapter adapter;
    adapter.copyOnly = true;
    ClipboardBridge none;
    EXPECT_FALSE(none.available());
    ClipboardBridge copyOnly(true, &adapter);
    // Copying alone makes the bridge available; pasting is asked separately, and a paste without
    // it returns 0.
    EXPECT_TRUE(copyOnly.available());
    EXPECT_FALSE(copyOnly.pasteAvailable());
    EXPECT_EQ(copyOnly.paste(), 0u);
    // The adapter can copy here as well, so the false alone makes the bridge unavailable.
    ClipboardBridge noBlock(false, &adapter);
    EXPECT_FALSE(noBlock.available());
}

}  // namespace
}  // namespace snibox
