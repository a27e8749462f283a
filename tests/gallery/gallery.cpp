// The gallery: every control of the view layer on one screen, on the terminal backend.
// A menu bar with a submenu, separators, key texts and a disabled item; a status line
// with items, a hidden item and hints; a window that lists the keys, mouse actions and
// pastes that arrived (name, code and modifiers), with the code page 437 glyphs; a window
// with a list box and its scroll bar; and a dialog (F3) with labels, an input line with
// its history, check boxes, radio buttons, static and parametrised text, buttons (default,
// hot keys, one disabled) and message boxes. Ctrl+Q ends it. A test program, not
// installed; tests/e2e/gallery_keys_test.sh runs it in tmux.
#include <array>
#include <cstdio>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage437.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_boxes.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/history.h"
#include "ui/history_store.h"
#include "ui/input_line.h"
#include "ui/key_names.h"
#include "ui/label.h"
#include "ui/list_box.h"
#include "ui/menu.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "ui/param_text.h"
#include "ui/radio_buttons.h"
#include "ui/scroll_bar.h"
#include "ui/static_text.h"
#include "ui/status_line.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/window.h"

namespace {

using namespace snibox;
using namespace snibox::ui;

// The gallery's commands (below 256, so that they can be disabled).
constexpr CommandId cmShowDialog = 100, cmShowMessage = 101, cmShowTimedMessage = 102, cmSave = 103, cmToggleSave = 104,
                    cmPaletteBlue = 105, cmPaletteCyan = 106, cmPaletteGrey = 107, cmOpenList = 108,
                    cmDialogMessage = 109;

// Help contexts: the status line shows its hint for each, and the dialog's range gets
// its own status items.
constexpr std::uint16_t hcKeys = 0x0100, hcList = 0x0200, hcMenuDialog = 0x0301, hcMenuMessage = 0x0302,
                        hcMenuTimed = 0x0303, hcMenuSave = 0x0304, hcMenuToggle = 0x0305, hcMenuPalette = 0x0306,
                        hcMenuQuit = 0x0307, hcMenuWindow = 0x0310, hcDialog = 0x1000, hcName = 0x1001,
                        hcOptions = 0x1010, hcRange = 0x1020, hcButtons = 0x1030;
// The dialog's history button reads under this id and the gallery's constructor puts its two
// sample entries under it, so both must use the same number.
constexpr std::uint8_t kNameHistory = 1;

// The width comes from digits through the * in the format, so hex(31) gives "0x001F" and hex(3, 2)
// gives "0x03". A value that needs more digits is printed in full, not cut.
std::string hex(unsigned value, int digits = 4) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

// What arrived and what the dialogs answered, newest first (UTF-8).
class EventLog {
public:
    // How many lines are kept for display. A tall window shows more of them than a small one, and
    // beyond this count the oldest line is dropped.
    static constexpr std::size_t kLines = 24;

    // Input lines are also kept as the last input, which answers from dialogs do not replace. The
    // copy has to be made before the line is moved into the list, as the moved-from string no
    // longer holds the text. One line comes in per call, so removing one from the back is enough
    // to hold the limit.
    void add(std::string line, bool isInput) {
        if (isInput) lastInput_ = line;
        lines_.push_front(std::move(line));
        if (lines_.size() > kLines) lines_.pop_back();
        ++version_;
    }
    const std::deque<std::string>& lines() const { return lines_; }
    const std::string& lastInput() const { return lastInput_; }
    // Goes up with each added line, even one with the same text as before. Gallery::idle compares
    // it with the number it last drew, so it serves as a change mark and not as a count of the
    // kept lines.
    unsigned version() const { return version_; }

private:
    std::deque<std::string> lines_;
    // Shown until the first input arrives. It is held apart from the lines so that it outlives its
    // own entry when later lines push that out.
    std::string lastInput_ = "(keine)";
    unsigned version_ = 0;
};

// Passes everything through to the terminal and writes down each input as the terminal
// backend delivered it, before the view tree sees it (so that keys some view takes are
// shown too).
class RecordingBackend : public Backend {
public:
    // Both objects are held by reference and must outlive this one; main declares them first for
    // that reason.
    RecordingBackend(Backend& inner, EventLog& log) : inner_(inner), log_(log) {}

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void present(const ScreenBuffer& screen) override { inner_.present(screen); }
    void bell() override { inner_.bell(); }
    void suspend() override { inner_.suspend(); }
    void resume() override { inner_.resume(); }
    Clock& clock() override { return inner_.clock(); }

