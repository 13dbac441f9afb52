#include "battle/battle_setup.h"

#include <algorithm>
#include <string>

#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reinforce.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// The side a division fights for in the forces count: anything but France is
// the Coalition.
int ForceSide(const TDivision& d) { return d.Side == kFrance ? kFrance : kCoalition; }

// Opens the slot's attacker and terrain from its hex: the side that does not
// control the hex attacks.
void SetAttackerAndTerrain(TBattleList& b) {
    const TerrainMap& hex = (*Map)(b.xx, b.yy);
    b.AtkSd = hex.Side == kFrance ? kCoalition : kFrance;
    b.Terrain = hex.Terrain;
}

bool HasCorpsEntry(const TBattleList& b, int side, Word crp) {
    for (int k = 1; k <= std::min<int>(b.CorpsNmbr[side], kBtlCorpsMax); ++k)
        if (b.BtlCorps[k][side].pcrp == crp) return true;
    return false;
}

// A skirmish or an overrun is told to every side that does not play under
// full fog; a side under full fog learns of its battles from its corps'
// reports and of the enemy only by sighting.
void AnnounceBattle(const std::string& text) {
    if (Game->PBEM) {
        for (Word s = kFrance; s <= kCoalition; ++s)
            if (SideFog(s) != kFogFull) SaveMessage(s, text);
    } else if (SideFog(CurSide) != kFogFull) {
        AnnounceCavalrySkirmish(text);
    }
}

// A side under full fog, told nothing of the overrun, still hears of its own
// divisions' surrenders.
void TellOwnSurrender(const TDivision& d) {
    if (SideFog(d.Side) != kFogFull) return;
    if (Game->PBEM)
        SaveMessage(d.Side, SurrenderText(d));
    else if (d.Side == CurSide)
        MessageDialog(SurrenderText(d));
}

std::string HexText(const TBattleList& b) { return NumToStr(b.xx) + "," + NumToStr(b.yy); }

// Divisions of a side at the slot (by their Side field).
int DivisionsOfSideAt(const TBattleList& b, int side) {
    int n = 0;
    for (int d = 1; d <= 105; ++d)
        if (Game->Dvn[d].Side == side && DivisionAtSlot(static_cast<Word>(d), b)) ++n;
    return n;
}

// Cavalry divisions of a side standing on the slot's hex, in screen stance
// and in any other stance (whether in play or not).
void CountCavalry(const TBattleList& b, int side, int& screen, int& other) {
    screen = other = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (dv.TrType != kTroopCavalry || dv.Side != side || dv.LX != b.xx || dv.LY != b.yy) continue;
        if (dv.CurStance == kStanceScreen)
            ++screen;
        else
            ++other;
    }
}

void Cancel(TBattleList& b) { b.xx = b.yy = 0; }

}  // namespace

TBattleList* CurrentBattleSlot() {
    const int s = Game->CurBattle;
    if (s < kBtlSlotFirst || s > kBtlSlotLast) return nullptr;
    return &Game->BtlList[s];
}

bool DivisionAtSlot(Word Dvn, const TBattleList& Slot) {
    if (!ValidDivision(Dvn)) return false;
    const TDivision& d = Game->Dvn[Dvn];
    return d.Active && Slot.InUse() && d.LX == Slot.xx && d.LY == Slot.yy;
}

bool CheckCombatPhase() {
    TGame& g = *Game;
    // Nothing of an earlier day's battles survives into today's slots.
    for (int s = kBtlSlotFirst; s <= kBtlSlotLast; ++s) g.BtlList[s] = TBattleList{};
    for (int d = 1; d <= 105; ++d) g.Dvn[d].InBattle = false;

    int opened = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = g.Dvn[d];
        if (!dv.Active || !dv.InContact) continue;
        const int s = dv.Side;
        if (s != kFrance && s != kCoalition) continue;
        if (!TMap::OnMap(dv.LX, dv.LY)) continue;
        int slot = 0;
        for (int k = 1; k <= opened && slot == 0; ++k)
            if (g.BtlList[k].xx == dv.LX && g.BtlList[k].yy == dv.LY) slot = k;
        if (slot == 0) {
            if (opened == kBtlSlotLast) continue;  // no room for another battle hex
            TBattleList& b = g.BtlList[++opened];
            b.xx = dv.LX;
            b.yy = dv.LY;
            SetAttackerAndTerrain(b);
            b.CorpsNmbr[s] = 1;
            b.BtlCorps[1][s].pcrp = dv.Crp;
            continue;
        }
        TBattleList& b = g.BtlList[slot];
        if (HasCorpsEntry(b, s, dv.Crp)) continue;
        SetAttackerAndTerrain(b);
        if (b.CorpsNmbr[s] >= kBtlCorpsMax) continue;  // no room for another corps
        b.CorpsNmbr[s] = static_cast<Word>(b.CorpsNmbr[s] + 1);
        b.BtlCorps[b.CorpsNmbr[s]][s].pcrp = dv.Crp;
    }

    for (int s = kBtlSlotFirst; s <= kBtlSlotLast; ++s) {
        const TBattleList& b = g.BtlList[s];
        if (b.xx != 0 && (b.CorpsNmbr[1] != 0 || b.CorpsNmbr[2] != 0)) return true;
    }
    return false;
}

