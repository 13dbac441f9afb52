#include "engine/day/victory.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// Towns the end of a campaign turns on.
constexpr int kBudweis = 4;
constexpr int kOlmuetz = 32;
constexpr int kAugsburg = 40;
constexpr int kDonauwoerth = 46;
constexpr int kVienna = 47;

bool Holds(int side, int town) { return Game->Cities[town].Side == side; }

bool SameDate(const TDate& a, int year, int month, int day) {
    return a.Year == year && a.Month == month && a.Day == day;
}

// The long campaigns, which end only with Vienna in French hands or the
// Coalition's decisive victory with Vienna held.
bool ViennaCampaign() {
    return SameDate(Game->Conclude, 1809, 7, 14) || SameDate(Game->Conclude, 1805, 12, 5);
}

// An army whose entry hex the other side holds.
bool EntryLost(const TArmy& a) {
    if (!a.Active || (a.Side != kFrance && a.Side != kCoalition)) return false;
    if (!TMap::OnMap(a.EnterPtX, a.EnterPtY)) return false;
    return (*Map)(a.EnterPtX, a.EnterPtY).Side == OtherSide(a.Side);
}

bool FranceReaches(const Table<Integer, 1, 2>& level) { return Game->VPS.Current >= level[1]; }
bool CoalitionReaches(const Table<Integer, 1, 2>& level) { return level[2] >= Game->VPS.Current; }

// Why a scenario ends.
enum class EndReason { None, ConclusionDate, EntryLost, FranceDecisive, CoalitionDecisive };

struct ScenarioEnd {
    EndReason reason = EndReason::None;
    int army = 0;  // whose entry hex was lost
};

// The end of the scenario as the tests run in this order, each of which may
// end it or keep it going: the conclusion date, an army's entry hex lost with
// the towns that decide it in French hands, then either side's decisive
// score (in the Vienna campaigns France's only with Vienna taken, the
// Coalition's only with Vienna held).
ScenarioEnd EndOfTheScenario() {
    const TGame& g = *Game;
    ScenarioEnd end;
    // The conclusion date ends the scenario also when it has passed: a day on
    // which an exception kept the game going is not the last chance.
    if (OnOrAfter(g.Current, g.Conclude)) end.reason = EndReason::ConclusionDate;

    const bool year1805 = g.Start.Year == 1805;
    const bool year1809 = g.Start.Year == 1809;
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = g.ArmyHQ[a];
        if (!EntryLost(army)) continue;
        bool decided = false;
        if (army.Side == kCoalition) {
            decided = (year1805 && Holds(kFrance, kOlmuetz) && Holds(kFrance, kVienna)) ||
                      (year1809 && Holds(kFrance, kBudweis) && Holds(kFrance, kVienna));
        } else {
            decided = (year1805 && Holds(kFrance, kAugsburg)) ||
                      (year1809 && Holds(kFrance, kDonauwoerth));
        }
        if (decided && end.reason != EndReason::EntryLost) end = {EndReason::EntryLost, a};
    }

    if (FranceReaches(g.VPS.DecisiveToWin))
        end = ViennaCampaign() && Holds(kCoalition, kVienna) ? ScenarioEnd{}
                                                             : ScenarioEnd{EndReason::FranceDecisive};
    if (CoalitionReaches(g.VPS.DecisiveToWin))
        end = !ViennaCampaign() || Holds(kCoalition, kVienna)
                  ? ScenarioEnd{EndReason::CoalitionDecisive}
                  : ScenarioEnd{};
    return end;
}

// The town at an army's entry hex, or the active town nearest to it (the
// first of equals).
Word EntryTown(const TArmy& a) {
    Word best = 0, bestDistance = 0;
    for (Word t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (!town.Active) continue;
        const Word d = Distance(a.EnterPtX, a.EnterPtY, town.LX, town.LY);
        if (best == 0 || d < bestDistance) best = t, bestDistance = d;
    }
    return best;
}

// The line of the victory screen that says why the scenario ended.
std::string EndText(const ScenarioEnd& end) {
    switch (end.reason) {
        case EndReason::ConclusionDate:
            return "The scenario has reached its conclusion date";
        case EndReason::EntryLost: {
            const TArmy& a = Game->ArmyHQ[end.army];
            return std::string(a.Side == kFrance ? "French" : "Austrian") + " entry point lost at " +
                   TownName(EntryTown(a));
        }
        case EndReason::FranceDecisive:
            return ViennaCampaign() ? "Vienna has fallen: France's score is decisive"
                                    : "France has reached its decisive score";
        case EndReason::CoalitionDecisive:
            return "Austria has reached its decisive score";
        case EndReason::None:
            break;
    }
    return {};
}