    // An empty result, when the wait brought no input, is passed on without a log entry. An event
    // is written down and then returned unchanged, so the view tree gets exactly what the inner
    // backend delivered.
    std::optional<InputEvent> poll(int timeoutMs) override {
        std::optional<InputEvent> e = inner_.poll(timeoutMs);
        if (e) record(*e);
        return e;
    }

private:
    void record(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::Key:
                log_.add(keyName(e.key) + "  " + hex(e.key.code) + "  mod " + hex(e.key.modifiers, 2), true);
                break;
            case InputEvent::Kind::Mouse: {
                // Moves come in floods; presses, releases and the wheel are what tells.
                if (e.mouse.action == MouseAction::Move) return;
                // Indexed by the numeric value of MouseAction, so the names must stand in the
                // order of that enumeration. "Move" is not printed, since moves have returned
                // above, but it keeps the wheel names at their places.
                static constexpr const char* kActions[] = {"Down", "Up", "Move", "WheelUp", "WheelDown"};
                const MouseInput& m = e.mouse;
                log_.add(std::string("Mouse ") + kActions[static_cast<int>(m.action)] + " " + std::to_string(m.x) +
                             "," + std::to_string(m.y) + " buttons " + std::to_string(m.buttons) + " mod " +
                             hex(m.modifiers, 2),
                         true);
                break;
            }
            case InputEvent::Kind::Paste:
                // The count is that of the whole paste while the text is cut to its first 30
                // characters: a paste of 100 logs "Paste 100 bytes:" and the first 30. Line ends
                // are asked for as glyphs so that the entry stays on one row.
                log_.add("Paste " + std::to_string(e.text.size()) +
                             " bytes: " + toUtf8(e.text.substr(0, 30), LineEnds::Glyphs),
                         true);
                break;
            case InputEvent::Kind::Resize:
                log_.add("Resize " + std::to_string(e.width) + " x " + std::to_string(e.height), true);
                break;
            case InputEvent::Kind::Terminate: log_.add("Ende verlangt (Signal)", true); break;
        }
    }

    Backend& inner_;
    EventLog& log_;
};

// The inside of the key window: the last input, the log, the screen size and a line of
// code page 437 glyphs (the graphic control positions and frame pieces).
class EventLogView : public View {
public:
    // The right and lower edges follow the window, so enlarging or zooming it makes room for more
    // log rows.
    EventLogView(const Rect& bounds, const EventLog& log) : View(bounds), log_(log) {
        growMode_ = gfGrowHiX | gfGrowHiY;
    }

    // Rows from the top: last input, a blank row, the log with the newest line first, and at the
    // bottom the screen size above the glyph row.
    void draw() override {
        const std::uint8_t normal = getColor(6), highlight = getColor(8);
        // Fills the full width with blanks before the text goes in from column 1, so a short line
        // leaves nothing of a longer one behind it. The text is taken as UTF-8 and converted here,
        // which lets the callers build ordinary strings.
        auto line = [&](int y, std::string_view utf8, std::uint8_t attr) {
            DrawBuffer b;
            b.moveChar(0, ' ', attr, width());
            b.moveStr(1, dosText(utf8), attr);
            writeLine(0, y, width(), 1, b);
        };
        // Every row is painted blank first, because the spacer row and log rows without an entry
        // are not written again below.
        for (int y = 0; y < height(); ++y) line(y, "", normal);
        line(0, "\u25BA Letzte Taste: " + log_.lastInput(), highlight);
        // Four rows are taken by the last input, the spacer, the screen size and the glyphs. At
        // height 17 this leaves 13 entries in rows 2 to 14, with the size in row 15 and the glyphs
        // in row 16. In a view lower than four rows the number is negative and the loop does not
        // run.
        const int logRows = height() - 4;
        for (int i = 0; i < logRows && i < static_cast<int>(log_.lines().size()); ++i)
            line(2 + i, "  " + log_.lines()[static_cast<std::size_t>(i)], normal);
        // With fewer rows the two bottom lines would land on the spacer or on the last input: at
        // height 2 the size line would go to row 0.
        if (height() < 4) return;
        std::string glyphs = "CP437: ";
        // Byte 0 is left out. The others go to Unicode here and back to code page 437 in line(),
        // so the row shows the conversion in both directions.
        for (int c = 1; c < 32; ++c) appendUtf8(glyphs, cp437ToUnicode(static_cast<std::uint8_t>(c)));
        glyphs += " \u2302 \u250C\u2500\u252C\u2510\u2554\u2550\u2566\u2557\u2591\u2592\u2593\u2588";
        line(height() - 1, glyphs, normal);
        if (const Application* app = application())
            line(height() - 2,
                 "Bildschirm " + std::to_string(app->width()) + " x " + std::to_string(app->height()),
                 normal);
    }

private:
    const EventLog& log_;
};

