/*
 * Runs a pitched battle in a modal form. Both sides' unit boxes are drawn over a plain field; the
 * commanders, round, intensity and bonus sit in the middle; the location and a scrolling text are
 * at the right; and terrain effects, plans and losses fill the bottom panel. OpenBattle takes the
 * first step of rounds_, and "Begin Battle" then calls Advance. Advance takes steps until one asks
 * for a pause, then arms PaceTimer and returns, and the timer calls Advance again. AddLine appends
 * text and adds its pause to pendingPause_, and FormPaint redraws from the current battle slot.
 */
#include "ui/panels/battle_field.h"

#include <QPainter>

#include <algorithm>

#include "battle/battle_setup.h"
#include "engine/records/build_profile.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/records/view_globals.h"
#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"
#include "ui/panels/panel_parts.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::LabelEffect;

namespace {

constexpr int kBoxSize = 64;

// The window's columns: the unit area at the left, the commanders, round,
// intensities and bonuses in the middle, where the battle is and its text at
// the right, the effects, plans and losses below. The window is 826 by 568
// pixels; on the low-resolution build's 800 by 600 screen the middle and
// right columns are narrower, so the whole window shows.
struct Layout {
    int width, height;
    int middleWidth;  // a commander's name fits between the unit area and the text
    int rightX, rightWidth;
    int bottomWidth;
};

Layout LayoutForScreen(const BuildProfile& build) {
    // Both layouts keep the 568 height; only the width and the columns shrink. For example, the
    // right column moves from x 580 to 570 and narrows from 241 to 225.
    if (build.kind != BuildKind::LowRes) return {826, 568, 86, 580, 241, 563};
    return {800, 568, 76, 570, 225, 556};
}
// The frames of the unit boxes: the viewing side's below, the enemy's above.
const QRect kOwnFrame(36, 228, 448, 211);
const QRect kEnemyFrame(36, 18, 448, 205);

LabelEffect* Text(QWidget* parent, int x, int y, int w, bool embossed, const QString& text = {}) {
    auto* l = new LabelEffect(parent, x, y, w, 18, text);
    l->SetFont(SansFont(11, true));
    // Embossed labels are black on the light panels; plain ones are yellow with black edges over
    // the dark field.
    if (embossed) {
        l->SetFontColor(colors::Black);
        l->SetScheme(platform::EffectScheme::Embossed);
    } else {
        l->SetFontColor(colors::Yellow);
        l->SetHighlightColor(colors::Black);
        l->SetShadowColor(colors::Black);
    }
    return l;
}

// The field the units stand on: a meadow with the two frames marked.
QImage FieldPicture(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(74, 96, 52));
    // The lighter inner area is the 489 by 443 unit area that ShowUnitsPB covers.
    p.fillRect(QRect(0, 0, 489, 443), QColor(96, 120, 64));
    p.setPen(QPen(QColor(60, 80, 40), 2));
    p.drawRect(kEnemyFrame.adjusted(-2, -2, 2, 2));
    p.drawRect(kOwnFrame.adjusted(-2, -2, 2, 2));
    return img;
}

bool IsSideValue(long s) { return s == kFrance || s == kCoalition; }
// Only plan values 1 to 9 are shown; any other value leaves the tactic label as it was.
bool IsPlanValue(long p) { return p >= 1 && p <= 9; }

}  // namespace

IconDrawing BattleUnitBox(Word dvn, Word viewingSide) {
    IconDrawing icon;
    // An invalid division gives a default-constructed drawing.
    if (!ValidDivision(dvn)) return icon;
    const TDivision& d = Game->Dvn[dvn];
    icon.list = ListFor(d.Side, d.Ntn);
    icon.pic = d.Pic;
    const bool own = d.Side == viewingSide;
    // Fatigue colours only the viewing side's boxes: above 9 sets red, above 4 sets maroon, so a
    // fatigue of 10 sets both flags.
    const bool red = own && d.Fatigue > 9;
    const bool maroon = own && d.Fatigue > 4;
    const bool cavalry = d.TrType == kTroopCavalry;
    // The nation index picks the text positions below: 0 for French, 2 for Russian, 1 for any
    // other Coalition nation.
    const int nation = d.Side == kFrance ? 0 : (d.Ntn == kNationRussian ? 2 : 1);
    struct At {
        int x, y;
    };
    const At name[3] = {{2, 52}, {2, 52}, {2, 48}};
    const At losses[3] = {{47, 38}, {50, 36}, {47, 38}};
    const At strengthCav[3] = {{50, 20}, {52, 20}, {50, 20}};
    const At strengthOther[3] = {{47, 21}, {47, 21}, {47, 22}};
    // Without a valid corps, cavalry is labelled "Independent" and other arms "*".
    std::string corps = ValidCorps(d.Crp) ? Game->CrpsHQ[d.Crp].ID.str() : (cavalry ? "Independent" : "*");
    const auto add = [&](const std::string& text, std::size_t len, At at) {
        IconText t{Cut(text, len), at.x, at.y, kDivisionTextSize, red};
        t.maroon = maroon;
        icon.texts.push_back(t);
    };
    add(d.Name.str(), 13, name[nation]);
    // Losses are wounded plus stragglers, summed as long.
    add(NumToStr(long{d.Wounded} + d.Stragglers), 8, losses[nation]);
    add(NumToStr(d.Strngth), 8, cavalry ? strengthCav[nation] : strengthOther[nation]);
    // For cavalry, the corps text moves right to x 24.
    add(corps, 8, cavalry ? At{24, 2} : At{2, 2});
    return icon;
}

