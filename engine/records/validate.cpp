/*
 * Checks a loaded game image, its hex map and its connection list field by field against the
 * ranges the rules allow, reporting the first violation through a RangeChecker that writes into
 * the caller's error string. ValidateGame runs the section checks in a fixed order, from the
 * header through towns, formations, messengers, reports, bridges and battle slots to the message
 * log. Every record loop tests the checker before each entry, so checking stops at the first
 * failure. RecordChecks binds the checker to one record's table name and index so each failing
 * field can be named, and references to other tables are bounded by that table's last index, with
 * 0 allowed as none.
 */
#include "engine/records/validate.h"

#include <string>

#include "engine/records/range_check.h"
#include "engine/records/records_date.h"
#include "engine/records/messages.h"

namespace talvar {
namespace {

// Highest index of each table a reference may name; 0 always means none.
constexpr long kLeadersHi = 34;
// Last indexes of the referenced tables, used both as reference bounds and as loop ends; the
// report and message-log tables loop over literal counts instead.
constexpr long kArmiesHi = 2;
constexpr long kCorpsHi = 22;
constexpr long kDivisionsHi = 105;
constexpr long kTownsHi = 52;
constexpr long kWagonsHi = 100;
constexpr long kMessengersHi = 500;
constexpr long kBridgesHi = 94;
constexpr long kBattleSlotsHi = 15;

// Upper bounds of small coded fields; their lower bound is 0 unless a Min constant is given.
constexpr long kRatingMax = 10;     // Inspire, Combat, Admin
constexpr long kEntryTurnMax = 254;
constexpr long kDirMax = 6;         // route and trail directions; 0 ends or is empty
constexpr long kTerrainMax = 7;
constexpr long kPlanMax = 10;
constexpr long kIntensityMax = 4;
constexpr long kMessengerUrgencyMax = 20;
constexpr long kDivisionUrgencyMax = 25;
constexpr long kMovePulsesMax = 20;
constexpr long kQualityMax = 4;
constexpr long kDivisionStanceMax = 6;
constexpr long kCorpsStanceMax = 3;
constexpr long kTownSizeMax = 5;
constexpr long kFogMax = 3;
constexpr long kConfidenceMin = -3;
constexpr long kConfidenceMax = 3;
constexpr long kGroundMin = -10;   // state of the ground, a signed byte
constexpr long kGroundMax = 10;
constexpr long kBattleKindMax = 8;
constexpr long kOutcomeMax = 3;     // WinSd: 3 is a draw
constexpr long kCavSuperMax = 4;
constexpr long kNationMax = 7;      // the army's one-byte Ntn
constexpr long kGameNumberMax = 16; // slots of the computer opponent's diary

// Every field name is built through this one helper, so all names use the same index notation.
std::string Sub(long i) { return IndexText(i); }

using Checker = RangeChecker;

// The last year a date may hold: the calendar must be able to go on to the
// next day, and the day after 31 December of the year 0xFFFF would have no
// year to be in.
constexpr long kLastYear = 0xFFFF - 1;

// A day of the calendar: a year from 1 to kLastYear, a month 1..12 and a day
// of that month. `name` gives the date's field name.
template <typename Name>
void CalendarDate(Checker& c, const TDate& d, Name&& name) {
    // Month is checked before Day, and Day only while the checker is still ok, so DaysInMonth is
    // never asked about a month outside 1..12. It is given only the month, so the day limit does
    // not depend on the year.
    c.Range(d.Year, 1, kLastYear, [&] { return name() + ".Year"; });
    c.Range(d.Month, 1, 12, [&] { return name() + ".Month"; });
    if (c.ok()) c.Range(d.Day, 1, DaysInMonth(d.Month), [&] { return name() + ".Day"; });
}

// Field names relative to one record, e.g. "Dvn[12]" + ".Crp".
struct At {
    // Table name and record index of the record whose fields are being named.
    const char* table;
    long index;
    // Joins the table, the index text, a dot and the field; the overloads append a second index
    // and then a sub-field, as in Name("Playback", 3, "x") for the x of trail step 3.
    std::string Name(const char* field) const { return std::string(table) + Sub(index) + "." + field; }
    std::string Name(const char* field, long j) const { return Name(field) + Sub(j); }
    std::string Name(const char* field, long j, const char* sub) const {
        return Name(field, j) + "." + sub;
    }
};

// The checks shared by the records, each given the record's name.
class RecordChecks {
public:
    // Keeps a reference to the checker, so it must not outlive it; each record loop makes a fresh
    // one per entry.
    RecordChecks(Checker& c, const char* table, long index) : c_(c), at_{table, index} {}