// A list box drawn in window colours. The list viewer names the list colours of the
// dialog palette (26..29), which a window's eight-entry palette lacks; this palette maps
// them onto the window's text colours (normal, selected, highlighted).
class WindowListBox : public ListBox {
public:
    using ListBox::ListBox;
    PaletteView getPalette() const override { return kPalette; }

private:
    // Palette entries count from 1, so colour n stands at index n - 1. The loop maps 1 to 8 onto
    // themselves and the rest to 6; the list entries are then set one by one. The table is built
    // at compile time, where a list colour beyond its 29 entries would be an error instead of a
    // stray write.
    static constexpr std::array<std::uint8_t, 29> kPalette = [] {
        std::array<std::uint8_t, 29> p{};
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i + 1 <= 8 ? i + 1 : 6);
        p[dc::kList - 1] = 6;
        p[dc::kListFocused - 1] = 7;
        p[dc::kListSelected - 1] = 8;
        p[dc::kListDivider - 1] = 6;
        return p;
    }();
};

// The list window: a list box with its scroll bar on the right frame column; a chosen
// item (Space, Enter, double click) is written to the log.
class ListWindow : public Window {
public:
    // The scroll bar is created before the list because the list takes a pointer to it. The list
    // ends one column short of the right edge, which is the column the bar covers.
    ListWindow(const Rect& bounds, EventLog& log)
        : Window(bounds, dosText("Liste"), 2, WindowPalette::Cyan), log_(log) {
        setHelpCtx(hcList);
        auto* bar = add<ScrollBar>(Rect(width() - 1, 1, width(), height() - 1));
        // Both the left and the right edge move with the window, so the bar stays one column wide
        // on the frame while its height stretches.
        bar->setGrowMode(gfGrowLoX | gfGrowHiX | gfGrowHiY);
        list_ = add<WindowListBox>(Rect(1, 1, width() - 1, height() - 1), 1, bar);
        list_->setGrowMode(gfGrowHiX | gfGrowHiY);
        list_->setHelpCtx(hcList);
        static constexpr const char* kAreas[][2] = {
            {"ANSI", "ANSI-Steuerzeichen"},
            {"ARCHIVES", "Packer und Archive"},
            {"ASSEMBLY", "Assembler"},
            {"BITWISE", "Bitoperationen"},
            {"CRC", "Prüfsummen"},
            {"CURSOR", "Cursorsteuerung"},
            {"DATES", "Datum und Zeit"},
            {"DIRS", "Verzeichnisse"},
            {"DOS", "DOS-Aufrufe"},
            {"EGAVGA", "EGA und VGA"},
            {"EXEC", "Programme starten"},
            {"FILES", "Dateien"},
            {"FINDREPL", "Suchen/Ersetzen"},
            {"GRAPHICS", "Grafik"},
            {"HARDWARE", "Hardware"},
            {"INTERRPT", "Interrupts"},
            {"KEYBOARD", "Tastatur"},
            {"MATH", "Mathematik"},
            {"MEMORY", "Speicher"},
            {"MENUS", "Menüs"},
            {"MISC", "Verschiedenes"},
            {"MOUSE", "Maus"},
            {"NETWORK", "Netzwerke"},
            {"NUMBERS", "Zahlen"},
            {"OOP", "Objekte"},
            {"PRINTING", "Drucken"},
            {"SCREEN", "Bildschirm"},
            {"SORTING", "Sortieren"},
            {"SOUND", "Klang"},
            {"STRINGS", "Zeichenketten"},
            {"TEXTFILE", "Textdateien"},
            {"TIMING", "Zeitmessung"},
            {"TSR", "Speicherresident"},
        };
        std::vector<Cp437Text> items;
        for (const auto& area : kAreas) {
            std::string name = std::string(area[0]) + ".SWG";
            // The longest name, "ARCHIVES.SWG", has 12 characters, so 13 leaves at least one blank
            // before the description and lines the descriptions up. handleEvent cuts the name out
            // again by the same widths; change both together.
            name.resize(13, ' ');
            items.push_back(dosText(name + area[1]));
        }
        list_->newList(std::move(items));
    }