void CountForcesInBattle(Word Slot) {
    TBattleList& b = Game->BtlList[Slot];
    for (int s = 1; s <= 2; ++s) b.ArtyTotal[s] = b.CavTotal[s] = b.InfTotal[s] = 0;
    for (int d = 1; d <= 105; ++d) {
        if (!DivisionAtSlot(static_cast<Word>(d), b)) continue;
        const TDivision& dv = Game->Dvn[d];
        const int s = ForceSide(dv);
        switch (dv.TrType) {
            case kTroopInfantry: b.InfTotal[s] = AddCapped(b.InfTotal[s], dv.Strngth); break;
            case kTroopCavalry: b.CavTotal[s] = AddCapped(b.CavTotal[s], dv.Strngth); break;
            case kTroopArtillery: b.ArtyTotal[s] = AddCapped(b.ArtyTotal[s], dv.Strngth); break;
            default: break;  // engineers count in no total
        }
    }
}

Word DetermineBattleType(Word Slot) {
    TGame& g = *Game;
    TBattleList& b = g.BtlList[Slot];
    Word kind = kBtlPitched;
    int t[3] = {0, 0, 0};
    bool cavOnly[3] = {false, false, false};
    for (int s = 1; s <= 2; ++s) {
        t[s] = b.InfTotal[s] + b.CavTotal[s] + b.ArtyTotal[s];
        cavOnly[s] = b.InfTotal[s] == 0 && b.CavTotal[s] != 0;
    }

    if (cavOnly[1] && cavOnly[2]) {
        bool screens[3] = {false, false, false};
        for (int s = 1; s <= 2; ++s) {
            int screen = 0, other = 0;
            CountCavalry(b, s, screen, other);
            screens[s] = screen > other;
        }
        kind = kBtlCavalryEven;
        if (screens[1] && !screens[2]) kind = kBtlCavalrySide1Plus2;
        if (screens[2] && !screens[1]) kind = kBtlCavalrySide2Plus2;
        AnnounceBattle("Cavalry skirmish at " + HexText(b));
    } else if (cavOnly[1] != cavOnly[2]) {
        const int c = cavOnly[1] ? 1 : 2;
        const int o = OtherSide(c);
        if (t[o] < b.CavTotal[c]) {
            AnnounceBattle("Cavalry overrun at " + HexText(b));
            for (int d = 1; d <= 105; ++d) {
                const TDivision& dv = g.Dvn[d];
                if (ForceSide(dv) != o || !DivisionAtSlot(static_cast<Word>(d), b)) continue;
                TellOwnSurrender(dv);
                g.VPS.Surrendered[o] = AddCapped(g.VPS.Surrendered[o], 1);
                g.VPS.Current = ScorePlus(g.VPS.Current, o == kCoalition ? 2 : -2);
                ClearDivision(static_cast<Word>(d));
            }
        }
    }

    // A clash of cavalry against cavalry is fought as a cavalry action, as it
    // was announced, whatever the sizes: the size rules decide the others.
    if (cavOnly[1] && cavOnly[2]) return kind;
    if (t[1] > 20 && t[2] < 10 && 2 * t[2] < t[1]) kind = kBtlSide2Withdraws;
    if (t[2] > 20 && t[1] < 10 && 2 * t[1] < t[2]) kind = kBtlSide1Withdraws;
    if (t[1] < 20 && t[2] < 20) {
        if (t[1] < t[2]) kind = kBtlSide1Withdraws;
        if (t[2] < t[1]) kind = kBtlSide2Withdraws;
    }
    return kind;
}

