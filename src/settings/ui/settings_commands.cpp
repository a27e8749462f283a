/*
 * Adapts the two options dialogs to the command table's signature; their results are dropped,
 * since each dialog stores its accepted values before it returns.
 */
#include "settings/ui/settings_commands.h"

#include "program/command_ids.h"
#include "settings/ui/compiler_options_dialog.h"
#include "settings/ui/general_options_dialog.h"

namespace snibox {

namespace {

void generalOptions(ProgramContext& context, const ui::Event&) { generalOptionsDialog(context); }
void compilerOptions(ProgramContext& context, const ui::Event&) { compilerOptionsDialog(context); }

constexpr CommandRow kRows[] = {
    {shell::cmGeneralOptions, generalOptions},
    {shell::cmCompilerOptions, compilerOptions},
};

}  // namespace

CommandRows settingsCommandRows() { return kRows; }

}  // namespace snibox
