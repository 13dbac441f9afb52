/*
 * Builds the two tabletop dialogs, a read-only briefing and a result-entry form, and connects them
 * to the rules' miniatures hooks. The result form drives a MiniaturesResult through its stages:
 * first the winner, then the battle's length in hours, then each listed division of the side being
 * recovered. After every step the form asks the result what to list and whether "Continue" may be
 * offered. Widgets are hidden, shown or locked as each stage is reached, so the player cannot go
 * back to an earlier step.
 */
#include "ui/dialogs/miniatures_dialogs.h"

#include <string>

#include "engine/records/globals.h"
#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

// Every text passes through GameText first. The default is bold 13-pixel black, and callers may
// choose a larger size.
platform::LabelEffect* Text(QWidget* parent, int x, int y, int width, int height,
                            const std::string& text = {}, int pixelSize = 13) {
    auto* l = new platform::LabelEffect(parent, x, y, width, height, GameText(text));
    l->SetFont(SansFont(pixelSize, true));
    l->SetFontColor(colors::Black);
    return l;
}

// The French lines wrap; the Coalition's are in columns of a fixed-pitch
// type and stay whole.
platform::Memo* ForcesMemo(QWidget* parent, int x, int y, bool columns) {
    // Both memos have the same fixed size and fixed-pitch font. Only the column layout turns
    // wrapping off, so long lines scroll sideways instead of breaking.
    auto* m = new platform::Memo(parent, x, y, 301, 307);
    m->setFont(FixedFont(9));
    if (columns) m->setLineWrapMode(QPlainTextEdit::NoWrap);
    platform::SetBackgroundColor(m, colors::Silver);
    platform::SetTextColor(m, colors::Black);
    return m;
}

// A disabled control shows its contents in grey, never in the colour of its
// ground.
void GreyWhenDisabled(QWidget* w) {
    // Sets the disabled-state colours for plain, window and button text at once, since different
    // controls draw their contents with different palette roles.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, colors::Gray);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, colors::Gray);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, colors::Gray);
    w->setPalette(pal);
}

}  // namespace

// --- Briefing ----------------------------------------------------------------------

TMiniaturesForm::TMiniaturesForm(QWidget* mainWindow, const MiniaturesBriefing& b)
    : Form(mainWindow, 631, 447, platform::FormBorder::None) {
    SetCaption("MiniaturesForm");
    SetColor(colors::Teal);
    // With no main window, the form keeps its default position.
    if (mainWindow) MoveRelativeTo(mainWindow, 40, 40);
    ElPanel1 = new platform::Panel(this, 2, 2, 627, 84, colors::Silver);
    Aggressortext = Text(ElPanel1, 6, 6, 300, 20, b.aggressor, 14);
    Hourstext = Text(ElPanel1, 312, 6, 300, 20, b.hours, 14);
    TerrainText = Text(ElPanel1, 8, 30, 299, 49, b.terrain);
    TerrainText->SetWordWrap(true);
    // A briefing that gives no river limitation shows this fixed line instead.
    RiverText = Text(ElPanel1, 314, 30, 309, 49,
                     b.river.empty() ? std::string("Limitations : No-off-map flanking") : b.river);
    RiverText->SetWordWrap(true);
    FrenchPanel = new platform::Panel(this, 4, 90, 309, 326, colors::Silver);
    FrenchLabel = Text(FrenchPanel, 4, 0, 200, 18, "French forces");
    MiniFrenchMemo = ForcesMemo(FrenchPanel, 4, 18, false);
    CoalitionPanel = new platform::Panel(this, 318, 90, 309, 326, colors::Silver);
    CoalitionLabel = Text(CoalitionPanel, 4, 0, 200, 18, "Coalition forces");
    MiniCoalitionMemo = ForcesMemo(CoalitionPanel, 4, 18, true);
    MiniFrenchMemo->Clear();
    MiniCoalitionMemo->Clear();
    for (const std::string& l : b.french) MiniFrenchMemo->AddLine(GameText(l));
    for (const std::string& l : b.coalition) MiniCoalitionMemo->AddLine(GameText(l));
    // Adding lines leaves the view at the end, so both memos are scrolled back to their first
    // line.
    MiniFrenchMemo->moveCursor(QTextCursor::Start);
    MiniCoalitionMemo->moveCursor(QTextCursor::Start);
    BattleOverBtn = TealButton(this, 2, 418, 627, 27, "Exit game", 14, true);
    BattleOverBtn->OnClick = [this] { BattleOverBtnClick(); };
}

void MiniaturesBattleDialog(QWidget* mainWindow, const MiniaturesBriefing& briefing) {
    platform::ShowModalForm<TMiniaturesForm>(mainWindow, briefing);
}

// --- Result entry ------------------------------------------------------------------

