/*
 * Hands the editor state two callbacks that hold the context by reference, so it must outlive
 * them; archive and settings are consulted at each call, not at installation.
 */
#include "output/ui/output_services.h"

#include "editor/editor_state.h"
#include "editor/ui/file_source_editor.h"
#include "output/comment_header.h"
#include "output/declared_name.h"

namespace snibox {

void installOutputServices(ProgramContext& context) {
    EditorState& state = context.editorState();
    state.commentHeader = [&context](const FileSourceEditor&) {
        return commentHeader(currentEntryHeaderFields(context.archive()));
    };
    state.proposeFileName = [&context](FileSourceEditor& editor) {
        return proposeFileName(editor, context.settings());
    };
}

}  // namespace snibox