    void handleEvent(Event& event) override {
        Window::handleEvent(event);
        // The sender is compared as well as the command, so that a choice made in some other list
        // is not logged as one from this window.
        if (event.isBroadcast(cmListItemSelected) && event.message.infoPtr == list_) {
            // The first 12 characters hold the name and its padding. For "ANSI.SWG" the last
            // character that is not blank has index 7, so the erase starts at 8. If there were
            // only blanks, npos + 1 would wrap to 0 and the whole text would go.
            Cp437Text name = list_->focusedText().substr(0, 12);
            name.erase(name.bytes().find_last_not_of(' ') + 1);
            log_.add("Liste: " + toUtf8(name, LineEnds::Glyphs) + " gewählt", false);
            clearEvent(event);
        }
    }

private:
    EventLog& log_;
    ListBox* list_ = nullptr;
};

// The dialog with one control of each kind. Its "Meldung" button and F1 open message
// boxes on top of it.
class ControlsDialog : public Dialog {
public:
    // Controls are created before the labels and the history button that point to them, so the
    // order of the calls matters. The rectangle gives only the size, as the centring option
    // decides the place.
    ControlsDialog(Application& app, HistoryStore& history, EventLog& log, std::function<void()> help)
        : Dialog(Rect(0, 0, 62, 18), dosText("Steuerelemente")), app_(app), log_(log), help_(std::move(help)) {
        setOptions(options() | ofCentered);
        setHelpCtx(hcDialog);
        name_ = add<InputLine>(Rect(11, 2, 55, 3), 60);
        name_->setHelpCtx(hcName);
        add<Label>(Rect(2, 2, 10, 3), dosText("~N~ame:"), name_);
        add<History>(Rect(55, 2, 58, 3), name_, history, kNameHistory);

        options_ = add<CheckBoxes>(
            Rect(3, 5, 31, 8),
            std::vector<Cp437Text>{
                dosText("~G~roß/klein beachten"), dosText("~W~ortweise"), dosText("~R~egulär (gesperrt)")});
        options_->setHelpCtx(hcOptions);
        options_->setEnableMask(0b011);  // the third item is greyed and keeps its value
        add<Label>(Rect(2, 4, 14, 5), dosText("~O~ptionen"), options_);

        range_ = add<RadioButtons>(
            Rect(33, 5, 59, 8), std::vector<Cp437Text>{dosText("~A~lles"), dosText("~E~intrag"), dosText("~T~itel")});
        range_->setHelpCtx(hcRange);
        add<Label>(Rect(32, 4, 44, 5), dosText("~B~ereich"), range_);

        // The leading \x03 centres its line. A hex escape takes in every hex digit that follows
        // it, so a text starting with a letter from A to F or a digit would have to be split into
        // two literals here.
        add<StaticText>(Rect(3, 9, 59, 12),
                        dosText("\x03Statischer Text, diese Zeile zentriert;\n"
                                "diese nicht, und sie bricht an Wortgrenzen um, wenn sie zu lang ist."));
        // Given as a function and not as a finished text, so that it reads the controls' values at
        // the time of the call. The name field, check boxes and radio buttons it uses have been
        // created above, so it may be called as soon as it is handed over.
        add<ParamText>(Rect(3, 13, 59, 14), [this] {
            return dosText("Parameter: Name \u00BB") + name_->text() + dosText("\u00AB  Optionen ") +
                   Cp437Text(hex(options_->value(), 2) + "  Bereich " + std::to_string(range_->value()));
        });

        const char* const titles[] = {"O~K~", "~M~eldung", "~S~peichern", "Abbruch"};
        const CommandId commands[] = {cmOK, cmDialogMessage, cmSave, cmCancel};
        // Each button is 12 columns wide with a gap of 2: they start at columns 3, 17, 31 and 45.
        // The index also picks the help context, so titles, commands and the hcButtons cases in
        // hint() must keep the same order.
        for (int i = 0; i < 4; ++i) {
            auto* b = add<Button>(
                Rect(3 + 14 * i, 15, 15 + 14 * i, 17), dosText(titles[i]), commands[i], i == 0 ? bfDefault : bfNormal);
            b->setHelpCtx(static_cast<std::uint16_t>(hcButtons + i));
        }
        // Puts the focus on the name field when the dialog opens, although it was not the last
        // control added.
        name_->select();
    }

