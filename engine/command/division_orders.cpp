// Division orders and decisions.
#include "engine/command/division_orders.h"

#include <string>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reinforce.h"
#include "engine/map/route_services.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

constexpr int kDivisions = 105;


TCorps* CorpsOf(const TDivision& d) {
    return d.Crp >= 1 && d.Crp <= 22 ? &Game->CrpsHQ[d.Crp] : nullptr;
}

TArmy* ArmyOf(const TDivision& d) {
    return d.Army >= 1 && d.Army <= 2 ? &Game->ArmyHQ[d.Army] : nullptr;
}

bool OnHex(const TDivision& d, Word x, Word y) { return d.LX == x && d.LY == y; }

bool OnObjective(const TDivision& d) { return d.LX == d.OX && d.LY == d.OY; }

bool CorpsShattered(const TDivision& d) {
    const TCorps* c = CorpsOf(d);
    return c != nullptr && c->CrpStance == kCrpStanceShattered;
}

// Two dice of 0..5.
int TwoDice() {
    const int a = Random(6);
    const int b = Random(6);
    return a + b;
}

bool IsRest(Word action) { return action == kActionNone || action == kActionRest; }

// How quickly the division's wait runs down: the pace value P.
int PaceValue(const TDivision& d, int k) {
    int p = 0;
    if (const TCorps* c = CorpsOf(d))
        p = (static_cast<int>(c->Admin) + static_cast<int>(c->Urgency)) / 2;
    else if (const TArmy* a = ArmyOf(d))
        p = a->Admin / 2;
    if (d.TrType == kTroopCavalry || d.TrType == kTroopArtillery) p += 2;
    if (k >= 2) p += 4;
    if (d.HearGuns) p += 4;
    if (IsRest(d.Action[1])) p += 2;
    if (IsRest(d.Action[2])) p += 1;
    if (IsRest(d.Action[3])) p += 1;
    // The Austrian columns were slow to get going in the morning: the loss
    // is taken from the whole pace, rested bonuses included.
    if (d.Ntn == kNationAustrian) {
        int loss = 0;
        if (Game->Current.Year == 1805 && Pulse >= 1 && Pulse <= 8) loss = 6;
        if (Game->Current.Year == 1809 && Pulse >= 1 && Pulse <= 4) loss = 4;
        p = p - loss < 0 ? 0 : p - loss;
    }
    return p;
}

// Distance to the nearest enemy division that still fights; an enemy next
// door across a hexside without road counts as 2. 100 when there is none.
int NearestEnemy(const TDivision& d) {
    int n = 100;
    for (int i = 1; i <= kDivisions; ++i) {
        const TDivision& e = Game->Dvn[i];
        if (!e.Active || e.Side == 0 || e.Side == d.Side) continue;
        if (e.TacticalMorale == 0 || e.Strngth == 0) continue;
        int dist = Distance(d.LX, d.LY, e.LX, e.LY);
        if (dist == 1) {
            for (int dir = 1; dir <= 6; ++dir) {
                int x = d.LX, y = d.LY;
                NeighbourOf(x, y, dir);
                if (x != e.LX || y != e.LY) continue;
                // A road whose bridge is down carries nobody across.
                if (!InsideEnd(d.LX, d.LY) || (*Map)(d.LX, d.LY).Road[dir] == 0 ||
                    BridgeDownAcross(d.LX, d.LY, static_cast<Word>(dir)))
                    dist = 2;
                break;
            }
        }
        if (dist < n) n = dist;
    }
    return n;
}

// Town of the division's retreat for the morale rule: its corps' retreat
// town, or its army's communication centre without a corps.
int MoraleRetreatTown(const TDivision& d) {
    if (const TCorps* c = CorpsOf(d)) return ValidTown(c->RetreatTown) ? c->RetreatTown : 0;
    if (const TArmy* a = ArmyOf(d)) return ValidTown(a->CommSource) ? a->CommSource : 0;
    return 0;
}

bool EnemyOnHex(const TDivision& d) {
    for (int i = 1; i <= kDivisions; ++i) {
        const TDivision& e = Game->Dvn[i];
        if (e.Active && e.Side != 0 && e.Side != d.Side && OnHex(e, d.LX, d.LY)) return true;
    }
    return false;
}

