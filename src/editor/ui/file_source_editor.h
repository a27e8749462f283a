#pragma once
// The kind of editor the program creates: a SourceEditor with a file name and the file
// operations (load, save, save as, write the selection to a file, insert a file), and
// the question whether a changed text is to be saved before its window closes.
#include <string>

#include "editor/ui/source_editor.h"

namespace snibox {

inline constexpr std::size_t kMaxFileName = 130;

class FileSourceEditor : public SourceEditor {
public:
    // A file name that is not empty is expanded to a full path and, when the buffer was
    // obtained, the file is loaded; the editor is valid when that succeeded.
    FileSourceEditor(const ui::Rect& bounds, ui::ScrollBar* horizontalBar, ui::ScrollBar* verticalBar,
                     EditorIndicator* indicator, EditorState& state, const std::string& fileName, bool readOnly);

    // The file of the text (as the system names it), or empty.
    std::string fileName;

    bool loadFile();
    // saveAs when the text has no file name, otherwise saveFile(false).
    bool save();
    // Writes the text to fileName, keeping an existing file as ".BAK"; the file is
    // replaced only once completely written. With withHeader the comment header (when
    // one is provided) goes above the text.
    bool saveFile(bool withHeader);
    // Asks for a file name (proposing one when there is none), asks before overwriting,
    // and saves with the comment header.
    bool saveAs();
    bool writeBlock();
    bool insertFile();

    void handleEvent(ui::Event& event) override;
    bool valid(ui::CommandId command) override;
    void updateCommands() override;

private:
    // The name that keeps the old file when name is overwritten: directory + name +
    // ".BAK"; empty when no backup is made.
    std::string backupName(const std::string& name) const;
    // Asks whether an existing file may be overwritten (true: go on).
    bool mayOverwrite(const std::string& name) const;
    // The free-space warning that follows every save.
    void checkFreeSpace() const;
};

}  // namespace snibox