    // The name is handed over as a callable that captures at_ and field by reference, not as a
    // finished string.
    void Range(long v, long lo, long hi, const char* field) {
        c_.Range(v, lo, hi, [&] { return at_.Name(field); });
    }
    void Range(long v, long lo, long hi, const char* field, long j) {
        c_.Range(v, lo, hi, [&] { return at_.Name(field, j); });
    }
    // A reference may be 0 or any index up to the table's last one.
    void Ref(long v, long hi, const char* field) { Range(v, 0, hi, field); }
    void Ref(long v, long hi, const char* field, long j) { Range(v, 0, hi, field, j); }
    // Side accepts 0 besides the two sides that the Sides table indexes as 1 and 2.
    void Side(long v, const char* field = "Side") { Range(v, 0, 2, field); }
    // Coordinates may be 0 here, although the map's hexes and the header's playable rectangle
    // start at 1.
    void X(long v, const char* field) { Range(v, 0, kMapColumns, field); }
    void Y(long v, const char* field) { Range(v, 0, kMapRows, field); }
    void XY(long x, long y, const char* fx, const char* fy) {
        X(x, fx);
        Y(y, fy);
    }
    // A town reference that may also hold the code ending independent operations.
    void DepotOrder(long v, const char* field) {
        // The end code is accepted before the town bound is applied, so it may lie outside
        // 0..kTownsHi.
        if (v == kEndIndependentOps) return;
        Ref(v, kTownsHi, field);
    }
    template <int N>
    void Text(const ShortString<N>& s, const char* field) {
        // Only the length byte is checked, so a ShortString<20> with len 21 fails even though
        // length() would clip it to 20. For N = 255 every byte passes.
        c_.Range(s.len, 0, N, [&] { return at_.Name(field) + " length"; });
    }
    template <int Hi>
    void Route(const Table<Byte, 1, Hi>& route, const char* field = "Route") {
        // Steps are checked in order and checking stops at the first failure; steps after a 0 are
        // still checked.
        for (int i = 1; i <= Hi && c_.ok(); ++i)
            c_.Range(route[i], 0, kDirMax, [&] { return at_.Name(field, i); });
    }
    void Trail(const Table<TLocation, 1, 10>& trail) {
        // Each of the ten steps checks x, y and dir; the checker's state is only tested between
        // steps.
        for (int i = 1; i <= 10 && c_.ok(); ++i) {
            const TLocation& l = trail[i];
            c_.Range(l.x, 0, kMapColumns, [&] { return at_.Name("Playback", i, "x"); });
            c_.Range(l.y, 0, kMapRows, [&] { return at_.Name("Playback", i, "y"); });
            c_.Range(l.dir, 0, kDirMax, [&] { return at_.Name("Playback", i, "dir"); });
        }
    }
    // A date of a record: a day of the calendar, or all 0 for none.
    void Date(const TDate& d, const char* field) {
        // Only all three fields at 0 mean no date; a partly zero date such as Year 0 with Month 3
        // goes on to CalendarDate and fails on Year.
        if (d.Year == 0 && d.Month == 0 && d.Day == 0) return;
        CalendarDate(c_, d, [&] { return at_.Name(field); });
    }
    void Ratings(long inspire, long combat, long admin) {
        Range(inspire, 0, kRatingMax, "Inspire");
        Range(combat, 0, kRatingMax, "Combat");
        Range(admin, 0, kRatingMax, "Admin");
    }

