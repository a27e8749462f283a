#pragma once
// "Datei mit Suchergebnis benennen": how many entries were found, and the name of the
// result archive (8 characters; the proposed name to begin with).
#include <cstdint>
#include <string>

#include "ui/dialog.h"

namespace snibox::ui {
class InputLine;
}

namespace snibox {

class ResultNameDialog : public ui::Dialog {
public:
    ResultNameDialog(std::uint32_t foundCount, Cp437View proposed);

    ui::InputLine& nameLine() const { return *name_; }
    // The name to use after OK: a name that sorts before "!" gives the proposed one.
    Cp437Text takenName() const;

private:
    ui::InputLine* name_;
    Cp437Text proposed_;
};

}  // namespace snibox