QPoint BattleBoxPlace(int j, bool viewingSide) {
    const QRect& f = viewingSide ? kOwnFrame : kEnemyFrame;
    // Boxes are 64 pixels apart, so slot j starts (j - 1) * 64 from the frame's left. Whenever x
    // passes the frame's width of 448, it is pulled back by 448 and moved down a 68-pixel row, at
    // most twice. For slot 8, x = 36 + 448 = 484 > 448, so x becomes 36 and y drops by 68.
    int x = f.left() + (j - 1) * kBoxSize, y = f.top();
    for (int wrap = 0; wrap < 2; ++wrap)
        if (x > f.width()) {
            x -= f.width();
            y += 68;
        }
    return {x, y};
}

TBattleField::TBattleField(const GamePictures& pictures, const BuildProfile& build)
    : Form(nullptr, LayoutForScreen(build).width, LayoutForScreen(build).height, platform::FormBorder::None),
      PaceTimer(MakePlainTimer()),
      pictures_(pictures),
      buildImage_(kBoxSize, kBoxSize, QImage::Format_ARGB32),
      nameWidth_(LayoutForScreen(build).middleWidth) {
    const Layout l = LayoutForScreen(build);
    SetCaption("Battle Field");
    SetColor(colors::Black);
    move(0, 0);
    BtlImage = new platform::ImageBox(this, 0, 0, l.width, l.height);
    BtlImage->setObjectName("Back");
    BtlImage->SetPicture(FieldPicture(l.width, l.height));
    // The paint box only shows BattleImage; FormPaint is what rebuilds it.
    ShowUnitsPB = new platform::PaintBox(this, 0, 0, 489, 443);
    ShowUnitsPB->OnPaint = [this](QPainter& p) { p.drawImage(0, 0, BattleImage); };
    BattleImage = QImage(489, 443, QImage::Format_RGB32);

    // The middle column: each commander over the intensity and bonus of his
    // side, the enemy's above by his units, the viewing side's below; the
    // round between them.
    const int mw = l.middleWidth, vw = l.middleWidth - 2;
    ArmyNameTxtEnemy = Text(this, 492, 44, mw, false);
    EnemyIntTxt = Text(this, 492, 72, vw, false);
    EnemyModTxt = Text(this, 492, 94, vw, false);
    RoundText = Text(this, 492, 186, vw, false);
    ArmyNameTxt = Text(this, 492, 340, mw, false);
    FrIntTxt = Text(this, 492, 366, vw, false);
    FrModTxt = Text(this, 492, 400, vw, false);
    // The right column: where the battle is, its text.
    const int rx = l.rightX, rw = l.rightWidth;
    BtlLocnTxt = Text(this, rx + 2, 146, rw - 5, true, "Battle Location");
    ElPanel1 = new platform::Panel(this, rx, 178, rw, 329, colors::Black);
    BtlMemo = new platform::Memo(ElPanel1, 0, 0, rw, 329);
    BtlMemo->setFont(FixedFont(11));
    platform::SetBackgroundColor(BtlMemo, colors::White);
    platform::SetTextColor(BtlMemo, colors::Black);
    BeginBattleBtn = TealButton(this, rx + 2, 510, rw - 6, 29, "Begin Battle", 15);
    BattleOverBtn = TealButton(this, rx + 2, 542, rw - 2, 25, "Battle Completed", 15);
    BeginBattleBtn->OnClick = [this] { BeginBattleBtnClick(); };
    BattleOverBtn->OnClick = [this] { BattleOverBtnClick(); };

    // The bottom panel: effects, plans and losses.
    const int bw = l.bottomWidth;
    ElPanel2 = new platform::Panel(this, 10, 446, bw, 115, QColor(200, 190, 160), platform::Bevel::Raised);
    TerrainArtyTxt = Text(ElPanel2, 8, 8, 282, true);
    TerrainCavTxt = Text(ElPanel2, 8, 27, 282, true);
    CavSuperInfTxt = Text(ElPanel2, 294, 8, bw - 301, true);
    CavSuperArtyTxt = Text(ElPanel2, 294, 27, bw - 301, true);
    LabelEffect3 = Text(ElPanel2, 8, 66, 104, false, "France");
    BtlFrTactic = Text(ElPanel2, 116, 66, 260, true);
    LabelEffect5 = Text(ElPanel2, 8, 88, 104, false, "Coalition");
    BtlAusTactic = Text(ElPanel2, 116, 88, 260, true);
    BtlText9 = Text(ElPanel2, 384, 46, 80, false, "Losses");
    LabelEffect7 = Text(ElPanel2, 470, 46, 80, false, "Total");
    Sd1CVLostRound = Text(ElPanel2, 384, 66, 80, false, "0");
    Sd1CVLos = Text(ElPanel2, 470, 66, 80, false, "0");
    Sd2CVLostRound = Text(ElPanel2, 384, 88, 80, false, "0");
    Sd2CVLos = Text(ElPanel2, 470, 88, 80, false, "0");

    // The timer fires once at a time: its handler disables it before calling Advance, which may
    // arm it again with the next pause.
    PaceTimer->SetEnabled(false);
    PaceTimer->OnTimer = [this] {
        PaceTimer->SetEnabled(false);
        Advance();
    };
    memoGuard_.emplace(this);
}

