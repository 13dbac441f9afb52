#include "ui/battle_panels.h"

#include <QFontMetrics>

#include "platform/colors.h"
#include "ui/fonts.h"
#include "ui/game_text.h"
#include "ui/marengard.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::LabelEffect;

namespace {

constexpr int kRowPitch = 20;
constexpr int kRowTop = 4;
constexpr int kButtonWidth = 110;
int Row(int r) { return kRowTop + r * kRowPitch; }

// A caption in the largest face up to 11 pixels in which it fits.
LabelEffect* Caption(QWidget* parent, int x, int y, int width, const QString& text) {
    auto* l = new LabelEffect(parent, x, y, width, 18, text);
    int size = 11;
    while (size > 7 && QFontMetrics(SansFont(size)).horizontalAdvance(text) > width - 4) --size;
    l->SetFont(SansFont(size));
    l->SetFontColor(colors::Silver);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

LabelEffect* Value(QWidget* parent, int x, int y, int width, bool big = false) {
    auto* l = new LabelEffect(parent, x, y, width, 18);
    l->SetFont(SansFont(big ? 13 : 11, true));
    l->SetFontColor(big ? colors::Yellow : colors::White);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

platform::GradientButton* Continue(platform::Panel* panel) {
    auto* b = new platform::GradientButton(panel, panel->width() - kButtonWidth - 6,
                                           panel->height() / 2 - 13, kButtonWidth, 26, "Continue");
    b->setFont(SansFont(12, true));
    b->SetColors(QColor(200, 170, 100), QColor(110, 75, 30));
    b->SetFontColor(colors::Black);
    b->setVisible(false);
    return b;
}

QString Q(const std::string& s) { return GameText(s); }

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
    const int colW = (blockW - captionW - 4) / 3;
    LabelEffect** sides[2] = {&SideLbl1, &SideLbl2};
    LabelEffect** strength[2] = {StrLbl1, StrLbl2};
    LabelEffect** losses[2] = {LostLbl1, LostLbl2};
    const char* heads[3] = {"Inf", "Cav", "Arty"};
    for (int b = 0; b < 2; ++b) {
        const int x0 = 4 + b * (blockW + 4);
        *sides[b] = Value(p, x0, Row(0), blockW - 2, true);
        Caption(p, x0, Row(2), captionW, "Strength");
        Caption(p, x0, Row(3), captionW, "Losses");
        for (int k = 0; k < 3; ++k) {
            const int x = x0 + captionW + k * colW;
            Caption(p, x, Row(1), colW - 2, heads[k]);
            strength[b][k] = Value(p, x, Row(2), colW - 2);
            losses[b][k] = Value(p, x, Row(3), colW - 2);
        }
    }
    SelectBattleTypeBtn = Continue(p);
}

void BattlePanels::BuildCavalryPanel() {
    platform::Panel* p = w_.CavBtlPanel;
    // A table: the heads across the top, one row per side.
    const int nameW = 76;
    const int colW = (p->width() - kButtonWidth - 16 - nameW) / 5;
    const char* heads[5] = {"Total Strength", "Losses", "Quality Mod", "Morale Mod", "Fatigue Mod"};
    for (int k = 0; k < 5; ++k) Caption(p, 4 + nameW + k * colW, Row(0), colW - 2, heads[k]);
    CavBtlTxt1 = Value(p, 4, Row(1), nameW - 2, true);
    CavBtlTxt2 = Value(p, 4, Row(2), nameW - 2, true);
    LabelEffect** rows[2][5] = {
        {&CavBtlSd1Str, &CavBtlSd1Lost, &CavBtlQualLbl1, &CavBtlMrlLbl1, &CavBtlFtgLbl1},
        {&CavBtlSd2Str, &CavBtlSd2Lost, &CavBtlQualLbl2, &CavBtlMrlLbl2, &CavBtlFtgLbl2}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) *rows[r][k] = Value(p, 4 + nameW + k * colW, Row(r + 1), colW - 2);
    CavBtlExitBtn = Continue(p);
    CavBtlExitBtn->setVisible(true);
}

void BattlePanels::SetBattle(const BattlePanelTexts& t) {
    SideLbl1->SetText(Q(t.side[0]));
    SideLbl2->SetText(Q(t.side[1]));
    for (int k = 0; k < 3; ++k) {
        StrLbl1[k]->SetText(Q(t.strength[0][k]));
        StrLbl2[k]->SetText(Q(t.strength[1][k]));
        LostLbl1[k]->SetText(Q(t.losses[0][k]));
        LostLbl2[k]->SetText(Q(t.losses[1][k]));
    }
}

void BattlePanels::SetCavalry(const CavalryPanelTexts& t) {
    CavBtlTxt1->SetText(Q(t.side[0]));
    CavBtlTxt2->SetText(Q(t.side[1]));
    const std::string* columns[5] = {t.strength, t.losses, t.quality, t.morale, t.fatigue};
    LabelEffect* rows[2][5] = {
        {CavBtlSd1Str, CavBtlSd1Lost, CavBtlQualLbl1, CavBtlMrlLbl1, CavBtlFtgLbl1},
        {CavBtlSd2Str, CavBtlSd2Lost, CavBtlQualLbl2, CavBtlMrlLbl2, CavBtlFtgLbl2}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 5; ++k) rows[r][k]->SetText(Q(columns[k][r]));
}

}  // namespace talvar::ui
