#include "engine/command/reports.h"

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "engine/command/movement_step.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"

namespace talvar {

namespace {


// Army `a` (1 or 2) has a headquarters hex for reports to ride to.
bool HeadquartersOnMap(Word a) {
    return (a == 1 || a == 2) && Game->ArmyHQ[a].LX != 0 && Game->ArmyHQ[a].LY != 0;
}

enum class Ride { OnTheWay, Arrived, Stranded, NoHeadquarters };

// One hour of a report's ride towards the headquarters of army toArmy, for
// side. Arrived: the report stands on the headquarters' hex (also after a
// step taken this hour). Stranded: no route leads there from where it is.
// NoHeadquarters: its army has no headquarters on the map. A report stranded
// or without headquarters has not moved.
template <typename Report>
Ride Travel(Report& r, Word side) {
    if (!HeadquartersOnMap(r.ToArmy)) return Ride::NoHeadquarters;
    const Word tx = Game->ArmyHQ[r.ToArmy].LX;
    const Word ty = Game->ArmyHQ[r.ToArmy].LY;
    if (r.LX != tx || r.LY != ty) {
        // A report rides two hours in three.
        if (!RideTowards(r, tx, ty, side, [] { return Random(100) <= 67; })) return Ride::Stranded;
    }
    return r.LX == tx && r.LY == ty ? Ride::Arrived : Ride::OnTheWay;
}

template <typename Report>
void Start(Report& r) {
    r.Unread = false;
    r.Delivered = false;
    r.Written = Game->Current;
    for (int k = 1; k <= 5; ++k) r.Route[k] = 0;
}

template <typename Report>
void AddressFromCorps(Report& r, const TCorps& c) {
    r.ToArmy = c.Army;
    r.LX = c.LX;
    r.LY = c.LY;
    if (c.Army >= 1 && c.Army <= 2) {
        r.OX = Game->ArmyHQ[c.Army].LX;
        r.OY = Game->ArmyHQ[c.Army].LY;
    } else {
        r.OX = 0;
        r.OY = 0;
    }
}

void DeliverGeneralReport(Word i) {
    const TGeneralReports& r = Game->GenReports[i];
    if (!ValidCorps(r.FromCrp)) return;
    TCorps& c = Game->CrpsHQ[r.FromCrp];
    c.ReportedSpls = r.SupplySitn;
    c.ReportedDepot = r.SuppliedFrom;
    c.ReportedMorale = r.CurMorale;
    c.ReportedCrpStance = r.CurStance;
    c.ReportedCommandStress = r.CurCommandStress;
    c.ReportedX = r.CurLocX;
    c.ReportedY = r.CurLocY;
    c.ReportedOrderToGuns = r.OrderToGuns;
    c.ReportedInfantry = r.CurInfStr;
    c.ReportedCavalry = r.CurCavStr;
    c.ReportedGuns = r.CurArtyStr;
    for (int k = 1; k <= 12; ++k) {
        const Word d = r.Division[k];
        if (!ValidDivision(d)) continue;
        TDivision& dv = Game->Dvn[d];
        dv.ReportedX = r.CurDvnX[k];
        dv.ReportedY = r.CurDvnY[k];
        dv.ReportedMorale = r.CurDvnMorale[k];
        dv.ReportedFatigue = r.CurDvnFatigue[k];
        dv.ReportedStance = r.CurDvnStance[k];
        dv.ReportedStrngth = r.CurDvnStrngth[k];
        dv.ReportedStragglers = r.CurDvnStragglers[k];
        dv.ReportedWounded = r.CurDvnWounded[k];
        dv.ReportedDaysWOSPls = r.CurDvnDaysWOSPls[k];
    }
}

}  // namespace

Word GetAvailableGeneralReport() {
    for (int i = 1; i <= kGeneralReportSlots; ++i)
        if (Game->GenReports[i].FromCrp == 0) return static_cast<Word>(i);
    return 0;
}

Word GetAvailableBattleReport() {
    for (int i = 1; i <= kBattleReportSlots; ++i)
        if (Game->BtlReports[i].FromCrp == 0) return static_cast<Word>(i);
    return 0;
}

Word GetAvailableEnemyReport() {
    for (int i = 1; i <= kEnemyReportSlots; ++i) {
        const TEnemyReports& r = Game->EnemyReports[i];
        if (r.FromCrp == 0 && r.Sympathizer == 0) return static_cast<Word>(i);
    }
    return 0;
}

Word GetAvailableCaptureReport() {
    for (int i = 1; i <= kCaptureReportSlots; ++i)
        if (Game->CaptReports[i].NewSide == 0) return static_cast<Word>(i);
    return 0;
}

void WipeGeneralReport(Word Index) {
    if (Index < 1 || Index > kGeneralReportSlots) return;
    TGeneralReports& r = Game->GenReports[Index];
    r.Delivered = false;
    r.Unread = false;
    r.FromCrp = 0;
}

void WipeEnemyReport(Word Index) {
    if (Index < 1 || Index > kEnemyReportSlots) return;
    TEnemyReports& r = Game->EnemyReports[Index];
    r.Delivered = false;
    r.Unread = false;
    r.FromCrp = 0;
    r.Sympathizer = 0;
    r.EnemyID = 0;
    r.LocX = 0;
    r.LocY = 0;
    r.Strngth = 0;
    r.CrpID = 0;
}

void StartReport(TGeneralReports& r) { Start(r); }
void StartReport(TEnemyReports& r) { Start(r); }
void StartReport(TCaptureReports& r) { Start(r); }
void StartReport(TBattleReports& r) { Start(r); }

void AddressToCorpsArmy(TEnemyReports& r, const TCorps& c) { AddressFromCorps(r, c); }
void AddressToCorpsArmy(TCaptureReports& r, const TCorps& c) { AddressFromCorps(r, c); }
void AddressToCorpsArmy(TBattleReports& r, const TCorps& c) { AddressFromCorps(r, c); }

Word SendCorpsStatusReport(Word Corps) {
    if (!ValidCorps(Corps)) return 0;
    const TCorps& c = Game->CrpsHQ[Corps];
    if (c.Side != 1 && c.Side != 2) return 0;
    if (SideFog(c.Side) != kFogFull) return 0;
    // A corps without an army has no headquarters to report to.
    if (c.Army != 1 && c.Army != 2) return 0;
    const Word slot = GetAvailableGeneralReport();
    if (slot == 0) return 0;
    const TArmy& army = Game->ArmyHQ[c.Army];
    TGeneralReports& r = Game->GenReports[slot];
    StartReport(r);
    r.Active = true;
    r.FromCrp = Corps;
    r.ToArmy = c.Army;
    r.Side = c.Side;
    r.LX = c.LX;
    r.LY = c.LY;
    r.OX = army.LX;
    r.OY = army.LY;
    r.CurInfStr = c.Infantry;
    r.CurCavStr = c.Cavalry;
    r.CurArtyStr = c.Guns;
    r.CurMorale = c.AvgMorale;
    r.CurStance = c.CrpStance;
    r.CurCommandStress = c.CommandStress;
    r.CurLocX = c.LX;
    r.CurLocY = c.LY;
    r.SuppliedFrom = c.CurDepot;
    r.SupplySitn = c.CrySupplies;
    r.LastRecvdOrders = c.ReceivedOrders;
    r.OrderToGuns = c.OrderToGuns;
    r.WeHaveNoOrders = (c.LX == c.OX[1] && c.LY == c.OY[1]);
    int k = 0;
    for (int d = 1; d <= 105 && k < 12; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (!dv.Active || dv.Crp != Corps) continue;
        ++k;
        r.Division[k] = static_cast<Word>(d);
        r.CurDvnX[k] = dv.LX;
        r.CurDvnY[k] = dv.LY;
        r.CurDvnMorale[k] = dv.TacticalMorale;
        r.CurDvnFatigue[k] = dv.Fatigue;
        r.CurDvnStance[k] = dv.CurStance;
        r.CurDvnStrngth[k] = dv.Strngth;
        r.CurDvnStragglers[k] = dv.Stragglers;
        r.CurDvnWounded[k] = dv.Wounded;
        r.CurDvnDaysWOSPls[k] = dv.DaysWOSpls;
    }
    for (++k; k <= 12; ++k) {
        r.Division[k] = 0;
        r.CurDvnX[k] = 0;
        r.CurDvnY[k] = 0;
        r.CurDvnMorale[k] = 0;
        r.CurDvnFatigue[k] = 0;
        r.CurDvnStance[k] = 0;
        r.CurDvnStrngth[k] = 0;
        r.CurDvnStragglers[k] = 0;
        r.CurDvnWounded[k] = 0;
        r.CurDvnDaysWOSPls[k] = 0;
    }
    return slot;
}


void MoveReports() {
    // A freed general or enemy report that is still marked Active rides on
    // (and rolls its dice) like any other; being free, it delivers nothing.
    // A stranded general or enemy report gives its slot back at once: its
    // writer sends a fresh one soon enough, and waiting it would hold the
    // slot for as long as the way stays shut. Battle and capture news waits
    // for a route to open, unless its army has no headquarters to go to.
    for (int i = 1; i <= kGeneralReportSlots; ++i) {
        TGeneralReports& r = Game->GenReports[i];
        if (!r.Active) continue;
        switch (Travel(r, r.Side)) {
            case Ride::Arrived:
                DeliverGeneralReport(static_cast<Word>(i));
                WipeGeneralReport(static_cast<Word>(i));
                break;
            case Ride::Stranded:
            case Ride::NoHeadquarters:
                WipeGeneralReport(static_cast<Word>(i));
                r.Active = false;
                break;
            case Ride::OnTheWay: break;
        }
    }
    for (int i = 1; i <= kBattleReportSlots; ++i) {
        TBattleReports& r = Game->BtlReports[i];
        if (!r.Active || r.Delivered) continue;
        const Ride ride = Travel(r, r.Side);
        if (ride == Ride::Arrived) {
            r.Delivered = true;
            r.Unread = true;
        } else if (ride == Ride::NoHeadquarters) {
            r.FromCrp = 0;
            r.Active = false;
        }
    }
    for (int i = 1; i <= kCaptureReportSlots; ++i) {
        TCaptureReports& r = Game->CaptReports[i];
        if (!r.Active || r.Delivered) continue;
        // It rides for its army's side; an army of no side has no
        // headquarters to go to either.
        const Word side = ValidArmy(r.ToArmy) ? Game->ArmyHQ[r.ToArmy].Side : Word{0};
        const Ride ride = side == 0 ? Ride::NoHeadquarters : Travel(r, side);
        if (ride == Ride::Arrived) {
            r.Delivered = true;
            r.Unread = true;
        } else if (ride == Ride::NoHeadquarters) {
            r.NewSide = 0;
            r.Active = false;
        }
    }
    for (int i = 1; i <= kEnemyReportSlots; ++i) {
        TEnemyReports& r = Game->EnemyReports[i];
        if (!r.Active) continue;
        switch (Travel(r, r.Side)) {
            case Ride::Arrived:
                if (ValidDivision(r.EnemyID)) {
                    TDivision& dv = Game->Dvn[r.EnemyID];
                    dv.EnemyReportedX = r.LocX;
                    dv.EnemyReportedY = r.LocY;
                    dv.EnemyReportedStrength = r.Strngth;
                }
                WipeEnemyReport(static_cast<Word>(i));
                break;
            case Ride::Stranded:
            case Ride::NoHeadquarters:
                WipeEnemyReport(static_cast<Word>(i));
                r.Active = false;
                break;
            case Ride::OnTheWay: break;
        }
    }
}

}  // namespace talvar
