/*
 * Builds the labels and buttons of the main window's two battle panels and fills them from
 * prepared texts. The constructor lays out both panels once and stores each label's pointer in the
 * public fields. SetBattle and SetCavalry only set texts on those labels, so they must run after
 * construction. The battle panel's "Continue" button starts hidden, while the cavalry panel's is
 * shown at once.
 */
#include "ui/panels/battle_panels.h"

#include "ui/pictures/game_text.h"
#include "ui/window/marengard.h"
#include "ui/panels/panel_parts.h"

namespace talvar::ui {

using platform::LabelEffect;

namespace {

// One layout serves the captions and values of both panels, so their rows line up.
constexpr PanelLayout kPanel{4, 20, 18, true};
constexpr int kButtonWidth = 110;

// Places a "Continue" button 6 pixels in from the panel's right edge, 26 pixels high and centred
// vertically. It starts hidden, so each caller decides when to show it.
platform::GradientButton* Continue(platform::Panel* panel) {
    auto* b = PanelButton(panel, panel->width() - kButtonWidth - 6, panel->height() / 2 - 13, kButtonWidth, 26,
                          "Continue", 12);
    b->setVisible(false);
    return b;
}

}  // namespace

BattlePanels::BattlePanels(TMarengard& w) : QObject(&w), w_(w) {
    BuildBattlePanel();
    BuildCavalryPanel();
}

void BattlePanels::BuildBattlePanel() {
    platform::Panel* p = w_.BattlePanel;
    // Two blocks side by side, the viewing side on the left: the side and
    // its commander, then the arms' heads and the rows of strength and
    // losses.
    const int blockW = (p->width() - kButtonWidth - 16) / 2;
    const int captionW = 62;
    // Each block splits what its caption leaves into three columns. For example, on a panel 600
    // wide, blockW is (600-110-16)/2 = 237, and each column is (237-62-4)/3 = 57.
    const int colW = (blockW - captionW - 4) / 3;
    // These hold the addresses of the pointer fields, so one loop can assign the labels of both
    // sides.
    LabelEffect** sides[2] = {&SideLbl1, &SideLbl2};
    LabelEffect** strength[2] = {StrLbl1, StrLbl2};
    LabelEffect** losses[2] = {LostLbl1, LostLbl2};
    const char* heads[3] = {"Inf", "Cav", "Arty"};
    for (int b = 0; b < 2; ++b) {
        // The second block starts blockW + 4 pixels to the right of the first.
        const int x0 = 4 + b * (blockW + 4);
        *sides[b] = kPanel.Value(p, x0, kPanel.Row(0), blockW - 2, true);
        kPanel.Caption(p, x0, kPanel.Row(2), captionW, "Strength");
        kPanel.Caption(p, x0, kPanel.Row(3), captionW, "Losses");
        for (int k = 0; k < 3; ++k) {
            const int x = x0 + captionW + k * colW;
            kPanel.Caption(p, x, kPanel.Row(1), colW - 2, heads[k]);
            strength[b][k] = kPanel.Value(p, x, kPanel.Row(2), colW - 2);
            losses[b][k] = kPanel.Value(p, x, kPanel.Row(3), colW - 2);
        }
    }
    SelectBattleTypeBtn = Continue(p);
}

void BattlePanels::BuildCavalryPanel() {
    platform::Panel* p = w_.CavBtlPanel;
    // A table: the heads across the top, one row per side.
    const int nameW = 76;
    // Five value columns share the width left after the name column and the button's room.
    const int colW = (p->width() - kButtonWidth - 16 - nameW) / 5;
    const char* heads[5] = {"Total Strength", "Losses", "Quality Mod", "Morale Mod", "Fatigue Mod"};
    for (int k = 0; k < 5; ++k) kPanel.Caption(p, 4 + nameW + k * colW, kPanel.Row(0), colW - 2, heads[k]);
    CavBtlTxt1 = kPanel.Value(p, 4, kPanel.Row(1), nameW - 2, true);
    CavBtlTxt2 = kPanel.Value(p, 4, kPanel.Row(2), nameW - 2, true);
    // These are addresses of the fields, because the loop below creates the labels and stores them
    // through them.
    LabelEffect** rows[2][5] = {
        {&CavBtlSd1Str, &CavBtlSd1Lost, &CavBtlQualLbl1, &CavBtlMrlLbl1, &CavBtlFtgLbl1},
        {&CavBtlSd2Str, &CavBtlSd2Lost, &CavBtlQualLbl2, &CavBtlMrlLbl2, &CavBtlFtgLbl2}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) *rows[r][k] = kPanel.Value(p, 4 + nameW + k * colW, kPanel.Row(r + 1), colW - 2);
    CavBtlExitBtn = Continue(p);
    // Unlike the battle panel's button, this one is visible from the start.
    CavBtlExitBtn->setVisible(true);
}

// Index 0 of each text array fills the first block, and index 1 fills the second.
void BattlePanels::SetBattle(const BattlePanelTexts& t) {
    SideLbl1->SetText(GameText(t.side[0]));
    SideLbl2->SetText(GameText(t.side[1]));
    for (int k = 0; k < 3; ++k) {
        StrLbl1[k]->SetText(GameText(t.strength[0][k]));
        StrLbl2[k]->SetText(GameText(t.strength[1][k]));
        LostLbl1[k]->SetText(GameText(t.losses[0][k]));
        LostLbl2[k]->SetText(GameText(t.losses[1][k]));
    }
}

void BattlePanels::SetCavalry(const CavalryPanelTexts& t) {
    CavBtlTxt1->SetText(GameText(t.side[0]));
    CavBtlTxt2->SetText(GameText(t.side[1]));
    // Each array is indexed by side, so columns[k][r] is side r's text for column k.
    const std::string* columns[5] = {t.strength, t.losses, t.quality, t.morale, t.fatigue};
    LabelEffect* rows[2][5] = {
        {CavBtlSd1Str, CavBtlSd1Lost, CavBtlQualLbl1, CavBtlMrlLbl1, CavBtlFtgLbl1},
        {CavBtlSd2Str, CavBtlSd2Lost, CavBtlQualLbl2, CavBtlMrlLbl2, CavBtlFtgLbl2}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) rows[r][k]->SetText(GameText(columns[k][r]));
}

}  // namespace talvar::ui
