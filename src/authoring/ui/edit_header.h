#pragma once
// "Kop~f~ editieren": the current entry's subject, author and search keys in the header
// dialog.
#include "program/program_context.h"

namespace snibox {

// The dialog "Angaben ändern" on the current entry's three texts (subject and author
// without trailing blanks); on OK they go to its header, the header view and its line
// in the entry list, and the archive is changed. The flags stay.
void editHeader(ProgramContext& context);

}  // namespace snibox
