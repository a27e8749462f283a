/*
 * Keeps a list sorted without regard to case and moves the focus as the user types. newList()
 * sorts by the same folding that lowerBound() searches with, and the binary search depends on
 * that. handleEvent() grows or shrinks search_, and draw() places the cursor behind the matched
 * characters.
 */
#include "ui/sorted_list_box.h"

#include <algorithm>

#include "ui/hot_key.h"

namespace snibox::ui {

namespace {
std::string folded(Cp437View s) {
    std::string out(s.bytes());
    for (char& c : out) c = static_cast<char>(upperCp437(static_cast<std::uint8_t>(c)));
    return out;
}
bool lessFolded(const Cp437Text& a, const Cp437Text& b) { return folded(a) < folded(b); }
}  // namespace

void SortedListBox::newList(std::vector<Cp437Text> items) {
    // Items that differ only in case keep the order they came in.
    std::stable_sort(items.begin(), items.end(), lessFolded);
    search_.clear();
    ListBox::newList(std::move(items));
}

int SortedListBox::lowerBound(Cp437View key) const {
    const std::string k = folded(key);
    auto it = std::lower_bound(items_.begin(), items_.end(), k, [](const Cp437Text& item, const std::string& key2) {
        return folded(item) < key2;
    });
    return static_cast<int>(it - items_.begin());
}

void SortedListBox::handleEvent(Event& event) {
    if (event.what == evKeyDown && getState(sfFocused) && !event.key.isPaste()) {
        const std::uint8_t ch = event.key.charCode();
        const bool typed =
            (ch > 0x20 || event.key.isTypedGlyph()) && !event.key.text.empty() && kb::altKeyLetter(event.key.code) == 0;
        if (event.key.code == kb::kBack && !search_.empty()) {
            search_.pop_back();
            if (!search_.empty()) focusItemNum(lowerBound(search_));
            drawView();
            clearEvent(event);
            return;
        }
        if (typed) {
            const Cp437Text candidate = search_ + static_cast<char>(ch);
            const int i = lowerBound(candidate);
            // Items sharing a prefix stand together from the lower bound on, so testing this one
            // is enough. With Alpha, Beta, Bravo, "br" finds index 2, while "bz" gives 3, which is
            // range_, and is refused.
            if (i < range_ && folded(items_[static_cast<std::size_t>(i)]).rfind(folded(candidate), 0) == 0) {
                search_ = candidate;
                focusItemNum(i);
                drawView();
                clearEvent(event);
            }
            // No item begins with it: the key stays unhandled.
            return;
        }
        if (event.key.code != kb::kNoKey) search_.clear();
    }
    if (event.what == evMouseDown) search_.clear();
    ListBox::handleEvent(event);
}

void SortedListBox::draw() {
    ListBox::draw();
    const int rel = focused_ - topItem_;
    // With height 5, width 20, two columns, rel 7 and two typed characters, the cursor goes to x =
    // 10 + 1 + 2 = 13, y = 2.
    if (range_ > 0 && rel >= 0 && rel < pageSize())
        setCursor((rel / height()) * (width() / columns_) + 1 + static_cast<int>(search_.size()), rel % height());
}

}  // namespace snibox::ui
