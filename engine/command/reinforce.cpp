#include "engine/command/reinforce.h"

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/messengers.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// Word sums stop at the largest Word instead of wrapping round to small values.
bool IsSide(int side) { return side == kFrance || side == kCoalition; }

// The hex is held by a side other than `side` (an uncontrolled hex is not).
bool HeldByOtherSide(Word x, Word y, int side) {
    if (!TMap::OnMap(x, y)) return false;
    const Byte held = (*Map)(x, y).Side;
    return IsSide(held) && held != side;
}

// The entry hex of `army`; false for no army or an entry hex off the map
// (a formation sent there would stand nowhere).
bool ArmyEntryHex(int army, Word& x, Word& y) {
    if (!ValidArmy(army)) return false;
    const TArmy& a = Game->ArmyHQ[army];
    if (!TMap::OnMap(a.EnterPtX, a.EnterPtY)) return false;
    x = a.EnterPtX;
    y = a.EnterPtY;
    return true;
}

bool Counting(Byte entry) { return entry >= kEntryCountdownFirst && entry <= kEntryCountdownLast; }
bool Conditional(Byte entry) {
    return entry >= kEntryConditionalFirst && entry <= kEntryConditionalLast;
}

void ArriveDivisions() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        if (dv.Active || dv.Strngth == 0 || !IsSide(dv.Side)) continue;
        if (dv.Crp == 0 && dv.EntryTurn != kEntryOnMap) {
            // Only a count of days goes down; a waiting or removed division stays.
            if (!Counting(dv.EntryTurn)) continue;
            --dv.EntryTurn;
            if (dv.EntryTurn != kEntryOnMap) continue;
            // Without a hex of its own (LX 0, or a row off the map) it enters
            // at its army's entry hex.
            if (!TMap::OnMap(dv.LX, dv.LY)) {
                Word ex = 0, ey = 0;
                if (!ArmyEntryHex(dv.Army, ex, ey)) continue;  // no army: it stays off the map
                dv.LX = ex;
                dv.LY = ey;
            }
            dv.Active = true;
        } else if (dv.EntryTurn == kEntryOnMap) {
            // Back on the map where it stands, whatever its corps is doing.
            if (!TMap::OnMap(dv.LX, dv.LY)) continue;  // nowhere to stand
            dv.Active = true;
        }
    }
}

void AnnounceArrival(const TCorps& corps) {
    if (!ValidLeader(corps.Leader)) return;
    const std::string text = Game->Ldrs[corps.Leader].Name.str() + " has arrived!";
    if (Game->PBEM)
        SaveMessage(corps.Side, text);
    else if (corps.Side == CurSide)
        MessageDialog(text);
}

void ArriveCorps(int c) {
    TCorps& corps = Game->CrpsHQ[c];
    corps.Active = true;
    if (!InsideEnd(corps.LX, corps.LY)) return;  // active, but nothing placed or told
    if (HeldByOtherSide(corps.LX, corps.LY, corps.Side)) {
        Word ex = 0, ey = 0;
        if (!ArmyEntryHex(corps.Army, ex, ey)) {
            corps.Active = false;
            return;
        }
        corps.LX = ex;
        corps.LY = ey;
    }
    AnnounceArrival(corps);
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        if (dv.Crp != c || !IsSide(dv.Side)) continue;
        dv.Active = true;
        dv.LX = corps.LX;
        dv.LY = corps.LY;
        dv.EntryTurn = kEntryOnMap;
    }
}

}  // namespace

void CheckForReinforcements() {
    ArriveDivisions();
    for (int c = 1; c <= 22; ++c) {
        TCorps& corps = Game->CrpsHQ[c];
        if (corps.Active && corps.EntryTurn != kEntryOnMap) corps.Active = false;
        if (!corps.Active && Counting(corps.EntryTurn)) --corps.EntryTurn;
        if (!corps.Active && Conditional(corps.EntryTurn) && ReinforcementTriggerClear()) {
            // The last day of a conditional count is the day of arrival.
            corps.EntryTurn = corps.EntryTurn == kEntryConditionalFirst
                                  ? kEntryOnMap
                                  : static_cast<Byte>(corps.EntryTurn - 1);
        }
        // An unused slot (no side) never arrives.
        if (!corps.Active && corps.EntryTurn == kEntryOnMap && IsSide(corps.Side)) ArriveCorps(c);
    }
}

bool ReinforcementTriggerClear() {
    const TCities& town = Game->Cities[27];
    for (int c = 1; c <= 22; ++c) {
        const TCorps& corps = Game->CrpsHQ[c];
        if (corps.Side == kFrance && corps.Active && corps.CrpStance >= kCrpStanceFallBack &&
            corps.LX == town.LX && corps.LY == town.LY)
            return false;
    }
    return true;
}

void DailyUnitCleanup() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        if (dv.Active && dv.Side == 0) dv.Active = false;
    }
    RemoveEmptyCorps();
}

