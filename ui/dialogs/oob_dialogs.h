// The find dialog and the order-of-battle dialogs: replacements for a
// corps' divisions, a division's transfer to another corps, and the corps
// the army headquarters follows.
#pragma once

#include <QImage>

#include <vector>

#include "conduct/dialog_lists.h"
#include "ui/dialogs/dialog_parts.h"

namespace talvar::ui {

// "Select formation to center map on": the side's armies, corps or
// divisions, or every town.
class TFindFormation : public platform::Form {
public:
    TFindFormation(QWidget* mainWindow, const QImage& background, Word side, Word kind);

    platform::ImageBox* Back;
    platform::LabelEffect* LabelEffect1;
    platform::ListBox* FindLB;
    platform::GradientButton *OKbtn, *CancelBtn;
    std::vector<ListRow> rows;  // row r of FindLB is rows[r]

    void FindLBClick();
    void OKButtonClick();
    void CancelButtonClick();
};
// Shows the find dialog; on OK selects the formation and answers its hex.
FindChoice CallFindFormation(QWidget* mainWindow, const QImage& background, Word side, Word kind);

// The divisions of a corps with their needs; ticked rows take replacements
// from the army's pool when the dialog closes.
class TViewCorpsForm : public platform::Form {
public:
    TViewCorpsForm(QWidget* mainWindow, Word corps);

    platform::LabelEffect *Txt, *ReplaceTxt;
    platform::CheckListBox* UnitsLB;
    platform::GradientButton* DoneBtn;
    ReplacementView view;

    void DoneBtnClick();
};
void ViewCorps(QWidget* mainWindow, Word corps);

// "Select corps to transfer the division to."
class TDvnTransferForm : public platform::Form {
public:
    TDvnTransferForm(QWidget* mainWindow, const QImage& background, Word dvn);

    platform::ImageBox* Back;
    platform::LabelEffect* LabelEffect1;
    platform::ListBox* ListView;
    platform::GradientButton *TransferBtn, *CancelBtn;
    Word TransferDvn = 0;
    std::vector<ListRow> rows;

    void TransparentButton1Click();  // "Transfer"
    void TransparentButton2Click();  // "Cancel"
};
void DvnTransferDialogue(QWidget* mainWindow, const QImage& background, Word dvn);

// The corps the army headquarters follows, or "No attachment".
class THQAttachForm : public platform::Form {
public:
    THQAttachForm(QWidget* mainWindow, Word army);

    platform::ListBox* ListView;
    platform::GradientButton* SendOrdersToCorpsBtn1;
    std::vector<ListRow> rows;
    Word AttachChoice = 0;

    void SendOrdersToCorpsBtn1Click();  // "OK"
};
Word SelectHQAttachment(QWidget* mainWindow, Word army);

}  // namespace talvar::ui
