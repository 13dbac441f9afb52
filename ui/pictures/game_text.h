// The one decoding of the game's texts for the screen. The records store
// names in the Latin-1 code page, and every text the rules compose from them
// (announcements, messages, prompts, panel values) is Latin-1 too; file
// names are turned into it before they enter a message.
#pragma once

#include <QString>

#include <string>

namespace talvar::ui {

inline QString GameText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace talvar::ui