    // The base class goes first, so the controls and the dialog's own closing commands have had
    // their turn. Only what is still a command after that is looked at here.
    void handleEvent(Event& event) override {
        Dialog::handleEvent(event);
        if (event.what != evCommand) return;
        if (event.message.command == cmDialogMessage) {
            const CommandId answer = messageBox(
                app_, dosText("Eine Bestätigung aus dem Dialog:\nSoll es so bleiben?"), mfConfirmation | mfYesNoCancel);
            log_.add("Meldung: " + answerName(answer), false);
            clearEvent(event);
        } else if (event.message.command == cmSave) {
            // Gallery logs the same command as "gewählt", so the wording in the log tells whether
            // the dialog or the application answered it. Clearing the event keeps it from being
            // answered twice.
            log_.add("Speichern gedrückt", false);
            clearEvent(event);
        } else if (event.message.command == cmHelp) {
            // F1 from the status line: the help box shows the focused control's context.
            help_();
            clearEvent(event);
        }
    }

    // The same values as in the parameter line, but in UTF-8 for the log. It reads the controls
    // themselves, so it has to be called while the dialog still exists.
    std::string summary() const {
        return "Name \u00BB" + toUtf8(name_->text(), LineEnds::Glyphs) + "\u00AB  Optionen " +
               hex(options_->value(), 2) + "  Bereich " + std::to_string(range_->value());
    }

    // Static, because Gallery uses it for its own message boxes and for the dialog's result. A
    // command without a name here, such as cmTimeout, appears in the log as its number.
    static std::string answerName(CommandId c) {
        switch (c) {
            case cmYes: return "Ja";
            case cmNo: return "Nein";
            case cmOK: return "OK";
            case cmCancel: return "Abbruch";
            default: return std::to_string(c);
        }
    }

private:
    Application& app_;
    EventLog& log_;
    // Set by runDialog to Gallery::showHelp, which is private and belongs to a class declared
    // further down. The function holds a pointer to the gallery, so the dialog must not outlive
    // it.
    std::function<void()> help_;
    InputLine* name_ = nullptr;
    CheckBoxes* options_ = nullptr;
    RadioButtons* range_ = nullptr;
};

