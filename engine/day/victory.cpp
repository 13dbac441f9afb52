#include "engine/day/victory.h"

#include <algorithm>
#include <cstdint>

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

bool Holds(const TGame& g, int side, int town) { return g.Cities[town].Side == side; }
bool Holds(int side, int town) { return Holds(*Game, side, town); }

bool SameDate(const TDate& a, int year, int month, int day) {
    return a.Year == year && a.Month == month && a.Day == day;
}

// The long campaigns, which France cannot win while the Coalition holds
// Vienna, and which end before their last day with the Coalition's decisive
// victory only while it holds Vienna.
bool ViennaCampaign(const TGame& g) {
    return SameDate(g.Conclude, 1809, 7, 14) || SameDate(g.Conclude, 1805, 12, 5);
}
bool ViennaCampaign() { return ViennaCampaign(*Game); }

// The level the score alone reaches (see VictoryLevel).
int ScoreLevel(const TGame& g) {
    const TVictory& v = g.VPS;
    int level = 0;
    if (v.Current >= v.MarginalToWin[1]) level = 1;
    if (v.Current >= v.StrategicToWin[1]) level = 2;
    if (v.Current >= v.DecisiveToWin[1]) level = 3;
    if (v.MarginalToWin[2] >= v.Current) level = -1;
    if (v.StrategicToWin[2] >= v.Current) level = -2;
    if (v.DecisiveToWin[2] >= v.Current) level = -3;
    return level;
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
    // The conclusion date ends the scenario also when it has passed (a game
    // saved past it by an older version ends on its next day).
    const bool concluded = OnOrAfter(g.Current, g.Conclude);
    if (concluded) end.reason = EndReason::ConclusionDate;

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
    // Whatever the score, every scenario ends on its conclusion date; the
    // Vienna rule then decides the verdict (VictoryLevel).
    if (concluded && end.reason == EndReason::None) end.reason = EndReason::ConclusionDate;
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

long TownVictoryBalance(const TGame& G) {
    long t = 0;
    for (int c = 1; c <= 52; ++c) {
        const TCities& town = G.Cities[c];
        t += town.Side == kFrance ? town.Territorial : -static_cast<long>(town.Territorial);
    }
    return t;
}

long OpeningTownBalance(const TGame& G) {
    return static_cast<std::int16_t>(G.VPS.TurnOfRussianIntervention);
}

bool OpeningTownBalanceKept(const TGame& G) { return G.VPS.AllowCampaignLength != 0; }

void KeepOpeningTownBalance(TGame& G) {
    if (OpeningTownBalanceKept(G)) return;
    // 52 towns of at most 255 each: the balance always fits the signed word.
    G.VPS.TurnOfRussianIntervention = static_cast<Word>(static_cast<std::int16_t>(TownVictoryBalance(G)));
    G.VPS.AllowCampaignLength = 1;
}

long DailyVictoryDrift(const TGame& G) {
    const long e = 2 * (static_cast<long>(G.Sides[kFrance].Confidence) -
                        static_cast<long>(G.Sides[kCoalition].Confidence));
    const long opening = OpeningTownBalanceKept(G) ? OpeningTownBalance(G) : TownVictoryBalance(G);
    return e + (TownVictoryBalance(G) - opening) / 7;
}

int VictoryLevel(const TGame& G) {
    int level = ScoreLevel(G);
    if (ViennaCampaign(G) && OnOrAfter(G.Current, G.Conclude) && Holds(G, kCoalition, kVienna) && level >= 0)
        level = -1;
    return level;
}

std::string StandingText(int level) {
    static const char* const kNames[] = {"marginal", "strategic", "decisive"};
    if (level == 0) return "in doubt";
    const int k = level > 0 ? level : -level;
    return std::string(level > 0 ? "France: " : "Austria: ") + kNames[k - 1];
}

VictoryBarRange BarRange(const VictoryScreen& s) {
    VictoryBarRange r{std::min<Integer>(s.decisive[2], 0), std::max<Integer>(s.decisive[1], 0)};
    if (r.min == r.max) r.max = r.min + 1;
    return r;
}

void VictoryCount() {
    // A game saved before the record kept its opening counts its towns from
    // the first end of day it plays.
    KeepOpeningTownBalance(*Game);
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
    for (int side = 1; side <= 2; ++side) {
        s.marginal[side] = v.MarginalToWin[side];
        s.strategic[side] = v.StrategicToWin[side];
        s.decisive[side] = v.DecisiveToWin[side];
    }
    const auto levels = [&](int side) {
        return NumToStr(s.marginal[side]) + " / " + NumToStr(s.strategic[side]) + " / " +
               NumToStr(s.decisive[side]);
    };
    s.frenchLevels = levels(1);
    s.coalitionLevels = levels(2);
    if (g.GameOver) {
        static const char* const kVerdicts[] = {
            "Austria has won a decisive victory!", "Austria has won the campaign!",
            "Austria has won a marginal victory.", "The campaign is still in doubt",
            "France has won a marginal victory.",  "France has won the campaign!",
            "France has won a decisive victory!"};
        s.verdict = kVerdicts[VictoryLevel(g) + 3];
    } else {
        s.verdict = "The campaign continues  (" + StandingText(ScoreLevel(g)) + ")";
    }
    return s;
}

void ShowVictory(Word, Word) {
    if (!Game) return;
    Window()->ShowVictory(VictoryScreenContents());
}

}  // namespace talvar
