#pragma once
// The message box: a 42 x 9 grey box centred on the desktop with a text (each line
// centred) and buttons chosen by a flags word. The low two bits give the kind and title
// ("Warnung", "Fehler", "Information", "Bestätigung"); 0x100 adds "~J~a" (cmYes),
// 0x200 "~N~ein" (cmNo), 0x400 "O~K~" (cmOK), 0x800 "Abbruch" (cmCancel); the first button
// is the default, or "~N~ein" with 0x10 (a question whose "Ja" gives work up). Bits 12..15 are a
// time-out: an information or confirmation box with any of bits 13..15 set sends
// cmSetTimeout (value flags >> 12) to the application when it opens and takes cmTimeout
// as Esc, so it closes after that many seconds as if cancelled.
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace snibox {
class IoError;
}

namespace snibox::ui {

class Application;

enum MessageFlag : std::uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
    // "Nein" is the default and has the focus: Enter keeps what "Ja" would give up.
    mfDefaultNo = 0x0010,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

inline constexpr Point kMessageBoxSize{42, 9};

// Does a box with these flags close by itself, and after how many seconds?
constexpr bool hasTimeout(std::uint16_t flags) {
    const int kind = flags & 3;
    return (kind == mfInformation || kind == mfConfirmation) && (flags & 0xE000) != 0;
}
constexpr int timeoutSeconds(std::uint16_t flags) { return flags >> 12; }

class MessageBox : public Dialog {
public:
    // Lines separated by "\n" or "\r" (a leading 0x03 is allowed).
    MessageBox(const Rect& bounds, Cp437View text, std::uint16_t flags);

    void handleEvent(Event& event) override;
    std::uint16_t flags() const { return flags_; }

private:
    std::uint16_t flags_;
};

// The rows of a box's text: wrapped at blanks and after path separators, and, when that
// is more rows than there are, the longest path shortened in its middle ("...") until
// the whole text fits. No word is dropped.
std::vector<Cp437Text> fitMessageLines(Cp437View text, int width, int rows);

// "Fehler bei FILE:" and the reason on the next line (UTF-8).
std::string ioErrorText(const IoError& error);

// Shows the box modally on the desktop; returns cmYes, cmNo, cmOK or cmCancel.
CommandId messageBox(Application& app, Cp437View text, std::uint16_t flags);
// The same with the text formatted like printf (code page 437).
CommandId messageBoxF(Application& app, std::uint16_t flags, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace snibox::ui
