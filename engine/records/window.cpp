#include "engine/records/window.h"

namespace talvar {

namespace {

// Shows nothing and answers every question with "no": the window the rules
// talk to before the program's window exists (and in tests that do not look).
class QuietWindow final : public TalvarWindow {
public:
    void FormPaint() override {}
    void ProcessMessages() override {}
    void SetDisplayPanel(int) override {}
    void ScrollToHex(int, int) override {}
    void DisplayButtonsOn() override {}
    void DisplayTextOff() override {}
    void SetBattlePanel(const BattlePanelTexts&) override {}
    void ShowBattleContinue(bool) override {}
    void SetCavalryPanel(const CavalryPanelTexts&) override {}
    void ShowBattleLog(const std::vector<std::string>&) override {}
    void SetPhaseText(const std::string&) override {}
    void SetPhaseVisible(bool) override {}
    void SetDateText(const std::string&) override {}
    void SetMessageText(const std::string&) override {}
    void SetHour(int) override {}
    void ShowToolButton(ToolButton b, bool v) override { buttons_[static_cast<int>(b)] = v; }
    bool ToolButtonVisible(ToolButton b) const override { return buttons_[static_cast<int>(b)]; }
    void SetTickerInterval(Ticker t, int ms) override { interval_[static_cast<int>(t)] = ms; }
    int TickerInterval(Ticker t) const override { return interval_[static_cast<int>(t)]; }
    void SetTickerEnabled(Ticker t, bool e) override { enabled_[static_cast<int>(t)] = e; }
    bool TickerEnabled(Ticker t) const override { return enabled_[static_cast<int>(t)]; }
    void MessageDialog(const std::string&) override {}
    void Announce(Announcement, const std::string&) override {}
    std::string AskNewPassword(int) override { return {}; }
    TypedPassword AskPassword(int) override { return {}; }
    void ViewReports() override {}
    void ShowVictory(const VictoryScreen&) override {}
    void BattlePlanningPhase() override {}
    void PitchedBattle() override {}
    std::optional<std::string> AskOpenGameName() override { return std::nullopt; }
    std::optional<std::string> AskSaveGameName() override { return std::nullopt; }
    void CloseProgram() override {}
    void Sleep(int) override {}

private:
    bool buttons_[kToolButtonCount] = {};
    int interval_[kTickerCount] = {5, 1000, 200, 100, 100};
    bool enabled_[kTickerCount] = {};
};

QuietWindow& Quiet() {
    static QuietWindow w;
    return w;
}

TalvarWindow* g_window = nullptr;

}  // namespace

const char* ToolButtonName(ToolButton b) {
    switch (b) {
        case ToolButton::EndOrders: return "EndOrdersBtn";
        case ToolButton::FindArmy: return "FindArmyBtn";
        case ToolButton::FindCorps: return "FindCorpsBtn";
        case ToolButton::FindDvn: return "FindDvnBtn";
        case ToolButton::FindCity: return "FindCityBtn";
        case ToolButton::LoadGame: return "LoadGameBtn";
        case ToolButton::SaveGame: return "SaveGameBtn";
        case ToolButton::VictoryReport: return "VictoryReportBtn";
        case ToolButton::ShowMapNames: return "ShowMapNamesBtn";
        case ToolButton::ShowForces: return "ShowForcesBtn";
        case ToolButton::ShowHexGrid: return "ShowHexGridBtn";
        case ToolButton::ShowSupply: return "ShowSupplyBtn";
        case ToolButton::Playback: return "PlaybackBtn";
        case ToolButton::BattlePlayback: return "BattlePlaybackBtn";
        case ToolButton::SpeedBar: return "SpeedBar";
        case ToolButton::PBEMSelectBattleType: return "PBEMSelectBattleTypeBtn";
        case ToolButton::BattlePlaybackDone: return "BattlePlaybackDoneBtn";
    }
    return "?";
}

const char* TickerName(Ticker t) {
    switch (t) {
        case Ticker::Campaign: return "CampaignTicker";
        case Ticker::Battle: return "BattleTicker";
        case Ticker::Scroll: return "ScrollTicker";
        case Ticker::PBEMBattle: return "PBEMBattleTicker";
        case Ticker::PBEMBattlePlayback: return "PBEMBattlePlaybackTicker";
    }
    return "?";
}

const char* AnnouncementName(Announcement a) {
    switch (a) {
        case Announcement::CavalrySkirmish: return "AnnounceCavalrySkirmish";
        case Announcement::SupplyCapture: return "AnnounceSupplyCapture";
        case Announcement::SupplyFrom: return "AnnounceSupplyFrom";
        case Announcement::OrdersArrived: return "AnnounceOrdersArrived";
        case Announcement::BridgeDemolition: return "AnnounceBridgeDemolition";
    }
    return "?";
}

TalvarWindow* Window() { return g_window ? g_window : &Quiet(); }

void SetWindow(TalvarWindow* window) { g_window = window; }

WindowGuard::WindowGuard(TalvarWindow& w) : prev_(g_window) { g_window = &w; }
WindowGuard::~WindowGuard() { g_window = prev_; }

void MessageDialog(const std::string& text) { Window()->MessageDialog(text); }
void AnnounceCavalrySkirmish(const std::string& text) {
    Window()->Announce(Announcement::CavalrySkirmish, text);
}
void AnnounceSupplyCapture(const std::string& text) {
    Window()->Announce(Announcement::SupplyCapture, text);
}
void AnnounceSupplyFrom(const std::string& text) {
    Window()->Announce(Announcement::SupplyFrom, text);
}
void AnnounceOrdersArrived(const std::string& text) {
    Window()->Announce(Announcement::OrdersArrived, text);
}
void AnnounceBridgeDemolition(const std::string& text) {
    Window()->Announce(Announcement::BridgeDemolition, text);
}

}  // namespace talvar
