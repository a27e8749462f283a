#pragma once
// Runs one dialog modally in a headless program and keeps both alive until the end of
// the test. Without menu bar and status line the desktop starts at the top left corner,
// so the dialog's own coordinates are screen coordinates.
#include <memory>

#include "ui/application.h"
#include "ui/headless/headless_session.h"

namespace snibox::testing {

struct DialogSession {
    ui::HeadlessSession ui;
    ui::Application& app = ui.own<ui::Application>(ui.backend());
    ui::CommandId result = 0;

    template <class D, class... Args>
    D& make(Args&&... args) {
        return ui.own<D>(std::forward<Args>(args)...);
    }
    void run(ui::View& dialog) {
        ui.start([this, &dialog] { result = app.execView(dialog); });
    }
};

}  // namespace snibox::testing
