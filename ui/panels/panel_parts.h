// Pieces the main window's information panels are built from: rows at a
// fixed pitch, captions and values in the inks of their ground, and the
// panels' brown buttons.
#pragma once

#include <QColor>
#include <QString>

#include "platform/buttons.h"
#include "platform/labels.h"

namespace talvar::ui {

// The largest face of at most maxSize pixels (7 the least) in which text
// fits width less 4 pixels.
int FittingFontSize(const QString& text, int width, int maxSize, bool bold);

// The ground of the army, corps, division and town panels: a light
// parchment on which every colour those panels write in reads, the navy,
// grey and red of the army's operations centre among them.
QColor ParchmentGround();

// What a panel's labels are drawn on.
enum class PanelGround {
    Dark,       // grey captions, white values, big values in yellow
    Parchment,  // brown captions, black values, big values in maroon
};

// The rows and labels of one kind of panel: rows from rowTop at rowPitch,
// labels labelHeight high; fitCaptions shrinks a caption's face below 11
// pixels until it fits its width.
struct PanelLayout {
    int rowTop, rowPitch, labelHeight;
    bool fitCaptions;
    PanelGround ground = PanelGround::Dark;

    constexpr int Row(int r) const { return rowTop + r * rowPitch; }
    // A caption in the caption ink of the ground.
    platform::LabelEffect* Caption(QWidget* parent, int x, int y, int width, const QString& text) const;
    // A value in bold of 11 pixels, or big in bold of 13, in the ground's ink.
    platform::LabelEffect* Value(QWidget* parent, int x, int y, int width, bool big = false) const;
};

// A brown panel button with a black caption in the largest bold face of at
// most maxSize pixels in which it fits.
platform::GradientButton* PanelButton(QWidget* parent, int x, int y, int width, int height,
                                      const QString& caption, int maxSize);

}  // namespace talvar::ui
