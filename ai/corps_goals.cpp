/*
 * Hands out the goals of one side's corps and sends them as messenger orders. The steps run in
 * army_thinking's order and share each corps' CurGoal, Objective, isAvailable and Supporting.
 * LookForBeingCutOff first clears the friendly corps' goals and turns cut-off corps back to their
 * communication centre. The retreat, concentration and objective steps then claim available corps
 * for towns by their rating fields, the reinforcement step adds helpers, SendOrders starts a
 * messenger for each corps with a goal, and SetDelayCorps ties together corps bound for one town.
 */
#include "ai/corps_goals.h"

#include <array>
#include <vector>

#include "ai/history.h"
#include "ai/situation_facts.h"
#include "engine/command/corps_command.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/messengers.h"
#include "engine/map/route_services.h"

namespace talvar {
namespace {

// Lies above the 100-hex cut in orderObjective, so a town without a route is never picked.
constexpr int kUnreachable = 101;

TCorps& Corps(int k) { return Game->CrpsHQ[k]; }
TCities& Town(int t) { return Game->Cities[t]; }

// The corps' army, or none for a corps without one.
TArmy* ArmyOf(const TCorps& c) { return ValidArmy(c.Army) ? &Game->ArmyHQ[c.Army] : nullptr; }


// Example: with BreakPt 40, a corps with supplies may attack only while CommandStress is below 20.
bool FitToAttack(const TCorps& c) {
    return c.CrySupplies != 0 && long{c.CommandStress} < long{c.BreakPt} / 2;
}

bool Friendly(const TCorps& c) { return c.Active && c.isFriendlyHQ; }

}  // namespace

void LookForBeingCutOff(Word s) {
    if (AIMemory != nullptr && AIMemory->CurGameNbr >= 1 && AIMemory->CurGameNbr <= kDiarySlots) {
        TGameSituation& slot = AIMemory->GameSits[AIMemory->CurGameNbr];
        // A slot still without a plan after the day's plan check gets one of the first three plan
        // indices by dice.
        if (slot.Personality == 0) slot.Personality = static_cast<Word>(Random(3) + 1);
    }
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Corps(k);
        if (!c.Active || c.Side != s || !c.isFriendlyHQ) continue;
        // The side's friendly corps start the day without goal, objective, delay or supported
        // corps.
        c.CurGoal = c.Objective = c.DelayCorps = c.Supporting = 0;
        const TArmy* army = ArmyOf(c);
        // A cut-off corps whose army has a valid communication centre leaves the pool and is sent
        // back there.
        if (c.CutOff && army != nullptr && ValidTown(army->CommSource)) {
            c.isAvailable = false;
            c.CurGoal = kGoalRetreatToLOC;
            c.Objective = army->CommSource;
        }
    }
}

void orderRetreatArmy(Word s) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != s) continue;
        Word best = 0, bestRating = 0;
        for (int t = 1; t <= 52; ++t) {
            TCities& c = Town(t);
            if (c.RetreatTargetRating == 0) continue;
            long rating = c.RetreatTargetRating;
            // Example: rating 20 with the entry point 15 hexes away (e 3) adds 7 to make 27; 30
            // hexes from the army add 6, and (6 + 27) / 3 gives 11.
            const int e = Distance(c.LX, c.LY, army.EnterPtX, army.EnterPtY) / 5;
            if (e < 10) rating += 10 - e;
            rating = (Distance(c.LX, c.LY, army.LX, army.LY) / 5 + rating) / 3;
            // The adjusted rating is written back, so a second army of the side starts from the
            // first one's result.
            c.RetreatTargetRating = WordCapped(rating);
            if (c.RetreatTargetRating > bestRating) {
                best = static_cast<Word>(t);
                bestRating = c.RetreatTargetRating;
            }
        }
        // RetreatTo is kept for every army, but only a retreating one concentrates there and turns
        // corps around.
        army.RetreatTo = best;
        if (!army.Retreating) continue;
        army.ConcentrateAt = best;
        if (best == 0) continue;
        // Every active corps of the side gets the retreat town, whatever its army.
        for (int k = 1; k <= 22; ++k) {
            TCorps& c = Corps(k);
            if (!c.Active || c.Side != s) continue;
            c.Objective = best;
            c.CurGoal = kGoalRetreatToLOC;
        }
    }
}

