// The darkened backdrop of the frameless dialogs: the top-left part of the
// map view, with every other pixel turned black in a checkerboard.
#pragma once

#include <QImage>
#include <QSize>

namespace talvar::platform {

// Copies the rectangle of the given size at the top left of `source` and sets
// to black every pixel whose column plus row is odd. Pixels that lie beyond
// the source are black.
QImage DarkenedBackdrop(const QImage& source, QSize size);

}  // namespace talvar::platform
