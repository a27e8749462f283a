#pragma once
// The line in an editor window's bottom frame that shows where the cursor is: the frame
// line itself, ☼ while the text is changed, "I" and "W" for auto-indent and word wrap
// while the entry viewer is in editor mode, and " line:column " with its colon in
// column 9.
#include "editor/editor_model.h"
#include "ui/view.h"

namespace snibox {

class EditorIndicator : public ui::View {
public:
    static constexpr int kWidth = 16;
    explicit EditorIndicator(const ui::Rect& bounds);

    void draw() override;
    ui::PaletteView getPalette() const override;

    // Takes the editor's values; redraws only when one changed or force is set.
    void setValue(TextPoint location, bool modified, bool autoIndent, bool wordWrap, bool force);
    // Whether "I" and "W" are shown: the entry viewer's editor mode says so.
    void setShowsModes(bool shows) {
        if (shows == showsModes_) return;
        showsModes_ = shows;
        drawView();
    }
    bool showsModes() const { return showsModes_; }

    TextPoint location() const { return location_; }
    bool modified() const { return modified_; }
    bool autoIndent() const { return autoIndent_; }
    bool wordWrap() const { return wordWrap_; }
    // How often setValue asked for a redraw (for tests of the redraw rule).
    int redraws() const { return redraws_; }

private:
    TextPoint location_;
    bool modified_ = false;
    bool autoIndent_ = false;
    bool wordWrap_ = false;
    bool showsModes_ = false;
    int redraws_ = 0;
};

}  // namespace snibox
