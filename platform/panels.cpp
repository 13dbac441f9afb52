#include "platform/panels.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace talvar::platform {

namespace {

void DeliverMouseDown(const MouseHandlers& handlers, QMouseEvent* event) {
    if (handlers.OnMouseDown) {
        const QPoint p = event->position().toPoint();
        handlers.OnMouseDown(event->button(), p.x(), p.y());
    }
}

void DeliverMouseMove(const MouseHandlers& handlers, QMouseEvent* event) {
    if (handlers.OnMouseMove) {
        const QPoint p = event->position().toPoint();
        handlers.OnMouseMove(p.x(), p.y());
    }
}

void DrawBevel(QPainter& painter, const QRect& rect, Bevel bevel) {
    if (bevel == Bevel::None) return;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor topLeft = bevel == Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Bevel::Raised ? dark : light;
    const int r = rect.right();
    const int b = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), r, rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), b);
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), b, r, b);
    painter.drawLine(r, rect.top(), r, b);
}

}  // namespace

Panel::Panel(QWidget* parent, int x, int y, int width, int height, const QColor& color,
             Bevel bevel)
    : QFrame(parent), color_(color), bevel_(bevel) {
    setGeometry(x, y, width, height);
    setMouseTracking(true);
}

void Panel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void Panel::SetBevel(Bevel bevel) {
    bevel_ = bevel;
    update();
}

void Panel::SetTile(const QPixmap& tile) {
    tile_ = tile;
    update();
}

void Panel::PaintBackground(QPainter& painter) {
    if (!tile_.isNull())
        painter.drawTiledPixmap(rect(), tile_);
    else
        painter.fillRect(rect(), color_);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBackground(painter);
    DrawBevel(painter, rect(), bevel_);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    DeliverMouseDown(*this, event);
    QFrame::mousePressEvent(event);
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
    DeliverMouseMove(*this, event);
    QFrame::mouseMoveEvent(event);
}

void Panel::enterEvent(QEnterEvent* event) {
    if (OnMouseEnter) OnMouseEnter();
    QFrame::enterEvent(event);
}

void Panel::leaveEvent(QEvent* event) {
    if (OnMouseLeave) OnMouseLeave();
    QFrame::leaveEvent(event);
}

GradientPanel::GradientPanel(QWidget* parent, int x, int y, int width, int height,
                             const QColor& from, const QColor& to, Qt::Orientation direction)
    : Panel(parent, x, y, width, height, from), from_(from), to_(to), direction_(direction) {}

void GradientPanel::SetColors(const QColor& from, const QColor& to) {
    from_ = from;
    to_ = to;
    update();
}

void GradientPanel::SetDirection(Qt::Orientation direction) {
    direction_ = direction;
    update();
}

void GradientPanel::PaintBackground(QPainter& painter) {
    const QRectF r = rect();
    QLinearGradient gradient(r.topLeft(),
                             direction_ == Qt::Vertical ? r.bottomLeft() : r.topRight());
    gradient.setColorAt(0.0, from_);
    gradient.setColorAt(1.0, to_);
    painter.fillRect(rect(), gradient);
}

PaintBox::PaintBox(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
    setGeometry(x, y, width, height);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint) return;
    QPainter painter(this);
    OnPaint(painter);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    DeliverMouseDown(*this, event);
    QWidget::mousePressEvent(event);
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    DeliverMouseMove(*this, event);
    QWidget::mouseMoveEvent(event);
}

void PaintBox::enterEvent(QEnterEvent* event) {
    if (OnMouseEnter) OnMouseEnter();
    QWidget::enterEvent(event);
}

void PaintBox::leaveEvent(QEvent* event) {
    if (OnMouseLeave) OnMouseLeave();
    QWidget::leaveEvent(event);
}

ImageBox::ImageBox(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
    setGeometry(x, y, width, height);
}

void ImageBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

}  // namespace talvar::platform
