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
// The town balance of the campaign's opening, against which the towns count:
// the victory record keeps it in its otherwise unused word (signed), marked
// kept by its last flag. A record that does not keep it (a game saved before
// the score counted against the opening) takes the balance of its towns as
// they stand when it is read.
long OpeningTownBalance(const TGame& G);
bool OpeningTownBalanceKept(const TGame& G);
void KeepOpeningTownBalance(TGame& G);
// The day's points from confidence and territory: twice the difference of the
// two sides' confidence plus the change of the town balance since the opening
// divided by 7 (truncated). Standing still adds no town points. The casualty
// point comes on top in VictoryCount.
long DailyVictoryDrift(const TGame& G);
// Whether the scenario is over (the new GameOver). A game that is over
// shows everything to both sides (fog level 0).
bool VictoryCheck();
// The verdict of the score: 1 marginal, 2 strategic, 3 decisive for France,
// the same negative for the Coalition, 0 in doubt. At the conclusion of a
// Vienna campaign with Vienna in the Coalition's hands France has no level:
// the Coalition's level by the score, at least its marginal victory.
int VictoryLevel(const TGame& G);
// Where the score stands by the levels alone ("France: marginal", "in doubt").
std::string StandingText(int level);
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
    // Each side's levels, marginal, strategic, decisive, beside the score
    // ("100 / 250 / 500"), and the levels themselves (index 1 France, 2 the
    // Coalition) for the marks on the bar.
    std::string frenchLevels;
    std::string coalitionLevels;
    Integer marginal[3] = {}, strategic[3] = {}, decisive[3] = {};
};
VictoryScreen VictoryScreenContents();

// The gauge's range: from the Coalition's decisive level to France's, and 0
// always inside it; a score beyond it draws as the nearer end.
struct VictoryBarRange {
    Integer min = 0, max = 0;
};
VictoryBarRange BarRange(const VictoryScreen& s);

}  // namespace talvar
