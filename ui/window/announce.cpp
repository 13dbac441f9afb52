#include "ui/window/announce.h"

#include "platform/backdrop.h"
#include "platform/colors.h"
#include "ui/pictures/fonts.h"

namespace talvar::ui {

namespace colors = platform::colors;

int MessLostInterval(int speed) {
    switch (speed) {
        case 1: return 1000;
        case 2: return 600;
        case 3: return 400;
        case 4: return 200;
        case 5: return 100;
        default: return 1000;
    }
}

platform::GradientButton* TealButton(QWidget* parent, int x, int y, int width, int height,
                                     const QString& caption, int pixelSize, bool bold) {
    auto* b = new platform::GradientButton(parent, x, y, width, height, caption);
    b->setFont(TimesFont(pixelSize, bold));
    b->SetFontColor(colors::White);
    b->SetColors(colors::Teal, colors::Navy);
    return b;
}

void PressOnEnter(platform::Form* form, platform::GradientButton* button) {
    form->OnKeyDown = [button](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (button->OnClick) button->OnClick();
            return true;
        }
        return false;
    };
}

void PaintDialogBackdrop(platform::ImageBox* back, const QImage& background) {
    back->SetPicture(platform::DarkenedBackdrop(background, back->size()));
}

platform::ImageBox* PlaceWithBackdrop(platform::Form* form, QWidget* mainWindow, const QImage& background,
                                      int left, int top) {
    form->MoveRelativeTo(mainWindow, left, top);
    auto* back = new platform::ImageBox(form, 0, 0, form->width(), form->height());
    PaintDialogBackdrop(back, background);
    return back;
}

namespace {

void StyleText(platform::LabelEffect* label) {
    label->SetFont(BlackletterFont(27));
    label->SetFontColor(colors::Teal);
    label->SetScheme(platform::EffectScheme::Steel);
    label->SetWordWrap(true);
}

}  // namespace

TMsgDialog::TMsgDialog(QWidget* mainWindow, const QImage& background)
    : Form(mainWindow, 313, 170, platform::FormBorder::None) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background);
    MsgTxt = new platform::LabelEffect(this, 6, 6, 297, 127);
    StyleText(MsgTxt);
    OKBtn = TealButton(this, 156, 139, 151, 24, "OK", 13);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    PressOnEnter(this, OKBtn);
}

TMessLost::TMessLost(QWidget* mainWindow, const QImage& background, int speed)
    : Form(mainWindow, 313, 170, platform::FormBorder::None), Timer1(MakePlainTimer()) {
    SetColor(colors::Black);
    Ticks = 0;
    Timer1->SetInterval(MessLostInterval(speed));
    Back = PlaceWithBackdrop(this, mainWindow, background);
    LabelEffect1 = new platform::LabelEffect(this, 6, 6, 297, 153);
    StyleText(LabelEffect1);
    Timer1->OnTimer = [this] { ThreadedTimer1Timer(); };
    Timer1->SetEnabled(true);
}

void TMessLost::ThreadedTimer1Timer() {
    if (Ticks < 1 || Ticks > 3) Ticks = 1;
    ++Ticks;
    if (Ticks >= 3) {
        Timer1->SetEnabled(false);
        Close(platform::mrOk);
    }
}

}  // namespace talvar::ui