void orderConcentrateTheArmy(Word s) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != s || !ValidTown(army.ConcentrateAt)) continue;
        const Word at = army.ConcentrateAt;
        const TCities& town = Town(at);
        // Example: 8000 known enemy call for 10000; a town with no known enemy gets no
        // concentration.
        long need = long{town.KnownEnemyStrength} * 5 / 4;
        if (need == 0) continue;
        std::vector<int> given;
        // Rings widen from 2 to 6 hexes until the need is met; corps already concentrating there
        // are skipped, so none is counted twice.
        for (int radius = 2; radius <= 6 && need > 0; ++radius) {
            for (int k = 1; k <= 22; ++k) {
                TCorps& c = Corps(k);
                if (!c.Active || c.Army != a || c.Side != s || c.inBattle || c.CutOff ||
                    c.CrpStance == kCrpStanceShattered)
                    continue;
                if (c.Objective == at && c.CurGoal == kGoalConcentrate) continue;
                if (Distance(c.LX, c.LY, town.LX, town.LY) > radius) continue;
                c.isAvailable = false;
                c.Objective = at;
                c.CurGoal = kGoalConcentrate;
                given.push_back(k);
                need -= CorpsDivisionStrength(k);
                if (need < 0) need = 0;
            }
        }
        // A need still open at six hexes calls the whole concentration off.
        if (need <= 0) continue;
        // Called off: the corps given to it go back to the pool.
        for (int k : given) {
            TCorps& c = Corps(k);
            c.isAvailable = true;
            c.Objective = 0;
            c.CurGoal = kGoalNone;
        }
    }
}

void orderObjective(Word s) {
    // Retreat ratings are halved after orderRetreatArmy has used them and before they compete with
    // the other ratings below.
    for (int t = 1; t <= 52; ++t) Town(t).RetreatTargetRating = static_cast<Word>(Town(t).RetreatTargetRating / 2);
    Word top = 0;
    for (int t = 1; t <= 52; ++t) {
        const TCities& c = Town(t);
        for (Word r : {c.HoldTargetRating, c.RetreatTargetRating, c.ProtectTargetRating, c.AttackTargetRating})
            if (r > top) top = r;
    }
    // Route lengths from each corps to each town, found once: the map does
    // not change while the goals are handed out.
    std::array<std::array<int, 53>, 23> routes;
    // -1 marks a route not yet traced; rows and columns are indexed by corps and town numbers from
    // 1.
    for (auto& row : routes) row.fill(-1);
    auto routeLength = [&](int k, int t) {
        int& len = routes[k][t];
        if (len < 0) {
            const TCorps& c = Corps(k);
            const Word l = TraceManeuver(c.LX, c.LY, Town(t).LX, Town(t).LY, s);
            // No route is out of reach, never the nearest.
            len = TrFound ? l : kUnreachable;
        }
        return len;
    };

    // Towns are served from the highest rating down, so better-rated towns claim corps first; a
    // town whose ratings of several kinds equal n gets all of them through one assign.
    for (int n = top; n >= 1; --n) {
        for (int i = 1; i <= 52; ++i) {
            const TCities& town = Town(i);
            const bool hold = town.HoldTargetRating == n, retreat = town.RetreatTargetRating == n,
                       protect = town.ProtectTargetRating == n, attack = town.AttackTargetRating == n;
            if (!hold && !retreat && !protect && !attack) continue;
            // One corps fills an ordinary town; an army's concentration town asks for the known
            // enemy strength.
            long need = 1;
            for (int a = 1; a <= 2; ++a) {
                const TArmy& army = Game->ArmyHQ[a];
                if (army.Active && army.Side == s && army.ConcentrateAt == i) need = town.KnownEnemyStrength;
            }
            auto assign = [&](int k) {
                TCorps& c = Corps(k);
                c.isAvailable = false;
                c.Objective = static_cast<Word>(i);
                // Hold and retreat end the need at once, while protect and attack subtract the
                // corps' strength; at a concentration town facing 12000, corps of 7000 and 6000
                // are both sent.
                if (hold) {
                    c.CurGoal = kGoalHold;
                    need = 0;
                }
                if (retreat) {
                    if (c.CrpStance < kCrpStanceHold) c.CurGoal = kGoalRetreatToLOC;
                    need = 0;
                }
                if (protect) {
                    c.CurGoal = kGoalProtect;
                    need -= CorpsDivisionStrength(k);
                }
                if (attack) {
                    c.CurGoal = kGoalAttack;
                    need -= CorpsDivisionStrength(k);
                }
                if (need < 0) need = 0;
            };
            // The town's closest corps, when free, takes it outright; if that corps already has
            // another objective, the town is passed over at this rating.
            const Word nearest = town.isClosestCorpsTo;
            if (ValidCorps(nearest)) {
                const TCorps& c = Corps(nearest);
                if (Friendly(c) && c.isAvailable && c.CurGoal == kGoalNone) {
                    if (c.Objective != 0 && c.Objective != i) continue;
                    assign(nearest);
                    continue;
                }
            }
            while (need > 0) {
                int chosen = 0, best = 0;
                for (int k = 1; k <= 22; ++k) {
                    const TCorps& c = Corps(k);
                    // Corps of a retreating army may go only to retreat towns and the rest never
                    // to them, and attack needs FitToAttack.
                    if (!Friendly(c) || !c.isAvailable || c.Objective != 0 || c.CurGoal != kGoalNone)
                        continue;
                    const TArmy* army = ArmyOf(c);
                    if (army != nullptr && army->Retreating) {
                        if (!retreat) continue;
                    } else {
                        if (retreat) continue;
                        if (attack && !FitToAttack(c)) continue;
                    }
                    const int len = routeLength(k, i);
                    if (len >= 100) continue;
                    if (chosen == 0 || len < best) {
                        chosen = k;
                        best = len;
                    }
                }
                // The nearest corps by route wins, lower number on ties; when none is left, the
                // need stays open.
                if (chosen == 0) break;
                assign(chosen);
            }
        }
    }
}

