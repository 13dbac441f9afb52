// The play-by-e-mail password dialogs: a new password with confirmation, and
// the password asked at a later stage. Both can be left with "Cancel", and
// both say how many characters of the password count. Only the typing happens
// here; storing and comparing belong to the rules.
#pragma once

#include <QLineEdit>
#include <QString>

#include <string>
#include <vector>

#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

// Characters as the player sees them: a letter with its accents, or an
// emoji, is one character however many code units or code points it takes.
int VisibleCharacters(const QString& text);

// The part of a typed password that counts: the text composed (NFC), so an
// accented letter is the same whether the keyboard sent it whole or as a
// letter and its accent, then cut to its first nine visible characters.
QString CountedPassword(const QString& typed);

// The part that counted before passwords were counted as the player sees
// them, of a text as the keyboard sent it: its first ten UTF-16 code units,
// composed, then cut to nine code points. Passwords set then were stored
// from this part.
std::string EarlierCountedPassword(const QString& sent);
// The same of a typed text, which the entry now holds composed: for both ways
// a keyboard may have sent it, composed and with every accent apart (one
// part when the two agree).
std::vector<std::string> EarlierCountedPasswords(const QString& typed);

// The entry fields hold ten visible characters (one more than counts).
inline constexpr int kPasswordEntryChars = 10;

class TSetPasswordForm : public platform::Form {
public:
    explicit TSetPasswordForm(int side);
    platform::Panel* ElPanel1;
    platform::LabelEffect* SdLabel;
    platform::LabelEffect* ElLabel1;
    QLineEdit* PasswordTxt;
    platform::LabelEffect* ElLabel2;
    QLineEdit* ConfirmTxt;
    platform::LabelEffect* CountLabel;  // how many characters count
    platform::GradientButton* SetPasswordBtn;
    platform::GradientButton* CancelBtn;
    // "OK" closes only when the password is not empty and equals the confirmation.
    void ElGraphicButton1Click();
};

class TCheckPasswordForm : public platform::Form {
public:
    explicit TCheckPasswordForm(int side);
    platform::Panel* ElPanel1;
    platform::LabelEffect* SdLabel;
    platform::LabelEffect* ElLabel1;
    QLineEdit* PasswordTxt;
    platform::LabelEffect* CountLabel;
    platform::GradientButton* ElGraphicButton1;
    platform::GradientButton* CancelBtn;
    // "OK" closes only when something was typed.
    void ElGraphicButton1Click();
};

}  // namespace talvar::ui