// A label of the screen's column, padded to the width of the longest.
std::string Pad(const char* label) {
    std::string s = label;
    s.resize(22, ' ');
    return s;
}

std::string Line(const char* label, long value) { return Pad(label) + NumToStr(value); }

}  // namespace

bool OnOrAfter(const TDate& a, const TDate& b) {
    if (a.Year != b.Year) return a.Year > b.Year;
    if (a.Month != b.Month) return a.Month > b.Month;
    return a.Day >= b.Day;
}

long TownVictoryBalance(const TGame& G) {
    long t = 0;
    for (int c = 1; c <= 52; ++c) {
        const TCities& town = G.Cities[c];
        t += town.Side == kFrance ? town.Territorial : -static_cast<long>(town.Territorial);
    }
    return t;
}

long DailyVictoryDrift(const TGame& G) {
    const long e = 2 * (static_cast<long>(G.Sides[kFrance].Confidence) -
                        static_cast<long>(G.Sides[kCoalition].Confidence));
    return e + TownVictoryBalance(G) / 7;
}

void VictoryCount() {
    long e = DailyVictoryDrift(*Game);
    const long c1 = Game->Sides[kFrance].Casualties;
    const long c2 = Game->Sides[kCoalition].Casualties;
    if (2 * c2 > 3 * c1 && c1 > 10) ++e;
    if (2 * c1 > 3 * c2 && c2 > 10) --e;
    Game->VPS.Current = ScorePlus(Game->VPS.Current, e);
}

bool VictoryCheck() {
    TGame& g = *Game;
    const bool over = EndOfTheScenario().reason != EndReason::None;
    g.GameOver = over;
    if (over) {
        g.Sides[kFrance].Fog = 0;
        g.Sides[kCoalition].Fog = 0;
    }
    return over;
}

VictoryScreen VictoryScreenContents() {
    const TGame& g = *Game;
    const TVictory& v = g.VPS;
    VictoryScreen s;
    s.scenarioEnds = Pad("Scenario ends") + ConcludeDateText;
    s.frenchLosses = Line("French losses", g.Sides[kFrance].Casualties);
    s.austrianLosses = Line("Austrian losses", g.Sides[kCoalition].Casualties);
    s.frenchSurrendered = Line("French surrendered", v.Surrendered[1]);
    s.frenchShattered = Line("French shattered", v.Shattered[1]);
    s.austriansSurrendered = Line("Austrians surrendered", v.Surrendered[2]);
    s.austriansShattered = Line("Austrians shattered", v.Shattered[2]);
    s.austrianConfidence = Line("Austrian confidence", g.Sides[kCoalition].Confidence);
    s.frenchConfidence = Line("French confidence", g.Sides[kFrance].Confidence);
    // The Vienna rule still decides how a campaign that goes on can end; once
    // it is over the screen says why instead.
    if (!g.GameOver && ViennaCampaign() && Holds(kCoalition, kVienna))
        s.campaignNote = "Campaign:Vienna must fall or defeat is automatic";
    if (g.GameOver) s.endReason = EndText(EndOfTheScenario());
    s.score = v.Current;
    s.franceAhead = v.Current > 0;
    if (g.GameOver) {
        s.verdict = "The campaign is still in doubt";
        if (FranceReaches(v.DecisiveToWin))
            s.verdict = "France has won a decisive victory!";
        else if (FranceReaches(v.StrategicToWin))
            s.verdict = "France has won the campaign!";
        else if (FranceReaches(v.MarginalToWin))
            s.verdict = "France has won a marginal victory.";
        if (CoalitionReaches(v.DecisiveToWin))
            s.verdict = "Austria has won a decisive victory!";
        else if (CoalitionReaches(v.StrategicToWin))
            s.verdict = "Austria has won the campaign!";
        else if (CoalitionReaches(v.MarginalToWin))
            s.verdict = "Austria has won a marginal victory.";
    } else {
        s.verdict = "The campaign continues";
    }
    return s;
}

void ShowVictory(Word, Word) {
    if (!Game) return;
    Window()->ShowVictory(VictoryScreenContents());
}

}  // namespace talvar