void ClearRoute(TDivision& d) {
    for (int k = 1; k <= 100; ++k) d.Route[k] = kRouteEnd;
}

// Retreat route towards town t: the objective becomes the town's hex and the
// division falls back.
void RetreatTowards(Word Division, int t) {
    TDivision& d = Game->Dvn[Division];
    const TCities& town = Game->Cities[t];
    d.OX = town.LX;
    d.OY = town.LY;
    d.CurStance = kStanceFallBack;
    UnitRetreating(Division, d.LX, d.LY, town.LX, town.LY, d.Side);
}

// An artillery division keeps its escort: with no enemy on its hex and a
// non-artillery division of its corps beside it, it leaves only when another
// division of its corps stands on the next hex of its route.
bool ArtilleryMayLeave(Word Division) {
    const TDivision& d = Game->Dvn[Division];
    if (d.Crp == 0 || EnemyOnHex(d)) return true;
    bool escorted = false;
    for (int i = 1; i <= kDivisions && !escorted; ++i) {
        const TDivision& o = Game->Dvn[i];
        escorted = i != Division && o.Active && o.Crp == d.Crp && o.Side == d.Side &&
                   o.TrType != kTroopArtillery && OnHex(o, d.LX, d.LY);
    }
    if (!escorted) return true;
    TrX = d.LX;
    TrY = d.LY;
    Mover(d.Route[1]);
    for (int i = 1; i <= kDivisions; ++i) {
        const TDivision& o = Game->Dvn[i];
        if (i != Division && o.Active && o.Crp == d.Crp && o.Side == d.Side &&
            OnHex(o, TrX, TrY))
            return true;
    }
    return false;
}

void Show(Word side, const std::string& text) {
    if (Game->PBEM)
        SaveMessage(side, text);
    else
        MessageDialog(text);
}

}  // namespace

bool DivisionOrderAcceptance(Word Division, Word Messenger) {
    if (Division == 0 || Messenger == 0) return false;
    TDivision& d = Game->Dvn[Division];
    const TMessenger& m = Game->Messenger[Messenger];

    const TCorps* c = CorpsOf(d);
    const int limit = c == nullptr ? 5 : c->Confidence + 4;
    if (TwoDice() > limit) return false;

    if (d.Side == CurSide && m.FromArmy != 0 && (d.Side == 1 || d.Side == 2) &&
        SideFog(d.Side) == kFogMinimal) {
        const std::string text = d.Name.str() + " has received new orders.";
        if (Game->PBEM)
            SaveMessage(d.Side, text);
        else
            AnnounceOrdersArrived(text);
    }

    d.OX = m.OX;
    d.OY = m.OY;
    if (m.Urgency != 0) d.Urgency = m.Urgency;
    if (m.NewStance >= 1 && m.NewStance <= kStanceDemolishBridge && d.CurStance != kStanceRout)
        d.CurStance = static_cast<Byte>(m.NewStance);
    if (d.CurStance == kStanceRout && d.TacticalMorale > 0) d.CurStance = kStanceFallBack;
    d.BridgeNmbr = m.BridgeNumber;
    if (m.FromArmy != 0) d.Detached = true;
    return true;
}

Integer FriendlyCombatValueInHex(Word X, Word Y, Byte Side) {
    Integer sum = 0;
    Integer n = 0;
    for (int i = 1; i <= kDivisions; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!d.Active || d.Side != Side || !OnHex(d, X, Y)) continue;
        sum += static_cast<Integer>(d.TacticalMorale) + d.Quality - static_cast<Integer>(d.Fatigue);
        ++n;
    }
    if (n == 0 || sum < 0) return 0;
    return sum / n + 1;
}

void ChargeSurrender(const TDivision& d) {
    if (d.Side == 1 || d.Side == 2)
        Game->VPS.Surrendered[d.Side] = AddCapped(Game->VPS.Surrendered[d.Side], 1);
    long points = 0;
    switch (d.Ntn) {
        case kNationFrench: points -= 2; break;
        case kNationAustrian: points += 2; break;
        case kNationRussian: points += 3; break;
        default: break;
    }
    if (d.Side == kFrance) points -= 1;
    if (d.Side == kCoalition) points += 1;
    Game->VPS.Current = ScorePlus(Game->VPS.Current, points);
}

