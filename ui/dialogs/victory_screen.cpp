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
constexpr int kRowPitch = 24;
constexpr int kBarX = 121, kBarY = 282, kBarW = 321, kBarH = 30;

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
    VictoryBar = new platform::Gauge(this, kBarX, kBarY, kBarW, kBarH, kVictoryBarMin,
                                     kVictoryBarMax);
    VPstext = Outlined(this, kBarX, kBarY + kBarH + 4, kBarW, 26);
    VPstext->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);

    OKBtn = TealButton(this, kWidth - 157, kHeight - 32, 151, 26, "Continue", 15);
    OKBtn->OnClick = [this] { OKBtnClick(); };
    PressOnEnter(this, OKBtn);
}

std::vector<platform::LabelEffect*> TVictoryScreenForm::Labels() const {
    return {VictoryText1,  FrenchCasLbl,  AustrianCasLbl, VictoryText4, VictoryText5,
            VictoryText12, VictoryText13, VictoryText2,   VictoryText3, VictoryText18,
            VictoryText19, AustriaLbl,    FranceLbl,      VPstext};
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
    // A score beyond the bar's range fills it to the nearer end; the number
    // below it is always the exact score.
    VictoryBar->SetProgress(std::clamp(s.score, kVictoryBarMin, kVictoryBarMax));
    VictoryBar->SetBackColor(s.franceAhead ? colors::White : colors::Blue);
    VictoryBar->SetForeColor(s.franceAhead ? colors::Blue : colors::White);
    VPstext->SetText(QString::number(s.score));
    set(VictoryText19, s.verdict);
}

}  // namespace talvar::ui
