/*
 * Decides which delivered battle and capture reports belong to the viewing side, counts them into
 * the selected army's unread total, and renders one report at a time as text lines. NextReport
 * scans the battle table before the capture table, and ShowReport both builds the lines and frees
 * the report's slot, so calling NextReport again after ShowReport moves on to another report.
 * Rendering clears Unread on the way, and WithdrawReadReports frees only the viewing side's
 * reports whose Unread flag is already false.
 */
#include "conduct/report_viewer.h"

#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/day/startofday.h"
#include "engine/records/view_globals.h"

namespace talvar {

namespace {

// Both tables are addressed from 1 up to these counts; every public function rejects an index
// outside that range.
constexpr int kBattleReports = 50;
constexpr int kCaptureReports = 40;

// An invalid corps index gives an empty name instead of indexing CrpsHQ, so a report whose FromCrp
// was cleared still renders "From : ".
std::string CorpsLeaderName(Word corps) {
    return ValidCorps(corps) ? LeaderName(Game->CrpsHQ[corps]) : std::string();
}

std::string Hex(Word x, Word y) { return NumToStr(x) + "," + NumToStr(y); }

// A plan as the report words it, after "Our plan was " or "Their plan was ";
// empty for a code that names no plan (none chosen, or miniatures).
const char* PlanWords(Word plan) {
    // Codes 1 and 5 both print as a withdrawal; 0 and any code above 9 give an empty string, which
    // the caller tests with *PlanWords to drop the whole line.
    switch (plan) {
        case 1:
        case 5: return "a withdrawal";
        case 2: return "a standard defence";
        case 3: return "a defence in depth";
        case 4: return "a counter-attack";
        case 6: return "a probing attack";
        case 7: return "a escalating assault";
        case 8: return "a hasty attack";
        case 9: return "a frontal assault";
        default: return "";
    }
}

void FallBackLines(const TBattleReports& r, std::vector<std::string>& lines) {
    // The flags are tested separately, so both lines can appear together, or neither.
    if (r.WeFellBack) lines.push_back("My men were forced to fall back");
    if (r.TheyFellBack) lines.push_back("My men forced the enemy to withdraw");
}

template <typename Report>
void Opening(Report& r, std::vector<std::string>& lines) {
    if (r.Unread) lines.push_back("Previously unread");
    // Unread is cleared as soon as the report is rendered, so a report opens as previously unread
    // only once.
    r.Unread = false;
    lines.push_back(DateText(r.Written));
}

std::vector<std::string> BattleReportLines(Word index) {
    TBattleReports& r = Game->BtlReports[index];
    std::vector<std::string> lines;
    Opening(r, lines);
    lines.push_back("From : " + CorpsLeaderName(r.FromCrp));
    lines.push_back("");
    // Skirmish and cavalry are tested independently, so a report with both set prints both
    // openings; the full battle account appears only when neither is set.
    if (r.Skirmish) {
        lines.push_back("Sir, There has been a skirmish at " + Hex(r.LocX, r.LocY));
        FallBackLines(r, lines);
    }
    if (r.CavalryBattle) {
        lines.push_back("Sir, There has been a cavalry action at " + Hex(r.LocX, r.LocY));
        FallBackLines(r, lines);
    }
    if (!r.Skirmish && !r.CavalryBattle) {
        lines.push_back("Sir, I have engaged the enemy at " + Hex(r.LocX, r.LocY));
        if (r.WithOtherFriendly) lines.push_back("I was supported by other units");
        lines.push_back("The battle lasted " + NumToStr(r.FinalBattleRound) + " rounds");
        // The writer's side picks the entries: for a French corps BattlePlans[1] is ours and [2]
        // theirs, otherwise the reverse, so an invalid FromCrp is read as a Coalition report.
        const bool french = ValidCorps(r.FromCrp) && Game->CrpsHQ[r.FromCrp].Side == kFrance;
        const Word ours = r.BattlePlans[french ? 1 : 2];
        const Word theirs = r.BattlePlans[french ? 2 : 1];
        if (*PlanWords(ours)) lines.push_back(std::string("Our plan was ") + PlanWords(ours));
        if (*PlanWords(theirs))
            lines.push_back(std::string("Their plan was ") + PlanWords(theirs));
        // Twelve figures, ours then the enemy's, each strength followed by its losses; the labels
        // carry their own padding so the colons line up.
        const std::pair<const char*, Word> figures[] = {
            {"Infantry  Strength : ", r.InfStartOfDay},
            {"Infantry  Losses   : ", r.InfLosses},
            {"Cavalry   Strength : ", r.CavStartOfDay},
            {"Cavalry   Losses   : ", r.CavLosses},
            {"Artillery Strength : ", r.ArtyStartOfDay},
            {"Artillery Losses   : ", r.ArtyLosses},
            {"Enemy Infantry  Strength : ", r.EnemyInf},
            {"Enemy Infantry  Losses   : ", r.EnemyInfLost},
            {"Enemy Cavalry   Strength : ", r.EnemyCav},
            {"Enemy Cavalry   Losses   : ", r.EnemyCavLost},
            {"Enemy Artillery Strength : ", r.EnemyArty},
            {"Enemy Artillery Losses   : ", r.EnemyArtyLost},
        };
        for (const auto& [label, value] : figures) lines.push_back(label + NumToStr(value));
        FallBackLines(r, lines);
    }
    // The slot is freed once its lines are built, so the same report cannot be shown a second
    // time.
    ClearBattleReport(index);
    return lines;
}

std::vector<std::string> CaptureReportLines(Word index) {
    TCaptureReports& r = Game->CaptReports[index];
    std::vector<std::string> lines;
    Opening(r, lines);
    // An invalid town index leaves the name empty and the lines are still written around it.
    const std::string town = ValidTown(r.TargetTown) ? Game->Cities[r.TargetTown].Name.str() : "";
    // FromCrp 0 marks a town lost to the enemy; any other corps reports a capture by our own
    // troops.
    if (r.FromCrp != 0) {
        lines.push_back("From : " + CorpsLeaderName(r.FromCrp));
        lines.push_back("Troops under my command have captured " + town);
    } else {
        lines.push_back(town + " has been captured by the enemy.");
    }
    lines.push_back("Captured supply stocks : " + NumToStr(r.Supplies));
    lines.push_back("Requisitioned supplies : " + NumToStr(r.Foraged));
    // Only showing the report updates the army's picture of the town, to the new owner and no
    // supplies; an unshown capture leaves the old picture in place.
    if (ValidTown(r.TargetTown)) {
        TCities& t = Game->Cities[r.TargetTown];
        t.ReportedSide = r.NewSide;
        t.ReportedSpls = 0;
    }
    ClearCaptureReport(index);
    return lines;
}

}  // namespace

bool ViewingSideBattleReport(Word Index) {
    if (Index < 1 || Index > kBattleReports) return false;
    const TBattleReports& r = Game->BtlReports[Index];
    // CurSide 0 matches no report, and a report whose corps is invalid or on the other side is
    // never counted.
    return r.Delivered && ValidCorps(r.FromCrp) && CurSide != 0 &&
           Game->CrpsHQ[r.FromCrp].Side == CurSide;
}

bool ViewingSideCaptureReport(Word Index) {
    if (Index < 1 || Index > kCaptureReports) return false;
    const TCaptureReports& r = Game->CaptReports[Index];
    // Capture reports are matched by the receiving army's side, not by the writer, so a loss
    // reported with FromCrp 0 still reaches its side; TargetTown 0 marks an empty slot.
    return r.Delivered && r.TargetTown != 0 && ValidArmy(r.ToArmy) && CurSide != 0 &&
           Game->ArmyHQ[r.ToArmy].Side == CurSide;
}

void CountReports() {
    // Without a valid selected army nothing is counted and the old total stays.
    if (!ValidArmy(SelArmy)) return;
    Word n = 0;
    for (Word i = 1; i <= kBattleReports; ++i)
        if (ViewingSideBattleReport(i)) ++n;
    for (Word j = 1; j <= kCaptureReports; ++j)
        if (ViewingSideCaptureReport(j)) ++n;
    // Both kinds are summed into one total: 3 battle and 2 capture reports give 5.
    Game->ArmyHQ[SelArmy].UnreadReports = n;
}

// Kind and Index are written only when a report is found; on false they keep the caller's values.
bool NextReport(Word& Kind, Word& Index) {
    for (Word i = 1; i <= kBattleReports; ++i)
        if (ViewingSideBattleReport(i)) {
            Kind = kReportBattle;
            Index = i;
            return true;
        }
    for (Word j = 1; j <= kCaptureReports; ++j)
        if (ViewingSideCaptureReport(j)) {
            Kind = kReportCapture;
            Index = j;
            return true;
        }
    return false;
}

std::vector<std::string> ShowReport(Word Kind, Word Index) {
    if (Kind == kReportBattle && Index >= 1 && Index <= kBattleReports)
        return BattleReportLines(Index);
    if (Kind == kReportCapture && Index >= 1 && Index <= kCaptureReports)
        return CaptureReportLines(Index);
    // A wrong kind or an out-of-range index returns no lines and frees nothing.
    return {};
}

void ClearBattleReport(Word Index) {
    if (Index < 1 || Index > kBattleReports) return;
    TBattleReports& r = Game->BtlReports[Index];
    // Clearing Delivered is enough for ViewingSideBattleReport to reject the slot from then on.
    r.Delivered = false;
    r.Unread = false;
    r.FromCrp = 0;
}

void ClearCaptureReport(Word Index) {
    if (Index < 1 || Index > kCaptureReports) return;
    TCaptureReports& r = Game->CaptReports[Index];
    r.Delivered = false;
    r.Unread = false;
    r.FromCrp = 0;
    // TargetTown 0 also makes ViewingSideCaptureReport reject the slot.
    r.TargetTown = 0;
    r.Supplies = 0;
    r.NewSide = 0;
}

void WithdrawReadReports() {
    // Only the viewing side's: the other side's reports wait for its player.
    for (Word i = 1; i <= kBattleReports; ++i)
        if (ViewingSideBattleReport(i) && !Game->BtlReports[i].Unread) ClearBattleReport(i);
    for (Word j = 1; j <= kCaptureReports; ++j)
        if (ViewingSideCaptureReport(j) && !Game->CaptReports[j].Unread) ClearCaptureReport(j);
}

std::string ReportCountText(Word Count) { return "Number of Reports " + NumToStr(Count); }

}  // namespace talvar
