#include "tests/support/recording_window.h"

namespace talvar::test {

namespace {
std::string B(bool b) { return b ? "1" : "0"; }
}  // namespace

int RecordingWindow::Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

int RecordingWindow::Find(const std::string& prefix, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i)
        if (calls[static_cast<std::size_t>(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

void RecordingWindow::FormPaint() { calls.push_back("FormPaint"); }
void RecordingWindow::ProcessMessages() { calls.push_back("ProcessMessages"); }
void RecordingWindow::SetDisplayPanel(int kind) {
    displayPanel = kind;
    calls.push_back("SetDisplayPanel(" + std::to_string(kind) + ")");
}
void RecordingWindow::ScrollToHex(int x, int y) {
    scrollX = x;
    scrollY = y;
    calls.push_back("ScrollToHex(" + std::to_string(x) + "," + std::to_string(y) + ")");
}
void RecordingWindow::DisplayButtonsOn() { calls.push_back("DisplayButtonsOn"); }
void RecordingWindow::DisplayTextOff() { calls.push_back("DisplayTextOff"); }

void RecordingWindow::SetBattlePanel(const BattlePanelTexts& texts) {
    calls.push_back("SetBattlePanel(" + texts.side[0] + "|" + texts.side[1] + ")");
    battlePanel = texts;
}

void RecordingWindow::ShowBattleContinue(bool shown) {
    calls.push_back(std::string("ShowBattleContinue(") + (shown ? "1" : "0") + ")");
    battleContinue = shown;
}

void RecordingWindow::SetCavalryPanel(const CavalryPanelTexts& texts) {
    calls.push_back("SetCavalryPanel(" + texts.side[0] + "|" + texts.side[1] + ")");
    cavalryPanel = texts;
}

void RecordingWindow::BattlePlanningPhase() {
    calls.push_back("BattlePlanningPhase");
    if (onPlanning) onPlanning();
}

void RecordingWindow::PitchedBattle() {
    calls.push_back("PitchedBattle");
    if (onPitchedBattle) onPitchedBattle();
}

void RecordingWindow::ShowBattleLog(const std::vector<std::string>& lines) {
    calls.push_back("ShowBattleLog");
    battleLogs.push_back(lines);
    if (onBattleLog) onBattleLog();
}
void RecordingWindow::SetPhaseText(const std::string& text) {
    phaseText = text;
    calls.push_back("SetPhaseText(" + text + ")");
}
void RecordingWindow::SetPhaseVisible(bool visible) {
    phaseVisible = visible;
    calls.push_back("SetPhaseVisible(" + B(visible) + ")");
}
void RecordingWindow::SetDateText(const std::string& text) {
    dateText = text;
    calls.push_back("SetDateText(" + text + ")");
}
void RecordingWindow::SetMessageText(const std::string& text) {
    messageText = text;
    calls.push_back("SetMessageText(" + text + ")");
}
void RecordingWindow::SetHour(int h) {
    hour = h;
    calls.push_back("SetHour(" + std::to_string(h) + ")");
}
void RecordingWindow::ShowToolButton(ToolButton button, bool visible) {
    buttons[static_cast<int>(button)] = visible;
    calls.push_back(std::string("ShowToolButton(") + ToolButtonName(button) + "," + B(visible) + ")");
}
bool RecordingWindow::ToolButtonVisible(ToolButton button) const {
    return buttons[static_cast<int>(button)];
}
void RecordingWindow::SetTickerInterval(Ticker ticker, int ms) {
    interval[static_cast<int>(ticker)] = ms;
    calls.push_back(std::string("SetTickerInterval(") + TickerName(ticker) + "," +
                    std::to_string(ms) + ")");
}
int RecordingWindow::TickerInterval(Ticker ticker) const {
    return interval[static_cast<int>(ticker)];
}
void RecordingWindow::SetTickerEnabled(Ticker ticker, bool on) {
    enabled[static_cast<int>(ticker)] = on;
    calls.push_back(std::string("SetTickerEnabled(") + TickerName(ticker) + "," + B(on) + ")");
}
bool RecordingWindow::TickerEnabled(Ticker ticker) const {
    return enabled[static_cast<int>(ticker)];
}
void RecordingWindow::MessageDialog(const std::string& text) {
    messages.push_back(text);
    calls.push_back("MessageDialog(" + text + ")");
}
void RecordingWindow::Announce(Announcement kind, const std::string& text) {
    announcements.push_back(text);
    calls.push_back(std::string(AnnouncementName(kind)) + "(" + text + ")");
}
std::string RecordingWindow::AskNewPassword(int side) {
    calls.push_back("AskNewPassword(" + std::to_string(side) + ")");
    if (newPasswords.empty()) return {};
    std::string s = newPasswords.front();
    newPasswords.pop_front();
    return s;
}
TypedPassword RecordingWindow::AskPassword(int side) {
    calls.push_back("AskPassword(" + std::to_string(side) + ")");
    if (passwords.empty()) return {};
    TypedPassword p{passwords.front(), {}};
    passwords.pop_front();
    if (!earlierPasswords.empty()) {
        if (!earlierPasswords.front().empty()) p.earlier.push_back(earlierPasswords.front());
        earlierPasswords.pop_front();
    }
    return p;
}
void RecordingWindow::ViewReports() { calls.push_back("ViewReports"); }
void RecordingWindow::ShowVictory(const VictoryScreen& screen) {
    calls.push_back("ShowVictory(" + screen.verdict + ")");
    victoryScreens.push_back(screen);
}
std::optional<std::string> RecordingWindow::AskOpenGameName() {
    calls.push_back("AskOpenGameName");
    if (openNames.empty()) return std::nullopt;
    auto s = openNames.front();
    openNames.pop_front();
    return s;
}
std::optional<std::string> RecordingWindow::AskSaveGameName() {
    calls.push_back("AskSaveGameName");
    if (saveNames.empty()) return std::nullopt;
    auto s = saveNames.front();
    saveNames.pop_front();
    return s;
}
void RecordingWindow::CloseProgram() {
    closeRequested = true;
    calls.push_back("CloseProgram");
}
void RecordingWindow::Sleep(int ms) { calls.push_back("Sleep(" + std::to_string(ms) + ")"); }

}  // namespace talvar::test
