#pragma once
// The overview of all entries: one line per entry with its five flag columns, a legend
// of the flags below. Enter or a double click views the entry, the space bar marks it,
// "Positionieren" moves it to another place.
#include <string>

#include "platform/codepage437.h"
#include "ui/list_viewer.h"
#include "ui/window.h"

namespace snibox {
class ArchiveState;
struct Settings;
}  // namespace snibox

namespace snibox::shell {

class ShellContext;

// The list of entry lines over the archive's index.
class EntryListView : public ui::ListViewer {
public:
    EntryListView(const ui::Rect& bounds, ui::ScrollBar* vScrollBar, ArchiveState& archive);
    Cp437Text getText(int item, int maxLen) const override;
    void handleEvent(ui::Event& event) override;
    void focusItem(int item) override;
    void setState(std::uint16_t flag, bool enable) override;

private:
    ArchiveState& archive_;
    Cp437Text search_;  // typed so far for the incremental search
};

class EntryListWindow : public ui::Window {
public:
    EntryListWindow(const ui::Rect& bounds, ShellContext& app);

    void handleEvent(ui::Event& event) override;
    int selectedPlace() const;
    void selectPlace(int place);
    // The range follows the index (after an entry was added).
    void refreshRange();
    bool positioning() const { return positioning_; }
    void startPositioning();
    void finishPositioning();
    void cancelPositioning();
    void viewSelectedEntry();
    EntryListView* list() const { return list_; }

    static Cp437Text titleFor(const Cp437Text& subject);

private:
    void toggleMark();
    void afterPositioning();

    ShellContext& app_;
    EntryListView* list_ = nullptr;
    int positioningPlace_ = 0;
    bool positioning_ = false;
};

}  // namespace snibox::shell
