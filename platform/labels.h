// Text labels drawn with a shadow or an outline, as the game's windows show
// their captions and values.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace talvar::platform {

// Colour schemes of the effect label: the pair of highlight and shadow colours.
enum class EffectScheme {
    Plain,     // no effect: the text alone
    Steel,     // highlight aqua, shadow navy
    Embossed,  // highlight white, shadow grey
    Custom,    // highlight and shadow set by the form
};

enum class EffectStyle {
    Shadow,   // highlight one pixel up-left, shadow Depth pixels down-right
    Outline,  // shadow colour drawn all round the letters
};

// A label whose text is drawn over its highlight and shadow. The background
// is transparent unless a colour is set. A label placed without a size sizes
// itself to its text.
class LabelEffect : public QWidget {
public:
    LabelEffect(QWidget* parent, int x, int y, const QString& text = {});
    LabelEffect(QWidget* parent, int x, int y, int width, int height, const QString& text = {});

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    void SetFont(const QFont& font);
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return fontColor_; }

    void SetScheme(EffectScheme scheme);
    EffectScheme Scheme() const { return scheme_; }
    // Setting either colour switches the label to the custom scheme.
    void SetHighlightColor(const QColor& color);
    void SetShadowColor(const QColor& color);
    QColor HighlightColor() const { return highlight_; }
    QColor ShadowColor() const { return shadow_; }

    void SetStyle(EffectStyle style);
    void SetDepth(int depth);
    void SetWordWrap(bool wrap);
    bool WordWrap() const { return wordWrap_; }
    void SetAlignment(Qt::Alignment alignment);
    void SetAutoSize(bool autoSize);
    // An invalid colour leaves the background transparent.
    void SetBackgroundColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void DrawLayers(QPainter& painter, const QColor& upLeft, const QColor& downRight);

private:
    void FitToText();
    int TextFlags() const;

    QString text_;
    QColor fontColor_{0, 0, 0};
    EffectScheme scheme_ = EffectScheme::Plain;
    EffectStyle style_ = EffectStyle::Shadow;
    QColor highlight_;
    QColor shadow_;
    QColor background_;
    int depth_ = 1;
    bool wordWrap_ = false;
    bool autoSize_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;

    friend class Label3D;
};

// A raised or sunk 3-D caption: the embossed scheme, light one way and dark
// the other.
class Label3D : public LabelEffect {
public:
    enum class Look { Raised, Sunken };

    Label3D(QWidget* parent, int x, int y, const QString& text = {});
    Label3D(QWidget* parent, int x, int y, int width, int height, const QString& text = {});

    void SetLook(Look look);
    Look GetLook() const { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_ = Look::Raised;
};

}  // namespace talvar::platform
