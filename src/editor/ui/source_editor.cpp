/*
 * Joins the text model to a view on the screen: input events become model operations, and the
 * model's updates come back as drawing. handleEvent converts keys to commands and runs them
 * through runCommand between lock and unlock. onUpdate marks the rows that changed and refreshes
 * cursor, scroll bars, indicator and commands; draw then formats the marked rows and paints from
 * the cached cells. Searching, replacing and the clipboards work on the EditorState shared by the
 * editors, so search texts, flags and the clipboard editor are common to them.
 */
#include "editor/ui/source_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/clipboard_bridge.h"
#include "editor/ui/editor_indicator.h"
#include "editor/ui/key_map.h"
#include "ui/group.h"

namespace snibox {

using namespace snibox::editor;

namespace {
// Colour 1 normal text, colour 2 the selection: the window's text colours.
constexpr std::array<std::uint8_t, 2> kEditorPalette = {6, 7};
}  // namespace

SourceEditor::SourceEditor(const ui::Rect& bounds, ui::ScrollBar* horizontalBar, ui::ScrollBar* verticalBar,
                           EditorIndicator* indicator, EditorState& state, std::size_t bufferSize, bool readOnlyText)
    : View(bounds),
      EditorModel(state, bufferSize, readOnlyText),
      horizontalBar_(horizontalBar),
      verticalBar_(verticalBar),
      indicator_(indicator) {
    options_ |= ui::ofSelectable;
    growMode_ = ui::gfGrowHiX | ui::gfGrowHiY;
    // Mouse moves and auto-repeats are not listed, because handleMouse fetches them itself while a
    // button is held.
    eventMask_ = ui::evMouseDown | ui::evMouseWheel | ui::evKeyDown | ui::evCommand | ui::evBroadcast;
    showCursor();
    // The model needs the view size before the first update, which works out cursor and scroll
    // limits from it.
    setViewSize(width(), height());
    update(UpdateFlag::view | UpdateFlag::cursor);
}

ui::PaletteView SourceEditor::getPalette() const { return kEditorPalette; }

// Both tests refer to the event being handled; handleEvent sets the modifiers anew for each one.
bool SourceEditor::shiftHeld() const { return (eventModifiers_ & kb::kShift) != 0; }
bool SourceEditor::altHeld() const { return (eventModifiers_ & kb::kAlt) != 0; }

// --- Drawing

void SourceEditor::onUpdate(std::uint8_t flags) {
    const int h = std::max(height(), 0);
    // The cache holds one entry for each visible row. It is resized before the marks are set
    // below, so that the row index fits the array.
    if (static_cast<int>(rows_.size()) != h) {
        rows_.assign(static_cast<std::size_t>(h), {});
        rowDirty_.assign(static_cast<std::size_t>(h), true);
    }
    if (flags & UpdateFlag::view) {
        std::fill(rowDirty_.begin(), rowDirty_.end(), true);
    } else if (flags & UpdateFlag::line) {
        // With the line flag alone just the cursor's row is formatted again. The cursor may lie
        // outside the view, hence the range test.
        const int row = cursorInView().y;
        if (row >= 0 && row < h) rowDirty_[static_cast<std::size_t>(row)] = true;
    }
    const TextPoint c = cursorInView();
    setCursor(c.x, c.y);
    if (horizontalBar_) {
        horizontalBar_->setParams(delta().x, 0, limit().x - width(), width() / 2, 1);
    }
    if (verticalBar_) {
        // The range ends where the last screenful begins: 100 lines in a view of 20 rows give a
        // highest value of 80.
        verticalBar_->setParams(delta().y, 0, limit().y - height(), height() - 1, 1);
    }
    if (indicator_) {
        indicator_->setValue(curPos(), modified, autoIndent, wordWrap, (flags & UpdateFlag::indicator) != 0);
    }
    // setCommandState disables whatever it is given while the editor is inactive. Without this
    // test, an update of an inactive editor, such as the clipboard taking a copy, would switch
    // commands off for the active one.
    if (getState(ui::sfActive)) updateCommands();
    if (flags & (UpdateFlag::view | UpdateFlag::line)) drawView();
}

void SourceEditor::formatRow(int row, std::size_t lineStartPos) {
    auto& cells = rows_[static_cast<std::size_t>(row)];
    // Rows below the last line have no text, so they get blank cells and lineStartPos is not used.
    if (delta().y + row < lineCount()) {
        cells = formatLine(lineStartPos, width());
    } else {
        cells.assign(static_cast<std::size_t>(std::max(width(), 0)), DrawCell{});
    }
    rowDirty_[static_cast<std::size_t>(row)] = false;
    ++formattedRows_;
}

void SourceEditor::draw() {
    const int h = height();
    // Painting can come before an update has seen a new height, so the cache is checked here too.
    if (static_cast<int>(rows_.size()) != h) {
        rows_.assign(static_cast<std::size_t>(h), {});
        rowDirty_.assign(static_cast<std::size_t>(h), true);
    }
    const bool all = std::all_of(rowDirty_.begin(), rowDirty_.end(), [](bool d) { return d; });
    if (all) {
        // When all rows are due, one position is looked up and then carried from line to line.
        // With a few marked rows, each is looked up separately instead.
        std::size_t p = lineAt(delta().y);
        for (int row = 0; row < h; ++row) {
            formatRow(row, p);
            p = nextLine(p);
        }
    } else {
        for (int row = 0; row < h; ++row) {
            if (rowDirty_[static_cast<std::size_t>(row)]) formatRow(row, lineAt(delta().y + row));
        }
    }
    const std::uint8_t normal = getColor(1);
    const std::uint8_t selected = getColor(2);
    for (int row = 0; row < h; ++row) {
        ui::DrawBuffer b;
        const auto& cells = rows_[static_cast<std::size_t>(row)];
        // A cached row may hold fewer cells than the view is wide; the rest is filled with blanks
        // below.
        const int w = std::min<int>(width(), static_cast<int>(cells.size()));
        for (int x = 0; x < w; ++x) {
            const DrawCell& cell = cells[static_cast<std::size_t>(x)];
            b.moveChar(x, cell.ch, cell.selected ? selected : normal, 1);
        }
        if (w < width()) b.moveChar(w, ' ', normal, width() - w);
        writeLine(0, row, width(), 1, b);
    }
}

void SourceEditor::changeBounds(const ui::Rect& bounds) {
    View::changeBounds(bounds);
    setViewSize(width(), height());
    // onUpdate resizes the cache only when the height changes. The view flag is what gets the rows
    // formatted again after a change of width.
    update(UpdateFlag::view | UpdateFlag::cursor);
}

void SourceEditor::setState(std::uint16_t flag, bool enable) {
    View::setState(flag, enable);
    if (flag & ui::sfActive) {
        for (ui::View* v : {static_cast<ui::View*>(horizontalBar_),
                            static_cast<ui::View*>(verticalBar_),
                            static_cast<ui::View*>(indicator_)}) {
            if (!v) continue;
            if (enable) {
                v->show();
            } else {
                v->hide();
            }
        }
        // Needed in both directions: on deactivation setCommandState turns the same commands off.
        updateCommands();
    }
}

bool SourceEditor::valid(ui::CommandId command) {
    if (command == ui::cmValid) return isValid();
    return true;
}

// --- Commands

void SourceEditor::setCommandState(ui::CommandId command, bool enable) {
    if (enable && getState(ui::sfActive)) {
        enableCommand(command);
    } else {
        disableCommand(command);
    }
}

void SourceEditor::updateCommands() {
    setCommandState(cmUndo, hasUndo() && !readOnly);
    // The clipboard's own editor leaves the states of cut, copy and paste untouched.
    if (!isClipboard()) {
        setCommandState(cmCut, hasSelection() && !readOnly);
        setCommandState(cmCopy, hasSelection());
        const EditorModel* clip = editorState().clipboardEditor;
        // What can be pasted is the clipboard editor's selection, so a clipboard with text but no
        // selection leaves paste disabled.
        setCommandState(cmPaste, clip && clip->hasSelection() && !readOnly);
        // Nothing can be pasted into the read-only viewer, nor without a clipboard tool.
        const ClipboardBridge* bridge = editorState().clipboardBridge;
        setCommandState(cmPasteFromWindows, bridge && bridge->pasteAvailable() && !readOnly);
    }
    setCommandState(cmClear, hasSelection() && !readOnly);
    setCommandState(cmFind, true);
    setCommandState(cmReplace, !readOnly);
    setCommandState(cmSearchAgain, true);
}

void SourceEditor::handleEvent(ui::Event& event) {
    View::handleEvent(event);
    // Cleared first, so a broadcast does not inherit Shift or Alt from the event before it.
    eventModifiers_ = 0;
    if (event.what & ui::evMouse) eventModifiers_ = event.mouse.modifiers;
    // A command from a key binding (the menu's Ctrl+Ins) carries the key's modifiers.
    if (event.what == ui::evCommand) eventModifiers_ = event.key.modifiers;
    if (event.what == ui::evKeyDown) {
        eventModifiers_ = event.key.modifiers;
        if (event.key.isTypedGlyph()) {
            keyState_ = 0;  // a typed character is text, also after a Ctrl+K/Q/O prefix
        } else if (!event.key.isPaste()) {
            const KeyConversion k = convertKey(event.key.code, event.key.modifiers, keyState_);
            switch (k.kind) {
                // The prefix key is used up here; keyState_ keeps it for the next key.
                case KeyConversion::Kind::Prefix: clearEvent(event); return;
                case KeyConversion::Kind::Command: {
                    ui::Event command = ui::Event::command(k.command);
                    // The key goes along so that the command still carries its modifiers. The
                    // event is replaced in the caller's object, which lets a derived editor see
                    // the command as well.
                    command.key = event.key;
                    event = command;
                    break;
                }
                // Takes over the adjusted code, in which a shifted keypad key has lost its digit.
                case KeyConversion::Kind::Key: event.key.code = k.key; break;
            }
        }
    }

    // Has to be determined before the event moves anything: it records whether the cursor's line
    // was out of view, and trackCursor uses it for the new position.
    const bool centre = !cursorLineVisible();
    // Shift and the marking mode have the same effect: moving the cursor extends the selection
    // instead of dropping it.
    std::uint8_t selectMode = (selecting || shiftHeld()) ? SelectMode::extend : 0;

    switch (event.what) {
        case ui::evMouseDown:
            if (event.mouse.doubleClick) selectMode |= SelectMode::lines;
            handleMouse(event, selectMode);
            clearEvent(event);
            return;
        case ui::evMouseWheel:
            scrollByWheel(event.mouse.wheel);
            clearEvent(event);
            return;
        case ui::evKeyDown: {
            if (event.key.isPaste()) {
                // Returns with the event uncleared, since nothing was done with it.
                if (readOnly) return;
                lock();
                insertText(event.key.text.bytes(), false);
                trackCursor(centre);
                unlock();
                clearEvent(event);
                return;
            }
            const std::uint8_t c = event.key.charCode();
            const bool glyph = event.key.isTypedGlyph();
            // Control characters other than Tab are not text, unless the key event says that the
            // glyph itself was typed.
            if (event.key.code == kb::kCtrlBack || (c != kTab && c < 32 && !glyph)) return;
            if (typeChar(c, glyph)) clearEvent(event);
            return;
        }
        case ui::evCommand: {
            const ui::CommandId command = event.message.command;
            // These run outside the lock below. They open dialogs, and search takes its own lock
            // for each match, so that a match can be shown before the replace prompt appears.
            if (command == cmFind || command == cmReplace || command == cmSearchAgain) {
                if (command == cmFind) {
                    find();
                } else if (command == cmReplace) {
                    if (!readOnly) replace();
                } else {
                    doSearchReplace();
                }
                clearEvent(event);
                return;
            }
            lock();
            // An unknown command leaves the event as it is, so that a derived class can handle it
            // after this call. The lock must be released on this path too.
            if (!runCommand(command, selectMode)) {
                unlock();
                return;
            }
            trackCursor(centre);
            if (command != cmNewLine && command != cmBackSpace) trimChangedLine();
            unlock();
            clearEvent(event);
            return;
        }
        case ui::evBroadcast:
            if (event.message.command == cmScrollBarChanged) {
                // infoPtr tells which bar moved, and the test of the bar itself keeps a null
                // infoPtr from matching a missing bar. onUpdate writes delta into the bars; the
                // comparison of values ends the exchange when both already agree.
                if (event.message.infoPtr == horizontalBar_ && horizontalBar_ && horizontalBar_->value() != delta().x) {
                    scrollTo(horizontalBar_->value(), delta().y);
                    clearEvent(event);
                } else if (event.message.infoPtr == verticalBar_ && verticalBar_ &&
                           verticalBar_->value() != delta().y) {
                    scrollTo(delta().x, verticalBar_->value());
                    clearEvent(event);
                }
            }
            return;
        default: return;
    }
}

void SourceEditor::scrollByWheel(int notches) {
    lock();
    // There is no trackCursor here, because bringing the cursor into view would undo the
    // scrolling.
    scrollTo(delta().x, delta().y + notches * kWheelLines);
    // The read-only viewer takes its cursor along to the nearest line in view, so that
    // the cursor keys go on from what is shown; a marked block stays as it is. The
    // editor's cursor stays where typing goes on.
    const int top = delta().y;
    const int bottom = top + viewSize().y - 1;
    const int line = curPos().y;
    if (readOnly && !hasSelection() && (line < top || line > bottom))
        setCurPtr(lineMove(curPtr(), (line < top ? top : bottom) - line), 0);
    unlock();
}

void SourceEditor::handleMouse(ui::Event& event, std::uint8_t selectMode) {
    do {
        // Locked and unlocked once per pass, so that the screen follows the drag instead of
        // changing at its end.
        lock();
        ui::Point local = makeLocal(event.mouse.where);
        // Auto events repeat while the button is held. With the pointer outside the view each one
        // scrolls by one cell, so a selection can grow beyond what is visible.
        if (event.what == ui::evMouseAuto) {
            int dx = 0;
            int dy = 0;
            if (local.x < 0) dx = -1;
            if (local.x >= width()) dx = 1;
            if (local.y < 0) dy = -1;
            if (local.y >= height()) dy = 1;
            if (dx != 0 || dy != 0) scrollTo(delta().x + dx, delta().y + dy);
        }
        // The pointer may be outside the view during a drag. The inner max keeps the upper bound
        // from falling below 0 in an empty view, which std::clamp does not allow.
        local.x = std::clamp(local.x, 0, std::max(width() - 1, 0));
        local.y = std::clamp(local.y, 0, std::max(height() - 1, 0));
        setCurPtr(positionAt({local.x, local.y}), selectMode);
        // The press sets the cursor with the caller's mode; from the second pass on the selection
        // is extended from there.
        selectMode |= SelectMode::extend;
        unlock();
    } while (mouseEvent(event, ui::evMouseMove | ui::evMouseAuto));
}

bool SourceEditor::runCommand(ui::CommandId command, std::uint8_t selectMode) {
    // The position before the command; the deletions below measure their ranges from it.
    const std::size_t cur = curPtr();
    // Applies selectMode to the cursor movements, so one case serves both plain moving and
    // extending a selection.
    auto move = [&](std::size_t p) { setCurPtr(p, selectMode); };
    switch (command) {
        case cmCharLeft: move(prevChar(cur)); break;
        case cmCharRight: move(nextChar(cur)); break;
        case cmWordLeft: move(prevWord(cur)); break;
        case cmWordRight: move(nextWord(cur)); break;
        case cmLineStart: move(lineStart(cur)); break;
        case cmLineEnd: move(lineEnd(cur)); break;
        case cmLineUp: move(lineMove(cur, -1)); break;
        case cmLineDown: move(lineMove(cur, 1)); break;
        // One row less than the view, so a page of 25 rows moves by 24 and keeps a line of the old
        // page in sight.
        case cmPageUp: move(lineMove(cur, -(height() - 1))); break;
        case cmPageDown: move(lineMove(cur, height() - 1)); break;
        case cmTextStart: move(0); break;
        case cmTextEnd: move(bufLen()); break;
        case cmStartSelect: startSelect(); break;
        case cmHideSelect: hideSelect(); break;
        case cmCopy: clipCopy(); break;
        case cmCopyToWindows: winCopy(); break;
        default: break;
    }
    switch (command) {
        case cmCharLeft:
        case cmCharRight:
        case cmWordLeft:
        case cmWordRight:
        case cmLineStart:
        case cmLineEnd:
        case cmLineUp:
        case cmLineDown:
        case cmPageUp:
        case cmPageDown:
        case cmTextStart:
        case cmTextEnd:
        case cmStartSelect:
        case cmHideSelect:
        case cmCopy:
        case cmCopyToWindows: return true;
        default: break;
    }
    // Everything below changes the text or its modes: refused in a read-only editor, but
    // still taken as handled.
    const bool known = command == cmCut || command == cmPaste || command == cmUndo || command == cmClear ||
                       command == cmPasteFromWindows || command == cmRightMargin || command == cmToggleWordWrap ||
                       (command >= cmNewLine && command <= cmDelLine) || command == cmInsMode ||
                       command == cmIndentMode;
    // The list above takes cmNewLine to cmDelLine as a range, so it depends on the numbering of
    // the commands. False tells handleEvent to leave the event for others.
    if (!known) return false;
    if (readOnly) return true;
    switch (command) {
        case cmCut: clipCut(); break;
        case cmPaste: clipPaste(); break;
        case cmUndo: undo(); break;
        case cmClear: deleteSelect(); break;
        case cmPasteFromWindows: winPaste(); break;
        case cmRightMargin: setRightMargin(); break;
        case cmToggleWordWrap:
            wordWrap = !wordWrap;
            // The text is unchanged; the update hands the new mode to the indicator.
            update(UpdateFlag::modes);
            break;
        case cmIndentMode:
            autoIndent = !autoIndent;
            update(UpdateFlag::modes);
            break;
        case cmNewLine: newLine(); break;
        case cmBackSpace: deleteRange(prevChar(cur), cur, true); break;
        case cmDelChar: deleteRange(cur, nextChar(cur), true); break;
        case cmDelWord: deleteRange(cur, nextWord(cur), false); break;
        case cmDelStart: deleteRange(lineStart(cur), cur, false); break;
        case cmDelEnd: deleteRange(cur, lineEnd(cur), false); break;
        case cmDelLine: deleteRange(lineStart(cur), nextLine(cur), false); break;
        case cmInsMode:
            overwrite = !overwrite;
            // The view's cursor state has to follow the flag, so that the cursor's shape shows the
            // mode.
            setState(ui::sfCursorIns, overwrite);
            break;
        default: break;
    }
    return true;
}

// --- Search and replace

bool SourceEditor::search(std::string_view text, std::uint16_t options) {
    // Searching begins at the cursor, so the position left by the previous match decides where the
    // next search goes on.
    const auto match = findFrom(curPtr(), text, options);
    if (!match) return false;
    const std::size_t end = *match + text.size();
    lock();
    // In this mode the text behind the match is fetched and neither cursor nor selection changes.
    if (options & EditorFlag::copyRestOfLine) {
        // One character after the match is skipped. A match of 4 characters at 100 ends at 104, so
        // the text is taken from 105; with the line ending at 125 that makes 20 characters.
        const std::size_t start = end + 1;
        std::size_t count = 0;
        if (start < bufLen()) {
            // At least one character is taken even if the line ends at once, and the next line
            // limits the count to what the text still holds.
            count = std::clamp<std::size_t>(lineEnd(start) - start, 1, kMaxFoundText);
            count = std::min(count, bufLen() - start);
        }
        editorState().foundText = Cp437Text(textRange(start, start + count));
    } else {
        const bool centre = !cursorLineVisible();
        // The cursor goes to the end of the match, so a repeated search continues behind it
        // instead of finding it again.
        setSelect(*match, end, false);
        // Centres if the cursor's line was out of view before, or if the match has taken it out of
        // view.
        trackCursor(centre || !cursorLineVisible());
    }
    unlock();
    return true;
}

void SourceEditor::doSearchReplace() {
    EditorState& s = editorState();
    std::uint16_t result = kDialogCancel;
    do {
        // Cancel is the value that ends the loop, so a plain find stops after one match even with
        // replaceAll set. Any other answer to the prompt, such as No, goes on to the next match
        // under replaceAll.
        result = kDialogCancel;
        // Read anew in each round, so flags changed in the meantime take effect.
        const std::uint16_t flags = s.editorFlags;
        if (!search(s.findText.bytes(), flags)) {
            const std::uint16_t both = EditorFlag::replaceAll | EditorFlag::doReplace;
            // A replace-all run ends by finding no further match, so that is not reported as a
            // failure, not even when there was no match at all.
            if ((flags & both) != both) s.ask(EditorDialogKind::searchFailed);
            break;
        }
        if ((flags & EditorFlag::doReplace) && !readOnly) {
            result = kDialogYes;
            if (flags & EditorFlag::promptOnReplace) {
                // The dialog is given the cursor's place on the screen, where the match ends, and
                // can be positioned by it.
                const ui::Point at = makeGlobal(cursor());
                result = s.ask(EditorDialogKind::replacePrompt, DialogScreenPosition{at.x, at.y});
            }
            if (result == kDialogYes) {
                // Estimates the cursor column after the replacement. With the cursor in column 60,
                // replacing 3 characters by 8 gives 8 - 3 + 60 = 65. The sizes are cast first
                // because an unsigned difference would wrap when the new text is shorter.
                const int grown =
                    static_cast<int>(s.replaceText.size()) - static_cast<int>(s.findText.size()) + curPos().x;
                if (wordWrap && grown > rightMargin) {
                    // The match stays unreplaced, but result is still Yes, so a replace-all run
                    // continues behind it.
                    s.ask(EditorDialogKind::replaceBeyondMargin);
                } else {
                    lock();
                    // The match is still selected from search, and the insertion takes its place.
                    insertText(s.replaceText.bytes(), false);
                    trackCursor(false);
                    unlock();
                }
            }
        }
    } while (result != kDialogCancel && (s.editorFlags & EditorFlag::replaceAll));
}

void SourceEditor::find() {
    EditorState& s = editorState();
    // The dialog works on a copy, so Cancel leaves the shared search settings as they were.
    FindRecord record{s.findText, s.editorFlags};
    if (s.ask(EditorDialogKind::find, &record) == kDialogCancel) return;
    s.findText = record.find.substr(0, kMaxFindText);
    // The flag is stored with the settings, so a later cmSearchAgain repeats a find as a find and,
    // after replace, a replacement as a replacement.
    s.editorFlags = static_cast<std::uint16_t>(record.options & ~EditorFlag::doReplace);
    doSearchReplace();
}

void SourceEditor::replace() {
    EditorState& s = editorState();
    ReplaceRecord record{s.findText, s.replaceText, s.editorFlags};
    if (s.ask(EditorDialogKind::replace, &record) == kDialogCancel) return;
    s.findText = record.find.substr(0, kMaxFindText);
    // Both texts are cut to the same limit, the one that also applies to find.
    s.replaceText = record.replace.substr(0, kMaxFindText);
    s.editorFlags = static_cast<std::uint16_t>(record.options | EditorFlag::doReplace);
    doSearchReplace();
}

namespace {
// A number as the margin dialog reads it: leading blanks skipped, then digits only;
// anything else gives 0.
int marginValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Empty or blank input counts as 0, which the caller's range test rejects.
    if (i == text.size()) return 0;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        // Stops before value can overflow: at most 100000 enters the next round, and 100000 * 10 +
        // 9 still fits an int.
        if (value > 100000) return 0;
    }
    return value;
}
}  // namespace

