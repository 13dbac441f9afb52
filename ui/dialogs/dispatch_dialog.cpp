#include "ui/dialogs/dispatch_dialog.h"

#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::GradientButton;
using platform::LabelEffect;

namespace {

constexpr int kWidth = 369;
constexpr int kHeight = 399;

LabelEffect* Line(QWidget* parent, int row, const std::string& text) {
    auto* l = new LabelEffect(parent, 8, 4 + row * 27, kWidth - 16, 27, GameText(text));
    l->SetFont(TimesFont(24));
    l->SetFontColor(colors::Teal);
    l->SetScheme(platform::EffectScheme::Steel);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// The i-th of the three buttons along the bottom.
GradientButton* BottomButton(QWidget* parent, int i, const char* caption) {
    const int w = (kWidth - 16) / 3;
    return TealButton(parent, 6 + i * (w + 2), kHeight - 32, w, 26, caption, 14, true);
}

}  // namespace

TCorpsHQDlg::TCorpsHQDlg(QWidget* mainWindow, const QImage& background, const DispatchView& v)
    : Form(mainWindow, kWidth, kHeight, platform::FormBorder::None) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background);
    Text1 = Line(this, 0, v.Text1);
    Text1->SetFontColor(colors::Yellow);
    Text2 = Line(this, 1, v.Text2);
    Text6 = Line(this, 2, v.Text6);
    Text3 = Line(this, 3, v.Text3);
    Text7 = Line(this, 4, v.Text7);
    Text4 = Line(this, 5, v.Text4);
    Text5 = Line(this, 6, v.Text5);
    Text8 = Line(this, 7, v.Text8);
    Text9 = Line(this, 8, v.Text9);
    const int listTop = 4 + 9 * 27 + 2;
    BrgdsCLB = new platform::CheckListBox(this, 6, listTop, kWidth - 12,
                                          kHeight - 38 - listTop, 2, 19);
    BrgdsCLB->setFont(SansFont(12, true));
    platform::SetBackgroundColor(BrgdsCLB, QColor(16, 24, 40));
    platform::SetTextColor(BrgdsCLB, colors::White);
    BrgdsCLB->setSelectionMode(QAbstractItemView::NoSelection);
    BrgdsCLB->setFocusPolicy(Qt::NoFocus);
    brigs = 0;
    BrgdsCLB->Clear();
    for (const DispatchRow& row : v.rows) {
        ++brigs;
        if (brigs <= 15) blist[brigs] = row.division;
        BrgdsCLB->AddItem(GameText(row.text),
                          row.checked);
    }
    BrgdsCLB->setCurrentRow(-1);
    BrgdsCLB->clearSelection();
    BrgdsCLB->setVisible(v.corpsOrder);
    SendOrdersToCorpsBtn1 = BottomButton(this, 0, "Send/Replace");
    SendOrdersToCorpsBtn2 = BottomButton(this, 1, "Send/Additional");
    ElGraphicButton2 = BottomButton(this, 2, "Abort Orders");
    SendOrdersToCorpsBtn1->OnClick = [this] { SendOrdersToCorpsBtn1Click(); };
    SendOrdersToCorpsBtn2->OnClick = [this] { SendOrdersToCorpsBtn2Click(); };
    ElGraphicButton2->OnClick = [this] { SendOrdersToCorpsBtn4Click(); };
    SetCancelButton(ElGraphicButton2);
}

void TCorpsHQDlg::SendOrdersToCorpsBtn1Click() {
    Result = kOrderReplace;
    Close(platform::mrOk);
}

void TCorpsHQDlg::SendOrdersToCorpsBtn2Click() {
    Result = kOrderAdditional;
    Close(platform::mrOk);
}

void TCorpsHQDlg::SendOrdersToCorpsBtn4Click() {
    Result = kOrderAborted;
    Close(platform::mrCancel);
}

void TCorpsHQDlg::reject() { SendOrdersToCorpsBtn4Click(); }

DispatchOutcome ShowCorpsHQDlg(QWidget* mainWindow, const QImage& background,
                               const DispatchView& view) {
    return platform::ShowModalFormWith<TCorpsHQDlg>(
        [](TCorpsHQDlg&) {},
        [](TCorpsHQDlg& d, int) {
            // Only the three buttons set a send result; any other way out
            // (a test hook's plain result included) aborts.
            return DispatchOutcome{d.Result, d.BrgdsCLB->CheckedRows()};
        },
        mainWindow, background, view);
}

}  // namespace talvar::ui