// The key text is only what the menu shows; the key code beside it is what triggers the command,
// and the two must be kept in step by hand. "Alt+F3" has no code here because the status line
// binds that key through an entry without text.
Menu galleryMenu() {
    Menu menu;
    menu.items = {
        subMenu(
            "~G~alerie",
            hcMenuDialog,
            {menuItem(dosText("~D~ialog ..."), "F3", cmShowDialog, kb::kF3, hcMenuDialog),
             menuItem(dosText("~M~eldung"), "F4", cmShowMessage, kb::kF4, hcMenuMessage),
             menuItem(dosText("~Z~eitmeldung (2 s)"), "Alt+F4", cmShowTimedMessage, kb::altFunctionKey(4), hcMenuTimed),
             menuSeparator(),
             menuItem(dosText("~S~peichern"), "F2", cmSave, kb::kF2, hcMenuSave),
             menuItem(dosText("Speichern ~e~in/aus"), "", cmToggleSave, kb::kNoKey, hcMenuToggle),
             subMenu(dosText("~F~arbe des Fensters"),
                     hcMenuPalette,
                     {menuItem(dosText("~B~lau"), "", cmPaletteBlue, kb::kNoKey, hcMenuPalette),
                      menuItem(dosText("~C~yan"), "", cmPaletteCyan, kb::kNoKey, hcMenuPalette),
                      menuItem(dosText("~G~rau"), "", cmPaletteGrey, kb::kNoKey, hcMenuPalette)}),
             menuSeparator(),
             menuItem(dosText("~B~eenden"), "Ctrl+Q", cmQuit, kb::ctrlLetter('Q'), hcMenuQuit)}),
        subMenu("~F~enster",
                hcMenuWindow,
                {menuItem(dosText("~N~ächstes"), "F6", cmNext, kb::kF6, hcMenuWindow),
                 menuItem(dosText("~Z~oom"), "F5", cmZoom, kb::kF5, hcMenuWindow),
                 menuItem(dosText("~G~röße/Position"), "", cmResize, kb::kNoKey, hcMenuWindow),
                 menuItem(dosText("~S~chließen"), "Alt+F3", cmClose, kb::kNoKey, hcMenuWindow),
                 menuSeparator(),
                 menuItem(dosText("~L~iste öffnen"), "", cmOpenList, kb::kNoKey, hcMenuWindow)}),
    };
    return menu;
}

// Handed to the status line, which asks it for the text of a help context. An unknown context
// gives an empty hint.
Cp437Text hint(std::uint16_t ctx) {
    const char* text = "";
    switch (ctx) {
        case hcKeys: text = "Tasten drücken: Name, Code und Umschaltung"; break;
        case hcList: text = "Leertaste oder Doppelklick wählt einen Eintrag"; break;
        case hcMenuDialog: text = "Öffnet den Dialog mit allen Steuerelementen"; break;
        case hcMenuMessage: text = "Zeigt eine Meldung mit OK"; break;
        case hcMenuTimed: text = "Information, die nach 2 s von selbst schließt"; break;
        case hcMenuSave: text = "Ein Befehl, der gesperrt sein kann"; break;
        case hcMenuToggle: text = "Sperrt oder gibt den Befehl Speichern frei"; break;
        case hcMenuPalette: text = "Wechselt die Farben des vorderen Fensters"; break;
        case hcMenuQuit: text = "Beendet die Galerie"; break;
        case hcMenuWindow: text = "Fensterbefehle"; break;
        case hcName: text = "Text eingeben; Pfeil ab zeigt die früheren Eingaben"; break;
        // The radio buttons report their base context plus the number of the item, hence one case
        // for each of the three.
        case hcRange:
        case hcRange + 1:
        case hcRange + 2: text = "Genau eine Wahl: Pfeile oder Buchstabe"; break;
        case hcButtons: text = "Schließt den Dialog (Enter)"; break;
        case hcButtons + 1: text = "Öffnet eine Bestätigung über dem Dialog"; break;
        case hcButtons + 2: text = "Gesperrt, bis Galerie > Speichern ein/aus ihn freigibt"; break;
        case hcButtons + 3: text = "Schließt den Dialog ohne Übernahme (Esc)"; break;
        default:
            // Each check box uses two contexts, the even one for empty and the odd one for
            // checked, so three boxes take six. For hcOptions + 3 the division gives 1, so it is
            // box 2, and the remainder 1 says "angekreuzt".
            if (ctx >= hcOptions && ctx < hcOptions + 6)
                return dosText("Kontrollfeld " + std::to_string((ctx - hcOptions) / 2 + 1) +
                               ((ctx - hcOptions) % 2 ? ": angekreuzt" : ": leer") + "; Leertaste schaltet um");
            break;
    }
    return dosText(text);
}