std::string SurrenderText(const TDivision& d) {
    std::string nation;
    switch (d.Ntn) {
        case kNationFrench: nation = "(French) "; break;
        case kNationAustrian: nation = "(Austrian) "; break;
        case kNationRussian: nation = "(Russian) "; break;
        default: break;
    }
    return nation + d.Name.str() + " at " + NumToStr(d.LX) + "," + NumToStr(d.LY) + " has surrendered!";
}

void DivisionSurrender(Word Division) {
    TDivision& d = Game->Dvn[Division];
    // Its own side always hears of it; under full fog the enemy does not.
    if (Game->PBEM || ViewerIsTold(d.Side)) Show(d.Side, SurrenderText(d));
    ChargeSurrender(d);
    ClearDivision(Division);
}

Word DivisionThinking(Word Division) {
    bool surrendered = false;
    return DivisionThinking(Division, surrendered);
}

Word DivisionThinking(Word Division, bool& Surrendered) {
    Surrendered = false;
    if (Division == 0) return kActionNone;
    TDivision& d = Game->Dvn[Division];
    TCorps* corps = CorpsOf(d);
    const TArmy* army = ArmyOf(d);

    // 1. Distance to the commander's headquarters.
    int k = 0;
    if (corps != nullptr)
        k = Distance(corps->LX, corps->LY, d.LX, d.LY);
    else if (army != nullptr)
        k = Distance(army->LX, army->LY, d.LX, d.LY);

    // 2. The wait runs down: one chance, two when marching to the guns.
    const int chances = d.HearGuns ? 2 : 1;
    for (int s = 0; s < chances; ++s) {
        if (d.MovePulses == 0) break;
        const int p = PaceValue(d, k);
        if (p >= TwoDice() + 2) --d.MovePulses;
    }

    // 3. The history moves on.
    d.Action[3] = d.Action[2];
    d.Action[2] = d.Action[1];
    d.Action[1] = kActionNone;
    int march = 0, engage = 0, rest = 0, work = 0;

    // 4. Still waiting.
    if (d.MovePulses > 0) return kActionNone;

    const bool inContact = d.InContact;

    // 5. A shattered corps pulls its divisions back.
    if (CorpsShattered(d) && d.CurStance != kStanceRout) d.CurStance = kStanceFallBack;

    // 6. Engineer work at the objective.
    if (OnObjective(d) &&
        (d.CurStance == kStanceBuildBridge || d.CurStance == kStanceDemolishBridge))
        work = 1;

    // 7. The nearest enemy.
    const int n = NearestEnemy(d);
    bool retreat = false;

    // 8. Contact.
    if (inContact || n == 1) {
        engage += Random(10) + 30;
        retreat = d.Strngth == 0 || (d.CurStance == kStanceRout && !inContact) ||
                  d.CurStance < kStanceDefend ||
                  2 * static_cast<int>(d.Strngth) < static_cast<int>(d.Wounded) + d.Stragglers ||
                  (!inContact && d.Fatigue > 11);
        if (!inContact && !retreat) {
            const Integer v = FriendlyCombatValueInHex(d.LX, d.LY, d.Side);
            if (v == 0)
                retreat = true;
            else
                engage += TwoDice();
        }
    }

    // 9. Falling back rules out fighting and work.
    if (retreat) {
        engage = 0;
        march += Random(10) + 30;
        work = 0;
    } else {
        march = 0;
    }

    // 10. The objective.
    if (d.OX != 0 && d.OY != 0 && !inContact) {
        if (!OnObjective(d))
            march += Random(6) + 5;
        else
            rest += Random(10) + 20;
    }

    // 11. Morale.
    if (!inContact) {
        if (d.TacticalMorale == 0) {
            const int t = MoraleRetreatTown(d);
            const int r =
                t == 0 ? 0 : Distance(Game->Cities[t].LX, Game->Cities[t].LY, d.LX, d.LY);
            if (r > 3) {
                d.CurStance = kStanceFallBack;
                march += Random(10) + 10;
            } else {
                rest += Random(10) + 10;
            }
        } else if (d.TacticalMorale <= 3) {
            rest += Random(10) + 5;
        } else if (d.TacticalMorale <= 6) {
            rest += Random(5) + 2;
        } else {
            rest += Random(5);
        }
    }

    // 12. Rest day.
    if (corps != nullptr && corps->RestDay && !inContact) rest += 100;

    // 13. Fatigue.
    if (static_cast<int>(d.Fatigue) < march) march -= d.Fatigue;
    if (!inContact) rest += 2 * static_cast<int>(d.Fatigue);

    // 14. A routed division in contact cannot rest.
    if (d.CurStance == kStanceRout && inContact) rest = 0;

    // 15. A division that must fall back with the enemy close: a routed one
    // runs, another weighs its retreat by how near the enemy is. A division
    // free to fight is not held back here, so armies can close.
    if ((inContact || n <= 4) && retreat) {
        if (d.CurStance == kStanceRout) {
            const int a = Random(12);
            const int b = Random(12);
            march += a + b + 10;
        } else if (!inContact) {
            if (n > 2) {
                rest += Random(10) + 10;
                march /= n + 1;
            } else {
                march += Random(12) + 4;
            }
        }
    }

    // 16. Stragglers to gather or wait for. The urgency is tested whenever
    // there are stragglers; only a division out of contact acts on it.
    if (d.Stragglers > 0) {
        if (Random(10) < d.Urgency) {
            if (!inContact) march += Random(10);
        } else if (!inContact) {
            rest += Random(d.Fatigue);
        }
    }

    // 17. A routed division does not engage.
    if (d.CurStance == kStanceRout) engage = 0;

    // 18. Artillery keeps its escort.
    if (d.TrType == kTroopArtillery && march > 0 && d.Route[1] != kRouteEnd &&
        !ArtilleryMayLeave(Division))
        march = 0;

    // 19. Straying from the corps.
    if (!d.Detached && corps != nullptr && Distance(corps->LX, corps->LY, d.LX, d.LY) > 4) {
        d.OX = corps->LX;
        d.OY = corps->LY;
        if (!inContact) march *= 2;
    }

    // 20. Engineer work wins whenever its condition holds.
    if (work != 0) work = work + engage + march + rest;

    // 21. Decision: ties go to the earlier score.
    int best = 0;
    Word choice = kActionNone;
    if (march > best) best = march, choice = kActionMarch;
    if (engage > best) best = engage, choice = kActionEngage;
    if (rest > best) best = rest, choice = kActionRest;
    if (work > best) best = work, choice = kActionEngineerWork;

    if (choice == kActionMarch && retreat) {
        d.Action[1] = kActionMarch;
        ClearRoute(d);
        if (corps != nullptr && ValidTown(corps->RetreatTown))
            RetreatTowards(Division, corps->RetreatTown);
        if (d.Route[1] == kRouteEnd && army != nullptr && ValidTown(army->CommSource))
            RetreatTowards(Division, army->CommSource);
        if (d.Route[1] == kRouteEnd && d.TacticalMorale <= 3) {
            DivisionSurrender(Division);
            Surrendered = true;
            return kActionNone;
        }
    } else if (choice == kActionMarch) {
        d.Action[1] = kActionRest;
        if (d.Route[1] == kRouteEnd && d.OX != 0) {
            // A bad objective is dropped rather than planned towards. The
            // division's own hex is inside the playing area here.
            if (d.OX > Game->EndX) d.OX = 0;
            if (d.OY == 0 || d.OY > Game->EndY) d.OY = 0;
        }
        const bool aiControl = corps != nullptr && corps->AIControl;
        if (aiControl || (d.OX != 0 && d.OY != 0)) {
            ClearRoute(d);
            UnitManeuvering(Division, d.LX, d.LY, d.OX, d.OY, d.Side);
        }
        if (d.Route[1] != kRouteEnd) d.Action[1] = kActionMarch;
    } else {
        d.Action[1] = choice;
    }
    return d.Action[1];
}

}  // namespace talvar
