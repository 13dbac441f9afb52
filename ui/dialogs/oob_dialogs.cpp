/*
 * Builds four order-of-battle dialogs: find a formation, hand out replacements, transfer a
 * division, and choose an army headquarters attachment. Each one fills a list from rows that the
 * conduct layer supplies and keeps those rows, so the selected list row maps back to a game index.
 * The find and replacement dialogs act in the result lambda of ShowModalFormWith and only on OK.
 * The transfer form acts directly from its button. The attachment dialog hands back an index in
 * every case.
 */
#include "ui/dialogs/oob_dialogs.h"

#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

// --- Find dialog ---------------------------------------------------------------

TFindFormation::TFindFormation(QWidget* mainWindow, const QImage& background, Word side, Word kind)
    : Form(mainWindow, 397, 284, platform::FormBorder::None) {
    SetColor(SideFormColor(side));
    Back = PlaceWithBackdrop(this, mainWindow, background);
    LabelEffect1 = DialogCaption(this, 8, 6, 381, 26, "Select formation to center map on", 18);
    // QColor::darker(250) divides the side colour's brightness by 2.5 for the list's ground.
    FindLB = DialogList(this, 8, 36, 381, 204, 13, SideFormColor(side).darker(250));
    OKbtn = TealButton(this, 8, 250, 184, 26, "OK", 14, true);
    CancelBtn = TealButton(this, 205, 250, 184, 26, "Cancel", 14, true);
    // "OK" waits until a row is selected, and FindLBClick turns it on.
    OKbtn->setEnabled(false);
    rows = FindRows(side, kind);
    AddRows(FindLB, rows);
    FindLB->OnClick = [this](int) { FindLBClick(); };
    OKbtn->OnClick = [this] { OKButtonClick(); };
    CancelBtn->OnClick = [this] { CancelButtonClick(); };
    SetCancelButton(CancelBtn);
}

void TFindFormation::FindLBClick() { OKbtn->setEnabled(FindLB->ItemIndex() >= 0); }
void TFindFormation::OKButtonClick() { Close(platform::mrOk); }
void TFindFormation::CancelButtonClick() { Close(platform::mrCancel); }

FindChoice CallFindFormation(QWidget* mainWindow, const QImage& background, Word side, Word kind) {
    return platform::ShowModalFormWith<TFindFormation>(
        [](TFindFormation&) {},
        [kind](TFindFormation& f, int result) {
            const int r = f.FindLB->ItemIndex();
            // Cancel, no selection, or a row beyond the kept rows all give a default FindChoice.
            if (result != platform::mrOk || r < 0 || r >= static_cast<int>(f.rows.size()))
                return FindChoice{};
            return FindRowChosen(kind, f.rows[r].index);
        },
        mainWindow, background, side, kind);
}

// --- Replacements ------------------------------------------------------------------

TViewCorpsForm::TViewCorpsForm(QWidget* mainWindow, Word corps)
    : Form(mainWindow, 498, 318, platform::FormBorder::None), view(ReplacementViewFor(corps)) {
    SetColor(colors::Silver);
    MoveRelativeTo(mainWindow, kDialogLeft, kDialogTop);
    Txt = new platform::Label3D(this, 8, 8, 230, 24, "Replacements available : ");
    Txt->SetFont(TimesFont(16, true));
    // The view is loaded in the initializer list before the body runs, so the pool text and rows
    // are ready here.
    ReplaceTxt = new platform::LabelEffect(this, 242, 8, 120, 24, GameText(view.pool));
    ReplaceTxt->SetFont(TimesFont(16, true));
    ReplaceTxt->SetFontColor(colors::Navy);
    UnitsLB = new platform::CheckListBox(this, 8, 38, 482, 236, 1, 19);
    UnitsLB->setFont(SansFont(11, true));
    // Every row starts unchecked, so by default nothing is handed out.
    for (const ReplacementRow& r : view.rows) UnitsLB->AddItem(GameText(r.text), false);
    // When the view does not allow it, the whole list is disabled and the player can only read it.
    UnitsLB->setEnabled(view.listEnabled);
    DoneBtn = TealButton(this, 314, 284, 176, 26, "Continue", 14, true);
    DoneBtn->OnClick = [this] { DoneBtnClick(); };
    // The form has no "Cancel"; Escape leaves it as one would, handing out
    // nothing.
    OnEscape = [this] { Close(platform::mrCancel); };
}