bool CheckForIllegalBattle() {
    TGame& g = *Game;
    for (int s = kBtlSlotFirst; s <= kBtlSlotLast; ++s) {
        TBattleList& b = g.BtlList[s];
        if (b.xx == 0) continue;
        if (b.CorpsNmbr[1] == 0 || b.CorpsNmbr[2] == 0) {
            Cancel(b);
            continue;
        }
        CountForcesInBattle(static_cast<Word>(s));
        if (b.InfTotal[1] + b.CavTotal[1] == 0 || b.InfTotal[2] + b.CavTotal[2] == 0) {
            Cancel(b);
            continue;
        }
        b.btltype = DetermineBattleType(static_cast<Word>(s));
        // After an overrun the overrun side has nobody left at the hex: there
        // is no battle left to fight there.
        if (DivisionsOfSideAt(b, kFrance) == 0 || DivisionsOfSideAt(b, kCoalition) == 0) Cancel(b);
    }
    for (int s = kBtlSlotFirst; s <= kBtlSlotLast; ++s) {
        const TBattleList& b = g.BtlList[s];
        if (b.xx != 0 && (b.CorpsNmbr[1] != 0 || b.CorpsNmbr[2] != 0)) return true;
    }
    return false;
}

void AssignBattleLeaders() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    TGame& g = *Game;
    for (int s = 1; s <= 2; ++s) {
        if (b.BattleLdrs[s] != 0) continue;
        b.BattleLdrshp[s] = 0;
        auto armyLeads = [&](const TArmy& a) {
            return a.Active && a.Side == s && ValidLeader(a.Leader);
        };
        // An army headquarters near the battle takes command.
        for (int a = 1; a <= 2; ++a) {
            const TArmy& army = g.ArmyHQ[a];
            if (!armyLeads(army) || Distance(army.LX, army.LY, b.xx, b.yy) > 2) continue;
            b.BattleLdrs[s] = army.Leader;
            b.BattleLdrshp[s] = g.Ldrs[army.Leader].Combat;
        }
        // Otherwise the strongest corps at the battle.
        if (b.BattleLdrs[s] == 0) {
            long best = 0;
            int bestCorps = 0;
            for (int k = 1; k <= std::min<int>(b.CorpsNmbr[s], kBtlCorpsMax); ++k) {
                const Word c = b.BtlCorps[k][s].pcrp;
                if (!ValidCorps(c)) continue;
                const TCorps& crp = g.CrpsHQ[c];
                if (!crp.Active || crp.Side != s || !ValidLeader(crp.Leader)) continue;
                long strength = 1;
                for (int d = 1; d <= 105; ++d)
                    if (g.Dvn[d].Crp == c && DivisionAtSlot(static_cast<Word>(d), b))
                        strength += g.Dvn[d].Strngth;
                if (strength > best) best = strength, bestCorps = c;
            }
            if (bestCorps != 0) {
                b.BattleLdrs[s] = g.CrpsHQ[bestCorps].Leader;
                b.BattleLdrshp[s] = g.CrpsHQ[bestCorps].Combat;
            }
        }
        // Otherwise the side's army commander from afar.
        if (b.BattleLdrs[s] == 0) {
            for (int a = 1; a <= 2; ++a) {
                const TArmy& army = g.ArmyHQ[a];
                if (!armyLeads(army)) continue;
                b.BattleLdrs[s] = army.Leader;
                b.BattleLdrshp[s] = g.Ldrs[army.Leader].Combat;
            }
        }
    }
}

void ListBattleDivisions() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= kBtlDvnsMax; ++k) b.Committed[k][s] = b.AllDvns[k][s] = TBtlDvn{};
        int n = 0;
        for (int d = 1; d <= 105 && n < kBtlDvnsMax; ++d) {
            TDivision& dv = Game->Dvn[d];
            if (dv.Side != s || !DivisionAtSlot(static_cast<Word>(d), b)) continue;
            TBtlDvn& e = b.AllDvns[++n][s];
            e.pdvn = static_cast<Word>(d);
            e.CV = dv.Strngth;
            e.Morale = dv.TacticalMorale;
            dv.InBattle = true;
            dv.CbtMode = kCbtNotEngaged;
        }
    }
}

void CommitInitialDivisions() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int s = 1; s <= 2; ++s) {
        int n = 0;
        for (int k = 1; k <= kBtlDvnsMax; ++k) {
            TBtlDvn& e = b.AllDvns[k][s];
            if (e.pdvn == 0) continue;
            if (e.arrival > b.StartTime) {
                e.arrival = static_cast<Word>((e.arrival - b.StartTime) / 6 + 1);
            } else {
                e.arrival = 0;
                b.Committed[++n][s] = e;
            }
        }
    }
}

