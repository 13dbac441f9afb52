/*
 * Builds the borderless start-up options form and records the player's choices as they click. Each
 * radio button and its caption share one callback, so clicking the text picks the option just as
 * clicking the button does. The handlers check their button and store a number in ScenarioChoice,
 * SideChoice, FrenchFogChoice or CoalitionFogChoice. "Commence" closes the form with mrOk only
 * once all four are non-zero, and Escape closes it with mrCancel. The picture background is
 * painted only when the build profile asks for it.
 */
#include "ui/dialogs/options_dialog.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "platform/colors.h"
#include "ui/pictures/fonts.h"

namespace talvar::ui {

namespace colors = platform::colors;

namespace {

// A caption that acts on a click.
class ClickCaption : public platform::LabelEffect {
public:
    // The caption's whole area reacts to a press. A default-constructed onClick leaves it inert,
    // which is how the headings (FogHeading, the fog group titles) are made.
    ClickCaption(QWidget* parent, int x, int y, int w, int h, const QString& text, int px,
                 std::function<void()> onClick)
        : LabelEffect(parent, x, y, w, h, text), onClick_(std::move(onClick)) {
        SetFont(TimesFont(px, true));
        SetFontColor(QColor(240, 225, 170));
        SetScheme(platform::EffectScheme::Custom);
        SetHighlightColor(QColor(60, 40, 10));
        SetShadowColor(colors::Black);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Runs the callback on any mouse press, not on release; an empty function makes the press do
    // nothing.
    void mousePressEvent(QMouseEvent*) override {
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// Parchment with a dark mark, so that on the dark form both a button and
// its choice can be seen; a disabled one is greyed.
void Parchment(QWidget* w) {
    // setColor(role, colour) sets every colour group, so the Disabled override must come after the
    // first two loops or it would be overwritten. Only the backgrounds get a disabled colour; text
    // stays black on the grey.
    QPalette pal = w->palette();
    for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
        pal.setColor(r, QColor(240, 225, 170));
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(r, colors::Black);
    for (QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button})
        pal.setColor(QPalette::Disabled, r, QColor(120, 110, 90));
    w->setPalette(pal);
}

// Auto-exclusivity works among siblings with the same parent, so each container widget (scenarios,
// sides, each fog column) forms its own one-of group. Qt emits clicked on user activation and not
// on setChecked, so handlers that call setChecked do not re-enter themselves.
QRadioButton* Radio(QWidget* parent, int x, int y, std::function<void()> onClick) {
    auto* b = new QRadioButton(parent);
    b->setGeometry(x, y, 18, 18);
    Parchment(b);
    b->setAutoExclusive(true);
    b->setCursor(Qt::PointingHandCursor);
    QObject::connect(b, &QRadioButton::clicked, [f = std::move(onClick)] { f(); });
    return b;
}

}  // namespace

// The radial gradient is centred left of and above the middle, with a radius of 0.8 of the width,
// so the edges and corners fade to near black.
QImage OptionsBackgroundPicture(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QRadialGradient g(width * 0.45, height * 0.4, width * 0.8);
    g.setColorAt(0, QColor(92, 62, 30));
    g.setColorAt(0.6, QColor(48, 30, 14));
    g.setColorAt(1, QColor(12, 8, 4));
    p.fillRect(img.rect(), g);
    // Engraved lines like an old campaign atlas.
    p.setPen(QColor(120, 90, 50, 60));
    // A line starts every 9 px from y = 8, and each falls 24 px across the full width, giving
    // slanted hatching; lines starting near the bottom run off the image.
    for (int y = 8; y < height; y += 9) p.drawLine(0, y, width, y + 24);
    p.setPen(QPen(QColor(200, 160, 80), 2));
    // Two nested frames: for width 637 the outer one spans x 4..632 with a 2 px pen, and the inner
    // one spans 9..627 with a 1 px pen.
    p.drawRect(4, 4, width - 9, height - 9);
    p.setPen(QPen(QColor(200, 160, 80), 1));
    p.drawRect(9, 9, width - 19, height - 19);
    return img;
}

TOptions::TOptions(const BuildProfile& profile)
    : Form(nullptr, 637, 433, platform::FormBorder::None),
      hasPicture_(profile.optionsBackground) {
    SetColor(colors::Black);
    setWindowTitle(profile.title);
    BackPanel = new platform::Panel(this, 0, 0, 637, 433, colors::Black);
    // Without a picture the panel stays plain black.
    if (hasPicture_) BackPanel->SetTile(QPixmap::fromImage(OptionsBackgroundPicture(637, 433)));
    QWidget* p = BackPanel;

    // Clicking the title picks scenario 1, the same as its first scenario row.
    TitleLabel = new ClickCaption(p, 16, 14, 605, 34,
                                  "The Campaigns of La Marengard : 1805 and 1809", 26,
                                  [this] { ScenBtnClick(1); });
    TitleLabel->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Scenarios, each in the scenario group.
    auto* scen = new QWidget(p);
    scen->setGeometry(20, 58, 400, 240);
    const char* captions[] = {
        "1809 : Archduke Charles and Napoleon  April 1st",
        "1809 : The Invasion of Bavaria  April 9th to 30th",
        "1809 : Crisis on the Talvar  May 20th to July 6th",
        "1809 : (Variant) Archduke Charles' First Plan",
        "1805 : Ulm and the Talvar Campaign",
        "1805 : (Variant) Early Russian Arrival",
        "1805 : (Variant) Archduke Charles in Bavaria",
        "Continue a saved game",
    };
    // Pointers to the member pointers let one loop fill the named members; entry 7 is the
    // saved-game pair (ScenBtn9/ScenCap9), since there is no 8.
    QRadioButton** btns[] = {&ScenBtn1, &ScenBtn2, &ScenBtn3, &ScenBtn4,
                             &ScenBtn5, &ScenBtn6, &ScenBtn7, &ScenBtn9};
    platform::LabelEffect** caps[] = {&ScenCap1, &ScenCap2, &ScenCap3, &ScenCap4,
                                      &ScenCap5, &ScenCap6, &ScenCap7, &ScenCap9};
    for (int i = 0; i < 8; ++i) {
        // Rows sit 29 px apart, and the last gets 8 px more to set it off: rows 0..6 at y 0, 29 …
        // 174, and "Continue a saved game" at 7·29+8 = 211.
        const int y = i * 29 + (i == 7 ? 8 : 0);
        std::function<void()> click;
        // Rows 0..6 call ScenBtnClick(1..7); the button and caption of a row share this one
        // callback.
        if (i < 7) click = [this, i] { ScenBtnClick(i + 1); };
        else click = [this] { ScenBtn9Click(); };
        *btns[i] = Radio(scen, 0, y + 3, click);
        *caps[i] = new ClickCaption(scen, 24, y, 376, 26, captions[i], 16, click);
    }

    // Starts disabled; picking a scenario enables it, and the caption toggles it only while it is
    // enabled.
    CampaignBox = new QCheckBox(p);
    CampaignBox->setGeometry(20, 310, 18, 18);
    CampaignBox->setEnabled(false);
    Parchment(CampaignBox);
    CampaignCap = new ClickCaption(p, 44, 307, 240, 24, "Campaign    (extended)", 16, [this] {
        if (CampaignBox->isEnabled()) CampaignBox->toggle();
    });

    // Holds at most 79 characters and stays hidden until the PBEM side is chosen.
    SavedGameTxt = new QLineEdit("PBEM_name", p);
    SavedGameTxt->setGeometry(20, 350, 250, 24);
    SavedGameTxt->setFont(TimesFont(15));
    SavedGameTxt->setMaxLength(79);
    Parchment(SavedGameTxt);
    SavedGameTxt->setVisible(false);

    // Sides and fog of war.
    FogHeading = new ClickCaption(p, 430, 58, 190, 28, "Fog of War", 22, {});
    auto* side = new QWidget(p);
    side->setGeometry(430, 92, 200, 84);
    SetSideBtn3 = Radio(side, 0, 3, [this] { SetSideBtn3Click(); });
    SideCap3 = new ClickCaption(side, 24, 0, 176, 24, "Solitaire Game : Coalition", 15,
                                [this] { SetSideBtn3Click(); });
    SetSideBtn4 = Radio(side, 0, 31, [this] { SetSideBtn4Click(); });
    SideCap4 = new ClickCaption(side, 24, 28, 176, 24, "Solitaire Game : France", 15,
                                [this] { SetSideBtn4Click(); });
    SetSideBtn2 = Radio(side, 0, 59, [this] { SetSideBtn2Click(); });
    SideCap2 = new ClickCaption(side, 24, 56, 176, 24, "PBEM Game : France", 15,
                                [this] { SetSideBtn2Click(); });

    // Builds one fog column and fills the caller's members through the references. The rows run
    // Full (3), Enemy (2), Minimal (1) from top to bottom, and each passes its level to click.
    auto fogGroup = [&](int x, const QString& title, platform::LabelEffect*& cap,
                        QRadioButton*& b3, QRadioButton*& b2, QRadioButton*& b1,
                        platform::LabelEffect*& c3, platform::LabelEffect*& c2,
                        platform::LabelEffect*& c1, std::function<void(int)> click) {
        auto* g = new QWidget(p);
        g->setGeometry(x, 190, 100, 116);
        cap = new ClickCaption(g, 0, 0, 100, 24, title, 17, {});
        b3 = Radio(g, 0, 31, [click] { click(3); });
        c3 = new ClickCaption(g, 24, 28, 76, 24, "Full", 15, [click] { click(3); });
        b2 = Radio(g, 0, 59, [click] { click(2); });
        c2 = new ClickCaption(g, 24, 56, 76, 24, "Enemy", 15, [click] { click(2); });
        b1 = Radio(g, 0, 87, [click] { click(1); });
        c1 = new ClickCaption(g, 24, 84, 76, 24, "Minimal", 15, [click] { click(1); });
    };
    fogGroup(430, "French", FrenchCap, SetFrenchFogBtn3, SetFrenchFogBtn2, SetFrenchFogBtn1,
             FrFogCap3, FrFogCap2, FrFogCap1, [this](int l) { SetFrenchFogBtnClick(l); });
    fogGroup(530, "Coalition", CoalitionCap, SetCoalitionFogBtn3, SetCoalitionFogBtn2,
             SetCoalitionFogBtn1, CoFogCap3, CoFogCap2, CoFogCap1,
             [this](int l) { SetCoalitionFogBtnClick(l); });

    NextScenBtn = new platform::GradientButton(p, 430, 360, 186, 40, "Commence");
    NextScenBtn->setFont(TimesFont(20, true));
    NextScenBtn->SetColors(QColor(230, 200, 120), QColor(120, 80, 30));
    NextScenBtn->SetFontColor(colors::Black);
    NextScenBtn->OnClick = [this] { NextScenBtnClick(); };

    // The dialog has no border and no close box: Escape leaves the game.
    OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            Close(platform::mrCancel);
            return true;
        }
        return false;
    };
}

// n must be 1..7, and b[n-1] picks the button, so a caption click checks the radio too. Choosing a
// scenario enables the campaign box; choosing a saved game afterwards leaves it enabled.
void TOptions::ScenBtnClick(int n) {
    QRadioButton* b[] = {ScenBtn1, ScenBtn2, ScenBtn3, ScenBtn4, ScenBtn5, ScenBtn6, ScenBtn7};
    b[n - 1]->setChecked(true);
    ScenarioChoice = static_cast<Word>(n);
    CampaignBox->setEnabled(true);
}

void TOptions::ScenBtn9Click() {
    ScenBtn9->setChecked(true);
    ScenarioChoice = kChoiceSavedGame;
}

// Only the PBEM side shows the game-name field; both solitaire sides hide it again.
void TOptions::SetSideBtn3Click() {
    SetSideBtn3->setChecked(true);
    SideChoice = kSideSolitaireCoalition;
    SavedGameTxt->setVisible(false);
}

void TOptions::SetSideBtn4Click() {
    SetSideBtn4->setChecked(true);
    SideChoice = kSideSolitaireFrance;
    SavedGameTxt->setVisible(false);
}

void TOptions::SetSideBtn2Click() {
    SetSideBtn2->setChecked(true);
    SideChoice = kSidePBEMFrance;
    SavedGameTxt->setVisible(true);
}

// level is 1..3 with 1 = Minimal and 3 = Full, matching b[level-1].
void TOptions::SetFrenchFogBtnClick(int level) {
    QRadioButton* b[] = {SetFrenchFogBtn1, SetFrenchFogBtn2, SetFrenchFogBtn3};
    FrenchFogChoice = static_cast<Word>(level);
    b[level - 1]->setChecked(true);
}

void TOptions::SetCoalitionFogBtnClick(int level) {
    QRadioButton* b[] = {SetCoalitionFogBtn1, SetCoalitionFogBtn2, SetCoalitionFogBtn3};
    CoalitionFogChoice = static_cast<Word>(level);
    b[level - 1]->setChecked(true);
}

// Until all four choices are non-zero the click is ignored and the form stays open without a
// message.
void TOptions::NextScenBtnClick() {
    if (ScenarioChoice != 0 && SideChoice != 0 && FrenchFogChoice != 0 &&
        CoalitionFogChoice != 0)
        Close(platform::mrOk);
}

}  // namespace talvar::ui
