/*
 * Copies the source's top-left corner onto a black canvas of the requested size, then blackens
 * alternate pixels in a checkerboard.
 */
#include "platform/backdrop.h"

#include <QPainter>

namespace talvar::platform {

QImage DarkenedBackdrop(const QImage& source, QSize size) {
    if (size.isEmpty()) return {};
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::black);
    if (!source.isNull()) {
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), source, QRect(QPoint(0, 0), size));
    }
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Row 0 starts at column 1 and row 1 at column 0, so column plus row is always odd.
        for (int x = 1 - (y & 1); x < result.width(); x += 2) line[x] = black;
    }
    return result;
}

}  // namespace talvar::platform
