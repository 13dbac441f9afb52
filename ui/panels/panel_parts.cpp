/*
 * Makes the information panels' labels and buttons. Caption and PanelButton size their faces with
 * FittingFontSize. Value takes a fixed bold face of 11 or 13 pixels. Caption and Value both take
 * their ink from the layout's ground.
 */
#include "ui/panels/panel_parts.h"

#include <QFontMetrics>

#include "platform/colors.h"
#include "ui/pictures/fonts.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::LabelEffect;

int FittingFontSize(const QString& text, int width, int maxSize, bool bold) {
    int size = maxSize;
    while (size > 7 && QFontMetrics(SansFont(size, bold)).horizontalAdvance(text) > width - 4) --size;
    return size;
}

QColor ParchmentGround() { return QColor(246, 239, 220); }

LabelEffect* PanelLayout::Caption(QWidget* parent, int x, int y, int width, const QString& text) const {
    auto* l = new LabelEffect(parent, x, y, width, labelHeight, text);
    l->SetFont(SansFont(fitCaptions ? FittingFontSize(text, width, 11, false) : 11));
    l->SetFontColor(ground == PanelGround::Parchment ? QColor(96, 64, 32) : colors::Silver);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

LabelEffect* PanelLayout::Value(QWidget* parent, int x, int y, int width, bool big) const {
    auto* l = new LabelEffect(parent, x, y, width, labelHeight);
    l->SetFont(SansFont(big ? 13 : 11, true));
    if (ground == PanelGround::Parchment)
        l->SetFontColor(big ? colors::Maroon : colors::Black);
    else
        l->SetFontColor(big ? colors::Yellow : colors::White);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

platform::GradientButton* PanelButton(QWidget* parent, int x, int y, int width, int height,
                                      const QString& caption, int maxSize) {
    auto* b = new platform::GradientButton(parent, x, y, width, height, caption);
    b->setFont(SansFont(FittingFontSize(caption, width, maxSize, true), true));
    b->SetColors(QColor(200, 170, 100), QColor(110, 75, 30));
    b->SetFontColor(colors::Black);
    return b;
}

}  // namespace talvar::ui
