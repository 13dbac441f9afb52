// Victory points and the end of a scenario. One running score, VPS.Current,
// measures the campaign: positive values favour France, negative the
// Coalition. The end of every day adds the day's points; the victory check
// decides whether the scenario is over; the victory screen shows the score,
// the losses and the verdict.
#pragma once

#include <string>

#include "engine/records/records_date.h"
#include "engine/records/types.h"

namespace talvar {

struct TGame;

// The day's points: confidence, territory and the casualty point.
void VictoryCount();
// The victory values of the towns France holds less those of every other town.
long TownVictoryBalance(const TGame& G);
// The day's points from confidence and territory: twice the difference of the
// two sides' confidence plus the town balance divided by 7 (truncated). The
// casualty point comes on top in VictoryCount.
long DailyVictoryDrift(const TGame& G);
// Date a falls on or after date b.
bool OnOrAfter(const TDate& a, const TDate& b);
// Whether the scenario is over (the new GameOver). A game that is over
// shows everything to both sides (fog level 0).
bool VictoryCheck();
// Shows the victory screen; the arguments are not used (callers pass 0).
void ShowVictory(Word A, Word B);

// What the victory screen shows.
struct VictoryScreen {
    // The column of labels from the top.
    std::string scenarioEnds;          // VictoryText1
    std::string frenchLosses;          // FrenchCasLbl
    std::string austrianLosses;        // AustrianCasLbl
    std::string frenchSurrendered;     // VictoryText4
    std::string frenchShattered;       // VictoryText5
    std::string austriansSurrendered;  // VictoryText12
    std::string austriansShattered;    // VictoryText13
    std::string frenchConfidence;      // VictoryText2
    std::string austrianConfidence;    // VictoryText3
    // VictoryText18: the campaign's note while it goes on (empty for most
    // campaigns), or, once it is over, why it ended.
    std::string campaignNote;
    std::string endReason;
    std::string verdict;               // VictoryText19
    Integer score = 0;                 // the number label and the gauge
    bool franceAhead = false;          // a score above 0: the bar blue on white
};
VictoryScreen VictoryScreenContents();

// The gauge's range; a score beyond it draws as the nearer end.
inline constexpr Integer kVictoryBarMin = -200;
inline constexpr Integer kVictoryBarMax = 200;

}  // namespace talvar