void orderOfReinforce(Word s) {
    for (int i = 1; i <= 22; ++i) {
        TCorps& c = Corps(i);
        // Corps holding a goal other than support get helpers when short of NeedsReinfs or in
        // battle.
        if (!Friendly(c) || c.Side != s || c.isAvailable || c.CurGoal == kGoalSupport) continue;
        long force = CorpsDivisionStrength(i);
        if (!(force < c.NeedsReinfs || c.inBattle)) continue;
        for (;;) {
            int chosen = 0, best = 0;
            for (int k = 1; k <= 22; ++k) {
                if (k == i) continue;
                const TCorps& o = Corps(k);
                if (!Friendly(o) || !o.isAvailable || long{o.CommandStress} >= long{o.BreakPt} / 2 ||
                    o.CrySupplies <= 5 || o.inBattle)
                    continue;
                const int d = Distance(o.LX, o.LY, c.LX, c.LY);
                if (d >= 100) continue;
                // The helper must be nearer to the corps than the value NearestEnemyDivision gives
                // for its own position.
                if (d >= NearestEnemyDivision(o.Side, o.LX, o.LY, 0xFFFF)) continue;
                if (chosen == 0 || d < best) {
                    chosen = k;
                    best = d;
                }
            }
            if (chosen == 0) break;
            TCorps& o = Corps(chosen);
            o.isAvailable = false;
            o.CurGoal = kGoalSupport;
            o.Supporting = static_cast<Word>(i);
            o.Objective = c.Objective;
            force += CorpsDivisionStrength(chosen);
            // Example: NeedsReinfs 10000, force 6000 and a 5000 helper make 11000 and stop; a
            // corps in battle already above its need still gets one helper.
            if (force > c.NeedsReinfs) break;
        }
    }
}

namespace {

// The best retreat town for corps c: an own town free of known enemy and
// siege with a retreat rating, by supplies, rating, distance and hospital.
Word RetreatTownFor(const TCorps& c) {
    Word best = 0;
    long bestScore = 0;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Town(t);
        if (town.Side != c.Side || town.KnownEnemyStrength != 0 || town.DaysUnderSeige != 0 ||
            town.RetreatTargetRating == 0)
            continue;
        // Example: 30 hexes gives h 15, halved to 7; with 200 supplies (40), rating 10 and a
        // hospital (25) the score is 82.
        long h = Distance(c.LX, c.LY, town.LX, town.LY) / 2;
        if (h >= 12) h /= 2;
        const long score = town.Spls / 5 + long{town.RetreatTargetRating} + h + (town.Hospital != 0 ? 25 : 0);
        if (best == 0 || score > bestScore) {
            best = static_cast<Word>(t);
            bestScore = score;
        }
    }
    return best;
}

struct GoalOrder {
    // The urgency sent is urgencyBase plus Random(urgencyDice).
    int urgencyBase, urgencyDice;
    Byte stance;
};

GoalOrder OrderOfGoal(Word goal) {
    switch (goal) {
        case kGoalRetreatToLOC: return {3, 6, kCrpStanceEngage};
        case kGoalHold: return {1, 3, kCrpStanceHold};
        case kGoalProtect: return {2, 3, kCrpStanceHold};
        case kGoalConcentrate: return {2, 3, kCrpStanceEngage};
        case kGoalSupport: return {4, 4, kCrpStanceEngage};
        default: return {2, 3, kCrpStanceEngage};
    }
}

