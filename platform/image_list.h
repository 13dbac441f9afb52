// Image lists: pictures of one size kept in order and drawn by their index.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace talvar::platform {

// Pictures are appended in order, so an image's index is its position in the
// list. Drawing is either opaque or transparent: transparent drawing leaves
// out every pixel of the transparent colour (by default the colour of each
// picture's bottom-left pixel). Drawing an index outside the list draws
// nothing.
class ImageList {
public:
    ImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Appends a picture and returns its index. A picture that failed to load
    // still takes its place (and draws nothing), so later indexes hold.
    int Add(const QImage& image);
    // Loads a picture file and appends it; false when the file could not be
    // read (the place is taken all the same).
    bool AddFromFile(const QString& path);
    void Clear();

    void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool Transparent() const { return transparent_; }
    // An invalid colour means each picture's bottom-left pixel.
    void SetTransparentColor(const QColor& color);
    QColor TransparentColor() const { return transparentColor_; }

    // Draws picture `index` with its top left at (x, y); false when there is
    // no such picture.
    bool Draw(QPainter& painter, int x, int y, int index) const;

    // Picture `index` as stored (a null image outside the list).
    QImage Image(int index) const;

private:
    const QImage& Masked(int index) const;

    int width_;
    int height_;
    bool transparent_ = false;
    QColor transparentColor_;
    std::vector<QImage> images_;
    mutable std::vector<QImage> masked_;  // transparent versions, made on first use
};

// A copy of the picture in which every pixel of the colour is see-through.
QImage MakeTransparent(const QImage& image, const QColor& transparentColor);

}  // namespace talvar::platform
