#pragma once
// The messages of the options dialogs, each an error box with OK.
namespace snibox::ui {
class Application;
}  // namespace snibox::ui

namespace snibox {

void showThresholdOutOfRange(ui::Application& app, long min, long max);
void showPathAlreadyListed(ui::Application& app);
// A path list that would not fit its setting.
void showPathListTooLong(ui::Application& app);
// A single chosen path that does not fit its setting.
void showPathTooLong(ui::Application& app);
// A name that cannot be used (in a path list: one holding ";").
void showInvalidName(ui::Application& app);

}  // namespace snibox
