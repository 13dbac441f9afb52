/*
 * Builds and runs the main game window. LayoutFor turns a build profile into pixel rectangles, and
 * BuildComponents creates every panel, label, tool button and the five timers from those
 * rectangles. FormCreate repeats the setup dialogs until a scenario or saved game and its pictures
 * load, and FormShow then opens the game on the player's army. Steps that can run the event loop
 * (dialogs, message pumping, sleeping) hold a StepScope; a close that arrives during one is
 * deferred until the depth returns to zero. FormClose stops the timers, drops the pictures and
 * frees the campaign, which the globals Game and Map point into.
 */
#include "ui/window/marengard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

#include "conduct/miniatures.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/startup.h"
#include "engine/day/totals.h"
#include "engine/records/view_globals.h"
#include "platform/colors.h"
#include "platform/file_dialogs.h"
#include "platform/modal.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/panels/panel_parts.h"
#include "ui/dialogs/password_forms.h"
#include "ui/dialogs/report_viewer.h"
#include "ui/window/scrolling.h"
#include "ui/dialogs/victory_screen.h"

namespace talvar::ui {

namespace colors = platform::colors;
using platform::GradientPanel;
using platform::LabelEffect;
using platform::Panel;
using platform::PictureButton;
using platform::ThreadedTimer;
using platform::TimerPriority;

// Only the low-resolution build gets its own rectangles; every other kind shares the second set.
// The map view, bottom panel and jump map sizes come from the profile. Status-line fields follow
// one another with small gaps: in the low-resolution set, phase text 4..136, date 138..246,
// terrain 248..314, then the Location caption 316..366 with its value directly after at 366.
MainLayout LayoutFor(const BuildProfile& p) {
    MainLayout l{};
    // The scroll strips frame the map: the west strip is 0..13 and the map starts at x 13, and the
    // north strip runs from y 33 to 46, where the map starts.
    if (p.kind == BuildKind::LowRes) {
        l.backPanel = {13, 1, 728, 32};
        l.scrollNorth = {13, 33, 727, 13};
        l.campaignMap = {13, 46, p.mapView.w, p.mapView.h};
        l.scrollSouth = {13, 461, 727, 13};
        l.scrollWest = {0, 33, 13, 441};
        l.scrollEast = {740, 33, 13, 441};
        l.panel2 = {754, 33, 37, 441};
        l.toolButton = 26;
        l.toolPitch = 27;
        l.speedBar = {8, 383, 21, 55};
        l.bottomPanel = {0, 477, p.bottomPanel.w, p.bottomPanel.h};
        l.elPanel1 = {556, 477, 236, 94};
        // The map's squares (3 pixels a hex from the picture's fourth row
        // and column) centred in the panel.
        l.jumpMap = {1, 11, p.jumpMap.w, p.jumpMap.h};
        // A smaller face than the other builds', so that the longest phase
        // name and prompt fit the narrower line.
        l.statusFont = 11;
        l.phaseText = {4, 5, 132, 22};
        l.dateCap = {138, 5, 108, 22};
        l.terraTxt = {248, 5, 66, 22};
        l.locationLabel = {316, 5, 50, 22};
        l.location = {366, 5, 40, 22};
        l.messageText = {408, 5, 224, 22};
        l.progressBar = {636, 9, 86, 14};
    } else {
        // Larger build: the same arrangement with 4-pixel gaps, e.g. phase 6..186 and date from
        // 190; the caption 418..478 again abuts its value at 478.
        l.backPanel = {18, 1, 935, 36};
        l.scrollNorth = {18, 37, 936, 15};
        l.campaignMap = {18, 52, p.mapView.w, p.mapView.h};
        l.scrollSouth = {18, 622, 936, 15};
        l.scrollWest = {3, 37, 15, 600};
        l.scrollEast = {954, 37, 15, 600};
        l.panel2 = {972, 37, 41, 603};
        l.toolButton = 34;
        l.toolPitch = 37;
        l.speedBar = {10, 522, 21, 76};
        l.bottomPanel = {0, 645, p.bottomPanel.w, p.bottomPanel.h};
        l.elPanel1 = {719, 645, 304, 94};
        l.jumpMap = {0, 0, p.jumpMap.w, p.jumpMap.h};
        l.statusFont = 13;
        l.phaseText = {6, 7, 180, 22};
        l.dateCap = {190, 7, 130, 22};
        l.terraTxt = {324, 7, 90, 22};
        l.locationLabel = {418, 7, 60, 22};
        l.location = {478, 7, 50, 22};
        l.messageText = {532, 7, 260, 22};
        l.progressBar = {800, 10, 128, 16};
    }
    // Info panels are placed at (1, 1) inside the bottom panel, so taking 2 off each dimension
    // leaves a one-pixel border on every side.
    l.infoPanel = {p.bottomPanel.w - 2, p.bottomPanel.h - 2};
    return l;
}

namespace {

// A tool button's picture: a brass plate with a small emblem.
QPixmap ToolPicture(int size, const QString& emblem) {
    // The picture starts transparent, so only the rounded plate, inset one pixel, shows. Its
    // gradient runs diagonally from light to dark brass, and the emblem's font is a third of the
    // size, e.g. 8 for a 26-pixel button.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(240, 215, 140));
    g.setColorAt(1, QColor(120, 80, 30));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 40, 10), 1));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 4, 4);
    p.setPen(QColor(30, 20, 5));
    p.setFont(SansFont(size / 3, true));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, emblem);
    return pm;
}