void SourceEditor::setRightMargin() {
    std::string text = std::to_string(rightMargin).substr(0, 3);
    if (editorState().ask(EditorDialogKind::rightMargin, &text) == kDialogCancel) return;
    const int value = marginValue(text);
    // Values outside 30 to 256 keep the old margin without a message; "300" and "7x", which reads
    // as 0, both end here.
    if (value >= 30 && value <= 256) rightMargin = value;
}

Cp437Text SourceEditor::wordAtCursor() {
    const std::size_t oldStart = selStart();
    const std::size_t oldEnd = selEnd();
    lock();
    // Going forward one word and back again puts the cursor at a word start, and the third step
    // selects from there. The selection is only borrowed: it is put back below, and the lock keeps
    // the steps in between off the screen.
    setCurPtr(nextWord(curPtr()), 0);
    setCurPtr(prevWord(curPtr()), 0);
    setCurPtr(nextWord(curPtr()), SelectMode::extend);
    // Has to be copied out before setSelect restores the old selection.
    Cp437Text word(selectedText());
    setSelect(oldStart, oldEnd, false);
    trackCursor(true);
    update(0xFF);
    unlock();
    return word;
}

// --- Clipboards

bool SourceEditor::clipCopy() {
    // done says that a copy was attempted and ends the marking mode; copied says that it
    // succeeded, which is what clipCut needs to know.
    bool done = false;
    bool copied = false;
    ClipboardBridge* bridge = editorState().clipboardBridge;
    // With Alt held the copy goes to the Windows clipboard, provided the command is enabled and
    // the bridge is available; otherwise it goes to the internal one.
    if (commandEnabled(cmCopyToWindows) && altHeld() && bridge && bridge->available()) {
        copied = winCopy();
        done = true;
    } else {
        EditorModel* clip = editorState().clipboardEditor;
        // An empty selection is not copied: it would only wipe the clipboard's piece.
        if (clip && clip != this && hasSelection()) {
            // The internal clipboard is itself an editor, so copying means inserting this
            // selection there. It can fail, and then the text here must not be cut.
            copied = clip->insertFrom(*this);
            done = true;
        }
    }
    if (done) {
        selecting = false;
        update(UpdateFlag::cursor);
    }
    return copied;
}

