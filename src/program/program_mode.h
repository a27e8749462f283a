#pragma once
// What the program is doing, as the rules of the command states name it. It is state of
// its own: nobody reads a command's enabled bit to learn it.
namespace snibox {

enum class ProgramMode {
    NoArchive,    // no archive open: the archive's commands are off
    Viewing,      // an archive open, its list or viewer in front
    Editing,      // editor mode: the current entry's text is being edited
    Positioning,  // the entry list moves an entry: only its keys work
};

}  // namespace snibox