// Bold, white, left-aligned and vertically centred; callers change the colour afterwards where
// they need another.
LabelEffect* StatusLabel(QWidget* parent, const QRect& r, const QString& text = {},
                         int fontSize = 13) {
    auto* l = new LabelEffect(parent, r.x(), r.y(), r.width(), r.height(), text);
    l->SetFont(SansFont(fontSize, true));
    l->SetFontColor(colors::White);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Campaign ticker interval in milliseconds for speed bar positions 1..8, read at index pos - 1:
// position 1 gives 300 ms, position 3 gives 80 ms, position 8 gives 1 ms.
const int kSpeedBarIntervals[] = {300, 150, 80, 40, 20, 10, 5, 1};

}  // namespace

// Only the outermost scope acts on a pending close. The close is queued with a zero timer rather
// than called here, and the lambda checks again because the window may have closed, or a new step
// begun, before the timer fires.
TMarengard::StepScope::~StepScope() {
    if (--w_.stepDepth_ == 0 && w_.closePending_) {
        // Carried out from the message loop, once the step has unwound.
        QTimer::singleShot(0, &w_, [w = &w_] {
            if (!w->closed_ && w->stepDepth_ == 0) w->close();
        });
    }
}

// The layout is computed in the initialiser list, so it is ready when BuildComponents reads
// layout_.
TMarengard::TMarengard(const BuildProfile& profile)
    : Form(nullptr, profile.window.w, profile.window.h, platform::FormBorder::Single),
      profile_(profile),
      layout_(LayoutFor(profile)) {
    SetCaption(kMainCaption);
    SetColor(colors::Black);
    SetTextColor(this, colors::White);
    setFont(SansFont(13));
    BuildComponents();
}

// Every ticker is disabled through TickerOf before anything else is freed. The global window is
// cleared only if it still names this window.
TMarengard::~TMarengard() {
    for (int t = 0; t < kTickerCount; ++t) TickerOf(static_cast<Ticker>(t))->SetEnabled(false);
    if (Window() == this) SetWindow(nullptr);
    FreeCampaign();
}

