#include "platform/labels.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/colors.h"

namespace talvar::platform {

LabelEffect::LabelEffect(QWidget* parent, int x, int y, const QString& text)
    : QWidget(parent), text_(text), autoSize_(true) {
    move(x, y);
    FitToText();
}

LabelEffect::LabelEffect(QWidget* parent, int x, int y, int width, int height,
                         const QString& text)
    : QWidget(parent), text_(text) {
    setGeometry(x, y, width, height);
}

void LabelEffect::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    FitToText();
    update();
}

void LabelEffect::SetFont(const QFont& font) {
    setFont(font);
    FitToText();
    update();
}

void LabelEffect::SetFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void LabelEffect::SetScheme(EffectScheme scheme) {
    scheme_ = scheme;
    switch (scheme) {
        case EffectScheme::Steel:
            highlight_ = colors::Aqua;
            shadow_ = colors::Navy;
            break;
        case EffectScheme::Embossed:
            highlight_ = colors::White;
            shadow_ = colors::Gray;
            break;
        case EffectScheme::Plain:
        case EffectScheme::Custom:
            break;
    }
    update();
}

void LabelEffect::SetHighlightColor(const QColor& color) {
    scheme_ = EffectScheme::Custom;
    highlight_ = color;
    update();
}

void LabelEffect::SetShadowColor(const QColor& color) {
    scheme_ = EffectScheme::Custom;
    shadow_ = color;
    update();
}

void LabelEffect::SetStyle(EffectStyle style) {
    style_ = style;
    FitToText();
    update();
}

void LabelEffect::SetDepth(int depth) {
    depth_ = depth < 0 ? 0 : depth;
    FitToText();
    update();
}

void LabelEffect::SetWordWrap(bool wrap) {
    wordWrap_ = wrap;
    update();
}

void LabelEffect::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LabelEffect::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

void LabelEffect::SetBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

int LabelEffect::TextFlags() const {
    return static_cast<int>(alignment_) | (wordWrap_ ? Qt::TextWordWrap : 0);
}

void LabelEffect::FitToText() {
    if (!autoSize_) return;
    const QFontMetrics metrics(font());
    const QSize textSize = metrics.size(Qt::TextSingleLine, text_.isEmpty() ? QStringLiteral(" ") : text_);
    // Room for the effect on every side.
    const int margin = depth_ + 1;
    resize(textSize.width() + 2 * margin, textSize.height() + 2 * margin);
}

void LabelEffect::DrawLayers(QPainter& painter, const QColor& upLeft, const QColor& downRight) {
    const int margin = depth_ + 1;
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int flags = TextFlags();
    painter.setFont(font());
    if (scheme_ != EffectScheme::Plain) {
        if (style_ == EffectStyle::Outline) {
            painter.setPen(downRight);
            for (int dx = -depth_; dx <= depth_; ++dx)
                for (int dy = -depth_; dy <= depth_; ++dy)
                    if (dx != 0 || dy != 0) painter.drawText(area.translated(dx, dy), flags, text_);
        } else {
            if (downRight.isValid()) {
                painter.setPen(downRight);
                painter.drawText(area.translated(depth_, depth_), flags, text_);
            }
            if (upLeft.isValid()) {
                painter.setPen(upLeft);
                painter.drawText(area.translated(-1, -1), flags, text_);
            }
        }
    }
    painter.setPen(fontColor_);
    painter.drawText(area, flags, text_);
}

void LabelEffect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) painter.fillRect(rect(), background_);
    DrawLayers(painter, highlight_, shadow_);
}

Label3D::Label3D(QWidget* parent, int x, int y, const QString& text)
    : LabelEffect(parent, x, y, text) {
    SetScheme(EffectScheme::Embossed);
}

Label3D::Label3D(QWidget* parent, int x, int y, int width, int height, const QString& text)
    : LabelEffect(parent, x, y, width, height, text) {
    SetScheme(EffectScheme::Embossed);
}

void Label3D::SetLook(Look look) {
    look_ = look;
    update();
}

void Label3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) painter.fillRect(rect(), background_);
    if (look_ == Look::Raised)
        DrawLayers(painter, highlight_, shadow_);
    else
        DrawLayers(painter, shadow_, highlight_);
}

}  // namespace talvar::platform
