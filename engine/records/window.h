// The main window as the campaign engine and the battle code see it.
//
// The rules never talk to the window toolkit: every repaint, label, button,
// timer, dialog and prompt they need goes through this one interface. The
// program's main window implements it; tests put a recording window in its
// place. Until a window is installed, Window() answers with a quiet window
// that shows nothing and answers every question with "no".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvar {

struct VictoryScreen;

// Buttons of the tool column and the status line that the rules show and hide.
enum class ToolButton {
    EndOrders,       // "Next Phase"
    FindArmy,        // "Find Army"
    FindCorps,       // "Find Corps"
    FindDvn,         // "Find Division"
    FindCity,        // "Find City"
    LoadGame,        // "Load Game"
    SaveGame,        // "Save Game"
    VictoryReport,   // "Victory Status"
    ShowMapNames,    // "Show City Names"
    ShowForces,      // "Show Forces"
    ShowHexGrid,     // "Show Grid"
    ShowSupply,      // "Show Supply"
    Playback,        // "Turn Playback"
    BattlePlayback,  // "Battle Playback"
    SpeedBar,        // the speed track bar
    // The battle panel's buttons of a game played by e-mail.
    PBEMSelectBattleType,  // "Continue": on to the battle's plan
    BattlePlaybackDone,    // "Continue": on from the battle's log
};
inline constexpr int kToolButtonCount = 17;

// The five game timers of the main window.
enum class Ticker {
    Campaign,            // one movement hour per tick
    Battle,              // one battle per tick
    Scroll,              // edge scrolling
    PBEMBattle,          // play-by-e-mail battles
    PBEMBattlePlayback,  // play-by-e-mail battle replay
};
inline constexpr int kTickerCount = 5;

// The self-closing announcements; each has its own routine in the rules.
enum class Announcement {
    CavalrySkirmish,
    SupplyCapture,
    SupplyFrom,
    OrdersArrived,
    BridgeDemolition,
};

// Kinds of bottom panel shown by SetDisplayPanel.
inline constexpr int kPanelNone = 0;
inline constexpr int kPanelArmy = 1;
inline constexpr int kPanelCorps = 2;
inline constexpr int kPanelDivision = 3;
inline constexpr int kPanelTownRows = 4;
inline constexpr int kPanelWagonRows = 5;
inline constexpr int kPanelBattle = 6;
inline constexpr int kPanelCavalryAction = 7;

// What the battle panel (kind 6) shows: per column (0 the viewing side,
// 1 the other side) its name and commander, and its infantry, cavalry and
// artillery strength and losses.
struct BattlePanelTexts {
    std::string side[2];
    std::string strength[2][3];  // Inf, Cav, Arty
    std::string losses[2][3];
};

// What the cavalry-action panel (kind 7) shows, per column (0 the viewing
// side, 1 the other side).
struct CavalryPanelTexts {
    std::string side[2];
    std::string strength[2], losses[2], quality[2], morale[2], fatigue[2];
};

// A password typed at a later stage, as the rules compare it: `counted` is
// the part that counts now (composed, its first nine characters as the player
// sees them); `earlier` holds the parts that counted when a password was set
// before characters were counted that way (its first ten UTF-16 code units as
// the keyboard may have sent them, composed, cut to nine code points), each
// different from `counted`.
struct TypedPassword {
    std::string counted;
    std::vector<std::string> earlier;
};

const char* ToolButtonName(ToolButton b);
const char* TickerName(Ticker t);
const char* AnnouncementName(Announcement a);

class TalvarWindow {
public:
    virtual ~TalvarWindow() = default;

    // --- Map view -------------------------------------------------------
    // Repaints the map view and the overview map (TMarengard.FormPaint).
    virtual void FormPaint() = 0;
    // Lets pending window messages run (repaints, input). Whatever runs
    // meanwhile must not change or free the campaign under the caller.
    virtual void ProcessMessages() = 0;
    // Shows one bottom panel (kPanelNone .. kPanelCavalryAction).
    virtual void SetDisplayPanel(int kind) = 0;
    // Brings a hex into view.
    virtual void ScrollToHex(int x, int y) = 0;
    // The information panels' buttons and texts for the current selection.
    virtual void DisplayButtonsOn() = 0;
    virtual void DisplayTextOff() = 0;
    // The battle log on the battle panel (BattlePlaybackMemo), shown with
    // the given lines; it is hidden with the panel.
    virtual void ShowBattleLog(const std::vector<std::string>& lines) = 0;

