/*
 * Holds the logistics dialogs: supply status with the forming of supply trains, the town picker
 * shared by four orders, and the bridge dialog. Each form is built and filled from row lists that
 * the conduct layer returns, and each keeps those rows so that a clicked list row r can be mapped
 * back to rows[r].index. The forms are shown modally through ShowModalFormWith. Its first lambda
 * prepares the form, and its second lambda turns the closing result into the game action, taken
 * only when the form closed with mrOk. The supply form keeps the last loaded status and the last
 * clicked target between clicks, and reloads both after each train is sent.
 */
#include "ui/dialogs/logistics_dialogs.h"

#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

// Shared look of the explanatory texts: bold 11-pixel sans in white, wrapped within the given box
// unless a caller turns wrapping off again.
platform::LabelEffect* Instruction(QWidget* parent, int x, int y, int width, int height,
                                   const QString& text = {}) {
    auto* l = new platform::LabelEffect(parent, x, y, width, height, text);
    l->SetFont(SansFont(11, true));
    l->SetFontColor(colors::White);
    l->SetWordWrap(true);
    return l;
}

}  // namespace

// --- Supply status -----------------------------------------------------------------

TSupplyStatus::TSupplyStatus(QWidget* mainWindow, const QImage& background, Word side, Word army)
    : Form(mainWindow, 668, 418, platform::FormBorder::None), Side(side), Army(army) {
    SetCaption("Supply Status ");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetColor(SideFormColor(side));
    Back = PlaceWithBackdrop(this, mainWindow, background);
    // QColor::darker(250) divides the brightness by 2.5, so the lists sit on a dimmer shade of the
    // side's form colour.
    const QColor ground = SideFormColor(side).darker(250);
    OpsCentreText = DialogCaption(this, 8, 4, 652, 22, {}, 16);
    OpsCentreText->SetFontColor(colors::Yellow);
    SplyToOpsCtrText = Instruction(this, 8, 28, 322, 30);
    DepotListBox = DialogList(this, 8, 60, 322, 90, 15, ground);
    OpsCtrToDepotText = Instruction(this, 8, 154, 322, 30);
    CitySupplyListBox = DialogList(this, 8, 186, 322, 90, 15, ground);
    ElLabel3 = Instruction(this, 338, 28, 322, 30,
                           "Select corps to send supplies to from the centre of operations.");
    CorpsSupplyListBox = DialogList(this, 338, 60, 322, 120, 15, ground);
    AssignSupplyText = Instruction(this, 338, 184, 322, 30);
    Edit1 = new platform::UpDownEdit(this, 338, 220, 100, 26, 0, 1000, 10);
    Edit1->setFont(SansFont(13, true));
    SendSupplyBtn = TealButton(this, 446, 220, 214, 26, "Form Supply Train", 14, true);
    ElLabel6 = Instruction(this, 8, 282, 652, 18,
                           "Supply units in movement now.                      ID      Location   "
                           "To:ID   Supplies");
    ElLabel6->SetWordWrap(false);
    FindSupply = DialogList(this, 8, 302, 652, 78, 13, ground);
    // The moving wagons are shown for reading only, and no row of this list can be selected.
    FindSupply->setSelectionMode(QAbstractItemView::NoSelection);
    OKBtn = TealButton(this, 500, 386, 160, 26, "OK", 14, true);
    DepotListBox->OnClick = [this](int) { DepotListBoxClick(); };
    CitySupplyListBox->OnClick = [this](int) { CitySupplyListBoxClick(); };
    CorpsSupplyListBox->OnClick = [this](int) { CorpsSupplyListBoxClick(); };
    // Both typed and stepped changes of the amount arrive here with the new position.
    Edit1->OnChange = [this](int position) { AmountChanged(position); };
    SendSupplyBtn->OnClick = [this] { SendSupplyBtnClick(); };
    OKBtn->OnClick = [this] { OKBtnClick(); };
}

// Reloads everything from the game, so it is called before the form is first shown and again after
// each train is formed. The amount controls stay hidden until a depot, town or corps row is
// clicked.
void TSupplyStatus::RefreshSupplyStatus() {
    status = SupplyStatusFor(Side, Army);
    // A target left over from an earlier click would send a train from stale data, so it is
    // cleared along with the lists.
    target = {};
    FindSupply->clear();
    for (const std::string& w : status.wagons) FindSupply->AddItem(GameText(w));
    Fill(DepotListBox, status.depots);
    Fill(CitySupplyListBox, status.towns);
    Fill(CorpsSupplyListBox, status.corps);
    AssignSupplyText->setVisible(false);
    Edit1->setVisible(false);
    SendSupplyBtn->setVisible(false);
    OpsCentreText->setVisible(true);
    OpsCentreText->SetText(GameText(status.opsCentre));
    SplyToOpsCtrText->SetText(GameText(status.toOpsCentre));
    OpsCtrToDepotText->SetText(GameText(status.fromOpsCentre));
}