TBattleField::~TBattleField() {
    // The timer is stopped first so that no tick reaches Advance while the form is being
    // destroyed.
    PaceTimer->SetEnabled(false);
    memoGuard_.reset();
}

void TBattleField::AddLine(const std::string& line, int pauseMs) {
    BtlMemo->AddLine(GameText(line));
    // Pauses add up: two lines with 300 and 500 ms ask for 800 before the next step.
    pendingPause_ += pauseMs;
}

void TBattleField::FormPaint() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    const TBattleList& b = *slot;
    // A CurSide that is neither side is drawn from France's view.
    const Word v = IsSideValue(CurSide) ? CurSide : Word{kFrance};
    const Word e = static_cast<Word>(OtherSide(v));
    // Each paint starts from the top-left 489 by 443 pixels of the field picture, so boxes from
    // the last paint are wiped.
    BattleImage = BtlImage->Picture().copy(0, 0, BattleImage.width(), BattleImage.height());
    {
        QPainter p(&BattleImage);
        const UnitImageLists lists = ListsOf(pictures_);
        const auto draw = [&](Word dvn, int j, bool own) {
            ComposeIcon(BattleUnitBox(dvn, v), lists, buildImage_);
            p.drawImage(BattleBoxPlace(j, own), buildImage_);
        };
        for (int j = 1; j <= kBtlDvnsMax; ++j) {
            // Committed is indexed by slot from 1 and by side; the slot number j also fixes the
            // box's place.
            const Word dvn = b.Committed[j][v].pdvn;
            // The viewing side's destroyed and routed divisions are gone.
            if (ValidDivision(dvn) && Game->Dvn[dvn].Active && Game->Dvn[dvn].InBattle) draw(dvn, j, true);
        }
        // Enemy boxes are drawn for any valid division, whatever its Active or InBattle state.
        for (int j = 1; j <= kBtlDvnsMax; ++j)
            if (ValidDivision(b.Committed[j][e].pdvn)) draw(b.Committed[j][e].pdvn, j, false);
    }
    ShowUnitsPB->update();
    if (IsPlanValue(b.BattlePlan[1])) BtlFrTactic->SetText(GameText(PlanText(kFrance, b.BattlePlan[1])));
    if (IsPlanValue(b.BattlePlan[2])) BtlAusTactic->SetText(GameText(PlanText(kCoalition, b.BattlePlan[2])));
    const auto leader = [&](platform::LabelEffect* label, Word s) {
        const Word l = b.Leaders[s];
        const QString name = ValidLeader(l) ? GameText(Game->Ldrs[l].Name.str()) : QString();
        // The name's face shrinks from 11 until the name fits the middle column.
        label->SetFont(SansFont(FittingFontSize(name, nameWidth_, 11, true), true));
        label->SetText(name);
    };
    leader(ArmyNameTxt, v);
    leader(ArmyNameTxtEnemy, e);
    RoundText->SetText(GameText("Round " + NumToStr(b.Round) + " of " + NumToStr(b.FinalRound)));
    // Each group under its own commander: the enemy's above, the viewing
    // side's below.
    if (b.Round >= 1 && b.Round <= kBtlRounds) {
        EnemyIntTxt->SetText(GameText("Int " + NumToStr(b.BtlIntensity[e][b.Round])));
        EnemyModTxt->SetText(GameText("Mod " + NumToStr(b.BonusMod[e][b.Round])));
        FrIntTxt->SetText(GameText("Int " + NumToStr(b.BtlIntensity[v][b.Round])));
        FrModTxt->SetText(GameText("Mod " + NumToStr(b.BonusMod[v][b.Round])));
    }
}

