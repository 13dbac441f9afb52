// The one main window of the game: map view, overview map, edge-scroll
// panels, tool column, status line, bottom information panels, order menus,
// icon lists and the five game timers. It is also the window the rules talk
// to through the window interface.
#pragma once

#include <QImage>
#include <QMenu>

#include <functional>
#include <memory>
#include <string>

#include "engine/records/build_profile.h"
#include "engine/records/globals.h"
#include "engine/records/window.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image_list.h"
#include "platform/labels.h"
#include "platform/panels.h"
#include "platform/threaded_timer.h"
#include "ui/pictures/game_pictures.h"

namespace talvar::ui {

inline constexpr const char* kMainCaption =
    "Campaigns of La Marengard Volume II : 1805/1809    v1.08";

// Where the main window's parts lie in a build.
struct MainLayout {
    QRect campaignMap, backPanel, scrollNorth, scrollEast, scrollSouth, scrollWest, panel2,
        bottomPanel, elPanel1, jumpMap;
    int toolButton;     // side of a square tool button
    int toolPitch;      // distance from one tool button to the next
    QRect speedBar;     // inside Panel2
    int statusFont;     // pixel size of the status line's texts
    QRect phaseText, dateCap, terraTxt, locationLabel, location, messageText, progressBar;
    QSize infoPanel;    // each of the seven panels inside BottomPanel
};
MainLayout LayoutFor(const BuildProfile& profile);

// How SetUp ended.
enum class SetUpResult { Ready, Again, Quit };

struct IconDrawing;
class MapViewState;
class InfoPanels;
class BattlePanels;

class TMarengard : public platform::Form, public TalvarWindow {
public:
    explicit TMarengard(const BuildProfile& profile);
    ~TMarengard() override;

    // The creation handler: allocates the campaign, runs the options dialog
    // until a game is loaded, loads the pictures, sets the globals and
    // resumes the game. False when the player left at the options dialog.
    bool FormCreate();
    // One round of the options dialog.
    SetUpResult SetUp();
    void FormShow();
    // Frees the campaign and the pictures; the program ends after it.
    void FormClose();
    bool Closed() const { return closed_; }
    // Called once the window has closed and freed the campaign: the program
    // entry ends the message loop here.
    std::function<void()> OnClosed;

    // The tool buttons.
    void LoadGameBtnClick();
    void SaveGameBtnClick();
    // Puts the speed bar at the game's Speed (the window's opening, Load Game).
    void ShowGameSpeed();

    // The map view, scrolling and the overview map.
    void FormActivate();
    void SetUnitDrawing(int dvn);  // composes on BuildImage only
    void SetCorpsDrawing(int corps, int x, int y);
    void SetArmyDrawing(int army, int x, int y);
    void SetSupplyDrawing(int wagon, int x, int y);
    void SetDepotDrawing(int town, int x, int y);
    void SetHospitalDrawing(int town, int x, int y);
    void CallScroller();
    void ScrollTickerTimer();
    void ScrollPanelEnter(int dir);  // the scroll panels' mouse enter
    void ScrollPanelLeave();         // and mouse leave
    void JumpMapMouseDown(Qt::MouseButton button, int x, int y);
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The pause after a key; ending it carries out a key held meanwhile.
    bool KeyPauseActive() const;
    void EndKeyPause();

    // Selection, order entry and the information panels (map_input.cpp,
    // info_panels.cpp).
    void CampaignMapMouseDown(Qt::MouseButton button, int x, int y);
    void CampaignMapMouseMove(int x, int y);
    void FindInHex();
    void DisplayTextInvisible();
    void DisplayTextVisible();
    void VictoryBtnClick();
    void DeclareWarBtnClick();
    void SupplyControlBtnClick();
    void ArmyOrdersDialog();
    void CorpsOrdersDialog();
    void BrigadeOrdersDialog();
    void CityDisplay();
    void SupplyDisplay(int wagon);
    InfoPanels* Info = nullptr;  // the panels' labels, bars and buttons (a child object)
    BattlePanels* Battle = nullptr;  // the battle panels' labels and buttons (a child object)

    // Runs `step` as one step of the game: a close asked for meanwhile is
    // carried out after it has returned.
    template <class F>
    void RunStep(F&& step) {
        StepScope s(*this);
        step();
    }
    int StepDepth() const { return stepDepth_; }
    bool ClosePending() const { return closePending_; }