namespace {

// The hour the division last stepped onto the battle hex today; 0 when it
// stood there before the day's moves. A trail hour past the day is read as
// the day's last hour.
Word ArrivalHour(const TDivision& dv, const TBattleList& b) {
    for (int n = 10; n >= 1; --n) {
        const TLocation& step = dv.Playback[n];
        if (step.x == 0 || step.y == 0 || step.dir < 1 || step.dir > 6) continue;
        TrX = step.x;
        TrY = step.y;
        Mover(step.dir);
        if (TrX == b.xx && TrY == b.yy) return std::min<Word>(step.hour, 24);
    }
    return 0;
}

}  // namespace

void AssignPitchedData() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    TGame& g = *Game;

    b.WinSd = kWinUndecided;
    for (int s = 1; s <= 2; ++s) {
        b.Casualties[s] = 0;
        for (int k = 1; k <= kBtlDvnsMax; ++k) b.Committed[k][s].pdvn = 0;
        for (int k = 1; k <= kBtlCorpsMax; ++k) b.BtlCorps[k][s].flank = false;
        b.Leaders[s] = b.BattleLdrs[s];
        b.CommandPts[s] = ValidLeader(b.BattleLdrs[s]) ? g.Ldrs[b.BattleLdrs[s]].Combat : 0;
        b.RedoubtBonus[s] = 0;
    }

    ListBattleDivisions();
    // Only the listed divisions fight: a side's count is what found room.
    for (int s = 1; s <= 2; ++s) {
        int n = 0;
        for (int k = 1; k <= kBtlDvnsMax; ++k)
            if (b.AllDvns[k][s].pdvn != 0) ++n;
        b.TotalUnits[s] = static_cast<Word>(n);
    }
    if (b.TotalUnits[1] == 0 || b.TotalUnits[2] == 0) {
        // A side with nobody at the hex cannot fight a pitched battle.
        Cancel(b);
        b.btltype = kBtlEmpty;
        return;
    }

    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= kBtlDvnsMax; ++k) {
            TBtlDvn& e = b.AllDvns[k][s];
            if (e.pdvn != 0) e.arrival = ArrivalHour(g.Dvn[e.pdvn], b);
        }

    // Each side is ready once more than half of it has arrived; the battle
    // starts when both are. The search ends with the day's last hour.
    Word start = 1;
    for (int s = 1; s <= 2; ++s) {
        Word h = 1;
        for (; h < 24; ++h) {
            int arrived = 0;
            for (int k = 1; k <= kBtlDvnsMax; ++k)
                if (b.AllDvns[k][s].pdvn != 0 && b.AllDvns[k][s].arrival <= h) ++arrived;
            if (b.TotalUnits[s] < 2 * arrived) break;
        }
        start = std::max(start, h);
    }
    b.StartTime = start;
    b.FinalRound = start <= 10 ? 4 : (start <= 15 ? 3 : (start <= 20 ? 2 : 1));

    CommitInitialDivisions();
}

Word FindAllDvnsIndex(Word Dvn, Word Side) {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr || (Side != kFrance && Side != kCoalition)) return 0;
    for (int k = 1; k <= kBtlDvnsMax; ++k)
        if (slot->AllDvns[k][Side].pdvn == Dvn) return static_cast<Word>(k);
    return 0;
}

void SetUpLists() {
    TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TBattleList& b = *slot;
    for (int s = 1; s <= 2; ++s) {
        for (int k = 1; k <= kBtlDvnsMax; ++k) b.Committed[k][s] = TBtlDvn{};
        int n = 0;
        for (int d = 1; d <= 105 && n < kBtlDvnsMax; ++d) {
            TDivision& dv = Game->Dvn[d];
            if (dv.Side != s || dv.CbtMode != kCbtEngaged || !DivisionAtSlot(static_cast<Word>(d), b))
                continue;
            // A division that reached the hex after set-up has no place in
            // the order of battle and stays off the field.
            const Word k = FindAllDvnsIndex(static_cast<Word>(d), static_cast<Word>(s));
            if (k == 0) continue;
            const TBtlDvn& listed = b.AllDvns[k][s];
            TBtlDvn& e = b.Committed[++n][s];
            e.pdvn = static_cast<Word>(d);
            e.arrival = 0;
            e.CV = listed.CV;
            e.Fatigue = listed.Fatigue;
            e.Morale = listed.Morale;
            e.Losses = listed.Losses;
            dv.InBattle = true;
        }
    }
}

}  // namespace talvar
