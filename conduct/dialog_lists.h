// What the find, order-of-battle, report, supply, town picker and bridge
// dialogs list, and what a choice in them does to the campaign. The dialogs
// themselves (ui/) only show these rows and hand back the player's choice.
//
// At fog level 3 a dialog shows of the viewing side's own formations and
// towns what its army headquarters knows (the reported values and
// positions), never the true ones.
#pragma once

#include <string>
#include <vector>

#include "conduct/order_entry.h"
#include "engine/records/records_towns.h"

namespace talvar {

// One row of a dialog list and the table entry behind it.
struct ListRow {
    std::string text;
    Word index = 0;
};

// --- Find dialog -----------------------------------------------------------
// The rows for the find buttons' kinds (kFindTown, kFindDivision, kFindCorps,
// kFindArmy), each row carrying its town, division, corps or army. Towns are
// sorted by name without regard to case. An army without a name takes its
// leader's name, which it keeps.
std::vector<ListRow> FindRows(Word side, Word kind);
// Selects the formation or town of a row (SelArmy, SelCorps, SelDvn or
// SelCity) and answers its hex. At fog level 3 the own corps and divisions
// are found where the army headquarters last heard they were.
FindChoice FindRowChosen(Word kind, Word index);

// --- Replacements ------------------------------------------------------------
struct ReplacementRow {
    std::string text;
    Word division = 0;
    bool eligible = false;
};
struct ReplacementView {
    std::string pool;  // "Replacements available : " value
    bool listEnabled = false;
    std::vector<ReplacementRow> rows;
};
ReplacementView ReplacementViewFor(Word corps);
// Hands the pool of the corps' army to the checked, eligible rows in order.
void ApplyReplacements(Word corps, const std::vector<ReplacementRow>& rows,
                       const std::vector<bool>& checked);

// --- Division transfer and army attachment -----------------------------------
// The corps of the division's army that can take one more division; `current`
// is set to the row of the division's own corps, or -1.
std::vector<ListRow> TransferRows(Word dvn, int& current);
// Moves the division to corps `to` (0: independent) with its share of the old
// corps' command stress.
void TransferDivision(Word dvn, Word to);
// Row 0 "No attachment" (index 0), then the army's corps; `current` is the
// row of the corps the army headquarters follows.
std::vector<ListRow> AttachmentRows(Word army, int& current);

// --- Intelligence and situation reports ----------------------------------------
std::vector<std::string> IntelligenceLines();
std::vector<std::string> SituationLines(Word side);

// --- Supply status and supply trains -------------------------------------------
struct SupplyStatusView {
    std::vector<std::string> wagons;
    std::vector<ListRow> depots;  // sources of a train to the communication centre
    std::vector<ListRow> towns;   // targets of a train from it
    std::vector<ListRow> corps;   // targets of a train from it
    std::string opsCentre;
    std::string toOpsCentre;      // instruction over the depot list
    std::string fromOpsCentre;    // instruction over the town list
};
SupplyStatusView SupplyStatusFor(Word side, Word army);

// The one row last clicked: a depot source, a town target or a corps target.
struct SupplyTarget {
    Word cityFrom = 0, cityTo = 0, corpsTo = 0;
    bool Any() const { return cityFrom != 0 || cityTo != 0 || corpsTo != 0; }
};
// A click on a row of one of the three lists: the target it makes (none when
// the town or corps is not the army's side's), the label beside the amount
// and the stock line.
struct SupplyClick {
    SupplyTarget target;
    std::string assign;
    std::string opsCentre;
};
SupplyClick SupplyDepotClick(Word side, Word army, Word town);
SupplyClick SupplyTownClick(Word side, Word army, Word town);
SupplyClick SupplyCorpsClick(Word side, Word army, Word corps);
// The most a train for the target can be given: the stock of its source as
// the side knows it (no limit above 1000 is offered).
int SupplyAmountLimit(Word side, Word army, const SupplyTarget& target);
// Forms one wagon for the target; false when none is formed (no
// communication centre, a full wagon table, or nothing to carry).
bool FormSupplyTrain(Word side, Word army, const SupplyTarget& target, int amount);

// --- Communication centre, hospital and depot picker ------------------------------
// The first three modes are the town orders their messenger carries.
inline constexpr Word kPickCommCentre = kTownOrderCommCentre;
inline constexpr Word kPickHospital = kTownOrderMoveHospital;
inline constexpr Word kPickBurnDepot = kTownOrderBurnDepot;
inline constexpr Word kPickIndepDepot = 7;
std::string TownPickPrompt(Word mode);
// The town rows of a mode for the viewing side.
std::vector<ListRow> TownPickRows(Word mode, Word side);
// Row 0 of the independent-operations list for a corps.
std::string IndepRemainRow(Word corps);
// Sends army `army`'s messenger with the order of `mode` to `town`; a full
// messenger table is said to the player. True when a messenger went.
bool SendTownOrder(Word mode, Word army, Word town);

// --- Bridge dialog ------------------------------------------------------------
struct BridgeRow {
    std::string text;
    Word dir = 0;     // hexside 1..6
    Word bridge = 0;  // in Bridges
};
std::vector<BridgeRow> BridgeRowsFor(Word dvn, bool build);
// Sets the division's pending bridge order for row `row` (-1: the last row).
void ApplyBridgeChoice(Word dvn, bool build, const std::vector<BridgeRow>& rows, int row);

}  // namespace talvar
