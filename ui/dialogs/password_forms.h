// The play-by-e-mail password dialogs: a new password with confirmation, and
// the password asked at a later stage. Both can be left with "Cancel", and
// both say how many characters of the password count. Only the typing happens
// here; storing and comparing belong to the rules.
#pragma once

#include <QLineEdit>

#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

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
