#include "output/ui/output_services.h"

#include "editor/editor_state.h"
#include "editor/ui/file_source_editor.h"
#include "output/comment_header.h"
#include "output/declared_name.h"
#include "program/replace_reports.h"

namespace snibox {

void installOutputServices(ProgramContext& context) {
    EditorState& state = context.editorState();
    state.commentHeader = [&context](const FileSourceEditor&) {
        return commentHeader(currentEntryHeaderFields(context.archive()));
    };
    state.proposeFileName = [&context](FileSourceEditor& editor) {
        return proposeFileName(editor, context.settings());
    };
    // Extracting over a file, and every other write of the editors, asks and reports as
    // saving an archive does.
    state.mayReplaceLinked = [&context](const std::string& path) { return mayReplaceLinked(context, path); };
    state.replaceWarnings = [&context](const std::vector<ReplaceWarning>& warnings) {
        reportReplaceWarnings(context, warnings);
    };
}

}  // namespace snibox