void TMarengard::BuildComponents() {
    const MainLayout& l = layout_;

    // Map view and its scratch icon surface.
    CampaignMap = new platform::PaintBox(this, l.campaignMap.x(), l.campaignMap.y(),
                                         l.campaignMap.width(), l.campaignMap.height());
    // Only copies the back buffer, which FormPaint composes; it fills black while no side is set
    // or before FormCreate has allocated Background.
    CampaignMap->OnPaint = [this](QPainter& p) {
        if (CurSide == 0 || Background.isNull()) {
            p.fillRect(CampaignMap->rect(), Qt::black);
            return;
        }
        p.drawImage(0, 0, Background);
    };
    // The hidden, disabled image box on which icons are composed before they are copied into the
    // map.
    BuildImage = new platform::ImageBox(this, 120, 100, 90, 90);
    BuildImage->setVisible(false);
    BuildImage->setEnabled(false);

    // Edge-scroll panels.
    auto scroll = [&](const QRect& r, Qt::Orientation o) {
        auto* g = new GradientPanel(this, r.x(), r.y(), r.width(), r.height(), colors::Aqua,
                                    colors::Teal, o);
        return g;
    };
    // The north and south strips shade vertically, the west and east strips horizontally.
    ScrollNorthPanel = scroll(l.scrollNorth, Qt::Vertical);
    ScrollSouthPanel = scroll(l.scrollSouth, Qt::Vertical);
    ScrollWestPanel = scroll(l.scrollWest, Qt::Horizontal);
    ScrollEastPanelPanel = scroll(l.scrollEast, Qt::Horizontal);

    // Tool column.
    Panel2 = new Panel(this, l.panel2.x(), l.panel2.y(), l.panel2.width(), l.panel2.height(),
                       QColor(70, 50, 25), platform::Bevel::Raised);
    // Each entry holds the address of the member it fills, so the loop assigns all fourteen
    // buttons. Table order is top-to-bottom order: button i sits at y = 2 + i * pitch. In the
    // low-resolution build the last button (i = 13) sits at 353 and ends at 379, above the speed
    // bar at 383.
    struct Tool {
        PictureButton** field;
        const char* hint;
        const char* emblem;
    };
    const Tool tools[] = {
        {&EndOrdersBtn, "Next Phase", ">>"},      {&FindArmyBtn, "Find Army", "A"},
        {&FindCorpsBtn, "Find Corps", "C"},       {&FindDvnBtn, "Find Division", "D"},
        {&FindCityBtn, "Find City", "T"},         {&LoadGameBtn, "Load Game", "Ld"},
        {&SaveGameBtn, "Save Game", "Sv"},        {&VictoryReportBtn, "Victory Status", "V"},
        {&ShowMapNamesBtn, "Show City Names", "Nm"}, {&ShowForcesBtn, "Show Forces", "F"},
        {&ShowHexGridBtn, "Show Grid", "#"},      {&ShowSupplyBtn, "Show Supply", "S"},
        {&PlaybackBtn, "Turn Playback", "TP"},    {&BattlePlaybackBtn, "Battle Playback", "BP"},
    };
    // Centres the buttons in the column, e.g. (37 - 26) / 2 = 5 pixels in the low-resolution
    // build.
    const int bx = (l.panel2.width() - l.toolButton) / 2;
    int i = 0;
    for (const Tool& t : tools) {
        *t.field = new PictureButton(Panel2, bx, 2 + i * l.toolPitch, l.toolButton,
                                     l.toolButton, t.hint, ToolPicture(l.toolButton, t.emblem));
        ++i;
    }
    // The playback buttons start hidden; ShowToolButton reveals them.
    PlaybackBtn->setVisible(false);
    BattlePlaybackBtn->setVisible(false);
    SpeedBar = new platform::TrackBar(Panel2, l.speedBar.x(), l.speedBar.y(), l.speedBar.width(),
                                      l.speedBar.height(), 0, 8, Qt::Vertical);
    SpeedBar->setToolTip("Speed");
    // Ignored without a game. Position 0 is stored as the speed but leaves the ticker's interval
    // unchanged; only positions 1..8 set one.
    SpeedBar->OnChange = [this](int pos) {
        if (!Game) return;
        Game->Speed = static_cast<Word>(pos);
        if (pos >= 1 && pos <= 8) CampaignTicker->SetInterval(kSpeedBarIntervals[pos - 1]);
    };
    LoadGameBtn->OnClick = [this] { LoadGameBtnClick(); };
    SaveGameBtn->OnClick = [this] { SaveGameBtnClick(); };
    // Each flips its display toggle and repaints; all but Show Forces then
    // let pending messages run.
    auto toggle = [this](bool& flag, bool pump) {
        return [this, &flag, pump] {
            RunStep([&] {
                flag = !flag;
                FormPaint();
                if (pump) ProcessMessages();
            });
        };
    };
    ShowMapNamesBtn->OnClick = toggle(ShowNames, true);
    ShowForcesBtn->OnClick = toggle(ShowForces, false);
    ShowHexGridBtn->OnClick = toggle(ShowGrid, true);
    ShowSupplyBtn->OnClick = toggle(ShowSupply, true);

    // Status line.
    BackPanel = new Panel(this, l.backPanel.x(), l.backPanel.y(), l.backPanel.width(),
                          l.backPanel.height(), QColor(40, 30, 20), platform::Bevel::Lowered);
    const int sf = l.statusFont;
    PhaseText = StatusLabel(BackPanel, l.phaseText, {}, sf);
    PhaseText->SetFontColor(colors::Yellow);
    // Hidden until FormShow calls SetPhaseVisible(true).
    PhaseText->setVisible(false);
    DateCap = StatusLabel(BackPanel, l.dateCap, {}, sf);
    TerraTxt = StatusLabel(BackPanel, l.terraTxt, {}, sf);
    LocationLabel = StatusLabel(BackPanel, l.locationLabel, "Location", sf);
    Location = StatusLabel(BackPanel, l.location, {}, sf);
    MessageText = StatusLabel(BackPanel, l.messageText, {}, sf);
    MessageText->SetFontColor(colors::Aqua);
    // Range 0..24; SetHour moves it.
    ProgressBar = new platform::Gauge(BackPanel, l.progressBar.x(), l.progressBar.y(),
                                      l.progressBar.width(), l.progressBar.height(), 0, 24);
    ProgressBar->SetForeColor(colors::Navy);
    ProgressBar->SetBackColor(colors::Silver);

    // Bottom information panels: seven overlapping panels, one shown at a time.
    BottomPanel = new Panel(this, l.bottomPanel.x(), l.bottomPanel.y(), l.bottomPanel.width(),
                            l.bottomPanel.height(), colors::Black, platform::Bevel::Lowered);
    // Every info panel gets the same size and position, so they overlap exactly and the one made
    // visible covers the others.
    const int pw = l.infoPanel.width(), ph = l.infoPanel.height();
    auto info = [&](QColor c) {
        auto* p = new Panel(BottomPanel, 1, 1, pw, ph, c);
        p->setVisible(false);
        return p;
    };
    // The panels of a selection share one light ground, on which the
    // operations centre's navy, grey and red read as well as the black and
    // brown of the other texts.
    DisplayPanel = info(ParchmentGround());
    AHQPanel = info(ParchmentGround());
    CHQPanel = info(ParchmentGround());
    BrigadePanel = info(ParchmentGround());
    BattlePanel = info(QColor(50, 20, 20));
    CavBtlPanel = info(QColor(50, 20, 20));
    {
        // Both Continue buttons take the same rectangle, 4 pixels in from the battle panel's lower
        // right corner.
        const int bw = 100, bh = 28;
        PBEMSelectBattleTypeBtn =
            new PictureButton(BattlePanel, pw - bw - 4, ph - bh - 4, bw, bh, "Continue");
        BattlePlaybackDoneBtn =
            new PictureButton(BattlePanel, pw - bw - 4, ph - bh - 4, bw, bh, "Continue");
        // The memo fills the right half up to 6 pixels short of the buttons: its right edge is at
        // pw - bw - 10 and the buttons start at pw - bw - 4.
        BattlePlaybackMemo =
            new platform::Memo(BattlePanel, pw / 2, 2, pw / 2 - bw - 10, ph - 4);
        // All three start hidden; ShowBattleLog shows the memo.
        for (QWidget* w : {static_cast<QWidget*>(PBEMSelectBattleTypeBtn),
                           static_cast<QWidget*>(BattlePlaybackDoneBtn),
                           static_cast<QWidget*>(BattlePlaybackMemo)})
            w->setVisible(false);
    }
    // The button columns are at most 200 pixels wide, or a third of the panel if that is less, and
    // sit 2 pixels from the panel's right edge.
    const int btnW = std::min(200, pw / 3);
    ArmyBtnPanel = new Panel(AHQPanel, pw - btnW - 2, 2, btnW, ph - 4, QColor(60, 45, 25));
    CorpsBtnPanel = new Panel(CHQPanel, pw - btnW - 2, 2, btnW, ph - 4, QColor(60, 45, 25));
    BrgdBtnPanel = new Panel(BrigadePanel, pw - btnW - 2, 2, btnW, ph - 4, QColor(60, 45, 25));
    // One column of four short orders: narrower in the low-resolution build,
    // so the division's name and leader fit beside it.
    const int ordersW = profile_.kind == BuildKind::LowRes ? 120 : btnW;
    // Placed just left of BrgdBtnPanel: its right edge at pw - btnW - 4 leaves a 2-pixel gap
    // before that panel at pw - btnW - 2.
    DvnOrdersPanel = new Panel(BrigadePanel, pw - btnW - ordersW - 4, 2, ordersW, ph - 4,
                               QColor(60, 45, 25));
    LabelEffect** rowLabels[] = {&DisplayText11, &DisplayText12, &DisplayText13};
    LabelEffect** rowValues[] = {&DisplayText1, &DisplayText2, &DisplayText3};
    // Three label/value rows 28 pixels apart: brown captions in the 150 pixels from x 8, black
    // values from x 160 to 10 pixels short of the right edge.
    for (int r = 0; r < 3; ++r) {
        *rowLabels[r] = StatusLabel(DisplayPanel, QRect(8, 4 + r * 28, 150, 24));
        *rowValues[r] = StatusLabel(DisplayPanel, QRect(160, 4 + r * 28, pw - 170, 24));
        (*rowLabels[r])->SetFontColor(QColor(96, 64, 32));
        (*rowValues[r])->SetFontColor(colors::Black);
    }

    // Overview map.
    ElPanel1 = new Panel(this, l.elPanel1.x(), l.elPanel1.y(), l.elPanel1.width(),
                         l.elPanel1.height(), colors::Black);
    JumpMap = new platform::PaintBox(ElPanel1, l.jumpMap.x(), l.jumpMap.y(), l.jumpMap.width(),
                                     l.jumpMap.height());
    JumpMap->OnPaint = [this](QPainter& p) { PaintOverview(p); };

    // Order menus; their items belong to order entry.
    MarchPopup = new QMenu(this);
    DvnMarchPopup = new QMenu(this);
    CorpsStancePopup = new QMenu(this);
    DvnStancePopup = new QMenu(this);

    // The five game timers.
    CampaignTicker = new ThreadedTimer(this, 5, TimerPriority::Idle);
    BattleTicker = new ThreadedTimer(this, 1000, TimerPriority::Idle);
    ScrollTicker = new ThreadedTimer(this, 200, TimerPriority::Normal);
    PBEMBattleTicker = new ThreadedTimer(this, 100, TimerPriority::Idle);
    PBEMBattlePlaybackTicker = new ThreadedTimer(this, 100, TimerPriority::Idle);

    // A black work surface from the start; FormCreate allocates it again.
    WorkBitmap = QImage(794, 555, QImage::Format_RGB32);
    WorkBitmap.fill(Qt::black);
    WireOrderEntry();
    SetDisplayPanel(kPanelNone);
    WireMapView();
    WireSolitaireDay();
}

