// A window for tests: records every call the rules make into the window, in
// order, keeps the state those calls set (labels, buttons, timers) and plays
// back scripted answers to the dialogs and prompts.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/day/victory.h"
#include "engine/records/window.h"

namespace talvar::test {

class RecordingWindow final : public TalvarWindow {
public:
    // Every call as text, e.g. "FormPaint", "SetPhaseText(Orders Phase)",
    // "SetTickerEnabled(CampaignTicker,1)", "MessageDialog(Weather is Clear)".
    std::vector<std::string> calls;

    // State left by the calls.
    std::string phaseText, dateText, messageText;
    bool phaseVisible = false;
    int hour = 0;
    int displayPanel = -1;
    int scrollX = 0, scrollY = 0;
    bool closeRequested = false;
    bool buttons[kToolButtonCount] = {};
    int interval[kTickerCount] = {5, 1000, 200, 100, 100};
    bool enabled[kTickerCount] = {};
    std::vector<std::string> messages;       // texts of MessageDialog
    std::vector<std::string> announcements;  // texts of the announcements
    std::vector<VictoryScreen> victoryScreens;  // every victory screen shown
    BattlePanelTexts battlePanel;               // the battle panel's last texts
    bool battleContinue = false;                // its "Continue" shown
    CavalryPanelTexts cavalryPanel;             // the cavalry panel's last texts

    // What the planning dialog and the battle window do when they open
    // (nothing when unset): a test chooses a plan or fights the battle here.
    std::function<void()> onPlanning;
    std::function<void()> onPitchedBattle;
    std::vector<std::vector<std::string>> battleLogs;  // every battle log shown

    // What a test checks when a battle log is shown (nothing when unset).
    std::function<void()> onBattleLog;

    // Scripted answers, taken front first; an empty queue answers "no".
    std::deque<std::string> newPasswords;
    std::deque<std::string> passwords;
    // The earlier counting of each answer in `passwords`, when it differs.
    std::deque<std::string> earlierPasswords;
    std::deque<std::optional<std::string>> openNames;
    std::deque<std::optional<std::string>> saveNames;

    // How many recorded calls start with the given text.
    int Count(const std::string& prefix) const;
    // Position of the first call starting with the text at or after `from`; -1 if none.
    int Find(const std::string& prefix, int from = 0) const;
    bool Has(const std::string& prefix) const { return Find(prefix) >= 0; }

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
    void SetHour(int h) override;
    void ShowToolButton(ToolButton button, bool visible) override;
    bool ToolButtonVisible(ToolButton button) const override;
    void SetTickerInterval(Ticker ticker, int ms) override;
    int TickerInterval(Ticker ticker) const override;
    void SetTickerEnabled(Ticker ticker, bool on) override;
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
};

}  // namespace talvar::test