// Handles the commands left over by the views, and uses idle time to refresh the key window and to
// run the time-out of message boxes.
class Gallery : public Application {
public:
    Gallery(Backend& backend, EventLog& log) : Application(backend), log_(log) {
        setMenuBar(std::make_unique<MenuBar>(menuBarBounds(), galleryMenu()));
        // The dialog's range comes first, since the second one covers all contexts and would match
        // the dialog's too. The last entry has no text: it is not shown but still binds Alt+F3 to
        // closing a window.
        setStatusLine(std::make_unique<StatusLine>(
            statusLineBounds(),
            std::vector<StatusDef>{
                {hcDialog,
                 0x1FFF,
                 {{"~F1~ Hilfe"_cp437, kb::kF1, cmHelp}, {"~Esc~ Abbruch"_cp437, kb::kEsc, cmCancel}}},
                {0x0000,
                 0xFFFF,
                 {{"~F1~ Hilfe"_cp437, kb::kF1, cmHelp},
                  {"~F3~ Dialog"_cp437, kb::kF3, cmShowDialog},
                  {"~F10~ " + dosText("Menü"), kb::kF10, cmMenu},
                  {"~Ctrl+Q~ Ende"_cp437, kb::ctrlLetter('Q'), cmQuit},
                  {""_cp437, kb::altFunctionKey(3), cmClose}}}},
            hint));
        history_.add(kNameHistory, "Turbo Pascal"_cp437);
        history_.add(kNameHistory, "Assembler"_cp437);
        // Starts out disabled, so that the menu item and the dialog's button can be seen greyed
        // until cmToggleSave enables them.
        disableCommand(cmSave);

        const Rect d = desktop()->getExtent();
        // The widths are capped by the desktop. On 80 columns the key window takes 0 to 60 and the
        // list 47 to 80, so they overlap by 13; the key window is inserted last and lies in front.
        const int keysWidth = std::min(60, d.width());
        const int listWidth = std::min(33, d.width());
        const int rows = std::min(19, d.height());
        desktop()->insert(std::make_unique<ListWindow>(Rect(d.width() - listWidth, 0, d.width(), rows), log_));
        auto keys = std::make_unique<Window>(Rect(0, 0, keysWidth, rows), "Snibox-Galerie: Tasten"_cp437, 1);
        keys->setFlags(wfMove | wfGrow | wfZoom);  // it holds the log view: never closed
        keys->setHelpCtx(hcKeys);
        // The pointer is taken before the window is moved into the desktop, after which keys is
        // empty. The move changes only the owner, so the view stays where it is. idle() draws
        // through this pointer, which is why the window has no close flag.
        logView_ = keys->add<EventLogView>(Rect(1, 1, keysWidth - 1, rows - 1), log_);
        desktop()->insert(std::move(keys));
    }

    void handleEvent(Event& event) override {
        Application::handleEvent(event);
        if (event.what == evKeyDown) {
            // Alt+1 .. Alt+9 bring the window with that number to the front.
            for (char digit = '1'; digit <= '9'; ++digit)
                if (event.key.code == kb::altDigit(digit)) {
                    // Asks the windows by broadcast instead of looking for one: Alt+2 sends the
                    // number 2, which the list window was created with. The loop ends at once
                    // because the event has been cleared and its key must not be compared again.
                    message(desktop(), evBroadcast, cmSelectWindowNum, nullptr, digit - '0');
                    clearEvent(event);
                    break;
                }
            return;
        }
        if (event.what != evCommand) return;
        switch (event.message.command) {
            case cmShowDialog: runDialog(); break;
            case cmShowMessage:
                messageBox(
                    *this, dosText("Eine Information.\n\x03Sie schließt mit OK oder Esc."), mfInformation | mfOKButton);
                break;
            case cmShowTimedMessage: {
                // The call returns when the box closes, by the user or by cmTimeout from idle().
                // The answer is logged so that the two can be told apart.
                const CommandId answer =
                    messageBox(*this, dosText("Diese Information schließt\nnach 2 Sekunden von selbst."), 0x2402);
                log_.add("Zeitmeldung: " + ControlsDialog::answerName(answer), false);
                break;
            }
            case cmHelp: showHelp(); break;
            case cmSave: log_.add("Speichern gewählt", false); break;
            case cmToggleSave:
                if (commandEnabled(cmSave))
                    disableCommand(cmSave);
                else
                    enableCommand(cmSave);
                // Asks for the state after the switch, so the log names the new state.
                log_.add(commandEnabled(cmSave) ? "Speichern freigegeben" : "Speichern gesperrt", false);
                break;
            case cmPaletteBlue:
            case cmPaletteCyan:
            case cmPaletteGrey:
                // The cast gives null when no view is current or when it is not a window. Nothing
                // changes then, but the command still counts as handled.
                if (auto* w = dynamic_cast<Window*>(desktop()->current()))
                    w->setWindowPalette(event.message.command == cmPaletteBlue   ? WindowPalette::Blue
                                        : event.message.command == cmPaletteCyan ? WindowPalette::Cyan
                                                                                 : WindowPalette::Grey);
                break;
            case cmOpenList: openList(); break;
            case cmSetTimeout:
                // The time-out counter of message boxes: cmTimeout once the seconds have passed.
                timeoutAtMs_ = clock().nowMs() + 1000 * event.message.infoValue;
                break;
            // Returns before the clearEvent below, so that a command not known here stays
            // unhandled.
            default: return;
        }
        clearEvent(event);
    }

