/*
 * Takes a request from the modal search dialog and hands it to one of two scopes. For the open
 * archive it runs the search, refreshes the display, and then reports in one message box: the
 * failure text if an exception was caught, otherwise a text chosen by the outcome.
 */
#include "search/ui/search_archives.h"

#include <new>

#include "archive/open_archive.h"
#include "search/open_archive_search.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_texts.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace snibox {

namespace {
// Results that need no answer close by themselves after two seconds.
constexpr std::uint16_t kOpenArchiveResultBox = ui::mfInformation | ui::mfOKButton | 0x2000;
}  // namespace

void searchArchives(ProgramContext& context) {
    SearchDialog dialog;
    const ui::CommandId answer = context.app().desktop()->execView(dialog);
    if (answer != ui::cmOK) return;
    const SearchRequest request = dialog.request();
    // OK with an empty text ends here without a message, so both scopes can rely on a text that is
    // not empty.
    if (request.searchText.empty()) return;
    if (request.allFiles)
        searchInAllArchives(context, request);
    else
        searchInOpenArchive(context, request);
    // The all-archives scope can leave another archive open, or none, so the title follows the
    // state as it is now.
    if (context.archive().archiveOpen) context.setViewerTitle(context.archive().archiveSubject);
}

void searchInOpenArchive(ProgramContext& context, const SearchRequest& request) {
    ArchiveState& a = context.archive();
    OpenSearchResult result;
    std::string failure;
    try {
        result = searchOpenArchive(a, request);
    } catch (const IoError& e) {
        failure = targetFailureText(e.fileName(), e.systemText());
    } catch (const std::bad_alloc&) {
        failure = kSearchOutOfMemoryText;
    }
    // Runs after a caught exception too, so that list and header are up to date before a box opens
    // over them.
    context.updateCommandStates();
    context.redrawEntryList();
    context.showEntryHeader();
    if (!failure.empty()) {
        context.showMessage(failure, ui::mfError | ui::mfOKButton);
        return;
    }
    switch (result.outcome) {
        case OpenSearchOutcome::NoMarkedMatched:
            context.showMessage(kNoMarkedMatchedText, kOpenArchiveResultBox);
            break;
        case OpenSearchOutcome::NoneFound: context.showMessage(kNoneInArchiveText, kOpenArchiveResultBox); break;
        case OpenSearchOutcome::Found:
            context.showMessage(foundEntriesText(result.hitCount), kOpenArchiveResultBox);
            a.storedMarksChanged(context.settings().has(kStoreMarks));
            break;
    }
}

}  // namespace snibox