    // --- The window interface ------------------------------------------
    void FormPaint() override;
    void ProcessMessages() override;
    void SetDisplayPanel(int kind) override;
    void ScrollToHex(int x, int y) override;
    void DisplayButtonsOn() override;
    void DisplayTextOff() override;
    void SetBattlePanel(const BattlePanelTexts& texts) override;
    void ShowBattleContinue(bool shown) override;
    void SetCavalryPanel(const CavalryPanelTexts& texts) override;
    void ShowBattleLog(const std::vector<std::string>& lines) override;
    void SetPhaseText(const std::string& text) override;
    void SetPhaseVisible(bool visible) override;
    void SetDateText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;
    void SetHour(int hour) override;
    void ShowToolButton(ToolButton button, bool visible) override;
    bool ToolButtonVisible(ToolButton button) const override;
    void SetTickerInterval(Ticker ticker, int ms) override;
    int TickerInterval(Ticker ticker) const override;
    void SetTickerEnabled(Ticker ticker, bool enabled) override;
    bool TickerEnabled(Ticker ticker) const override;
    void MessageDialog(const std::string& text) override;
    void Announce(Announcement kind, const std::string& text) override;
    std::string AskNewPassword(int side) override;
    TypedPassword AskPassword(int side) override;
    void ViewReports() override;
    void ShowVictory(const VictoryScreen& screen) override;
    void BattlePlanningPhase() override;
    void PitchedBattle() override;
    std::optional<std::string> AskOpenGameName() override;
    std::optional<std::string> AskSaveGameName() override;
    void CloseProgram() override;
    void Sleep(int ms) override;

    const BuildProfile& profile() const { return profile_; }
    const MainLayout& layout() const { return layout_; }
    platform::ThreadedTimer* TickerOf(Ticker t) const;
    platform::PictureButton* ButtonOf(ToolButton b) const;

    // --- Components -----------------------------------------------------
    platform::PaintBox* CampaignMap;
    platform::ImageBox* BuildImage;
    platform::GradientPanel *ScrollNorthPanel, *ScrollEastPanelPanel, *ScrollSouthPanel,
        *ScrollWestPanel;
    platform::Panel* Panel2;
    platform::PictureButton *EndOrdersBtn, *FindArmyBtn, *FindCorpsBtn, *FindDvnBtn,
        *FindCityBtn, *LoadGameBtn, *SaveGameBtn, *VictoryReportBtn, *ShowMapNamesBtn,
        *ShowForcesBtn, *ShowHexGridBtn, *ShowSupplyBtn, *PlaybackBtn, *BattlePlaybackBtn;
    platform::TrackBar* SpeedBar;
    platform::Panel* BackPanel;
    platform::LabelEffect *PhaseText, *DateCap, *TerraTxt, *LocationLabel, *Location,
        *MessageText;
    platform::Gauge* ProgressBar;
    platform::Panel* BottomPanel;
    platform::Panel *DisplayPanel, *AHQPanel, *ArmyBtnPanel, *CHQPanel, *CorpsBtnPanel,
        *BrigadePanel, *DvnOrdersPanel, *BrgdBtnPanel, *BattlePanel, *CavBtlPanel;
    // The battle panel of a game played by e-mail: "Continue" to the plan,
    // "Continue" from the log, and the log itself.
    platform::PictureButton *PBEMSelectBattleTypeBtn, *BattlePlaybackDoneBtn;
    platform::Memo* BattlePlaybackMemo;
    platform::LabelEffect *DisplayText11, *DisplayText12, *DisplayText13, *DisplayText1,
        *DisplayText2, *DisplayText3;
    platform::Panel* ElPanel1;
    platform::PaintBox* JumpMap;
    QMenu *MarchPopup, *DvnMarchPopup, *CorpsStancePopup, *DvnStancePopup;
    platform::ImageList Swords{264, 264};
    platform::ImageList FrTownNames{149, 51};
    platform::ImageList AuTownNames{149, 51};
    platform::ImageList Arrows{60, 50};
    platform::ThreadedTimer *CampaignTicker, *BattleTicker, *ScrollTicker, *PBEMBattleTicker,
        *PBEMBattlePlaybackTicker;

    // --- Fields ---------------------------------------------------------
    GamePictures Pictures;  // MapBitmap, JumpBitmap and the three icon lists
    QImage Background;      // back buffer of the map view
    QImage WorkBitmap;      // dialog backdrop buffer, 794 x 555

    // The composed map view, as last painted.
    const QImage& BackBuffer() const { return Background; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    class StepScope {
    public:
        explicit StepScope(TMarengard& w) : w_(w) { ++w_.stepDepth_; }
        ~StepScope();
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        TMarengard& w_;
    };

    void BuildComponents();
    void WireMapView();
    void WireOrderEntry();    // map_input.cpp
    void WireDialogs();       // map_input.cpp
    void WireSolitaireDay();  // solitaire_day.cpp
    void PaintMap();
    void PaintOverview(QPainter& p);
    void ComposeAndCopy(const IconDrawing& icon, int x, int y);
    void AllocateCampaign();
    void FreeCampaign();

    const BuildProfile& profile_;
    MainLayout layout_;
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TMap> map_;
    int stepDepth_ = 0;
    bool closePending_ = false;
    bool closed_ = false;
    bool shown_ = false;
    MapViewState* mapView_ = nullptr;  // owned as a child object
};

}  // namespace talvar::ui