// Any value outside the enumeration falls back to the campaign ticker.
platform::ThreadedTimer* TMarengard::TickerOf(Ticker t) const {
    switch (t) {
        case Ticker::Campaign: return CampaignTicker;
        case Ticker::Battle: return BattleTicker;
        case Ticker::Scroll: return ScrollTicker;
        case Ticker::PBEMBattle: return PBEMBattleTicker;
        case Ticker::PBEMBattlePlayback: return PBEMBattlePlaybackTicker;
    }
    return CampaignTicker;
}

// The speed bar is a track bar, not a picture button, so it maps to nullptr; ShowToolButton and
// ToolButtonVisible handle it before calling here.
platform::PictureButton* TMarengard::ButtonOf(ToolButton b) const {
    switch (b) {
        case ToolButton::EndOrders: return EndOrdersBtn;
        case ToolButton::FindArmy: return FindArmyBtn;
        case ToolButton::FindCorps: return FindCorpsBtn;
        case ToolButton::FindDvn: return FindDvnBtn;
        case ToolButton::FindCity: return FindCityBtn;
        case ToolButton::LoadGame: return LoadGameBtn;
        case ToolButton::SaveGame: return SaveGameBtn;
        case ToolButton::VictoryReport: return VictoryReportBtn;
        case ToolButton::ShowMapNames: return ShowMapNamesBtn;
        case ToolButton::ShowForces: return ShowForcesBtn;
        case ToolButton::ShowHexGrid: return ShowHexGridBtn;
        case ToolButton::ShowSupply: return ShowSupplyBtn;
        case ToolButton::Playback: return PlaybackBtn;
        case ToolButton::BattlePlayback: return BattlePlaybackBtn;
        case ToolButton::SpeedBar: return nullptr;
        case ToolButton::PBEMSelectBattleType: return PBEMSelectBattleTypeBtn;
        case ToolButton::BattlePlaybackDone: return BattlePlaybackDoneBtn;
    }
    return nullptr;
}