void TViewCorpsForm::DoneBtnClick() { Close(platform::mrOk); }

void ViewCorps(QWidget* mainWindow, Word corps) {
    platform::ShowModalFormWith<TViewCorpsForm>(
        [](TViewCorpsForm&) {},
        [corps](TViewCorpsForm& f, int result) {
            // CheckedRows gives the row numbers that were ticked, and ApplyReplacements interprets
            // them against the same view rows.
            if (result == platform::mrOk) ApplyReplacements(corps, f.view.rows, f.UnitsLB->CheckedRows());
            return 0;
        },
        mainWindow, corps);
}

// --- Division transfer -------------------------------------------------------------

TDvnTransferForm::TDvnTransferForm(QWidget* mainWindow, const QImage& background, Word dvn)
    : Form(mainWindow, 390, 271, platform::FormBorder::None), TransferDvn(dvn) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background);
    LabelEffect1 = DialogCaption(this, 8, 6, 374, 26, "Select corps to transfer the division to.", 17);
    ListView = DialogList(this, 8, 36, 374, 190, 19);
    int current = -1;
    // TransferRows reports the row to preselect through current. If it leaves the value at -1, no
    // row is selected.
    rows = TransferRows(dvn, current);
    AddRows(ListView, rows);
    if (current >= 0) ListView->setCurrentRow(current);
    TransferBtn = TealButton(this, 8, 236, 178, 26, "Transfer", 14, true);
    CancelBtn = TealButton(this, 204, 236, 178, 26, "Cancel", 14, true);
    TransferBtn->OnClick = [this] { TransparentButton1Click(); };
    CancelBtn->OnClick = [this] { TransparentButton2Click(); };
    SetCancelButton(CancelBtn);
}

void TDvnTransferForm::TransparentButton1Click() {
    const int r = ListView->ItemIndex();
    // With no valid selection, TransferDivision is called with 0. The form then closes with OK
    // whatever was chosen.
    TransferDivision(TransferDvn, r >= 0 && r < static_cast<int>(rows.size()) ? rows[r].index : 0);
    Close(platform::mrOk);
}

void TDvnTransferForm::TransparentButton2Click() { Close(platform::mrCancel); }

void DvnTransferDialogue(QWidget* mainWindow, const QImage& background, Word dvn) {
    platform::ShowModalForm<TDvnTransferForm>(mainWindow, background, dvn);
}

// --- Army headquarters attachment -------------------------------------------------------

THQAttachForm::THQAttachForm(QWidget* mainWindow, Word army)
    : Form(mainWindow, 255, 266, platform::FormBorder::None) {
    SetColor(colors::Black);
    MoveRelativeTo(mainWindow, kDialogLeft, kDialogTop);
    ListView = DialogList(this, 6, 6, 243, 220, 15, colors::Black);
    int current = 0;
    // AttachmentRows sets current, and that row is always made the selected row.
    rows = AttachmentRows(army, current);
    AddRows(ListView, rows);
    ListView->setCurrentRow(current);
    SendOrdersToCorpsBtn1 = TealButton(this, 6, 234, 243, 26, "OK", 14, true);
    SendOrdersToCorpsBtn1->OnClick = [this] { SendOrdersToCorpsBtn1Click(); };
}

void THQAttachForm::SendOrdersToCorpsBtn1Click() {
    const int r = ListView->ItemIndex();
    // Row 0 gives a choice of 0, as does no selection. Only rows 1 onward return their own index.
    AttachChoice = r > 0 && r < static_cast<int>(rows.size()) ? rows[r].index : 0;
    Close(platform::mrOk);
}

Word SelectHQAttachment(QWidget* mainWindow, Word army) {
    return platform::ShowModalFormWith<THQAttachForm>(
        [](THQAttachForm&) {},
        [army](THQAttachForm& f, int result) -> Word {
            // Leaving any other way than "OK" keeps the attachment as it was.
            if (result != platform::mrOk) {
                int current = 0;
                // The rows are recomputed so that the index of the row AttachmentRows marks as
                // current is returned, and this is the same index the form opened with.
                const std::vector<ListRow> rows = AttachmentRows(army, current);
                return rows[current].index;
            }
            return f.AttachChoice;
        },
        mainWindow, army);
}

}  // namespace talvar::ui