IconDrawing MiniUnitBox(Word dvn) {
    IconDrawing d;
    // Any number outside 1..105 yields an empty drawing, and Game->Dvn is not read.
    if (dvn < 1 || dvn > 105) return d;
    const TDivision& v = Game->Dvn[dvn];
    d.list = ListFor(v.Side, v.Ntn);
    d.pic = v.Pic;
    // Cavalry boxes place the numbers at x 50 and rows 20 and 36, while other troops use x 47 and
    // rows 21 and 37. The name is cut to 13 characters at (2, 51).
    const bool cavalry = v.TrType == kTroopCavalry;
    d.texts.push_back({Cut(v.Name.str(), 13), 2, 51, kOtherTextSize, false});
    d.texts.push_back({Cut(std::to_string(v.Strngth), 8), cavalry ? 50 : 47, cavalry ? 20 : 21,
                       kDivisionTextSize, false});
    // The second number is a sum. For example, 120 wounded and 35 stragglers show as "155", cut to
    // 8 characters.
    d.texts.push_back({Cut(std::to_string(v.Wounded + v.Stragglers), 8), cavalry ? 50 : 47,
                       cavalry ? 36 : 37, kDivisionTextSize, false});
    return d;
}

TMiniRecoverForm::TMiniRecoverForm(QWidget* mainWindow, MiniaturesResult& result,
                                   const UnitImageLists& lists)
    : Form(mainWindow, 635, 473, platform::FormBorder::Single), result_(result), lists_(lists) {
    SetCaption("MiniRecoverForm");
    SetColor(colors::Silver);
    WhoWonLabel = DialogCaption(this, 16, 8, 200, 26, "Who won?", 18);
    FranceWonBtn = TealButton(this, 16, 40, 150, 28, "France Won", 14, true);
    AustriaWonBtn = TealButton(this, 16, 74, 150, 28, "Austria Won", 14, true);
    NoDecisionBtn = TealButton(this, 16, 108, 150, 28, "No Decision", 14, true);
    LengthLabel = DialogCaption(this, 330, 8, 200, 26, "Length of battle", 18);
    HoursLabel = Text(this, 330, 44, 70, 20, "(Hours)");
    // Hours run from 1 to kMiniHoursMax in steps of 1 and start at 1.
    BattleTimeSpinEdit = new platform::UpDownEdit(this, 404, 40, 70, 28, 1, kMiniHoursMax, 1);
    BattleTimeSpinEdit->SetPosition(1);
    SetBattleTimeBtn = TealButton(this, 484, 40, 100, 28, "Done", 14, true);
    Label3D1 = DialogCaption(this, 16, 146, 290, 24, "French forces...", 16);
    MiniUnitLB = DialogList(this, 16, 174, 290, 248, 15);
    MiniUnitLB->setEnabled(false);  // the French names show greyed until the length is set
    GreyWhenDisabled(MiniUnitLB);
    GreyWhenDisabled(BattleTimeSpinEdit);
    DvnLabel = DialogCaption(this, 330, 146, 290, 24, {}, 16);
    StrengthLabel = Text(this, 330, 184, 90, 20, "Strength");
    // The strength range is 0..0 until a division is picked, and MiniUnitLBClick then widens it to
    // that division's maximum.
    StrengthSpin = new platform::UpDownEdit(this, 430, 180, 80, 28, 0, 0, 1);
    FatigueLabel = Text(this, 330, 218, 90, 20, "Fatigue");
    FatigueSpin = new platform::UpDownEdit(this, 430, 214, 80, 28, 0, kMiniFatigueMax, 1);
    MoraleLabel = Text(this, 330, 252, 90, 20, "Morale");
    QStringList morale;
    for (const char* m : kMiniMoraleNames) morale << m;
    MoraleCB = new platform::ComboBox(this, 430, 248, 140, 28, morale);
    MiniDisplayImage = new platform::ImageBox(this, 330, 292, 64, 64);
    UpdateButton = TealButton(this, 430, 310, 140, 28, "Update", 14, true);
    UpdateButton->setEnabled(false);
    ExitMiniRecoverBtn = TealButton(this, 475, 432, 140, 28, "Continue", 14, true);
    ExitMiniRecoverBtn->setEnabled(false);

    // The length controls appear only after a winner is chosen in Winner.
    for (QWidget* w : std::initializer_list<QWidget*>{LengthLabel, HoursLabel, BattleTimeSpinEdit,
                                                      SetBattleTimeBtn})
        w->setVisible(false);
    ShowEditing(false);
    // Fills the list for the result's current stage before any button has been pressed.
    ListSide();

    FranceWonBtn->OnClick = [this] { FranceWonBtnClick(); };
    AustriaWonBtn->OnClick = [this] { AustriaWonBtnClick(); };
    NoDecisionBtn->OnClick = [this] { NoDecisionBtnClick(); };
    BattleTimeSpinEdit->OnChange = [this](int) { BattleTimeSpinEditChange(); };
    SetBattleTimeBtn->OnClick = [this] { SetBattleTimeBtnClick(); };
    MiniUnitLB->OnClick = [this](int row) { MiniUnitLBClick(row); };
    UpdateButton->OnClick = [this] { UpdateButtonClick(); };
    ExitMiniRecoverBtn->OnClick = [this] { ExitMiniRecoverBtnClick(); };
}