// --- Creation, showing and closing --------------------------------------

void TMarengard::AllocateCampaign() {
    // Not cleared: nothing reads them before a file has filled them.
    game_.reset(new TGame);
    map_.reset(new TMap);
    // The globals point into the owned objects; FreeCampaign compares against them before
    // clearing.
    Game = game_.get();
    Map = map_.get();
}

// The globals are cleared only while they still point at this window's objects, so another owner's
// pointers survive; a second call finds nothing left to free.
void TMarengard::FreeCampaign() {
    if (Game == game_.get()) Game = nullptr;
    if (Map == map_.get()) Map = nullptr;
    game_.reset();
    map_.reset();
}

// Returns Quit when the options dialog is not accepted. A cancelled file choice marks the scenario
// choice cancelled, and any setup error is shown; both return Again for another round. A new
// scenario is described by the option globals plus the dialog's campaign box and game name.
SetUpResult TMarengard::SetUp() {
    ResetOptionChoices();
    TOptions dlg(profile_);
    const int result = platform::ExecModal(dlg);
    if (result != platform::mrOk) return SetUpResult::Quit;
    std::string error;
    if (ScenarioChoice == kChoiceSavedGame) {
        const QString name = platform::ChooseGameFileToOpen(&dlg);
        if (name.isEmpty()) {
            ScenarioChoice = kChoiceCancelled;
            return SetUpResult::Again;
        }
        if (!SetUpSavedGame(name.toStdString(), error)) {
            MessageDialog(error);
            return SetUpResult::Again;
        }
        return SetUpResult::Ready;
    }
    OptionsChoice choice;
    choice.scenario = ScenarioChoice;
    choice.side = SideChoice;
    choice.frenchFog = FrenchFogChoice;
    choice.coalitionFog = CoalitionFogChoice;
    choice.campaign = dlg.CampaignBox->isChecked();
    choice.gameName = dlg.SavedGameTxt->text().toStdString();
    if (!SetUpScenario(choice, error)) {
        MessageDialog(error);
        return SetUpResult::Again;
    }
    return SetUpResult::Ready;
}

