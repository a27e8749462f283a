/*
 * Shows the archive's index as a searchable list and turns keys and commands into operations on
 * its entries. When the focus moves, the view broadcasts cmEntryFocused with a pointer into
 * entryIndex; the window turns the pointer back into a place, sets the archive's focus and has the
 * command states computed. Positioning takes two steps: startPositioning remembers a place, and
 * the next Enter or double click moves that entry to the place selected by then. Places count from
 * 0 and must not be confused with entry numbers.
 */
#include "shell/entry_list_window.h"

#include "archive/archive_operations.h"
#include "archive/open_archive.h"
#include "platform/codepage437.h"
#include "platform/text_case.h"
#include "program/archive_reports.h"
#include "program/command_ids.h"
#include "shell/entry_viewer.h"
#include "shell/shell_context.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"

namespace snibox::shell {

namespace {

// A text in one of the window's own colours (6 text, 7 selected text): no palette of its
// own, the colour index goes straight to the window's.
class ColoredText : public ui::StaticText {
public:
    ColoredText(const ui::Rect& bounds, Cp437View text, std::uint8_t color) : StaticText(bounds, text) {
        colorIndex_ = color;
    }
};

}  // namespace

EntryListView::EntryListView(const ui::Rect& bounds, ui::ScrollBar* vScrollBar, ArchiveState& archive)
    : ListViewer(bounds, 1, nullptr, vScrollBar), archive_(archive) {
    setRange(static_cast<int>(archive.entryIndex.size()));
}

// Puts the flag columns in front of the record's line and cuts the whole to maxLen, so a narrow
// view loses the end of the line before the flags. A place outside the index gives an empty text,
// and a negative maxLen counts as 0.
Cp437Text EntryListView::getText(int item, int maxLen) const {
    if (item < 0 || item >= static_cast<int>(archive_.entryIndex.size())) return {};
    const EntryRecord& record = archive_.entryIndex[static_cast<std::size_t>(item)];
    const auto columns = flagColumns(record.header.flags());
    Cp437Text line(std::string(columns.begin(), columns.end()));
    line += record.displayLine;
    if (static_cast<int>(line.size()) > maxLen) line.resize(static_cast<std::size_t>(std::max(maxLen, 0)));
    return line;
}

void EntryListView::focusItem(int item) {
    // A move of the focus ends the incremental search, so handleEvent has to store its attempt
    // after its own move, not before.
    search_.clear();
    ListViewer::focusItem(item);
    // The bounds test also covers an empty index, where there is no record to point to.
    if (item >= 0 && item < static_cast<int>(archive_.entryIndex.size()) && owner())
        ui::message(owner(),
                    ui::evBroadcast,
                    cmEntryFocused,
                    // Its receivers only read the record.
                    const_cast<EntryRecord*>(&archive_.entryIndex[static_cast<std::size_t>(item)]));
}

void EntryListView::setState(std::uint16_t flag, bool enable) { ListViewer::setState(flag, enable); }

void EntryListView::handleEvent(ui::Event& event) {
    // Typed characters search the subjects from the top: the first entry whose subject
    // begins with what was typed, without regard to case.
    if (event.what == ui::evKeyDown && (event.key.charCode() > ' ' || event.key.isTypedGlyph()) &&
        !(event.key.modifiers & (kb::kAlt | kb::kCtrl))) {
        // The attempt becomes search_ only on a match. After "pa", a typed "x" that matches
        // nothing leaves "pa", and the next character is tried behind that.
        const Cp437Text attempt = search_ + static_cast<char>(event.key.charCode());
        for (std::size_t i = 0; i < archive_.entryIndex.size(); ++i) {
            const Cp437Text subject = archive_.entryIndex[i].header.subject();
            if (subject.size() >= attempt.size() &&
                equalsIgnoringAsciiCase(subject.view().substr(0, attempt.size()).bytes(), attempt.bytes())) {
                focusItemNum(static_cast<int>(i));
                search_ = attempt;
                drawView();
                clearEvent(event);
                return;
            }
        }
        return;  // nothing matches: the key stays unhandled and the bell sounds
    }
    // Backspace shortens the search but leaves the focus where it is; the shorter text counts with
    // the next character typed. With nothing typed the key goes on to ListViewer.
    if (event.what == ui::evKeyDown && event.key.code == kb::kBack && !search_.empty()) {
        search_.pop_back();
        clearEvent(event);
        return;
    }
    ListViewer::handleEvent(event);
}

Cp437Text EntryListWindow::titleFor(const Cp437Text& subject) {
    return subject + dosText(" - Übersicht aller Einträge");
}

EntryListWindow::EntryListWindow(const ui::Rect& bounds, ShellContext& app)
    : Window(bounds, titleFor(app.archive().archiveSubject), ui::wnNoNumber, ui::WindowPalette::Cyan), app_(app) {
    setFlags(0);
    setState(ui::sfShadow, false);
    setHelpCtx(hcEntryList);
    setOption(ui::ofPostProcess, true);
    setOption(ui::ofFullDesktop, true);
    setOption(ui::ofKeypadKeys, true);  // typed characters search; a plain + is the grey key
    setGrowMode(ui::gfGrowHiX | ui::gfGrowHiY);
    // The bar is made before the list because the list takes it in its constructor.
    auto* bar = add<ui::ScrollBar>(ui::Rect(90, 2, 91, 21));
    bar->setGrowMode(ui::gfGrowLoX | ui::gfGrowHiX | ui::gfGrowHiY);
    list_ = add<EntryListView>(ui::Rect(3, 2, 90, 21), bar, app.archive());
    list_->setGrowMode(ui::gfGrowHiX | ui::gfGrowHiY);
    auto legend = [&](ui::Rect r, std::string_view text, std::uint8_t color) {
        auto* view = add<ColoredText>(r, dosText(text), color);
        view->setGrowMode(ui::gfGrowLoY | ui::gfGrowHiY);
    };
    legend({3, 22, 45, 23}, "Bedeutung der Flags vor den Einträgen:", 6);
    legend(
        {3, 23, 91, 24}, "-  gelöscht       ►  markiert     x  war bereits extrahiert     ?  übersetzt mit Fehler", 7);
    legend(
        {3, 24, 91, 25}, "+  hinzugefügt    E  editiert     X  wurde jetzt extrahiert     C  übersetzt fehlerfrei", 7);
    list_->select();
}

int EntryListWindow::selectedPlace() const { return list_ ? list_->focused() : 0; }

// Ignores a place outside the range. A valid one goes through EntryListView::focusItem, so
// cmEntryFocused is sent and the archive's focus follows.
void EntryListWindow::selectPlace(int place) {
    if (list_ && place >= 0 && place < list_->range()) {
        list_->focusItem(place);
        list_->drawView();
    }
}

void EntryListWindow::refreshRange() {
    if (list_) list_->setRange(static_cast<int>(app_.archive().entryIndex.size()));
    drawView();
}

void EntryListWindow::viewSelectedEntry() {
    ArchiveState& archive = app_.archive();
    const int place = selectedPlace();
    if (place < 0 || place >= static_cast<int>(archive.entryIndex.size())) return;
    // goToEntry takes the entry's number, not its place. The broadcast comes after it because
    // currentRecord is read again for the entry gone to.
    showArchiveMessages(app_, goToEntry(archive, archive.entryIndex[static_cast<std::size_t>(place)].number).messages);
    ui::message(&app_.app(), ui::evBroadcast, cmShowEntry, const_cast<EntryRecord*>(archive.currentRecord()));
}

void EntryListWindow::toggleMark() {
    ArchiveState& archive = app_.archive();
    const int place = selectedPlace();
    if (place < 0 || place >= static_cast<int>(archive.entryIndex.size())) return;
    const bool marked = hasFlag(archive.entryIndex[static_cast<std::size_t>(place)], efMarked);
    // The second argument holds the flags to set, the third those to clear: a marked entry passes
    // 0 and efMarked, an unmarked one efMarked and 0.
    archive.changeEntryFlags(static_cast<std::size_t>(place), marked ? 0 : efMarked, marked ? efMarked : 0);
    archive.storedMarksChanged(app_.state().settings.has(kStoreMarks));
    drawView();
}

// The place is only remembered here; entryIndex stays untouched until finishPositioning, so
// cancelPositioning has no move to undo.
void EntryListWindow::startPositioning() {
    positioningPlace_ = selectedPlace();
    positioning_ = true;
    setHelpCtx(hcPositioning);
    app_.updateCommandStates();
}

void EntryListWindow::afterPositioning() {
    setHelpCtx(hcEntryList);
    positioning_ = false;
    app_.updateCommandStates();
}

void EntryListWindow::finishPositioning() {
    const int target = selectedPlace();
    // The move comes before selectPlace, whose broadcast points into entryIndex: the record at the
    // target must be the moved one by then. With 2 remembered and 5 selected, the entry from place
    // 2 goes to place 5 and is focused there.
    moveEntry(app_.archive(), static_cast<std::size_t>(positioningPlace_), static_cast<std::size_t>(target));
    selectPlace(target);
    app_.archive().markChanged();
    afterPositioning();
    app_.showEntryHeader();
    drawView();
}

void EntryListWindow::cancelPositioning() { afterPositioning(); }

// Enter and the space bar are taken before Window::handleEvent can pass them to the list. Commands
// and broadcasts are looked at afterwards, when the base class has had its turn.
void EntryListWindow::handleEvent(ui::Event& event) {
    if (event.what == ui::evKeyDown) {
        if (event.key.code == kb::kEnter) {
            if (positioning_)
                finishPositioning();
            else if (commandEnabled(cmViewEntry))
                viewSelectedEntry();
            // Cleared even if nothing was done, so Enter does not reach the list while cmViewEntry
            // is off.
            clearEvent(event);
            return;
        }
        if (event.key.charCode() == ' ') {
            // The space bar marks; while positioning it does nothing.
            if (!positioning_) toggleMark();
            clearEvent(event);
            return;
        }
    }
    Window::handleEvent(event);
    if (event.what == ui::evCommand) {
        switch (event.message.command) {
            case cmViewEntry:
                viewSelectedEntry();
                clearEvent(event);
                break;
            case cmPositionEntry:
                startPositioning();
                clearEvent(event);
                break;
            default: break;
        }
    } else if (event.what == ui::evBroadcast) {
        switch (event.message.command) {
            case cmListItemSelected:
                // The broadcast counts only when it names this window's own list as its sender.
                if (event.message.infoPtr != list_) break;
                if (positioning_)
                    finishPositioning();
                else if (commandEnabled(cmViewEntry))
                    viewSelectedEntry();
                clearEvent(event);
                break;
            case cmEntryFocused: {
                const auto* record = static_cast<const EntryRecord*>(event.message.infoPtr);
                if (!record) break;
                // The subtraction turns the pointer into a place, which works only for a record
                // inside entryIndex: the one at data() + 4 gives 4. A copy of a record must not be
                // sent with this broadcast.
                app_.archive().focusEntry(static_cast<std::size_t>(record - app_.archive().entryIndex.data()));
                app_.updateCommandStates();
                drawView();
                clearEvent(event);
                break;
            }
            default: break;
        }
    }
}

}  // namespace snibox::shell
