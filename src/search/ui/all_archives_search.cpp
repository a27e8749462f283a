// The all-archives scope of "~S~uchen...": the open archive is saved and closed, every
// archive of the archive directory is scanned into a result archive (new, or an existing
// one extended), and at the end exactly one archive is open again: the named result,
// "~.SWG", the extended target, or the archive open before.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "dialogs/ui/file_dialog.h"
#include "platform/cache_directory.h"
#include "platform/codepage437.h"
#include "platform/file_helpers.h"
#include "platform/io_error.h"
#include "program/archive_reports.h"
#include "program/replace_reports.h"
#include "search/archive_list.h"
#include "search/collection_search.h"
#include "search/result_archive.h"
#include "search/result_name.h"
#include "search/ui/result_name_dialog.h"
#include "search/ui/search_archives.h"
#include "search/ui/search_progress_window.h"
#include "search/ui/search_texts.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/desktop.h"
#include "ui/message_box.h"
#include "ui/status_line.h"

namespace snibox {

namespace {

// Results that need no answer close by themselves after four seconds.
constexpr std::uint16_t kAllArchivesResultBox = ui::mfInformation | ui::mfOKButton | 0x4000;
constexpr std::uint16_t kErrorBox = ui::mfError | ui::mfOKButton;
constexpr std::uint16_t kWarningBox = ui::mfWarning | ui::mfOKButton;
constexpr std::uint16_t kExtendTargetHelp = 0x0900;

std::string archiveDirectory(const Settings& settings) {
    return settings.SwagDir.empty() ? std::string() : addBackslash(settings.SwagDir);
}

std::string nameOf(const std::string& path) {
    const PathParts parts = splitPath(path);
    return parts.name + parts.extension;
}

// The extend target chosen in the file dialog, or nothing when cancelled.
std::string chooseExtendTarget(ProgramContext& context, const std::string& directory) {
    dialogs::FileDialog dialog(directory + "*.SWG", dosText(kExtendTargetTitle), false, &context.history());
    dialog.setHelpCtx(kExtendTargetHelp);
    if (context.app().desktop()->execView(dialog) == ui::cmCancel) return {};
    return dialog.getFileName();
}

// The target of the run, or nullptr after telling why there is none.
std::unique_ptr<ResultArchive> openTarget(ProgramContext& context, const SearchRequest& request,
                                          const std::string& directory) {
    try {
        if (request.condition == SearchCondition::New) {
            // A kept "~.SWG" is replaced only when the new result is put in its place.
            return ResultArchive::createNew(directory + std::string(kRunningResultName), request.searchText);
        }
        const std::string chosen = chooseExtendTarget(context, directory);
        if (chosen.empty()) return nullptr;
        ExtendProblem problem = ExtendProblem::None;
        auto target = ResultArchive::extend(chosen, problem);
        if (!target) context.showMessage(notSwagTargetText(chosen), kErrorBox);
        return target;
    } catch (const IoError& e) {
        context.showMessage(targetFailureText(e.fileName(), e.systemText()), kErrorBox);
        return nullptr;
    }
}

// Scans with the progress window shown; raises IoError when the target cannot be written.
CollectionSearchOutcome scanWithProgress(ProgramContext& context, ResultArchive& target,
                                         const std::vector<std::string>& paths, const SearchRequest& request) {
    ui::Application& app = context.app();
    SearchProgress progress;
    progress.archiveCount = static_cast<std::uint32_t>(paths.size());
    std::unique_ptr<SearchProgressWindow> window;
    if (!paths.empty()) {
        window = std::make_unique<SearchProgressWindow>(searchTitle(Cp437View(request.searchText)), progress);
        app.desktop()->insertView(window.get());
        window->select();
        if (app.statusLine()) app.statusLine()->update();
        app.invalidate();
        app.flushScreen();
    }
    ScanOptions options{request.searchText, request.keysOnly, 0, programCacheDirectory()};
    // A request to end the program (SIGTERM, a hang-up) stops the scan before the next
    // archive; keys typed meanwhile wait for the dialogs after it.
    options.stop = [&app] { return app.takeWaitingInput(); };
    return searchCollection(target, paths, options, [&](std::size_t i) {
        progress.currentArchiveName = toCp437(nameOf(paths[i]), LineEnds::Glyphs);
        progress.filesBegun = static_cast<std::uint32_t>(i + 1);
        progress.foundCount = target.foundCount();
        window->refresh();
        app.flushScreen();
    });
}

// A new search replaces the result kept under "~.SWG" only when the user says so; "Nein"
// (the default, and Esc) ends the search before anything is saved or closed.
bool mayReplaceKeptResult(ProgramContext& context, const std::string& directory) {
    if (!fileExists(directory + std::string(kRunningResultName))) return true;
    ui::Application& app = context.app();
    const ui::Rect desk = app.desktop()->getExtent();
    const int x = std::max(0, (desk.width() - ui::kMessageBoxSize.x) / 2);
    const int y = std::max(0, (desk.height() - ui::kMessageBoxSize.y) / 2);
    ui::MessageBox box(ui::Rect(x, y, x + ui::kMessageBoxSize.x, y + ui::kMessageBoxSize.y),
                       dosText(kReplaceKeptResultText),
                       ui::mfConfirmation | ui::mfYesButton | ui::mfNoButton);
    // The focused button takes the default role.
    for (ui::View* view : box.children())
        if (auto* button = dynamic_cast<ui::Button*>(view); button && button->command() == ui::cmNo) button->select();
    return app.desktop()->execView(box) == ui::cmYes;
}

// Opens the search's result; when that fails, says why (unless the archive core did) and
// opens the archive that was open before.
void openResult(ProgramContext& context, const std::string& result, const std::string& previous) {
    if (context.openArchiveFile(result, 0)) return;
    if (!fileExists(result) || isDirectory(result))
        context.showMessage(resultNotOpenedText(result, kResultMissingText), kErrorBox);
    if (!previous.empty() && previous != result) context.openArchiveFile(previous, 0);
}

// Gives "~.SWG" the name chosen in the naming dialog; the path to open.
std::string nameResult(ProgramContext& context, const std::string& running, std::uint32_t foundCount,
                       const std::string& directory) {
    ResultNameDialog dialog(foundCount, Cp437View(kProposedResultName));
    if (context.app().desktop()->execView(dialog) != ui::cmOK) return running;
    // The typed name is code page 437; file names are the system's (UTF-8): converted
    // once, and the message names the file by that name.
    const std::string name = toUtf8(Cp437View(resultFileName(dialog.takenName().bytes())), LineEnds::Glyphs);
    std::string named = directory + name;
    // One rename over any file of that name: at no moment is neither there.
    if (std::rename(running.c_str(), named.c_str()) != 0) {
        const IoError error = IoError::fromErrno(named);
        context.showMessage(resultNameRefusedText(name, error.systemText()), kErrorBox);
        return running;
    }
    return named;
}

}  // namespace

void searchInAllArchives(ProgramContext& context, const SearchRequest& request) {
    ArchiveState& a = context.archive();
    const std::string previous = a.archivePath;
    const std::string directory = archiveDirectory(context.settings());
    if (request.condition == SearchCondition::New && !mayReplaceKeptResult(context, directory)) return;
    if (a.archiveOpen && a.archiveChanged && !mayReplaceLinked(context, a.archivePath)) return;
    const SaveResult saved = saveArchive(a);
    showArchiveMessages(context, saved.messages);
    if (!saved) {
        // The changes stay in memory and in the working file; nothing is searched.
        std::string text = "Die Änderungen konnten leider nicht gespeichert werden";
        if (!saved.reason.empty()) text += ": " + saved.reason;
        context.showMessage(text + ".\nAlle Änderungen bleiben erhalten.", kErrorBox);
        return;
    }
    reportReplaceWarnings(context, saved.warnings);
    context.closeArchiveFile();

    std::unique_ptr<ResultArchive> target = openTarget(context, request, directory);
    if (!target) {
        context.openArchiveFile(previous, 0);
        return;
    }
    const std::string targetPath = target->path();
    const std::vector<std::string> paths = archivesToScan(directory, targetPath);
    CollectionSearchOutcome outcome;
    try {
        outcome = scanWithProgress(context, *target, paths, request);
    } catch (const IoError& e) {
        target.reset();  // a new result that was not put in place is removed
        context.showMessage(targetFailureText(e.fileName(), e.systemText()), kErrorBox);
        context.openArchiveFile(previous, 0);
        return;
    }
    if (outcome.stopped) {
        // Ended as if cancelled: a new result is removed, an extended one stays as it
        // was, and the archive open before is open again for the end of the program.
        target.reset();
        context.openArchiveFile(previous, 0);
        return;
    }
    reportReplaceWarnings(context, target->warnings());
    target.reset();
    a.forgetChanges();
    if (!outcome.skipped.empty()) context.showMessage(skippedArchivesText(outcome.skipped), kErrorBox);
    if (outcome.leftOutCount > 0) context.showMessage(leftOutText(outcome.leftOutCount), kWarningBox);

    if (outcome.foundCount == 0) {
        // A full extend target took nothing: the box above has said so.
        if (outcome.leftOutCount == 0) context.showMessage(kNoneInAnyArchiveText, kAllArchivesResultBox);
        context.openArchiveFile(previous, 0);
        return;
    }
    if (request.condition == SearchCondition::New) {
        openResult(context, nameResult(context, targetPath, outcome.foundCount, directory), previous);
        return;
    }
    context.showMessage(foundEntriesText(outcome.foundCount), kAllArchivesResultBox);
    openResult(context, targetPath, previous);
}

}  // namespace snibox