// Only a click whose result names a target opens the amount controls. The amount then starts at 1
// and is checked at once against the limit of the new target.
void TSupplyStatus::ShowAmount(const SupplyClick& click, bool showStock) {
    // A row with no usable target leaves the previous target and controls as they were.
    if (!click.target.Any()) return;
    target = click.target;
    AssignSupplyText->SetText(GameText(click.assign));
    if (showStock) OpsCentreText->SetText(GameText(click.opsCentre));
    AssignSupplyText->setVisible(true);
    Edit1->setVisible(true);
    SendSupplyBtn->setVisible(true);
    Edit1->SetPosition(1);
    // Runs the limit check directly for the starting amount of 1. If the target's limit is 0, the
    // amount is pulled down to 0 by that check.
    AmountChanged(Edit1->Position());
}

void TSupplyStatus::DepotListBoxClick() {
    const int r = DepotListBox->ItemIndex();
    // ItemIndex is -1 when nothing is selected, and the rows may be fewer than the list shows, so
    // out-of-range rows are ignored.
    if (r < 0 || r >= static_cast<int>(status.depots.size())) return;
    ShowAmount(SupplyDepotClick(Side, Army, status.depots[r].index), true);
}

void TSupplyStatus::CitySupplyListBoxClick() {
    const int r = CitySupplyListBox->ItemIndex();
    if (r < 0 || r >= static_cast<int>(status.towns.size())) return;
    ShowAmount(SupplyTownClick(Side, Army, status.towns[r].index), true);
}

void TSupplyStatus::CorpsSupplyListBoxClick() {
    const int r = CorpsSupplyListBox->ItemIndex();
    if (r < 0 || r >= static_cast<int>(status.corps.size())) return;
    // A corps is only a receiver, so unlike depots and towns the ops-centre stock text is left
    // unchanged.
    ShowAmount(SupplyCorpsClick(Side, Army, status.corps[r].index), false);
}

// Every change of the amount, typed or stepped, is held to the stock of the
// train's source; a train with nothing to carry is not offered.
void TSupplyStatus::AmountChanged(int position) {
    // For a limit of 40, a typed 55 is set back to 40 and the button is not touched on this call.
    // A position of 0 within the limit disables the button.
    const int limit = SupplyAmountLimit(Side, Army, target);
    if (position > limit) {
        Edit1->SetPosition(limit);
        return;
    }
    SendSupplyBtn->setEnabled(position > 0);
}

void TSupplyStatus::SendSupplyBtnClick() {
    // Forms the train from the remembered target with the amount shown. The reload that follows
    // hides the amount controls and clears the target again.
    FormSupplyTrain(Side, Army, target, Edit1->Position());
    RefreshSupplyStatus();
}

void TSupplyStatus::OKBtnClick() { Close(platform::mrOk); }

void CallViewSupply(QWidget* mainWindow, const QImage& background, Word side, Word army) {
    // The refresh fills the form before it appears. The result lambda's 0 is a placeholder,
    // because nothing is handed back to the caller.
    platform::ShowModalFormWith<TSupplyStatus>(
        [](TSupplyStatus& f) { f.RefreshSupplyStatus(); }, [](TSupplyStatus&, int) { return 0; },
        mainWindow, background, side, army);
}

// --- Town picker -------------------------------------------------------------------

THospDepForm::THospDepForm(QWidget* mainWindow, const QImage& background, Word mode, Word side,
                           Word corps)
    : Form(mainWindow, 331, 312, platform::FormBorder::None), HospDepMode(mode) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background);
    LabelEffect2 = DialogCaption(this, 8, 6, 315, 40, GameText(TownPickPrompt(mode)), 17);
    LabelEffect2->SetWordWrap(true);
    DepotListBox = DialogList(this, 8, 50, 315, 196, 15, colors::Black);
    LabelEffect1 = Instruction(this, 8, 250, 315, 20);
    OKBtn = TealButton(this, 8, 278, 152, 26, "OK", 14, true);
    ElPopupButton1 = TealButton(this, 171, 278, 152, 26, "Cancel", 14, true);
    // In independent-operations mode, a row with index 0 is put first and the instruction text is
    // hidden. List row r then maps to rows[r] of the grown vector, so picking that first row
    // yields town 0.
    rows = TownPickRows(mode, side);
    if (mode == kPickIndepDepot) {
        LabelEffect1->setVisible(false);
        rows.insert(rows.begin(), ListRow{IndepRemainRow(corps), 0});
    }
    Fill(DepotListBox, rows);
    // Nothing is chosen until the player picks a row, so "OK" waits for one.
    OKBtn->setEnabled(false);
    DepotListBox->OnClick = [this](int) { DepotListBoxClick(); };
    // The selection signal also covers rows reached with the keyboard, which a click handler alone
    // would miss.
    QObject::connect(DepotListBox, &QListWidget::itemSelectionChanged, this,
                     [this] { DepotListBoxClick(); });
    OKBtn->OnClick = [this] { OKBtnClick(); };
    ElPopupButton1->OnClick = [this] { ElPopupButton1Click(); };
    SetCancelButton(ElPopupButton1);
}