    void idle() override {
        Application::idle();
        // showHelp reports this value, so it names the control that had the focus at the last idle
        // call and not the help box.
        lastHelpCtx_ = focusedHelpCtx();
        // Redraws only when the log has changed since the last time, as idle() runs over and over
        // while nothing happens.
        if (log_.version() != shownVersion_) {
            shownVersion_ = log_.version();
            logView_->drawView();
        }
        if (timeoutAtMs_ >= 0 && clock().nowMs() >= timeoutAtMs_) {
            // Switched off before the message goes out, so that one time-out sends one cmTimeout
            // and a new one started while it is handled is not wiped out.
            timeoutAtMs_ = -1;
            message(desktop(), evCommand, cmTimeout, this);
        }
    }

private:
    void showHelp() {
        // The arguments are plain C strings, as the format is of the printf kind. They point into
        // temporaries that live until the call has returned.
        messageBoxF(*this,
                    mfInformation | mfOKButton,
                    "%s\nHilfekontext %s",
                    dosText("Die Galerie zeigt jedes Steuerelement.").bytes().c_str(),
                    hex(lastHelpCtx_).c_str());
    }

    void runDialog() {
        ControlsDialog dialog(*this, history_, log_, [this] { showHelp(); });
        const CommandId result = execView(dialog);
        // Only OK tells the history to store the name that was entered; a cancelled dialog leaves
        // the list of earlier entries as it was. The dialog is a local object, so its controls can
        // still be read here and for the summary, which is logged in both cases.
        if (result == cmOK) message(&dialog, evBroadcast, cmRecordHistory);
        log_.add("Dialog: " + ControlsDialog::answerName(result) + "  " + dialog.summary(), false);
    }

    // Brings an open list window to the front and creates one only if none is left, so the menu
    // item does not pile up copies. Place and size repeat those in the constructor; change them
    // together.
    void openList() {
        for (View* v : desktop()->children())
            if (dynamic_cast<ListWindow*>(v)) {
                v->select();
                return;
            }
        const Rect d = desktop()->getExtent();
        const int w = std::min(33, d.width());
        desktop()->insert(
            std::make_unique<ListWindow>(Rect(d.width() - w, 0, d.width(), std::min(19, d.height())), log_));
    }

    EventLog& log_;
    // Belongs to the gallery and not to the dialog, so that names entered in one dialog are
    // offered in the next.
    HistoryStore history_;
    EventLogView* logView_ = nullptr;
    unsigned shownVersion_ = 0;
    // The clock time at which cmTimeout is due, or -1 while none is running. A request for 2
    // seconds at 5000 sets 7000. There is one slot, so a new request replaces a pending one.
    std::int64_t timeoutAtMs_ = -1;
    std::uint16_t lastHelpCtx_ = 0;
};

}  // namespace

// Each object uses those declared before it, and they are destroyed in reverse order. On an
// exception this happens before the handler runs, so the terminal backend is already gone when the
// message is written to stderr.
int main() {
    try {
        TerminalBackend terminal;
        EventLog log;
        RecordingBackend backend(terminal, log);
        Gallery gallery(backend, log);
        gallery.run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snibox_gallery: %s\n", e.what());
        return 1;
    }
}
