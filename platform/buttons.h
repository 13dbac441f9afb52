// Buttons: gradient buttons with a caption, and picture buttons whose word
// appears as a tooltip.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QToolButton>

#include <functional>

namespace talvar::platform {

// A button shaded from one colour to another with a centred caption. A
// disabled button shows its caption greyed and does not click.
class GradientButton : public QAbstractButton {
public:
    GradientButton(QWidget* parent, int x, int y, int width, int height,
                   const QString& caption = {});

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    void SetColors(const QColor& from, const QColor& to);
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor from_{255, 255, 255};
    QColor to_{128, 128, 128};
    QColor fontColor_{0, 0, 0};
};

// A button showing a picture; its word (the hint) is shown as a tooltip.
// Without a picture the word itself is written on the button.
class PictureButton : public QToolButton {
public:
    PictureButton(QWidget* parent, int x, int y, int width, int height,
                  const QString& hint, const QPixmap& picture = {});

    void SetPicture(const QPixmap& picture);
    QString Hint() const { return toolTip(); }

    std::function<void()> OnClick;
};

}  // namespace talvar::platform
