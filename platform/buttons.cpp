/*
 * Two buttons that relay Qt's clicked signal to an optional OnClick callback. GradientButton
 * paints itself entirely (a vertical gradient, a one-pixel bevel and the caption) and inverts
 * gradient and bevel while held down; SetColors and SetFontColor store a colour and repaint.
 * PictureButton shows its picture as an icon, or writes its tooltip when the picture is null.
 */
#include "platform/buttons.h"

#include <QLinearGradient>
#include <QPainter>

namespace talvar::platform {

GradientButton::GradientButton(QWidget* parent, int x, int y, int width, int height,
                               const QString& caption)
    : QAbstractButton(parent) {
    setGeometry(x, y, width, height);
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    // Calling an empty std::function throws, so an unset OnClick is skipped; Qt emits clicked only
    // for an enabled button.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) OnClick();
    });
}

void GradientButton::SetColors(const QColor& from, const QColor& to) {
    from_ = from;
    to_ = to;
    update();
}

void GradientButton::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void GradientButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    // Pressed, the shading runs the other way.
    const bool down = isDown();
    QLinearGradient gradient(QPointF(r.topLeft()), QPointF(r.bottomLeft()));
    gradient.setColorAt(0.0, down ? to_ : from_);
    gradient.setColorAt(1.0, down ? from_ : to_);
    painter.fillRect(r, gradient);
    // Light top and left edges over dark bottom and right ones look raised; swapping them when
    // down looks sunken.
    painter.setPen(down ? QColor(64, 64, 64) : QColor(255, 255, 255));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setFont(font());
    painter.setPen(isEnabled() ? fontColor_ : QColor(128, 128, 128));
    // The caption shifts one pixel right and down while pressed.
    painter.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());
}

PictureButton::PictureButton(QWidget* parent, int x, int y, int width, int height,
                             const QString& hint, const QPixmap& picture)
    : QToolButton(parent) {
    setGeometry(x, y, width, height);
    setToolTip(hint);
    setAutoRaise(true);
    SetPicture(picture);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick) OnClick();
    });
}

void PictureButton::SetPicture(const QPixmap& picture) {
    // The tooltip holds the hint, so a null picture leaves the hint written as text.
    if (picture.isNull()) {
        setIcon(QIcon());
        setText(toolTip());
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        setText(QString());
        setIcon(QIcon(picture));
        setIconSize(picture.size());
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

}  // namespace talvar::platform
