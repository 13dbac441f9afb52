/*
 * Lays out and fills the victory screen: a column of eleven outlined lime labels, a gauge between
 * Austria and France captions with six movable level marks, three labels under it, and a Continue
 * button. The constructor only builds the widgets. Show takes a prepared VictoryScreen, writes its
 * texts, sets the gauge's range and value, and moves each mark to its level. Positions all come
 * from the constants below, so moving the bar means checking the mark row and the labels beneath
 * it too.
 */
#include "ui/dialogs/victory_screen.h"

#include <algorithm>

#include "platform/colors.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

constexpr int kWidth = 564;
constexpr int kHeight = 390;
constexpr int kLeft = 19;   // from the main window
constexpr int kTop = 75;
constexpr int kRowTop = 6;  // the first label of the column
// Eleven rows from 6 at 24 each end at 6 + 11 * 24 = 270, just above the marks at 272 and the bar
// at 282.
constexpr int kRowPitch = 24;
constexpr int kBarX = 121, kBarY = 282, kBarW = 321, kBarH = 30;
// The level marks stand in the gap between the column and the bar.
constexpr int kMarkY = 272, kMarkW = 4, kMarkH = 10;
constexpr int kLevelsW = 200;  // each side's levels under its end of the bar

platform::LabelEffect* Outlined(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new platform::LabelEffect(parent, x, y, w, h);
    l->SetFont(TimesFont(21));
    l->SetFontColor(colors::Lime);
    l->SetStyle(platform::EffectStyle::Outline);
    l->SetShadowColor(colors::Black);
    l->SetHighlightColor(colors::Black);
    return l;
}

}  // namespace

TVictoryScreenForm::TVictoryScreenForm(QWidget* mainWindow, const QImage& background)
    : Form(mainWindow, kWidth, kHeight, platform::FormBorder::None) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background, kLeft, kTop);

    // This is the top-to-bottom order on screen, and Labels() returns the labels in the same
    // order.
    platform::LabelEffect** column[] = {&VictoryText1,  &FrenchCasLbl,  &AustrianCasLbl,
                                        &VictoryText4,  &VictoryText5,  &VictoryText12,
                                        &VictoryText13, &VictoryText2,  &VictoryText3,
                                        &VictoryText18, &VictoryText19};
    int y = kRowTop;
    for (platform::LabelEffect** l : column) {
        *l = Outlined(this, 16, y, kWidth - 32, kRowPitch);
        y += kRowPitch;
    }

    AustriaLbl = Outlined(this, kBarX - 90, kBarY + 2, 84, 26);
    AustriaLbl->SetAlignment(Qt::AlignRight | Qt::AlignTop);
    AustriaLbl->SetText("Austria");
    FranceLbl = Outlined(this, kBarX + kBarW + 6, kBarY + 2, 84, 26);
    FranceLbl->SetText("France");
    // The range -200..200 is only a starting value; Show replaces it with the range from BarRange.
    VictoryBar = new platform::Gauge(this, kBarX, kBarY, kBarW, kBarH, -200, 200);
    for (int k = 0; k < 6; ++k) {
        auto* mark = new QWidget(this);
        mark->setAutoFillBackground(true);
        QPalette pal = mark->palette();
        pal.setColor(QPalette::Window, colors::Lime);
        mark->setPalette(pal);
        // Every mark starts at the bar's left edge, and Show moves each one to its level.
        mark->setGeometry(kBarX, kMarkY, kMarkW, kMarkH);
        LevelMarks.push_back(mark);
    }
    const int below = kBarY + kBarH + 4;
    AustrianLevelsLbl = Outlined(this, 16, below, kLevelsW, 26);
    AustrianLevelsLbl->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The score label takes what the two level labels leave: 564 - 32 - 2 * 200 = 132 pixels,
    // starting right after the Austrian one.
    VPstext = Outlined(this, 16 + kLevelsW, below, kWidth - 32 - 2 * kLevelsW, 26);
    VPstext->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FrenchLevelsLbl = Outlined(this, kWidth - 16 - kLevelsW, below, kLevelsW, 26);
    FrenchLevelsLbl->SetAlignment(Qt::AlignRight | Qt::AlignTop);

    OKBtn = TealButton(this, kWidth - 157, kHeight - 32, 151, 26, "Continue", 15);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    PressOnEnter(this, OKBtn);
}

std::vector<platform::LabelEffect*> TVictoryScreenForm::Labels() const {
    return {VictoryText1,  FrenchCasLbl,  AustrianCasLbl, VictoryText4, VictoryText5,
            VictoryText12, VictoryText13, VictoryText2,   VictoryText3, VictoryText18,
            VictoryText19, AustriaLbl,    FranceLbl,      VPstext,
            AustrianLevelsLbl, FrenchLevelsLbl};
}

void TVictoryScreenForm::Show(const VictoryScreen& s) {
    const auto set = [](platform::LabelEffect* l, const std::string& text) {
        l->SetText(GameText(text));
    };
    set(VictoryText1, s.scenarioEnds);
    set(FrenchCasLbl, s.frenchLosses);
    set(AustrianCasLbl, s.austrianLosses);
    set(VictoryText4, s.frenchSurrendered);
    set(VictoryText5, s.frenchShattered);
    set(VictoryText12, s.austriansSurrendered);
    set(VictoryText13, s.austriansShattered);
    set(VictoryText3, s.austrianConfidence);
    set(VictoryText2, s.frenchConfidence);
    set(VictoryText18, s.campaignNote.empty() ? s.endReason : s.campaignNote);
    // The bar runs from the Coalition's decisive level to France's; a score
    // beyond it fills it to the nearer end, and the number below it is
    // always the exact score.
    const VictoryBarRange range = BarRange(s);
    VictoryBar->SetRange(range.min, range.max);
    // Clamping keeps the fill inside the range. With a range of -150..120, a score of 180 fills
    // the bar completely, while VPstext still shows 180.
    VictoryBar->SetProgress(std::clamp(s.score, range.min, range.max));
    // Index 2 holds the Coalition's levels and index 1 France's, matching LevelMarks: the
    // Coalition's three first, then France's.
    const Integer levels[] = {s.marginal[2], s.strategic[2], s.decisive[2],
                              s.marginal[1], s.strategic[1], s.decisive[1]};
    for (std::size_t k = 0; k < LevelMarks.size(); ++k) {
        const int x = kBarX + platform::Gauge::FillWidth(range.min, range.max, levels[k], kBarW);
        // Each mark is centred on its level (x minus half its width) and then held within one
        // pixel beyond either end of the bar. With kBarX 121 and kBarW 321, the mark's left edge
        // stays between 120 and 439.
        LevelMarks[k]->move(std::clamp(x - kMarkW / 2, kBarX - 1, kBarX + kBarW - kMarkW + 1), kMarkY);
    }
    set(AustrianLevelsLbl, s.coalitionLevels);
    set(FrenchLevelsLbl, s.frenchLevels);
    // The two colours swap with franceAhead, so the filled part and the rest trade blue and white
    // depending on which side leads.
    VictoryBar->SetBackColor(s.franceAhead ? colors::White : colors::Blue);
    VictoryBar->SetForeColor(s.franceAhead ? colors::Blue : colors::White);
    VPstext->SetText(QString::number(s.score));
    set(VictoryText19, s.verdict);
}

}  // namespace talvar::ui