void THospDepForm::DepotListBoxClick() {
    // Clearing the selection fires the signal with nothing selected, and that must not enable
    // "OK".
    if (DepotListBox->selectedItems().isEmpty()) return;
    const int r = DepotListBox->ItemIndex();
    if (r < 0 || r >= static_cast<int>(rows.size())) return;
    HospDepTown = rows[r].index;
    OKBtn->setEnabled(true);
}

void THospDepForm::OKBtnClick() { Close(platform::mrOk); }

void THospDepForm::ElPopupButton1Click() {
    // A cancelled pick leaves no town behind, so CallTownOrder sends nothing.
    HospDepTown = 0;
    Close(platform::mrCancel);
}

void CallTownOrder(QWidget* mainWindow, const QImage& background, Word mode, Word army) {
    platform::ShowModalFormWith<THospDepForm>(
        [](THospDepForm&) {},
        [mode, army](THospDepForm& f, int result) {
            // OK can only be pressed after a row was chosen, yet a town of 0 is still refused
            // here.
            if (result == platform::mrOk && f.HospDepTown != 0) SendTownOrder(mode, army, f.HospDepTown);
            return 0;
        },
        mainWindow, background, mode, CurSide, Word{0});
}

std::optional<Word> ListOfDepots(QWidget* mainWindow, const QImage& background, Word corps) {
    return platform::ShowModalFormWith<THospDepForm>(
        [](THospDepForm&) {},
        [](THospDepForm& f, int result) -> std::optional<Word> {
            // On OK the value may be 0 (the first row of that mode), which differs from cancelling
            // and getting nothing.
            if (result != platform::mrOk) return std::nullopt;
            return f.HospDepTown;
        },
        mainWindow, background, kPickIndepDepot, CurSide, corps);
}

// --- Bridge dialog ------------------------------------------------------------------

TBridgeForm::TBridgeForm(QWidget* mainWindow, Word dvn, bool build)
    : Form(mainWindow, 250, 290, platform::FormBorder::Single) {
    SetCaption("BridgeForm");
    ElPanel1 = new platform::GradientPanel(this, 0, 0, 250, 290, QColor(96, 72, 40),
                                           QColor(40, 28, 16));
    BrdgeTypeTxt = DialogCaption(ElPanel1, 8, 6, 234, 22, {}, 16);
    BridgeHexsidesLB = DialogList(ElPanel1, 8, 32, 234, 180, 15);
    DaysToBuildTxt = Instruction(ElPanel1, 8, 216, 234, 22);
    BridgeCancelBtn = TealButton(ElPanel1, 8, 254, 110, 28, "Cancel", 14, true);
    BridgeOKBtn = TealButton(ElPanel1, 132, 254, 110, 28, "OK", 14, true);
    // "OK" stays hidden until a hexside is clicked. With no rows the caption reads "Unavailable"
    // and "OK" never appears.
    BridgeOKBtn->setVisible(false);
    rows = BridgeRowsFor(dvn, build);
    for (const BridgeRow& r : rows) BridgeHexsidesLB->AddItem(GameText(r.text));
    if (rows.empty()) BrdgeTypeTxt->SetText("Unavailable");
    BridgeHexsidesLB->OnClick = [this](int) { BridgeHexsidesLBClick(); };
    BridgeOKBtn->OnClick = [this] { BridgeOKBtnClick(); };
    BridgeCancelBtn->OnClick = [this] { BridgeCancelBtnClick(); };
    SetCancelButton(BridgeCancelBtn);
}

void TBridgeForm::BridgeHexsidesLBClick() {
    // The row number itself is kept, and ApplyBridgeChoice interprets it against the same rows.
    chosenRow = BridgeHexsidesLB->ItemIndex();
    BridgeOKBtn->setVisible(true);
}

void TBridgeForm::BridgeOKBtnClick() { Close(platform::mrOk); }
void TBridgeForm::BridgeCancelBtnClick() { Close(platform::mrCancel); }

void BridgeDialog(QWidget* mainWindow, Word dvn, bool build) {
    platform::ShowModalFormWith<TBridgeForm>(
        [](TBridgeForm&) {},
        [dvn, build](TBridgeForm& f, int result) {
            // Cancel, Escape and closing apply nothing. Only OK hands the chosen row to the game.
            if (result == platform::mrOk) ApplyBridgeChoice(dvn, build, f.rows, f.chosenRow);
            return 0;
        },
        mainWindow, dvn, build);
}

}  // namespace talvar::ui