void SourceEditor::clipCut() {
    if (readOnly) return;
    // Deletes only after a successful copy, so a failed one does not lose the text.
    if (clipCopy()) deleteSelect();
}

void SourceEditor::clipPaste() {
    if (readOnly) return;
    // With word wrap on, nothing is pasted while the cursor stands right of the margin. The test
    // comes first and so covers both clipboards.
    if (wordWrap && curPos().x > rightMargin) {
        editorState().ask(EditorDialogKind::pasteBeyondMargin);
        return;
    }
    ClipboardBridge* bridge = editorState().clipboardBridge;
    // Mirrors clipCopy: Alt selects the Windows clipboard.
    if (commandEnabled(cmPasteFromWindows) && altHeld() && bridge && bridge->pasteAvailable()) {
        winPaste();
        return;
    }
    EditorModel* clip = editorState().clipboardEditor;
    if (clip && clip != this) insertFrom(*clip);
}

bool SourceEditor::winCopy() {
    ClipboardBridge* bridge = editorState().clipboardBridge;
    if (!bridge || !bridge->available()) return false;
    const std::string piece = selectedText();
    // The length is passed explicitly, so the piece needs no terminator. The local string keeps
    // the bytes alive during the call.
    const bool ok = bridge->copy({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
    selecting = false;
    update(UpdateFlag::cursor);
    return ok;
}

void SourceEditor::winPaste() {
    ClipboardBridge* bridge = editorState().clipboardBridge;
    // Checked here as well, because runCommand calls this directly and not just through clipPaste.
    if (readOnly || !bridge || !bridge->pasteAvailable()) return;
    // paste has to run before the block is used, as it supplies the size of what was fetched.
    const std::size_t size = bridge->paste();
    const auto block = bridge->transferBlock();
    // The smaller of the two sizes keeps the read inside the block, even if a larger size is
    // reported.
    insertText(block.data(), std::min(size, block.size()), true);
}

}  // namespace snibox