bool TMarengard::FormCreate() {
    // Held across the whole setup, so a close that arrives in any of its dialogs is deferred.
    StepScope step(*this);
    SetWindow(this);
    HexW = 54;
    HexH = 62;
    WorkBitmap = QImage(794, 555, QImage::Format_RGB32);
    WorkBitmap.fill(Qt::black);
    TraceNesting = 0;
    IsHost = false;
    SelX = 0;
    SelY = 0;
    ViewX = 5;
    ViewY = 19;
    CurSide = 0;
    // Whatever a save killed in an earlier run left in the game's folder.
    TidyInterruptedSaves(WorkFolder());
    AllocateCampaign();
    // Loops until a setup succeeds and its pictures load. After each failure CurSide goes back to
    // 0 so that nothing paints a half-set game.
    for (;;) {
        const SetUpResult r = SetUp();
        // The window marks itself closed so that no later close or deferred close runs FormClose's
        // work.
        if (r == SetUpResult::Quit) {
            FreeCampaign();
            closed_ = true;
            return false;
        }
        if (r == SetUpResult::Again) {
            CurSide = 0;
            continue;
        }
        std::string error;
        if (!LoadGamePictures(profile_, Pictures, error)) {
            CurSide = 0;
            MessageDialog(error);
            continue;
        }
        break;
    }
    // Only after a game is ready do the window size, the back buffer (the map view's size) and the
    // map box's geometry get fixed.
    setFixedSize(profile_.window.w, profile_.window.h);
    Background = QImage(profile_.mapView.w, profile_.mapView.h, QImage::Format_RGB32);
    Background.fill(Qt::black);
    CampaignMap->setGeometry(layout_.campaignMap);
    ViewCols = static_cast<Word>(profile_.viewCols);
    ViewRows = static_cast<Word>(profile_.viewRows);
    ShowGrid = false;
    ShowNames = false;
    SelArmy = SelCorps = SelDvn = 0;
    ShowForces = true;
    SetDisplayPanel(kPanelNone);
    BackPanel->setVisible(true);
    PickMode = 0;
    ShowRoute = false;
    ArmySelected = CorpsSelected = DvnSelected = false;
    ShowSupply = true;
    AutoSave = true;
    ScrollEnabled = true;
    Randomize();
    ResumeLoadedGame();
    // The close was ignored while this step ran, so it is carried out here. The destructor of
    // `step` will then queue a close, but that lambda sees closed_ and does nothing.
    if (closePending_) {
        // The game ended while it was opened (a wrong password, a dialog
        // left): nothing was written.
        FormClose();
        return false;
    }
    return true;
}

