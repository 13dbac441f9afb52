// The game's typefaces, with open fallbacks: the announcements' blackletter
// face falls back to Debian's Blankenburg, then to a serif, Times New Roman to a metric-compatible serif
// and MS Sans Serif to a plain sans-serif.
#pragma once

#include <QFont>

namespace talvar::ui {

QFont BlackletterFont(int pixelSize);
QFont TimesFont(int pixelSize, bool bold = false);
QFont SansFont(int pixelSize, bool bold = false);
// The system's fixed-pitch face, for columns of text.
QFont FixedFont(int pixelSize);

}  // namespace talvar::ui
