// An input/output error that escapes a command ends only that command: the modal loop
// it reached (the application's or a dialog's) shows the file and the reason and goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/io_error.h"
#include "ui/dialog.h"
#include "ui_test_app.h"

using namespace snibox::ui;
using namespace snibox::ui::testing;
using ::testing::HasSubstr;

namespace {

// F2 fails as reading an unreadable file would; "a" is counted.
class FailingView : public View {
public:
    using View::View;
    int keys = 0;
    void handleEvent(Event& event) override {
        if (event.what != evKeyDown) return;
        if (event.key.code == snibox::kb::kF2) throw snibox::IoError("/daten/GESPERRT.SWG", EACCES);
        if (event.key.charCode() == 'a') {
            ++keys;
            clearEvent(event);
        }
    }
};

TEST(IoErrorInTheLoop, TheApplicationShowsTheBoxAndGoesOn) {
    HeadlessSession ui;
    auto& app = ui.own<TestApp>(ui.backend());
    auto* view = app.desktop()->add<FailingView>(Rect(0, 0, 10, 1));
    view->setOption(ofSelectable, true);
    view->select();
    ui.run(app);
    ui.press("F2");
    EXPECT_FALSE(ui.finished());
    EXPECT_TRUE(ui.contains(" Fehler "));
    EXPECT_TRUE(ui.contains("Fehler bei /daten/GESPERRT.SWG:"));
    EXPECT_TRUE(ui.contains("Keine Berechtigung"));
    ui.press("Enter");
    EXPECT_FALSE(ui.contains("Keine Berechtigung"));
    ui.press("a");
    EXPECT_EQ(view->keys, 1);
    EXPECT_FALSE(ui.finished());
}

TEST(IoErrorInTheLoop, ADialogStaysOpenAfterTheBox) {
    HeadlessSession ui;
    auto& app = ui.own<TestApp>(ui.backend());
    RecordingDialog dialog(Rect(10, 5, 50, 15), "Laden");
    auto* view = dialog.add<FailingView>(Rect(2, 2, 12, 3));
    view->setOption(ofSelectable, true);
    view->select();
    ModalRun run;
    run.start(ui, app, dialog);
    ui.press("F2");
    EXPECT_TRUE(ui.contains("Keine Berechtigung"));
    ui.press("Enter");
    EXPECT_FALSE(ui.finished());
    EXPECT_TRUE(ui.contains(" Laden "));
    ui.press("Esc");
    EXPECT_TRUE(ui.finished());
    EXPECT_EQ(run.result, cmCancel);
}

}  // namespace
