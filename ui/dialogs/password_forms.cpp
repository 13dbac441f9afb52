#include "ui/dialogs/password_forms.h"

#include <QGuiApplication>
#include <QScreen>

#include "conduct/passwords.h"
#include "platform/colors.h"
#include "ui/pictures/fonts.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

void Centre(QWidget* w) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

platform::LabelEffect* Caption(QWidget* p, int x, int y, int w, const QString& text) {
    auto* l = new platform::LabelEffect(p, x, y, w, 22, text);
    l->SetFont(TimesFont(15, true));
    l->SetFontColor(colors::White);
    return l;
}

QLineEdit* Entry(QWidget* p, int x, int y) {
    auto* e = new QLineEdit(p);
    e->setGeometry(x, y, 200, 22);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(10);
    return e;
}

// "Cancel" leaves the dialog; the game then ends without writing anything.
platform::GradientButton* CancelButton(platform::Form* form, QWidget* panel, int y) {
    auto* b = new platform::GradientButton(panel, 126, y, 95, 26, "Cancel");
    b->setFont(TimesFont(14, true));
    b->OnClick = [form] { form->Close(platform::mrCancel); };
    form->SetCancelButton(b);
    return b;
}

QString SideName(int side) { return side == 1 ? "French" : "Coalition"; }

// What counts of a typed password, said under its entry.
platform::LabelEffect* CountNote(QWidget* p, int y) {
    auto* l = new platform::LabelEffect(
        p, 21, y, 200, 16,
        QString("Only the first %1 characters count.").arg(static_cast<int>(kPasswordChars)));
    l->SetFont(SansFont(11, false));
    l->SetFontColor(colors::White);
    return l;
}

}  // namespace

TSetPasswordForm::TSetPasswordForm(int side) : Form(nullptr, 242, 175, platform::FormBorder::None) {
    Centre(this);
    ElPanel1 = new platform::Panel(this, 0, 0, 242, 175, QColor(40, 40, 70),
                                   platform::Bevel::Raised);
    SdLabel = Caption(ElPanel1, 21, 4, 200, SideName(side));
    ElLabel1 = Caption(ElPanel1, 21, 26, 200, "Password");
    PasswordTxt = Entry(ElPanel1, 21, 48);
    ElLabel2 = Caption(ElPanel1, 21, 73, 200, "Confirm Password");
    ConfirmTxt = Entry(ElPanel1, 21, 95);
    CountLabel = CountNote(ElPanel1, 120);
    SetPasswordBtn = new platform::GradientButton(ElPanel1, 21, 140, 95, 26, "OK");
    SetPasswordBtn->setFont(TimesFont(14, true));
    SetPasswordBtn->OnClick = [this] { ElGraphicButton1Click(); };
    CancelBtn = CancelButton(this, ElPanel1, 140);
}

void TSetPasswordForm::ElGraphicButton1Click() {
    if (!PasswordTxt->text().isEmpty() && PasswordTxt->text() == ConfirmTxt->text())
        Close(platform::mrOk);
}

TCheckPasswordForm::TCheckPasswordForm(int side)
    : Form(nullptr, 242, 175, platform::FormBorder::None) {
    Centre(this);
    ElPanel1 = new platform::Panel(this, 0, 0, 242, 175, QColor(40, 40, 70),
                                   platform::Bevel::Raised);
    SdLabel = Caption(ElPanel1, 21, 16, 200, SideName(side));
    ElLabel1 = Caption(ElPanel1, 21, 52, 200, "Password");
    PasswordTxt = Entry(ElPanel1, 21, 76);
    CountLabel = CountNote(ElPanel1, 102);
    ElGraphicButton1 = new platform::GradientButton(ElPanel1, 21, 130, 95, 26, "OK");
    ElGraphicButton1->setFont(TimesFont(14, true));
    ElGraphicButton1->OnClick = [this] { ElGraphicButton1Click(); };
    CancelBtn = CancelButton(this, ElPanel1, 130);
}

void TCheckPasswordForm::ElGraphicButton1Click() {
    if (!PasswordTxt->text().isEmpty()) Close(platform::mrOk);
}

}  // namespace talvar::ui