    // Public so CheckBattleSlots can build names with more indexes than Range's overloads take.
    Checker& c_;
    At at_;
};

void CheckHeader(const TGame& g, Checker& c) {
    // Turns a fixed literal into the callable form that the checker's Range takes.
    auto name = [](const char* f) { return [f] { return std::string(f); }; };
    c.Range(g.ScenarioName.len, 0, 79, name("ScenarioName length"));
    // The playable rectangle bounds every hex loop and every trace.
    c.Range(g.StartX, 1, kMapColumns, name("StartX"));
    c.Range(g.StartY, 1, kMapRows, name("StartY"));
    // EndX and EndY take StartX and StartY as their lower bounds, so a rectangle one hex wide,
    // e.g. StartX = EndX = 5, passes but a reversed one fails.
    c.Range(g.EndX, g.StartX, kMapColumns, name("EndX"));
    c.Range(g.EndY, g.StartY, kMapRows, name("EndY"));
    c.Range(g.ToSegment, 0, kSegCoalitionBattleReplay, name("ToSegment"));
    c.Range(g.CurSegment, 0, kSegCoalitionBattleReplay, name("CurSegment"));
    // The computer opponent's campaign plans are looked up by scenario; 0
    // names none (no briefing, no plan thread).
    c.Range(g.ScenarioNbr, 0, 7, name("ScenarioNbr"));
    // The bound is the slot count itself, so 16 is accepted.
    c.Range(g.AINmbr, 0, kGameNumberMax, name("AINmbr"));
    c.Range(g.CurBattle, 0, kBattleSlotsHi, name("CurBattle"));
    // TotalBattles counts pitched battles: a solitaire campaign adds to it
    // every day without resetting it, up to the top of its Word, and the
    // rules only ask whether it is 0, so every value can be loaded.
    // 0 before the first weather of a scenario is drawn.
    c.Range(g.Weather.Conditions, 0, kSnow, name("Weather.Conditions"));
    c.Range(g.Weather.Ground, kGroundMin, kGroundMax, name("Weather.Ground"));
    const TDate* dates[] = {&g.Start, &g.Current, &g.Conclude};
    const char* dateNames[] = {"Start", "Current", "Conclude"};
    // The name lambda captures i by reference, which holds because CalendarDate uses it within the
    // same iteration.
    for (int i = 0; i < 3; ++i) CalendarDate(c, *dates[i], [&] { return std::string(dateNames[i]); });
    // A campaign cannot end before it begins.
    if (c.ok() && !OnOrAfter(g.Conclude, g.Start))
        c.Fail("Conclude = " + DateText(g.Conclude) + " lies before Start = " + DateText(g.Start));
    c.Range(g.VPS.Current, -kScoreLimit, kScoreLimit, name("VPS.Current"));
    // Only sides 1 and 2 of the Sides table are read.
    for (int s = 1; s <= 2; ++s) {
        RecordChecks r(c, "Sides", s);
        r.Range(g.Sides[s].Fog, 0, kFogMax, "Fog");
        r.Range(g.Sides[s].Confidence, kConfidenceMin, kConfidenceMax, "Confidence");
    }
}

void CheckTowns(const TGame& g, Checker& c) {
    // Index 0 is never checked in these record loops; only the battle-slot loop starts at 0.
    for (int i = 1; i <= kTownsHi && c.ok(); ++i) {
        const TCities& t = g.Cities[i];
        RecordChecks r(c, "Cities", i);
        r.Text(t.Name, "Name");
        r.XY(t.LX, t.LY, "LX", "LY");
        r.Side(t.Side);
        r.Range(t.Size, 0, kTownSizeMax, "Size");
        r.Side(t.ReportedSide, "ReportedSide");
        // This town field names a corps, so it is bounded by the corps table.
        r.Ref(t.isClosestCorpsTo, kCorpsHi, "isClosestCorpsTo");
    }
}

void CheckLeaders(const TGame& g, Checker& c) {
    for (int i = 1; i <= kLeadersHi && c.ok(); ++i) {
        const TLeaders& l = g.Ldrs[i];
        RecordChecks r(c, "Ldrs", i);
        r.Text(l.Name, "Name");
        r.Side(l.Side);
        r.Ratings(l.Inspire, l.Combat, l.Admin);
    }
}

void CheckArmies(const TGame& g, Checker& c) {
    for (int i = 1; i <= kArmiesHi && c.ok(); ++i) {
        const TArmy& a = g.ArmyHQ[i];
        RecordChecks r(c, "ArmyHQ", i);
        r.Text(a.Name, "Name");
        r.Range(a.EntryTurn, 0, kEntryTurnMax, "EntryTurn");
        r.Ratings(a.Inspire, a.Combat, a.Admin);
        r.XY(a.LX, a.LY, "LX", "LY");
        r.XY(a.OX, a.OY, "OX", "OY");
        r.XY(a.EnterPtX, a.EnterPtY, "EnterPtX", "EnterPtY");
        r.Ref(a.Leader, kLeadersHi, "Leader");
        r.Side(a.Side);
        r.Range(a.Ntn, 0, kNationMax, "Ntn");
        // Every town reference of an army allows 0 for none.
        r.Ref(a.CommSource, kTownsHi, "CommSource");
        r.Ref(a.HospitalLocn, kTownsHi, "HospitalLocn");
        r.Ref(a.AttachHQ, kCorpsHi, "AttachHQ");
        r.XY(a.StartX, a.StartY, "StartX", "StartY");
        // The ten-step trail is checked with the same coordinate and direction bounds as the other
        // position fields.
        r.Trail(a.Playback);
        r.Ref(a.isLocation, kTownsHi, "isLocation");
        r.Ref(a.ConcentrateAt, kTownsHi, "ConcentrateAt");
        r.Ref(a.RetreatTo, kTownsHi, "RetreatTo");
        r.XY(a.ThreatX, a.ThreatY, "ThreatX", "ThreatY");
    }
}

void CheckCorps(const TGame& g, Checker& c) {
    for (int i = 1; i <= kCorpsHi && c.ok(); ++i) {
        const TCorps& k = g.CrpsHQ[i];
        RecordChecks r(c, "CrpsHQ", i);
        r.Text(k.ID, "ID");
        r.XY(k.LX, k.LY, "LX", "LY");
        r.Ref(k.Leader, kLeadersHi, "Leader");
        r.Side(k.Side);
        r.Ref(k.Army, kArmiesHi, "Army");
        r.Ratings(k.Inspire, k.Combat, k.Admin);
        r.Range(k.CrpStance, 0, kCorpsStanceMax, "CrpStance");
        // Orders arrive with a messenger's urgency, and corps thinking passes
        // the corps' urgency on to the messengers it sends its divisions.
        r.Range(k.Urgency, 0, kMessengerUrgencyMax, "Urgency");
        // The three objective points are checked as indexed fields, so a failure names the point's
        // index.
        for (int j = 1; j <= 3; ++j) {
            r.Range(k.OX[j], 0, kMapColumns, "OX", j);
            r.Range(k.OY[j], 0, kMapRows, "OY", j);
        }
        r.XY(k.TempOX, k.TempOY, "TempOX", "TempOY");
        // The temporary supply order may hold the end-of-independent-operations code, unlike
        // CurDepot and SepDepot below.
        r.DepotOrder(k.TempNewSup, "TempNewSup");
        r.Ref(k.CurDepot, kTownsHi, "CurDepot");
        r.Ref(k.SepDepot, kTownsHi, "SepDepot");
        r.Range(k.EntryTurn, 0, kEntryTurnMax, "EntryTurn");
        r.Range(k.Confidence, kConfidenceMin, kConfidenceMax, "Confidence");
        r.Range(k.AvgMorale, 0, kMoraleMax, "AvgMorale");
        r.Ref(k.RetreatTown, kTownsHi, "RetreatTown");
        r.Ref(k.TempRetreat, kTownsHi, "TempRetreat");
        r.XY(k.ReportedX, k.ReportedY, "ReportedX", "ReportedY");
        r.Ref(k.ReportedDepot, kTownsHi, "ReportedDepot");
        // A corps that has received no orders may hold the all-zero date.
        r.Date(k.ReceivedOrders, "ReceivedOrders");
        r.Route(k.Route);
        r.XY(k.StartX, k.StartY, "StartX", "StartY");
        r.Trail(k.Playback);
        r.Ref(k.isLocation, kTownsHi, "isLocation");
        r.Ref(k.Objective, kTownsHi, "Objective");
        r.Ref(k.Supporting, kCorpsHi, "Supporting");
        r.XY(k.CutOffX, k.CutOffY, "CutOffX", "CutOffY");
        r.Ref(k.DelayCorps, kCorpsHi, "DelayCorps");
    }
}

void CheckDivisions(const TGame& g, Checker& c) {
    for (int i = 1; i <= kDivisionsHi && c.ok(); ++i) {
        const TDivision& d = g.Dvn[i];
        RecordChecks r(c, "Dvn", i);
        r.Text(d.Name, "Name");
        r.Text(d.ID, "ID");
        r.XY(d.LX, d.LY, "LX", "LY");
        r.Side(d.Side);
        r.Ref(d.Army, kArmiesHi, "Army");
        r.Ref(d.Crp, kCorpsHi, "Crp");
        r.Ref(d.OrigCrp, kCorpsHi, "OrigCrp");
        // Troop types run from 0 up to kTroopEngineers.
        r.Range(d.TrType, 0, kTroopEngineers, "TrType");
        // Divisions allow a higher urgency, up to 25, than corps and messengers, whose bound is
        // 20.
        r.Range(d.Urgency, 0, kDivisionUrgencyMax, "Urgency");
        r.Range(d.TacticalMorale, 0, kMoraleMax, "TacticalMorale");
        r.Range(d.MovePulses, 0, kMovePulsesMax, "MovePulses");
        r.XY(d.OX, d.OY, "OX", "OY");
        r.Range(d.EntryTurn, 0, kEntryTurnMax, "EntryTurn");
        r.Range(d.Quality, 0, kQualityMax, "Quality");
        r.Range(d.CurStance, 0, kDivisionStanceMax, "CurStance");
        r.XY(d.TempOX, d.TempOY, "TempOX", "TempOY");
        // Both bridge fields allow 0 for no bridge.
        r.Ref(d.TempBridge, kBridgesHi, "TempBridge");
        r.XY(d.ReportedX, d.ReportedY, "ReportedX", "ReportedY");
        r.XY(d.EnemyReportedX, d.EnemyReportedY, "EnemyReportedX", "EnemyReportedY");
        r.XY(d.MarchedX, d.MarchedY, "MarchedX", "MarchedY");
        r.XY(d.StartX, d.StartY, "StartX", "StartY");
        r.Ref(d.BridgeNmbr, kBridgesHi, "BridgeNmbr");
        r.Trail(d.Playback);
        r.Route(d.Route);
    }
}

void CheckWagons(const TGame& g, Checker& c) {
    for (int i = 1; i <= kWagonsHi && c.ok(); ++i) {
        const TSupplyWagon& w = g.Wgns[i];
        RecordChecks r(c, "Wgns", i);
        r.Ref(w.ArmyBelong, kArmiesHi, "ArmyBelong");
        r.XY(w.LX, w.LY, "LX", "LY");
        r.Side(w.Side);
        r.XY(w.OX, w.OY, "OX", "OY");
        // AttType must lie between kAttachCommCentre and kAttachCorps. Attach is then bounded only
        // for a town or a corps attachment, so for any other type its value is not checked.
        r.Range(w.AttType, kAttachCommCentre, kAttachCorps, "AttType");
        // These tests depend on the value of AttType, not on the checker, so they run even when
        // AttType itself failed.
        if (w.AttType == kAttachTown) r.Ref(w.Attach, kTownsHi, "Attach");
        if (w.AttType == kAttachCorps) r.Ref(w.Attach, kCorpsHi, "Attach");
        r.Route(w.Route);
    }
}

void CheckMessengers(const TGame& g, Checker& c) {
    for (int i = 1; i <= kMessengersHi && c.ok(); ++i) {
        const TMessenger& m = g.Messenger[i];
        RecordChecks r(c, "Messenger", i);
        r.Side(m.Side);
        r.XY(m.LX, m.LY, "LX", "LY");
        r.XY(m.OX, m.OY, "OX", "OY");
        r.Ref(m.FromArmy, kArmiesHi, "FromArmy");
        r.Ref(m.FromCorps, kCorpsHi, "FromCorps");
        r.Ref(m.ToDvn, kDivisionsHi, "ToDvn");
        r.Ref(m.ToCorps, kCorpsHi, "ToCorps");
        r.Ref(m.ToCity, kTownsHi, "ToCity");
        r.Range(m.Urgency, 0, kMessengerUrgencyMax, "Urgency");
        r.Ref(m.RetreatTown, kTownsHi, "RetreatTown");
        r.Ref(m.BridgeNumber, kBridgesHi, "BridgeNumber");
        r.DepotOrder(m.NewDepot, "NewDepot");
        // Each of the twelve division slots allows 0 for an empty slot.
        for (int j = 1; j <= 12; ++j) r.Ref(m.Dvns[j], kDivisionsHi, "Dvns", j);
        r.Route(m.Route);
        // A messenger under way carries its order to exactly one addressee.
        if (m.Active && c.ok()) {
            // Each comparison gives 0 or 1, so targets is 0..3; ToDvn 4, ToCorps 0 and ToCity 7
            // give 2 and fail. Inactive messengers are not counted at all.
            const int targets = (m.ToDvn != 0) + (m.ToCorps != 0) + (m.ToCity != 0);
            if (targets != 1)
                c.Fail("Messenger" + Sub(i) + " has " + std::to_string(targets) +
                       " targets (ToDvn " + std::to_string(m.ToDvn) + ", ToCorps " +
                       std::to_string(m.ToCorps) + ", ToCity " + std::to_string(m.ToCity) +
                       "; an active messenger has exactly one)");
        }
    }
}

// The head every report shares: date, addressee army, side, travelling hex,
// destination, sending corps and the first steps of its route.
template <typename Report>
void CheckReportHead(const Report& rep, RecordChecks& r) {
    // Works on any report type with these member names, so the four report tables share one check.
    // Side is left to the callers because capture reports hold NewSide instead.
    r.Date(rep.Written, "Written");
    r.Ref(rep.ToArmy, kArmiesHi, "ToArmy");
    r.XY(rep.LX, rep.LY, "LX", "LY");
    r.XY(rep.OX, rep.OY, "OX", "OY");
    r.Ref(rep.FromCrp, kCorpsHi, "FromCrp");
    r.Route(rep.Route);
}

void CheckReports(const TGame& g, Checker& c) {
    // The four report tables are checked in turn with literal counts 300, 50, 100 and 40, and each
    // loop stops on the first failure.
    for (int i = 1; i <= 300 && c.ok(); ++i) {
        const TGeneralReports& rep = g.GenReports[i];
        RecordChecks r(c, "GenReports", i);
        CheckReportHead(rep, r);
        r.Side(rep.Side);
        r.XY(rep.CurLocX, rep.CurLocY, "CurLocX", "CurLocY");
        r.Ref(rep.SuppliedFrom, kTownsHi, "SuppliedFrom");
        r.Date(rep.LastRecvdOrders, "LastRecvdOrders");
        // Twelve division slots, each with its position; 0 is accepted for an empty slot and its
        // coordinates.
        for (int j = 1; j <= 12; ++j) {
            r.Ref(rep.Division[j], kDivisionsHi, "Division", j);
            r.Range(rep.CurDvnX[j], 0, kMapColumns, "CurDvnX", j);
            r.Range(rep.CurDvnY[j], 0, kMapRows, "CurDvnY", j);
        }
    }
    for (int i = 1; i <= 50 && c.ok(); ++i) {
        const TBattleReports& rep = g.BtlReports[i];
        RecordChecks r(c, "BtlReports", i);
        CheckReportHead(rep, r);
        r.Side(rep.Side);
        r.XY(rep.LocX, rep.LocY, "LocX", "LocY");
        // One plan per side, each up to kPlanMax, with 0 for none.
        for (int s = 1; s <= 2; ++s) r.Ref(rep.BattlePlans[s], kPlanMax, "BattlePlans", s);
    }
    for (int i = 1; i <= 100 && c.ok(); ++i) {
        const TEnemyReports& rep = g.EnemyReports[i];
        RecordChecks r(c, "EnemyReports", i);
        CheckReportHead(rep, r);
        r.Side(rep.Side);
        r.Ref(rep.Sympathizer, kTownsHi, "Sympathizer");
        r.Ref(rep.EnemyID, kDivisionsHi, "EnemyID");
        r.XY(rep.LocX, rep.LocY, "LocX", "LocY");
        r.Ref(rep.CrpID, kCorpsHi, "CrpID");
    }
    for (int i = 1; i <= 40 && c.ok(); ++i) {
        const TCaptureReports& rep = g.CaptReports[i];
        RecordChecks r(c, "CaptReports", i);
        CheckReportHead(rep, r);
        r.Side(rep.NewSide, "NewSide");
        r.Ref(rep.TargetTown, kTownsHi, "TargetTown");
    }
}

void CheckBridges(const TGame& g, Checker& c) {
    for (int i = 1; i <= kBridgesHi && c.ok(); ++i) {
        const TBridge& b = g.Bridges[i];
        RecordChecks r(c, "Bridges", i);
        // Each bridge has two ends, each with its own hex and side.
        for (int j = 1; j <= 2; ++j) {
            r.Range(b.LX[j], 0, kMapColumns, "LX", j);
            r.Range(b.LY[j], 0, kMapRows, "LY", j);
            r.Range(b.Side[j], 0, 2, "Side", j);
        }
        r.Range(b.Dir, 0, kDirMax, "Dir");
        r.Range(b.BridgeType, 0, kBridgeStone, "BridgeType");
    }
}

void CheckBattleSlots(const TGame& g, Checker& c) {
    // Slot 0 is checked too, matching CurBattle's range 0..kBattleSlotsHi.
    for (int i = 0; i <= kBattleSlotsHi && c.ok(); ++i) {
        const TBattleList& b = g.BtlList[i];
        RecordChecks r(c, "BtlList", i);
        // Kept for names with two or more indexes, which are built here and passed to the checker
        // directly.
        const At& at = r.at_;
        r.Range(b.btltype, 0, kBattleKindMax, "btltype");
        r.XY(b.xx, b.yy, "xx", "yy");
        for (int s = 1; s <= 2; ++s) {
            r.Range(b.CorpsNmbr[s], 0, kBtlCorpsMax, "CorpsNmbr", s);
            r.Ref(b.BattleLdrs[s], kLeadersHi, "BattleLdrs", s);
            r.Ref(b.Leaders[s], kLeadersHi, "Leaders", s);
            r.Range(b.TotalUnits[s], 0, kBtlDvnsMax, "TotalUnits", s);
            r.Ref(b.BattlePlan[s], kPlanMax, "BattlePlan", s);
            // Every round's intensity for the side is checked, without testing the checker between
            // rounds.
            for (int k = 1; k <= kBtlRounds; ++k)
                c.Range(b.BtlIntensity[s][k], 0, kIntensityMax, [&] {
                    return at.Name("BtlIntensity", s) + Sub(k);
                });
        }
        r.Range(b.CavSd, 0, 2, "CavSd");
        r.Range(b.CavSuper, 0, kCavSuperMax, "CavSuper");
        r.Range(b.Terrain, 0, kTerrainMax, "Terrain");
        r.Range(b.AtkSd, 0, 2, "AtkSd");
        r.Range(b.WinSd, 0, kOutcomeMax, "WinSd");
        r.Range(b.CrossedRiver, 0, 2, "CrossedRiver");
        // FinalRound stays within the rounds, while Round may go one further.
        r.Range(b.FinalRound, 0, kBtlRounds, "FinalRound");
        // A fought battle leaves Round one past its last round.
        r.Range(b.Round, 0, kBtlRounds + 1, "Round");
        r.Range(b.ActvSide, 0, 2, "ActvSide");
        // Committed and AllDvns are checked together per entry and side, and the checker is tested
        // once per entry.
        for (int e = 1; e <= kBtlDvnsMax && c.ok(); ++e)
            for (int s = 1; s <= 2; ++s) {
                c.Range(b.Committed[e][s].pdvn, 0, kDivisionsHi,
                        [&] { return at.Name("Committed", e) + Sub(s) + ".pdvn"; });
                c.Range(b.AllDvns[e][s].pdvn, 0, kDivisionsHi,
                        [&] { return at.Name("AllDvns", e) + Sub(s) + ".pdvn"; });
            }
        // The corps entries of both sides are checked without testing the checker between entries.
        for (int e = 1; e <= kBtlCorpsMax; ++e)
            for (int s = 1; s <= 2; ++s)
                c.Range(b.BtlCorps[e][s].pcrp, 0, kCorpsHi,
                        [&] { return at.Name("BtlCorps", e) + Sub(s) + ".pcrp"; });
        // BtlPlayback is indexed from 0, so 0..kBtlPlaybackLast holds kBtlPlaybackLast + 1 lines,
        // the most NumberOfLines may count.
        r.Range(b.NumberOfLines, 0, kBtlPlaybackLast + 1, "NumberOfLines");
        // Only each line's length byte is checked against kBtlLineLength.
        for (int k = 0; k <= kBtlPlaybackLast && c.ok(); ++k)
            c.Range(b.BtlPlayback[k].len, 0, kBtlLineLength,
                    [&] { return at.Name("BtlPlayback", k) + " length"; });
    }
}

void CheckMessageLog(const TGame& g, Checker& c) {
    for (int i = 1; i <= 100 && c.ok(); ++i) {
        const TMessagePlayback& m = g.MsgList[i];
        RecordChecks r(c, "MsgList", i);
        // Each of the hundred log entries has its side and text length checked.
        r.Side(m.Side);
        r.Text(m.MsgPlayback, "MsgPlayback");
    }
}

// Table a display-stack kind indexes, and its last index.
long StackKindHi(int kind) {
    // Any kind without a case gets 0, so a counted entry of that kind meets a bound of 1..0 that
    // no index passes.
    switch (kind) {
        case kStackArmyHQ: return kArmiesHi;
        case kStackCorpsHQ: return kCorpsHi;
        case kStackDivision: return kDivisionsHi;
        case kStackWagon: return kWagonsHi;
        case kStackMessenger: return kMessengersHi;
        case kStackDepot:
        case kStackHospital: return kTownsHi;
        default: return 0;
    }
}

}  // namespace

// The section checks run in this order and every record loop stops once the checker fails, so the
// error names the first problem found. The result is the checker's state after all sections.
bool ValidateGame(const TGame& g, std::string& error) {
    Checker c(error);
    CheckHeader(g, c);
    CheckTowns(g, c);
    CheckLeaders(g, c);
    CheckArmies(g, c);
    CheckCorps(g, c);
    CheckDivisions(g, c);
    CheckWagons(g, c);
    CheckMessengers(g, c);
    CheckReports(g, c);
    CheckBridges(g, c);
    CheckBattleSlots(g, c);
    CheckMessageLog(g, c);
    return c.ok();
}

bool ValidateMap(const TMap& m, std::string& error) {
    Checker c(error);
    // Hexes run from 1 to kMapColumns and from 1 to kMapRows; coordinate 0 is never a hex here.
    for (int x = 1; x <= kMapColumns && c.ok(); ++x)
        for (int y = 1; y <= kMapRows && c.ok(); ++y) {
            const TerrainMap& h = m.Hex[x][y];
            // at and at2 return callables that copy x, y, field and j, so a name can be built
            // after the helper has returned.
            const auto at = [x, y](const char* field) {
                return [x, y, field] { return "Hex" + Sub(x) + Sub(y) + "." + field; };
            };
            const auto at2 = [x, y](const char* field, long j) {
                return [x, y, field, j] { return "Hex" + Sub(x) + Sub(y) + "." + field + Sub(j); };
            };
            c.Range(h.Terrain, 0, kTerrainMax, at("Terrain"));
            c.Range(h.Side, 0, 2, at("Side"));
            c.Range(h.StackNmbr, 0, kStackMax, at("StackNmbr"));
            for (int d = 1; d <= 3; ++d) c.Range(h.River[d], 0, kRiverMajor, at2("River", d));
            for (int d = 1; d <= 6; ++d) c.Range(h.BridgeNmbr[d], 0, kBridgesHi, at2("BridgeNmbr", d));
            // Of the road entries only Road[0] is checked.
            c.Range(h.Road[0], 0, kRoadFast, at2("Road", 0));
            // Every entry names a table by its kind; the counted entries must
            // name a real formation or town, the rest may be left over.
            for (int e = 1; e <= kStackMax && c.ok(); ++e) {
                const int kind = h.Stack[kStackKindRow][e];
                const int index = h.Stack[kStackIndexRow][e];
                // An entry is counted when its position is within StackNmbr; StackNmbr 2 counts
                // entries 1 and 2 and leaves 3 onward as left-overs.
                const bool counted = e <= h.StackNmbr;
                // A counted entry needs a kind of at least 1, while a left-over one may be 0.
                c.Range(kind, counted ? 1 : 0, kStackHospital, [&] {
                    return "Hex" + Sub(x) + Sub(y) + ".Stack" + Sub(kStackKindRow) + Sub(e);
                });
                // Stopping here means StackKindHi is only asked about kinds that passed the bound.
                if (!c.ok()) break;
                // A kind of 0 names no table, so its index is not read; only a left-over entry can
                // reach this.
                if (kind == 0) continue;
                // The index bound comes from the kind's table; a left-over entry may still hold
                // index 0.
                c.Range(index, counted ? 1 : 0, StackKindHi(kind), [&] {
                    return "Hex" + Sub(x) + Sub(y) + ".Stack" + Sub(kStackIndexRow) + Sub(e);
                });
            }
        }
    return c.ok();
}

bool ValidateConnections(const TConnections& conns, int count, std::string& error) {
    Checker c(error);
    // count is checked first, and the loop tests the checker, so a bad count means no connection
    // is read and conns is only indexed within 1..kConnectionsMax.
    c.Range(count, 0, kConnectionsMax, [] { return std::string("connection count"); });
    for (int i = 1; i <= count && c.ok(); ++i) {
        const TConnect& k = conns[i];
        RecordChecks r(c, "Connections", i);
        // A zero entry links no towns.
        r.Ref(k.City1, kTownsHi, "City1");
        r.Ref(k.City2, kTownsHi, "City2");
        // DX runs from 0 up to kConnectThroughOne.
        r.Range(k.DX, 0, kConnectThroughOne, "DX");
    }
    return c.ok();
}

}  // namespace talvar
