/*
 * Turns each kind of editor question into a modal view and its answer into a command number. One
 * closure, built once from the application and a set of settings callbacks, does the work: plain
 * messages go through a small text builder, file questions through a replaceable file dialog
 * function, and the find, replace and margin questions through dialogs made by separate builders.
 * Data travels in the info argument, which holds pointers to the caller's record or string; these
 * are read before the dialog runs and, for records and the margin text, written only when it was
 * not cancelled. The builders fix the order of the fields, and the closure finds them again by
 * that order.
 */
#include "editor/ui/editor_dialogs.h"

#include <algorithm>

#include "dialogs/ui/dialog_commands.h"
#include "dialogs/ui/file_dialog.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/desktop.h"
#include "ui/history.h"
#include "ui/input_line.h"
#include "ui/label.h"
#include "ui/message_box.h"

namespace snibox {

namespace {

// On a desktop of 80 x 23 a box of 38 x 12 gets x = 42 / 2 = 21 and y = 11 / 2 = 5, so (21, 5, 59,
// 17). A desktop smaller than the box gives 0 instead of a negative origin, and the box then
// reaches past the right or lower edge.
ui::Rect centred(const ui::Rect& desktop, int w, int h) {
    const int x = std::max(0, (desktop.width() - w) / 2);
    const int y = std::max(0, (desktop.height() - h) / 2);
    return {x, y, x + w, y + h};
}

// Input lines, check boxes and the buttons of a dialog, found by their kind and order.
template <class T>
std::vector<T*> childrenOf(ui::Dialog& dialog) {
    // The pointers stay owned by the dialog and must not be used after it is gone. Callers pick
    // fields by index, so adding an input line or a check box group ahead of the present ones
    // shifts what they read.
    std::vector<T*> found;
    for (ui::View* v : dialog.children()) {
        // The cast also accepts classes derived from T, so such a view counts in the index too.
        if (auto* t = dynamic_cast<T*>(v)) found.push_back(t);
    }
    return found;
}

// The input line is made first because the label and the history button are both tied to it.
// Without a history store the field simply has no history button.
ui::InputLine* addInput(ui::Dialog& d, const ui::Rect& bounds, int capacity, const ui::Rect& label,
                        const char* labelText, ui::HistoryStore* history, const ui::Rect& historyBounds,
                        std::uint8_t historyId) {
    auto* input = d.add<ui::InputLine>(bounds, capacity);
    d.add<ui::Label>(label, dosText(labelText), input);
    if (history) d.add<ui::History>(historyBounds, input, *history, historyId);
    return input;
}

void addButtons(ui::Dialog& d, const ui::Rect& ok, const ui::Rect& cancel) {
    d.add<ui::Button>(ok, "O~K~"_cp437, ui::cmOK, ui::bfDefault);
    d.add<ui::Button>(cancel, "Abbruch"_cp437, ui::cmCancel);
}

// Name serves both ways: a proposal on entry, the chosen file on return. It is left as it was on
// cancel; any other result of the dialog counts as OK.
std::uint16_t runFileDialog(ui::Application& app, ui::HistoryStore* history, const EditorFileDialogRequest& request,
                            std::string& name) {
    dialogs::FileDialog dialog(request.wildcard, request.title, request.saving, history);
    if (request.helpCtx != 0) dialog.setHelpCtx(request.helpCtx);
    // The choosing form may have no name line, and the proposal is then dropped.
    if (dialog.nameLine() && !name.empty()) dialog.nameLine()->setText(toCp437(name, LineEnds::Glyphs));
    const ui::CommandId result = app.execView(dialog);
    if (result == ui::cmCancel) return kDialogCancel;
    name = dialog.getFileName();
    return kDialogOk;
}

// An unset callback or an empty setting yields an empty string, so that the wildcard becomes a
// plain "*.pas" without a directory.
std::string withSlash(const std::function<std::string()>& dir) {
    const std::string d = dir ? dir() : std::string{};
    return d.empty() ? std::string{} : addBackslash(d);
}

}  // namespace

std::unique_ptr<ui::Dialog> makeFindDialog(const ui::Rect& desktop, ui::HistoryStore* history) {
    auto d = std::make_unique<ui::Dialog>(centred(desktop, 38, 12), "Text suchen"_cp437);
    auto* input = addInput(*d,
                           ui::Rect(3, 3, 32, 4),
                           80,
                           ui::Rect(2, 2, 21, 3),
                           "zu suchender ~T~ext",
                           history,
                           ui::Rect(32, 3, 35, 4),
                           kFindHistory);
    // The order of the boxes is the order of the option bits: the first is bit 0 (caseSensitive),
    // the second bit 1 (wholeWordsOnly). The callback copies the value without translating it, so
    // the two must stay in step.
    d->add<ui::CheckBoxes>(ui::Rect(3, 5, 35, 7),
                           std::vector<Cp437Text>{dosText("~G~roß/klein unterscheiden"), dosText("~N~ur ganze Worte")});
    addButtons(*d, ui::Rect(12, 9, 22, 11), ui::Rect(25, 9, 36, 11));
    input->select();
    return d;
}

std::unique_ptr<ui::Dialog> makeReplaceDialog(const ui::Rect& desktop, ui::HistoryStore* history) {
    auto d = std::make_unique<ui::Dialog>(centred(desktop, 40, 16), "Text ersetzen"_cp437);
    auto* input = addInput(*d,
                           ui::Rect(3, 3, 34, 4),
                           80,
                           ui::Rect(2, 2, 21, 3),
                           "zu suchender ~T~ext",
                           history,
                           ui::Rect(34, 3, 37, 4),
                           kFindHistory);
    addInput(*d,
             ui::Rect(3, 6, 34, 7),
             80,
             ui::Rect(2, 5, 14, 6),
             "~N~euer Text",
             history,
             ui::Rect(34, 6, 37, 7),
             kReplaceHistory);
    // Four boxes for bits 0 to 3 of the options: caseSensitive 1, wholeWordsOnly 2,
    // promptOnReplace 4, replaceAll 8. Reordering them would silently change the meaning of the
    // stored options.
    d->add<ui::CheckBoxes>(ui::Rect(3, 8, 37, 12),
                           std::vector<Cp437Text>{dosText("~G~roß/klein unterscheiden"),
                                                  dosText("~N~ur ganze Worte"),
                                                  dosText("~B~estätigen vor Ersetzen"),
                                                  dosText("~A~lles ersetzen")});
    addButtons(*d, ui::Rect(15, 13, 25, 15), ui::Rect(27, 13, 38, 15));
    input->select();
    return d;
}

std::unique_ptr<ui::Dialog> makeRightMarginDialog(const ui::Rect& desktop) {
    auto d = std::make_unique<ui::Dialog>(centred(desktop, 45, 7), dosText("Editoreinstellung ändern"));
    auto* input = d->add<ui::InputLine>(ui::Rect(36, 2, 41, 3), 3);
    d->add<ui::Label>(ui::Rect(2, 2, 35, 3), dosText("Neuer Wert für den rechten ~R~and"), input);
    addButtons(*d, ui::Rect(12, 4, 22, 6), ui::Rect(25, 4, 36, 6));
    input->select();
    return d;
}

ui::Rect replacePromptBounds(const ui::Rect& desktop, int desktopTop, int cursorScreenLine) {
    constexpr int w = 40;
    constexpr int h = 7;
    const int x = std::max(0, (desktop.width() - w) / 2);
    ui::Rect r(x, 1, x + w, 1 + h);
    if (cursorScreenLine <= desktopTop + r.b.y + 1) {
        const int bottom = desktop.height() - 2;
        r = ui::Rect(x, bottom - h, x + w, bottom);
    }
    return r;
}

// The closure keeps a reference to the application, which must outlive it.
EditorMessageBox makeEditorMessageBox(ui::Application& app) {
    return [&app](Cp437View text, std::uint16_t flags) -> std::uint16_t { return ui::messageBox(app, text, flags); };
}

// The environment is taken by value and copied into the closure, so later changes to the caller's
// copy have no effect; the application and the history store are only referred to and must outlive
// the callback. The default file dialog has to be filled in before that copy is made.
EditorDialog makeEditorDialog(ui::Application& app, EditorDialogEnvironment env) {
    if (!env.fileDialog) {
        // A local copy of the pointer lets the inner closure capture just this value instead of
        // the whole environment.
        ui::HistoryStore* history = env.history;
        env.fileDialog = [&app, history](const EditorFileDialogRequest& request, std::string& name) {
            return runFileDialog(app, history, request, name);
        };
    }
    return [&app, env](EditorDialogKind kind, EditorDialogInfo info) -> std::uint16_t {
        using ui::mfError;
        using ui::mfInformation;
        using ui::mfOKButton;
        using ui::mfYesNoCancel;
        // Gives an empty text when the info holds something other than a string pointer, or a null
        // one, so a message can still be shown.
        auto name = [&] {
            auto* s = std::get_if<std::string*>(&info);
            return s && *s ? toCp437(**s, LineEnds::Glyphs) : Cp437Text();
        };
        // The message is converted to code page 437 before the placeholder is searched, and the
        // name arrives already converted, so both are in the same encoding. Only the first %s is
        // replaced, and a %s within the name itself stays as it is.
        auto box =
            [&](const char* utf8, std::uint16_t flags, bool centre = true, bool withName = false) -> std::uint16_t {
            Cp437Text text = dosText(utf8);
            if (withName) {
                const auto at = text.bytes().find("%s");
                if (at != std::string::npos) text.replace(at, 2, name());
            }
            // A leading byte 3 is the mark for a centred line.
            if (centre) text.insert(0, "\x03");
            return ui::messageBox(app, text, flags);
        };
        const ui::Rect desk = app.desktop() ? app.desktop()->getExtent() : app.getExtent();
        // When the info carries no string, the choice goes to a scratch string and is lost, though
        // the result is still reported. Results other than cancel are reduced to OK.
        auto fileDialog =
            [&](const std::string& wildcardDir, Cp437View title, std::uint16_t helpCtx, bool saving) -> std::uint16_t {
            auto* s = std::get_if<std::string*>(&info);
            std::string scratch;
            std::string& target = s && *s ? **s : scratch;
            EditorFileDialogRequest request{wildcardDir + "*.pas", Cp437Text(title), helpCtx, saving};
            return env.fileDialog(request, target) == kDialogCancel ? kDialogCancel : kDialogOk;
        };
        switch (kind) {
            case EditorDialogKind::outOfMemory:
                return box("Leider reicht der Speicher nicht.", mfError | mfOKButton, false);
            case EditorDialogKind::readError:
                return box("Fehler beim Lesen der Datei %s.", mfError | mfOKButton, true, true);
            case EditorDialogKind::writeError:
                return box("Fehler beim Schreiben der Datei %s.", mfError | mfOKButton, true, true);
            case EditorDialogKind::createError:
                return box("Fehler beim Erzeugen der Datei %s.", mfError | mfOKButton, true, true);
            case EditorDialogKind::saveModified:
                return box("%s wurde geändert. Sichern?", mfInformation | mfYesNoCancel, true, true);
            case EditorDialogKind::saveUntitled:
                return box("Unbenannte Datei speichern?", mfInformation | mfYesNoCancel);
            case EditorDialogKind::saveAs: return fileDialog(withSlash(env.exportDir), "Text speichern unter", 0, true);
            case EditorDialogKind::extract:
                return fileDialog(
                    withSlash(env.exportDir),
                    "Eintrag Nummer " + (env.entryNumber ? env.entryNumber() : Cp437Text()) + " speichern unter",
                    0x910,
                    true);
            case EditorDialogKind::writeBlock:
                return fileDialog(withSlash(env.exportDir), "Markierten Text speichern unter", 0x910, true);
            case EditorDialogKind::insertFile:
                // The one request here that uses the choosing form and the import directory.
                return fileDialog(withSlash(env.importDir), dosText("Datei in den Text einfügen"), 0x900, false);
            case EditorDialogKind::searchFailed:
                return box("Gesuchter Text wurde nicht gefunden.", mfError | mfOKButton);
            case EditorDialogKind::noSelection: return box("Es ist kein Textblock markiert.", mfError | mfOKButton);
            case EditorDialogKind::replaceBeyondMargin:
                return box("Zeile voll - Ersetzen hier nicht möglich.", mfError | mfOKButton);
            case EditorDialogKind::pasteBeyondMargin:
                return box("Zeile voll - Einfügen hier nicht möglich.", mfError | mfOKButton);
            case EditorDialogKind::wordTooLong:
                return box("Wort zu lang - Zeilenumbruch nicht möglich.", mfError | mfOKButton);
            case EditorDialogKind::replacePrompt: {
                // Without a position the line stays 0, which lies above the limit in
                // replacePromptBounds, so the prompt goes to the bottom of the desktop.
                int line = 0;
                if (auto* p = std::get_if<DialogScreenPosition>(&info)) line = p->y;
                const int top = app.desktop() ? app.desktop()->origin().y : 0;
                ui::MessageBox prompt(replacePromptBounds(desk, top, line),
                                      dosText("Dieses Vorkommen ersetzen?"),
                                      mfInformation | mfYesNoCancel);
                // The command of the pressed button is passed on unchanged, since the caller has
                // to tell Yes, No and Cancel apart.
                return app.execView(prompt);
            }
            case EditorDialogKind::find: {
                auto* record = std::get_if<FindRecord*>(&info);
                if (!record || !*record) return kDialogCancel;
                auto d = makeFindDialog(desk, env.history);
                childrenOf<ui::InputLine>(*d)[0]->setText((*record)->find);
                // Only the two bits this dialog offers are shown. On OK they are merged back and
                // the others kept: options of 0x0104 with the first box ticked become 0x0104 | 1 =
                // 0x0105, so promptOnReplace and backupFiles survive a plain search.
                childrenOf<ui::CheckBoxes>(*d)[0]->setValue((*record)->options & 0x3);
                // Leaving here keeps the caller's record untouched.
                if (app.execView(*d) == ui::cmCancel) return kDialogCancel;
                (*record)->find = childrenOf<ui::InputLine>(*d)[0]->text();
                (*record)->options = static_cast<std::uint16_t>(((*record)->options & ~0x3u) |
                                                                (childrenOf<ui::CheckBoxes>(*d)[0]->value() & 0x3));
                return kDialogOk;
            }
            case EditorDialogKind::replace: {
                auto* record = std::get_if<ReplaceRecord*>(&info);
                if (!record || !*record) return kDialogCancel;
                auto d = makeReplaceDialog(desk, env.history);
                // Index 0 is the search text and index 1 the replacement, following the order in
                // which makeReplaceDialog adds them.
                auto inputs = childrenOf<ui::InputLine>(*d);
                inputs[0]->setText((*record)->find);
                inputs[1]->setText((*record)->replace);
                // Here four bits are shown: of 0x0104 the mask leaves 4, so just the third box is
                // ticked. Ticking the fourth as well gives 0x0100 | 0xC = 0x010C on OK; the bits
                // above the lowest four are carried over.
                childrenOf<ui::CheckBoxes>(*d)[0]->setValue((*record)->options & 0xF);
                if (app.execView(*d) == ui::cmCancel) return kDialogCancel;
                (*record)->find = inputs[0]->text();
                (*record)->replace = inputs[1]->text();
                (*record)->options = static_cast<std::uint16_t>(((*record)->options & ~0xFu) |
                                                                (childrenOf<ui::CheckBoxes>(*d)[0]->value() & 0xF));
                return kDialogOk;
            }
            case EditorDialogKind::rightMargin: {
                auto* text = std::get_if<std::string*>(&info);
                if (!text || !*text) return kDialogCancel;
                auto d = makeRightMarginDialog(desk);
                auto* input = childrenOf<ui::InputLine>(*d)[0];
                // The bytes are taken over without conversion in both directions. The caller gets
                // back the text as typed, possibly empty, and turns it into a number itself.
                input->setText(Cp437View(**text));
                if (app.execView(*d) == ui::cmCancel) return kDialogCancel;
                **text = input->text().bytes();
                return kDialogOk;
            }
        }
        // A kind without a case above ends here and is answered as cancelled.
        return kDialogCancel;
    };
}

}  // namespace snibox