void TMarengard::FormShow() {
    // Nothing happens until a side and a game exist; the step scope starts only after that check.
    if (CurSide == 0 || !Game) return;
    StepScope step(*this);
    Hooks().DateShow();
    TroopAndMoraleTotals();
    Hooks().DetermineControl();
    SetDateText(CurrentDateText);
    SetPhaseVisible(true);
    Hooks().SetStackNmbr();
    BuildImage->move(120, 100);
    DisplayButtonsOn();
    Hooks().SetStackNmbr();
    ShowGameSpeed();
    // Every game opens with the player's army headquarters in view.
    ViewViewingArmy();
    FormPaint();
}

void TMarengard::ShowGameSpeed() {
    if (!Game) return;
    // Only shown: the bar's own intervals apply when the player moves it.
    const QSignalBlocker quiet(SpeedBar);
    SpeedBar->SetPosition(std::min<int>(Game->Speed, SpeedBar->Max()));
}

void TMarengard::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Only the first show opens the game.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Guarded by closed_, so it runs once however many paths reach it. The game is marked over before
// the tickers stop, and the campaign is freed only after the history and miniature hooks are
// reset.
void TMarengard::FormClose() {
    if (closed_) return;
    closed_ = true;
    if (Game) Game->GameOver = true;
    for (int t = 0; t < kTickerCount; ++t) TickerOf(static_cast<Ticker>(t))->SetEnabled(false);
    Background = QImage();
    Pictures.MapBitmap = QImage();
    Hooks().DestroyHistory();
    ResetMiniaturesHooks();  // they open their forms over this window
    FreeCampaign();
    WorkBitmap = QImage();
    if (Window() == this) SetWindow(nullptr);
}

void TMarengard::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open; StepScope's destructor queues the real close once
    // the depth returns to zero.
    if (!closed_ && stepDepth_ > 0) {
        // A step is running under this close: finish it first.
        closePending_ = true;
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    Form::closeEvent(event);
    // Runs on every accepted close, including when FormClose has already run and returns at once.
    if (OnClosed) OnClosed();
}

// Rejecting the window goes through close(), so it gets the same deferral while a step runs.
void TMarengard::reject() { close(); }

// --- Tool buttons -------------------------------------------------------

void TMarengard::LoadGameBtnClick() {
    // A cancelled name does nothing. After a successful load the speed bar shows the loaded game's
    // speed.
    RunStep([this] {
        const auto name = AskOpenGameName();
        if (!name) return;
        std::string error;
        if (!LoadGameFromFile(*name, error)) {
            MessageDialog(error);
            return;
        }
        ShowGameSpeed();
    });
}

void TMarengard::SaveGameBtnClick() {
    // The map is repainted whether the save succeeded, failed or was cancelled.
    RunStep([this] {
        if (const auto name = AskSaveGameName()) {
            std::string error;
            if (!SaveGameToFile(*name, error)) MessageDialog(error);
        }
        FormPaint();
    });
}

// --- Map view (the drawing and scrolling are in marengard_map.cpp) ------

void TMarengard::FormPaint() {
    // PaintMap composes the back buffer; the two updates only schedule the boxes' repaints.
    if (CurSide == 0 || !Game || Background.isNull()) return;
    PaintMap();
    CampaignMap->update();
    JumpMap->update();
}

void TMarengard::ProcessMessages() {
    // Events handled here can ask for a close, which the scope defers.
    StepScope step(*this);
    QCoreApplication::processEvents();
}

// SetDisplayPanel and DisplayTextOff: info_panels.cpp.
void TMarengard::DisplayButtonsOn() {}

// --- Status line and tool column ---------------------------------------

void TMarengard::SetPhaseText(const std::string& text) {
    // Status texts pass through GameText before display.
    PhaseText->SetText(GameText(text));
}
void TMarengard::SetPhaseVisible(bool visible) { PhaseText->setVisible(visible); }
void TMarengard::SetDateText(const std::string& text) {
    DateCap->SetText(GameText(text));
}
void TMarengard::SetMessageText(const std::string& text) {
    MessageText->SetText(GameText(text));
}
void TMarengard::SetHour(int hour) { ProgressBar->SetProgress(hour); }

