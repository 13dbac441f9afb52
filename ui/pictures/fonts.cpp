/*
 * Builds the game's faces as QFonts that name an ordered list of families, so Qt uses the first
 * one installed and otherwise a face of the style hint. Sizes are set in pixels, so a face keeps
 * its pixel height at any screen resolution.
 */
#include "ui/pictures/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace talvar::ui {

namespace {

QFont Make(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(hint);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont BlackletterFont(int pixelSize) {
    // Blankenburg: the openly licensed blackletter face Debian packages
    // (fonts-blankenburg).
    return Make({"Old English Text MT", "Blankenburg_UNZ1A", "UnifrakturMaguntia",
                 "UnifrakturCook", "Liberation Serif", "DejaVu Serif"},
                QFont::Serif, pixelSize, false);
}

QFont TimesFont(int pixelSize, bool bold) {
    return Make({"Times New Roman", "Liberation Serif", "Tinos", "DejaVu Serif"}, QFont::Serif,
                pixelSize, bold);
}

QFont SansFont(int pixelSize, bool bold) {
    return Make({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif, pixelSize,
                bold);
}

QFont FixedFont(int pixelSize) {
    // The fixed face starts from the system's own choice rather than a family list, and only its
    // pixel size is set.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace talvar::ui