void RemoveEmptyCorps() {
    for (int c = 1; c <= 22; ++c) {
        TCorps& corps = Game->CrpsHQ[c];
        if (!corps.Active || corps.EntryTurn != kEntryOnMap) continue;
        bool hasDivision = false;
        for (int d = 1; d <= 105 && !hasDivision; ++d) {
            const TDivision& dv = Game->Dvn[d];
            hasDivision = dv.Active && dv.Side == corps.Side && dv.EntryTurn == kEntryOnMap &&
                          dv.Crp == c;
        }
        if (hasDivision) continue;
        if (ValidLeader(corps.Leader)) {
            const std::string name = Game->Ldrs[corps.Leader].Name.str();
            // The Coalition speaks of the columns of 1805.
            const auto text = [&](long viewer) {
                const bool column = viewer == kCoalition && Game->Current.Year == 1805;
                return std::string(column ? "Column under " : "Corps under ") + name +
                       " has been removed.";
            };
            // Each side is told as the viewing side is in a solitaire game.
            if (Game->PBEM) {
                for (Word s = kFrance; s <= kCoalition; ++s)
                    if (SideIsTold(s, corps.Side)) SaveMessage(s, text(s));
            } else if (ViewerIsTold(corps.Side)) {
                AnnounceSupplyCapture(text(CurSide));
            }
            Game->Ldrs[corps.Leader].Assigned = 0;
        }
        RemoveCorps(static_cast<Word>(c));
    }
}

void RemoveCorps(Word Crp) {
    TCorps& c = Game->CrpsHQ[Crp];
    c.Active = false;
    c.AIControl = true;
    c.Inspire = c.Combat = c.Admin = 0;
    c.LX = c.LY = 0;
    c.Leader = 0;
    c.Side = 0;
    c.Army = 0;
    for (int i = 1; i <= 3; ++i) c.OX[i] = c.OY[i] = 0;
    c.TempOX = c.TempOY = 0;
    c.EntryTurn = kEntryRemoved;
    c.Ntn = c.CrySupplies = c.CommandStress = c.Urgency = 0;
    c.AvgMorale = 0;
    c.AvgFatigue = c.Infantry = c.Cavalry = 0;
    c.NbrBrgd = 0;
    for (int m = 1; m <= 500; ++m)
        if (Game->Messenger[m].ToCorps == Crp)
            WipeOutMessenger(static_cast<Word>(m));
}

void ClearDivision(Word Dvn) {
    TDivision& dv = Game->Dvn[Dvn];
    if (dv.TrType == kTroopEngineers) {
        if (!ValidArmy(dv.Army)) return;
        const TArmy& army = Game->ArmyHQ[dv.Army];
        if (TMap::OnMap(army.EnterPtX, army.EnterPtY) &&
            (*Map)(army.EnterPtX, army.EnterPtY).Side == dv.Side) {
            dv.LX = army.EnterPtX;
            dv.LY = army.EnterPtY;
        } else if (TMap::OnMap(army.LX, army.LY)) {
            dv.LX = army.LX;
            dv.LY = army.LY;
        }  // an army headquarters off the map: the engineers stay where they are
        return;
    }
    dv.Name.set("");
    dv.Active = dv.InContact = dv.Known = false;
    for (int i = 1; i <= 3; ++i) dv.Action[i] = kActionNone;
    dv.LX = dv.LY = 0;
    dv.Side = 0;
    dv.Ntn = 0;
    dv.Army = dv.Crp = 0;
    dv.Strngth = 0;
    dv.TrType = kTroopNone;
    dv.TacticalMorale = 0;
    dv.MovePulses = 0;
    dv.EntryTurn = kEntryRemoved;
    dv.Quality = 0;
    dv.CurStance = 0;
    dv.RetreatU = 0;
    dv.OX = dv.OY = 0;
    for (int i = 1; i <= 100; ++i) dv.Route[i] = kRouteEnd;
}

void SetAllForcesToStartPositions() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        if (dv.Active && dv.StartX != 0) {
            dv.LX = dv.StartX;
            dv.LY = dv.StartY;
        }
    }
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (army.Active && army.StartX != 0) {
            army.LX = army.StartX;
            army.LY = army.StartY;
        }
    }
    for (int c = 1; c <= 22; ++c) {
        TCorps& corps = Game->CrpsHQ[c];
        if (corps.Active && corps.StartX != 0) {
            corps.LX = corps.StartX;
            corps.LY = corps.StartY;
        }
    }
}

void SkirmishReset() {
    const int ex = PlayEndX(), ey = PlayEndY();
    for (int x = 1; x <= ex; ++x)
        for (int y = 1; y <= ey; ++y) {
            (*Map)(x, y).LastStrngth[1] = 0;
            (*Map)(x, y).LastStrngth[2] = 0;
        }
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (!dv.Active || !IsSide(dv.Side) || !TMap::OnMap(dv.LX, dv.LY)) continue;
        Word& sum = (*Map)(dv.LX, dv.LY).LastStrngth[dv.Side];
        sum = AddCapped(sum, dv.Strngth);
    }
}

}  // namespace talvar
