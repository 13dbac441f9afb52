/*
 * Keeps pictures in insertion order alongside a parallel cache of transparent copies, each made on
 * the first transparent draw of its picture and dropped when the transparent colour changes.
 * MakeTransparent compares colour bits only, ignoring alpha, and clears every matching pixel to
 * fully transparent.
 */
#include "platform/image_list.h"

#include <QPainter>

namespace talvar::platform {

QImage MakeTransparent(const QImage& image, const QColor& transparentColor) {
    if (image.isNull()) return {};
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparentColor.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == key) line[x] = 0;
    }
    return result;
}

int ImageList::Add(const QImage& image) {
    images_.push_back(image);
    // The cache slot stays null until Masked fills it, keeping both vectors the same length.
    masked_.emplace_back();
    return Count() - 1;
}

bool ImageList::AddFromFile(const QString& path) {
    QImage image(path);
    Add(image);
    return !image.isNull();
}

void ImageList::Clear() {
    images_.clear();
    masked_.clear();
}

void ImageList::SetTransparentColor(const QColor& color) {
    if (color == transparentColor_) return;
    transparentColor_ = color;
    for (QImage& m : masked_) m = QImage();
}

QImage ImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return images_[static_cast<size_t>(index)];
}

const QImage& ImageList::Masked(int index) const {
    const auto i = static_cast<size_t>(index);
    // With no colour set, the key is this picture's bottom-left pixel, so each picture may have
    // its own.
    if (masked_[i].isNull()) {
        const QImage& image = images_[i];
        const QColor key = transparentColor_.isValid()
                               ? transparentColor_
                               : QColor(image.pixel(0, image.height() - 1));
        masked_[i] = MakeTransparent(image, key);
    }
    return masked_[i];
}

bool ImageList::Draw(QPainter& painter, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return false;
    const QImage& image = images_[static_cast<size_t>(index)];
    // A picture that failed to load is kept but draws nothing.
    if (image.isNull()) return false;
    painter.drawImage(x, y, transparent_ ? Masked(index) : image);
    return true;
}

}  // namespace talvar::platform