void TBattleField::BtlMemoModifiers() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    const TBattleList& b = *slot;
    TerrainArtyTxt->SetText(GameText(TerrainArtilleryText(b.Terrain)));
    TerrainCavTxt->SetText(GameText(TerrainCavalryText(b.Terrain)));
    // When a cavalry superiority side is set, its text replaces the terrain's cavalry text in the
    // same label.
    if (b.CavSd != 0) TerrainCavTxt->SetText(GameText(CavalrySuperiorityText(b.CavSd)));
    // Superiority works on every terrain.
    if (b.CavSd != 0) {
        CavSuperArtyTxt->SetText(GameText(SuperiorityArtilleryText(b.CavSuper)));
        CavSuperInfTxt->SetText(GameText(SuperiorityInfantryText(b.CavSuper)));
    }
}

void TBattleField::OpenBattle() {
    if (const TBattleList* b = CurrentBattleSlot()) BtlLocnTxt->SetText(GameText(BattleLocationText(b->xx, b->yy)));
    BattleOverBtn->setEnabled(false);
    FormPaint();
    // OpenBattle takes one step itself and then clears pendingPause_, so any pause that opening
    // step asked for is dropped and "Begin Battle" starts with none owed.
    rounds_.Next();  // the plans compared, the command roll told
    pendingPause_ = 0;
    BtlMemoModifiers();
    // FormPaint runs before the step to show the opening state and again after it to show what the
    // step changed.
    FormPaint();
}

void TBattleField::SetLossLabels() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || slot->Round < 1 || slot->Round > kBtlRounds) return;
    const TBattleList& b = *slot;
    const int r = b.Round;
    // A round's loss for side s is its infantry, cavalry and artillery hits in round r, summed as
    // long.
    const auto round = [&](int s) { return long{b.InfHits[s][r]} + b.CavHits[s][r] + b.ArtyHits[s][r]; };
    Sd1CVLostRound->SetText(GameText(NumToStr(round(1))));
    Sd2CVLostRound->SetText(GameText(NumToStr(round(2))));
    Sd1CVLos->SetText(GameText(NumToStr(b.Casualties[1])));
    Sd2CVLos->SetText(GameText(NumToStr(b.Casualties[2])));
}

void TBattleField::BeginBattleBtnClick() {
    // The enabled check together with disabling the button lets "Begin Battle" act only once.
    if (!BeginBattleBtn->isEnabled()) return;
    BeginBattleBtn->setEnabled(false);
    FormPaint();
    Advance();
}

void TBattleField::Advance() {
    while (!rounds_.Finished()) {
        pendingPause_ = 0;
        const BattleStep step = rounds_.Next();
        if (step == BattleStep::HitsDealt) SetLossLabels();
        FormPaint();
        // The wait is the larger of the step's own pause and the text's pauses: a step pause of
        // 200 with 800 from AddLine waits 800 ms.
        const int pause = std::max(rounds_.PauseAfterStep(), pendingPause_);
        // After the last step no timer is armed; the loop ends and "Battle Completed" is enabled
        // at once.
        if (pause > 0 && !rounds_.Finished()) {
            PaceTimer->SetInterval(pause);
            PaceTimer->SetEnabled(true);
            return;
        }
    }
    BattleOverBtn->setEnabled(true);
    FormPaint();
}

void TBattleField::BattleOverBtnClick() {
    if (!BattleOverBtn->isEnabled()) return;
    // The button is hidden before the close, so it cannot be pressed again.
    BattleOverBtn->setVisible(false);
    Close(platform::mrOk);
}

// Escape and the close box go through the same path, so they do nothing until the battle is over.
void TBattleField::reject() { BattleOverBtnClick(); }

void PitchedBattle(const GamePictures& pictures, const BuildProfile& build) {
    if (!Game || CurrentBattleSlot() == nullptr) return;
    // Map scrolling stays off for the whole battle and is restored only after the form, in its own
    // block, has been destroyed.
    ScrollEnabled = false;
    {
        TBattleField form(pictures, build);
        form.OpenBattle();
        platform::ExecModal(form);
    }
    ScrollEnabled = true;
}

}  // namespace talvar::ui