void TMarengard::ShowToolButton(ToolButton button, bool visible) {
    // The speed bar is handled apart from the buttons because ButtonOf returns nullptr for it.
    if (button == ToolButton::SpeedBar) {
        SpeedBar->setVisible(visible);
        return;
    }
    ButtonOf(button)->setVisible(visible);
}

bool TMarengard::ToolButtonVisible(ToolButton button) const {
    if (button == ToolButton::SpeedBar) return !SpeedBar->isHidden();
    return !ButtonOf(button)->isHidden();
}

void TMarengard::SetTickerInterval(Ticker ticker, int ms) { TickerOf(ticker)->SetInterval(ms); }
int TMarengard::TickerInterval(Ticker ticker) const { return TickerOf(ticker)->Interval(); }
void TMarengard::SetTickerEnabled(Ticker ticker, bool enabled) {
    TickerOf(ticker)->SetEnabled(enabled);
}
bool TMarengard::TickerEnabled(Ticker ticker) const { return TickerOf(ticker)->Enabled(); }

// --- Dialogs ------------------------------------------------------------

void TMarengard::MessageDialog(const std::string& text) {
    StepScope step(*this);
    // The dialog is given the back buffer.
    TMsgDialog dlg(this, Background);
    dlg.MsgTxt->SetText(GameText(text));
    platform::ExecModal(dlg);
}

void TMarengard::Announce(Announcement kind, const std::string& text) {
    StepScope step(*this);
    // For the two supply announcements, edge scrolling is switched off while the dialog is open
    // and then set to true, whatever it was before.
    const bool holdScroll =
        kind == Announcement::SupplyCapture || kind == Announcement::SupplyFrom;
    if (holdScroll) ScrollEnabled = false;
    {
        // The dialog receives the game speed, or 0 without a game.
        TMessLost dlg(this, Background, Game ? Game->Speed : 0);
        dlg.LabelEffect1->SetText(GameText(text));
        platform::ExecModal(dlg);
    }
    if (holdScroll) ScrollEnabled = true;
}

std::string TMarengard::AskNewPassword(int side) {
    StepScope step(*this);
    TSetPasswordForm dlg(side);
    // Returns an empty string when the dialog is not accepted.
    if (platform::ExecModal(dlg) != platform::mrOk) return {};
    return CountedPassword(dlg.PasswordTxt->text()).toStdString();
}

TypedPassword TMarengard::AskPassword(int side) {
    StepScope step(*this);
    TCheckPasswordForm dlg(side);
    // A cancelled dialog gives an empty TypedPassword. Otherwise the earlier counted forms are
    // kept only where they differ from the current one.
    if (platform::ExecModal(dlg) != platform::mrOk) return {};
    const QString typed = dlg.PasswordTxt->text();
    TypedPassword p{CountedPassword(typed).toStdString(), {}};
    for (const std::string& part : EarlierCountedPasswords(typed))
        if (part != p.counted) p.earlier.push_back(part);
    return p;
}

void TMarengard::ViewReports() {
    StepScope step(*this);
    ui::ViewReports(this);
}

void TMarengard::ShowVictory(const VictoryScreen& screen) {
    StepScope step(*this);
    TVictoryScreenForm form(this, Background);
    form.Show(screen);
    platform::ExecModal(form);
}

void TMarengard::ShowBattleLog(const std::vector<std::string>& lines) {
    // Replaces whatever the memo held before.
    BattlePlaybackMemo->Clear();
    for (const std::string& line : lines) BattlePlaybackMemo->AddLine(GameText(line));
    // The log lies over the other side's column, above its texts.
    BattlePlaybackMemo->raise();
    BattlePlaybackMemo->setVisible(true);
}

std::optional<std::string> TMarengard::AskOpenGameName() {
    StepScope step(*this);
    const QString name = platform::ChooseGameFileToOpen(this);
    // An empty file name, meaning the choice was cancelled, becomes nullopt.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> TMarengard::AskSaveGameName() {
    StepScope step(*this);
    const QString name = platform::ChooseGameFileToSave(this);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

void TMarengard::CloseProgram() { close(); }

// Waits by running a nested event loop for `ms` milliseconds, so events are still handled; a close
// requested meanwhile is deferred until the wait ends.
void TMarengard::Sleep(int ms) {
    StepScope step(*this);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace talvar::ui
