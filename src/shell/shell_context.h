#pragma once
// The program as the shell's own parts see it: the context every command gets, and the
// two windows themselves for the viewer and the list, which work with each other.
#include "program/program_context.h"

namespace snibox::shell {

class EntryViewer;
class EntryListWindow;

class ShellContext : public ProgramContext {
public:
    virtual EntryViewer& viewer() = 0;
    virtual EntryListWindow* entryList() const = 0;
    // After a failed opening: the entry list, the text window and the header window go;
    // the next successful opening creates them anew.
    virtual void disposeArchiveWindows() = 0;
    // Facts the command states follow.
    virtual bool clipboardShown() const = 0;
    virtual bool systemClipboardCopies() const = 0;
    virtual bool systemClipboardPastes() const = 0;
};

}  // namespace snibox::shell
