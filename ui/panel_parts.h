// Pieces the main window's information panels are built from: rows at a
// fixed pitch, grey captions, white values and the panels' brown buttons.
#pragma once

#include <QString>

#include "platform/buttons.h"
#include "platform/labels.h"

namespace talvar::ui {

// The largest face of at most maxSize pixels (7 the least) in which text
// fits width less 4 pixels.
int FittingFontSize(const QString& text, int width, int maxSize, bool bold);

// The rows and labels of one kind of panel: rows from rowTop at rowPitch,
// labels labelHeight high; fitCaptions shrinks a caption's face below 11
// pixels until it fits its width.
struct PanelLayout {
    int rowTop, rowPitch, labelHeight;
    bool fitCaptions;

    constexpr int Row(int r) const { return rowTop + r * rowPitch; }
    // A caption in grey.
    platform::LabelEffect* Caption(QWidget* parent, int x, int y, int width, const QString& text) const;
    // A value in bold white of 11 pixels, or big in yellow of 13.
    platform::LabelEffect* Value(QWidget* parent, int x, int y, int width, bool big = false) const;
};

// A brown panel button with a black caption in the largest bold face of at
// most maxSize pixels in which it fits.
platform::GradientButton* PanelButton(QWidget* parent, int x, int y, int width, int height,
                                      const QString& caption, int maxSize);

}  // namespace talvar::ui