    // The battle panel's texts, and its "Continue" button shown or hidden.
    virtual void SetBattlePanel(const BattlePanelTexts& texts) = 0;
    virtual void ShowBattleContinue(bool shown) = 0;
    // The cavalry-action panel's texts; its "Continue" is always shown.
    virtual void SetCavalryPanel(const CavalryPanelTexts& texts) = 0;

    // --- Status line ----------------------------------------------------
    virtual void SetPhaseText(const std::string& text) = 0;   // PhaseText
    virtual void SetPhaseVisible(bool visible) = 0;
    virtual void SetDateText(const std::string& text) = 0;    // DateCap
    virtual void SetMessageText(const std::string& text) = 0; // MessageText
    virtual void SetHour(int hour) = 0;                       // ProgressBar 0..24

    // --- Tool column ----------------------------------------------------
    virtual void ShowToolButton(ToolButton button, bool visible) = 0;
    virtual bool ToolButtonVisible(ToolButton button) const = 0;

    // --- Timers ---------------------------------------------------------
    virtual void SetTickerInterval(Ticker ticker, int ms) = 0;
    virtual int TickerInterval(Ticker ticker) const = 0;
    virtual void SetTickerEnabled(Ticker ticker, bool enabled) = 0;
    virtual bool TickerEnabled(Ticker ticker) const = 0;

    // --- Messages -------------------------------------------------------
    // The modal message box; returns when the player has pressed "OK".
    virtual void MessageDialog(const std::string& text) = 0;
    // A self-closing announcement, paced by the campaign's Speed.
    virtual void Announce(Announcement kind, const std::string& text) = 0;

    // --- Play-by-e-mail passwords --------------------------------------
    // Asks side's player for a new password with confirmation; returns the
    // part of the confirmed text that counts (never empty when a person
    // answered): composed, its first nine characters as the player sees them.
    virtual std::string AskNewPassword(int side) = 0;
    // Asks side's player for the password; returns what was typed, counted
    // as a new password is, and as passwords set before were counted.
    virtual TypedPassword AskPassword(int side) = 0;

    // --- Dialogs --------------------------------------------------------
    // The report viewer of the viewing side's army.
    virtual void ViewReports() = 0;
    // The victory screen; returns when the player has pressed "Continue".
    virtual void ShowVictory(const VictoryScreen& screen) = 0;
    // The planning dialog of the battle CurBattle for the viewing side;
    // returns when it has closed, the side's plan chosen.
    virtual void BattlePlanningPhase() = 0;
    // The battle window of the battle CurBattle: the battle is fought in it
    // and the call returns when the player has closed it.
    virtual void PitchedBattle() = 0;
    // The file prompts, filter "adx|*.adx". Nothing when cancelled.
    virtual std::optional<std::string> AskOpenGameName() = 0;
    virtual std::optional<std::string> AskSaveGameName() = 0;

    // --- Program --------------------------------------------------------
    // Ends the program. Asked for inside a step, the close is carried out
    // when the step has returned to the message loop.
    virtual void CloseProgram() = 0;
    // Waits, keeping the window alive (the movement replay's pauses).
    virtual void Sleep(int ms) = 0;
};

// The installed window; a quiet window when none is installed.
TalvarWindow* Window();
// Installs a window (nullptr restores the quiet one). The caller keeps it.
void SetWindow(TalvarWindow* window);

// Installs a window for the lifetime of the guard.
class WindowGuard {
public:
    explicit WindowGuard(TalvarWindow& w);
    ~WindowGuard();
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;

private:
    TalvarWindow* prev_;
};

// The rules' own names for the window's message routines.
void MessageDialog(const std::string& text);
void AnnounceCavalrySkirmish(const std::string& text);
void AnnounceSupplyCapture(const std::string& text);
void AnnounceSupplyFrom(const std::string& text);
void AnnounceOrdersArrived(const std::string& text);
void AnnounceBridgeDemolition(const std::string& text);

}  // namespace talvar