// The result decides whether the choice is accepted. Only when it has moved to the Length stage
// does the form hide the other two winner buttons, lock the pressed one and show the hours
// controls.
void TMiniRecoverForm::Winner(Word winSd, platform::GradientButton* pressed) {
    result_.ChooseWinner(winSd);
    if (result_.stage() != MiniaturesResult::Stage::Length) return;
    for (platform::GradientButton* b : {FranceWonBtn, AustriaWonBtn, NoDecisionBtn})
        b->setVisible(b == pressed);
    pressed->setEnabled(false);
    LengthLabel->setVisible(true);
    HoursLabel->setVisible(true);
    BattleTimeSpinEdit->setVisible(true);
}

void TMiniRecoverForm::BattleTimeSpinEditChange() {
    // "Done" appears only after the hours value changes while the result is in the Length stage.
    if (result_.stage() == MiniaturesResult::Stage::Length) SetBattleTimeBtn->setVisible(true);
}

void TMiniRecoverForm::SetBattleTimeBtnClick() {
    // After the hours are recorded, the spin is locked and "Done" hidden, so the length cannot be
    // entered twice. The list is then filled for the new stage.
    result_.SetBattleHours(BattleTimeSpinEdit->Position());
    BattleTimeSpinEdit->setEnabled(false);
    SetBattleTimeBtn->setVisible(false);
    MiniUnitLB->setEnabled(true);
    ListSide();
}

void TMiniRecoverForm::ListSide() {
    // RecoverSide 2 is labelled as the Coalition, and any other value as the French.
    Label3D1->SetText(result_.RecoverSide == 2 ? "Coalition forces" : "French forces...");
    MiniUnitLB->clear();
    for (Word d : result_.Listed()) MiniUnitLB->AddItem(GameText(Game->Dvn[d].Name.str()));
    // Re-checked on every listing, so "Continue" comes on as soon as the result allows it.
    ExitMiniRecoverBtn->setEnabled(result_.CanContinue());
}

void TMiniRecoverForm::ShowEditing(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{DvnLabel, StrengthLabel, StrengthSpin,
                                                      FatigueLabel, FatigueSpin, MoraleLabel,
                                                      MoraleCB, MiniDisplayImage, UpdateButton})
        w->setVisible(shown);
    // Hidden editing controls are also disabled, so "Update" cannot write values for no division.
    UpdateButton->setEnabled(shown);
}

void TMiniRecoverForm::MiniUnitLBClick(int row) {
    // SelectRow sets RecoverDvn, which the label, the starting values and the drawing below all
    // read.
    if (!result_.SelectRow(row)) return;  // a click that selects no entry does nothing
    DvnLabel->SetText(GameText(Game->Dvn[result_.RecoverDvn].Name.str()));
    // The range is set before the position, so that the starting strength fits within this
    // division's own limit.
    StrengthSpin->setRange(0, result_.StrengthMax());
    StrengthSpin->SetPosition(result_.StrengthStart());
    FatigueSpin->SetPosition(result_.FatigueStart());
    MoraleCB->SetItemIndex(result_.MoraleStart());
    SetBattleUnitDrawing();
    ShowEditing(true);
    // Emptying the list keeps another division from being picked while this one is edited.
    // UpdateButtonClick lists the divisions again.
    MiniUnitLB->clear();
}

void TMiniRecoverForm::SetBattleUnitDrawing() {
    // A fresh 64×64 ARGB image is composed for each selected division and handed to the image box.
    QImage box(64, 64, QImage::Format_ARGB32);
    ComposeIcon(MiniUnitBox(result_.RecoverDvn), lists_, box);
    MiniDisplayImage->SetPicture(box);
}

void TMiniRecoverForm::UpdateButtonClick() {
    // The morale is passed as the combo's row index, which matches the order of kMiniMoraleNames.
    result_.Update(StrengthSpin->Position(), FatigueSpin->Position(), MoraleCB->ItemIndex());
    ShowEditing(false);
    DvnLabel->SetText({});
    ListSide();
}

void TMiniRecoverForm::ExitMiniRecoverBtnClick() {
    // Closing is allowed only once the result reports that entry may end. Before that the click
    // does nothing, and so does the close box through reject.
    if (result_.CanContinue()) Close(platform::mrOk);
}

void TMiniRecoverForm::reject() { ExitMiniRecoverBtnClick(); }

void MiniaturesRecoverDialog(QWidget* mainWindow, MiniaturesResult& result,
                             const UnitImageLists& lists) {
    platform::ShowModalForm<TMiniRecoverForm>(mainWindow, result, lists);
}

void ConnectMiniatures(QWidget* mainWindow, const UnitImageLists& lists) {
    MiniaturesDialogs& h = MiniaturesHooks();
    h.Briefing = [mainWindow](const MiniaturesBriefing& b) { MiniaturesBattleDialog(mainWindow, b); };
    // The lambdas capture the window pointer and their own copy of the image lists, because the
    // hooks may be called long after this function returns.
    h.ResultEntry = [mainWindow, lists](MiniaturesResult& r) {
        MiniaturesRecoverDialog(mainWindow, r, lists);
    };
}

}  // namespace talvar::ui
