// The order dispatch dialog: the pending order loaded into a messenger,
// shown for review with its travel time and the corps' divisions, and sent
// as a replacement, sent as an additional order, or aborted.
#pragma once

#include <QImage>

#include <vector>

#include "conduct/order_entry.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"

namespace talvar::ui {

class TCorpsHQDlg : public platform::Form {
public:
    // `mainWindow` places the dialog; `background` is the map view's back
    // buffer, darkened under it.
    TCorpsHQDlg(QWidget* mainWindow, const QImage& background, const DispatchView& view);

    platform::ImageBox* Back;
    platform::LabelEffect *Text1, *Text2, *Text6, *Text3, *Text7, *Text4, *Text5, *Text8, *Text9;
    platform::CheckListBox* BrgdsCLB;
    platform::GradientButton *SendOrdersToCorpsBtn1, *SendOrdersToCorpsBtn2, *ElGraphicButton2;

    Word brigs = 0;      // rows of the check list
    Word blist[16] = {};  // blist[r]: the division of row r (1..15)
    Word Result = kOrderAborted;

    void SendOrdersToCorpsBtn1Click();  // "Send/Replace"
    void SendOrdersToCorpsBtn2Click();  // "Send/Additional"
    void SendOrdersToCorpsBtn4Click();  // "Abort Orders"
    // Escape and the close box abort the order like "Abort Orders".
    void reject() override;
};

// Shows the dialog modally and returns how the player left it.
DispatchOutcome ShowCorpsHQDlg(QWidget* mainWindow, const QImage& background,
                               const DispatchView& view);

}  // namespace talvar::ui