// The destination of corps c's goal; (0, 0) when it names no town.
void Destination(const TCorps& c, Word& x, Word& y) {
    x = y = 0;
    Word town = 0;
    // A supporting corps is sent to where the corps it supports stands now.
    if (c.CurGoal == kGoalSupport) {
        if (ValidCorps(c.Supporting)) {
            x = Corps(c.Supporting).LX;
            y = Corps(c.Supporting).LY;
        }
        return;
    }
    if (c.CurGoal == kGoalRetreatToLOC) {
        // A cut-off corps falls back on its own objective, its communication
        // centre; so does a corps whose army has no retreat town.
        const TArmy* army = ArmyOf(c);
        town = army != nullptr && !c.CutOff && ValidTown(army->RetreatTo) ? army->RetreatTo : c.Objective;
    } else {
        town = c.Objective;
    }
    if (ValidTown(town)) {
        x = Town(town).LX;
        y = Town(town).LY;
    }
}

}  // namespace

void SendOrders(Word s) {
    for (int k = 1; k <= 22; ++k) {
        TCorps& c = Corps(k);
        if (!c.Active || c.Side != s) continue;
        const int first = Random(6);
        // Example: stress 30, fatigue 8 and stragglers 5 make 23, so OrderRest is set when the two
        // dice plus 10 come under 23.
        const bool rest = first + Random(6) + 10 < long{c.CommandStress} / 3 + c.AvgFatigue + c.Stragglers;
        const Word retreatTown = RetreatTownFor(c);
        // A corps still without a goal supports the nearest corps of its army that protects or
        // attacks, aiming at that corps' isLocation.
        if (c.CurGoal == kGoalNone) {
            int chosen = 0, best = 0;
            for (int j = 1; j <= 22; ++j) {
                if (j == k) continue;
                const TCorps& o = Corps(j);
                if (!o.Active || o.Side != c.Side || o.Army != c.Army ||
                    (o.CurGoal != kGoalProtect && o.CurGoal != kGoalAttack))
                    continue;
                const int d = Distance(o.LX, o.LY, c.LX, c.LY);
                if (d >= 100) continue;
                if (chosen == 0 || d < best) {
                    chosen = j;
                    best = d;
                }
            }
            if (chosen != 0) {
                c.isAvailable = false;
                c.CurGoal = kGoalSupport;
                c.Supporting = static_cast<Word>(chosen);
                c.Objective = Corps(chosen).isLocation;
            }
        }
        if (c.CurGoal == kGoalNone) continue;
        const TArmy* army = ArmyOf(c);
        // No messenger is sent, but the goal stays set.
        if (army == nullptr) continue;  // no headquarters to send it from
        const Word slot = StartMessenger(army->Side, army->LX, army->LY);
        if (slot == 0) continue;
        TMessenger& m = Game->Messenger[slot];
        const GoalOrder order = OrderOfGoal(c.CurGoal);
        m.Addition = false;
        m.OrderRest = rest;
        m.MarchToGuns = c.CurGoal != kGoalRetreatToLOC;
        Word ox = 0, oy = 0;
        Destination(c, ox, oy);
        m.OX = ox;
        m.OY = oy;
        m.FromArmy = c.Army;
        m.ToCorps = static_cast<Byte>(k);
        m.RetreatTown = c.CurGoal == kGoalRetreatToLOC ? army->RetreatTo : retreatTown;
        m.NewDepot = 0;
        m.Urgency = static_cast<Byte>(order.urgencyBase + Random(order.urgencyDice));
        m.NewStance = order.stance;
        for (auto& d : m.Dvns) d = 0;
        for (auto& r : m.Route) r = 0;
        // Set only after a messenger has been started.
        c.AIControl = true;
    }
}

void SetDelayCorps(Word s) {
    for (int t = 1; t <= 52; ++t) {
        // A town counts only when some corps bound for it needs reinforcements.
        bool needed = false;
        for (int k = 1; k <= 22 && !needed; ++k) {
            const TCorps& c = Corps(k);
            needed = c.Active && c.Side == s && c.Objective == t && c.NeedsReinfs != 0;
        }
        if (!needed) continue;
        const TCities& town = Town(t);
        int farthest = 0, far = -1;
        for (int k = 1; k <= 22; ++k) {
            const TCorps& c = Corps(k);
            if (!c.Active || c.Side != s || c.Objective != t) continue;
            const int d = Distance(c.LX, c.LY, town.LX, town.LY);
            if (d > far) {
                farthest = k;
                far = d;
            }
        }
        for (int k = 1; k <= 22; ++k) {
            TCorps& c = Corps(k);
            // Every other corps bound for the town waits on the farthest one, which keeps its own
            // DelayCorps.
            if (c.Active && c.Side == s && c.Objective == t && k != farthest)
                c.DelayCorps = static_cast<Word>(farthest);
        }
    }
}

}  // namespace talvar
