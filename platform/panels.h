// Panels and drawing surfaces placed at fixed positions inside a form.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

namespace talvar::platform {

enum class Bevel { None, Raised, Lowered };

// Mouse callbacks shared by the panels and the paint box. Positions are in
// the control's own pixels.
struct MouseHandlers {
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
};

// A plain panel: a filled rectangle, optionally bevelled or tiled with a
// picture, that holds other controls at positions of its own.
class Panel : public QFrame, public MouseHandlers {
public:
    Panel(QWidget* parent, int x, int y, int width, int height,
          const QColor& color = QColor(192, 192, 192), Bevel bevel = Bevel::None);

    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void SetBevel(Bevel bevel);
    // Fills the panel with copies of the picture side by side (none: plain colour).
    void SetTile(const QPixmap& tile);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void PaintBackground(QPainter& painter);

private:
    QColor color_;
    Bevel bevel_;
    QPixmap tile_;
};

// A panel shaded from one colour to another.
class GradientPanel : public Panel {
public:
    GradientPanel(QWidget* parent, int x, int y, int width, int height,
                  const QColor& from, const QColor& to,
                  Qt::Orientation direction = Qt::Vertical);

    void SetColors(const QColor& from, const QColor& to);
    void SetDirection(Qt::Orientation direction);

protected:
    void PaintBackground(QPainter& painter) override;

private:
    QColor from_;
    QColor to_;
    Qt::Orientation direction_;
};

// A surface that its owner draws on: OnPaint is called with a painter on the
// control whenever it needs painting.
class PaintBox : public QWidget, public MouseHandlers {
public:
    PaintBox(QWidget* parent, int x, int y, int width, int height);

    std::function<void(QPainter& painter)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A control that shows a picture at its top left (not stretched). The
// picture may be drawn on and shown again with Refresh().
class ImageBox : public QWidget {
public:
    ImageBox(QWidget* parent, int x, int y, int width, int height);

    void SetPicture(const QImage& picture);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace talvar::platform
