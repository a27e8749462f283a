#pragma once
// The dialog on the header record: subject, author and search keys of an entry.
#include <memory>
#include <string_view>

#include "authoring/header_record.h"
#include "program/program_context.h"
#include "ui/dialog.h"

namespace snibox::ui {
class InputLine;
}

namespace snibox {

// The dialog at (4,12)-(90,24) of the desktop (moved and narrowed to fit a smaller one),
// loaded from the record, the focus on the subject line.
class HeaderDialog : public ui::Dialog {
public:
    HeaderDialog(const ui::Rect& desktop, std::string_view titleUtf8, const HeaderRecord& record);

    // The three lines, the keys in key-list form.
    HeaderRecord entered() const;

    ui::InputLine* subjectLine() const { return subject_; }
    ui::InputLine* authorLine() const { return author_; }
    ui::InputLine* keysLine() const { return keys_; }

private:
    ui::InputLine* subject_;
    ui::InputLine* author_;
    ui::InputLine* keys_;
};

// Shows the dialog on the program's header record; on OK the record takes what was
// entered and the result is true. On cancel the record stays as it was.
bool headerDialog(ProgramContext& context, std::string_view titleUtf8);

}  // namespace snibox
