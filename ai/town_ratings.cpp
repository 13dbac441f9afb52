/*
 * Rates towns for the thinking side as hold, retreat, attack and protect targets, and picks where
 * each own army should concentrate. It also flags armies and corps whose road back to their centre
 * or depot is cut or threatened. Ratings mix the day's situation facts with the running plan's
 * weights and Random. Order matters where one check reads another: CheckRetreatTarget halves hold
 * ratings for France, checkCutOffTarget adds to attack ratings that checkAttackTarget resets, and
 * checkConcentrateArmy reads attack and protect ratings. ThreatWalk judges hexes by LocalMap's
 * influence.
 */
#include "ai/town_ratings.h"

#include "ai/campaign_plans.h"
#include "ai/history.h"
#include "ai/situation_facts.h"
#include "engine/map/town_links.h"
#include "engine/command/corps_command.h"
#include "engine/command/messengers.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/map/route_services.h"
#include "engine/map/trace.h"

namespace talvar {
namespace {

// Caps the route steps walked; kRouteMax limits them too.
constexpr int kMaxThreatSteps = 99;

TCities& Town(int t) { return Game->Cities[t]; }

// Linked directly by road to a town of the thinking side.
bool NextToFriendly(int t) {
    for (int f = 1; f <= 52; ++f)
        if (Town(f).isFriendlyCity && connectsDirect(static_cast<Word>(t), static_cast<Word>(f)))
            return true;
    return false;
}

bool EnemyHQNextToFriendly(int t) {
    for (int k = 1; k <= 22; ++k) {
        const TCorps& c = Game->CrpsHQ[k];
        // The first active enemy corps whose nearest town is t settles it, and the answer depends
        // only on t's links.
        if (c.Active && c.isEnemyHQ && c.isLocation == t) return NextToFriendly(t);
    }
    return false;
}

bool EnemyStrengthNextToFriendly(int t) {
    const TCities& c = Town(t);
    const bool expected =
        c.KnownEnemyStrength != 0 || c.PredictedEnemyStrength != 0 || c.AssumedEnemyStrength != 0;
    return expected && NextToFriendly(t);
}

Word NearestEnemy(Word side, const TCities& c, Word cap) {
    return NearestEnemyDivision(side, c.LX, c.LY, cap);
}


// Follows the route just found from (x, y): at the first hex reached by
// enemy influence the army's line is threatened there.
void ThreatWalk(TArmy& army, Word s, Word x, Word y, Word centre) {
    // TrX and TrY are the shared trace cursor, which Mover advances one direction at a time. A
    // zero direction ends the route.
    TrX = x;
    TrY = y;
    for (int i = 1; i <= kMaxThreatSteps && i <= kRouteMax; ++i) {
        const Word dir = RouteSteps[i].Dir;
        if (dir == 0) return;
        Mover(dir);
        if (!TMap::OnMap(TrX, TrY)) return;
        // Only a hex touched by influence with a negative value counts. The first one found sets
        // the threat and ends the walk.
        if (!LocalMap.NMp[TrX][TrY] || LocalMap.InMp[TrX][TrY] >= 0) continue;
        army.ThreatOps = true;
        army.ThreatX = TrX;
        army.ThreatY = TrY;
        const TCities& c = Town(centre);
        // If the entry point still reaches the centre through influence at strength 1, the
        // infantry and cavalry of enemy corps within 2 hexes of the centre are added to OOSThreat.
        if (TraceCheckInfluenceCutOffTarget(army.EnterPtX, army.EnterPtY, c.LX, c.LY, s, 1) !=
            kCutOff) {
            long threat = army.OOSThreat;
            for (int k = 1; k <= 22; ++k) {
                const TCorps& e = Game->CrpsHQ[k];
                if (e.Active && e.Side != s && Distance(e.LX, e.LY, c.LX, c.LY) <= 2)
                    threat += long{e.Infantry} + e.Cavalry;
            }
            army.OOSThreat = WordCapped(threat);
        }
        return;
    }
}

// Checks the road from (x, y) to the centre: none cuts the army off, else
// the route is walked for threats.
void CheckArmyRoad(TArmy& army, Word s, Word x, Word y, Word centre) {
    const TCities& c = Town(centre);
    if (TraceCheckRoadCutOffTarget(x, y, c.LX, c.LY, s) == kCutOff) {
        army.CutOffOps = true;
        return;
    }
    ThreatWalk(army, s, x, y, centre);
}

// The town army a is moving its communication centre to: the order of the
// latest centre messenger of the army still under way, for a town the side
// holds; 0 when none.
Word CentreBeingSetUp(int a, Word s) {
    Word town = 0, hours = 0;
    for (int i = 1; i <= kMessengerSlots; ++i) {
        const TMessenger& m = Game->Messenger[i];
        // Only army-wide centre orders to a valid town of s count. The one with the fewest
        // TurnsInOp wins, and the first is kept on a tie.
        if (!m.Active || m.FromArmy != a || m.ToCorps != 0 || m.Other != kTownOrderCommCentre ||
            !ValidTown(m.ToCity) || Town(m.ToCity).Side != s)
            continue;
        if (town == 0 || m.TurnsInOp < hours) {
            town = m.ToCity;
            hours = m.TurnsInOp;
        }
    }
    return town;
}

void Drop(Word& rating, bool when) {
    if (when) rating = 0;
}

}  // namespace

void checkAreWeBeingCutOff(Word s) {
    // Yesterday's flags go first, for every army and corps of the side.
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (army.Side != s) continue;
        army.ThreatX = army.ThreatY = army.OOSThreat = 0;
        army.CutOffOps = army.ThreatOps = false;
    }
    for (int k = 1; k <= 22; ++k)
        if (Game->CrpsHQ[k].Side == s) Game->CrpsHQ[k].CutOff = false;

    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != s || !ValidTown(army.CommSource)) continue;
        // An army whose old centre has been given up is judged by the road
        // to the one it is setting up; a headquarters off the road is not
        // judged from its own hex, as no road search can leave it.
        const Word setUp = CentreBeingSetUp(a, s);
        const Word centre = setUp != 0 ? setUp : army.CommSource;
        if (OnRoadHex(army.LX, army.LY)) CheckArmyRoad(army, s, army.LX, army.LY, centre);
        // The entry point is tried only when the own hex showed no cut, so a threat can be walked
        // from both.
        if (!army.CutOffOps) CheckArmyRoad(army, s, army.EnterPtX, army.EnterPtY, centre);
        for (int k = 1; k <= 22; ++k) {
            TCorps& c = Game->CrpsHQ[k];
            if (!c.Active || c.Side != s || c.Army != a) continue;
            Word target = centre;
            // A separate depot is used only while it is valid and held by the corps' side.
            // Otherwise SepDepot is cleared here and the corps is judged against the army centre.
            if (c.SepDepot != 0) {
                if (ValidTown(c.SepDepot) && Town(c.SepDepot).Side == c.Side)
                    target = c.SepDepot;
                else
                    c.SepDepot = 0;
            }
            const TCities& t = Town(target);
            // A road cut settles it. Otherwise the corps is cut off when the influence search at
            // strength 1 returns kCutOff.
            if (TraceCheckRoadCutOffTarget(c.LX, c.LY, t.LX, t.LY, s) != kCutOff)
                c.CutOff = TraceCheckInfluenceCutOffTarget(c.LX, c.LY, t.LX, t.LY, s, 1) == kCutOff;
            else
                c.CutOff = true;
        }
    }
}

void checkHoldTarget(Word s) {
    const PlanView plan = RunningPlan(s);
    for (int t = 1; t <= 52; ++t) Town(t).HoldTargetRating = 0;
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        if (!c.Active || !c.isFriendlyCity) continue;
        // The second test overwrites the first rather than adding. Example: Territorial 4, unsafe
        // and Spls 30 ends with Random(holdRtg + 4), not holdRtg + 4 + Hospital.
        if (c.Territorial > 2 && c.NotSafe)
            c.HoldTargetRating = WordCapped(long{plan.holdRtg} + c.Territorial + c.Hospital);
        if (c.NotSafe && c.Spls > 19)
            c.HoldTargetRating = static_cast<Word>(Random(plan.holdRtg + c.Territorial));
    }
    for (int k = 1; k <= 10; ++k) {
        const TObjectiveTown* o = plan.CurrentObjective(k);
        if (o == nullptr || o->TakeIt || !o->Status || !ValidTown(o->Town)) continue;
        TCities& c = Town(o->Town);
        if (c.isFriendlyCity) c.HoldTargetRating = AddCapped(c.HoldTargetRating, Random(plan.holdRtg));
    }
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        if (c.HoldTargetRating == 0) continue;
        // Drops towns with over 20 known enemy when the plan avoids concentrations. In a coalition
        // plan not contesting Bavaria, it drops any town outside Bavaria.
        Drop(c.HoldTargetRating, plan.avoidConc && c.KnownEnemyStrength > 20);
        Drop(c.HoldTargetRating, plan.coalition && !plan.contestBavaria && !c.InBavaria);
    }
}

void CheckRetreatTarget(Word s) {
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        // Enemy and unsafe towns keep their previous retreat rating, which DeleteOldFacts set to
        // 0.
        if (!c.Active || !c.isFriendlyCity || c.NotSafe) continue;
        const int b = NearestEnemy(c.Side, c, 100);
        // Rounds up once the units digit reaches 4: 30 gives 3, 33 gives 3 and 34 gives 4. Values
        // of 0, or 94 and up, fall outside 1 to 9 and rate 0. Example: 34 with Territorial 3 rates
        // 3 + 10 - 4 = 9.
        const int tens = b % 10 == 0 ? b / 10 : (b + 6) / 10;
        c.RetreatTargetRating = tens >= 1 && tens <= 9 ? static_cast<Word>(c.Territorial + 10 - tens) : 0;
    }
    // Halves the hold ratings of every active town when s is France.
    if (s == kFrance)
        for (int t = 1; t <= 52; ++t)
            if (Town(t).Active) Town(t).HoldTargetRating = static_cast<Word>(Town(t).HoldTargetRating / 2);
}

void checkAttackTarget(Word s) {
    const PlanView plan = RunningPlan(s);
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        if (!c.Active) continue;
        c.AttackTargetRating = 0;
        if (!c.isEnemyCity) continue;
        const bool a = EnemyHQNextToFriendly(t);
        const bool b = EnemyStrengthNextToFriendly(t);
        const bool n = NextToFriendly(t);
        long rating = 0;
        bool objective = false;
        for (int k = 1; k <= 10; ++k) {
            const TObjectiveTown* o = plan.CurrentObjective(k);
            // Each matching take objective adds its Importance, so a town named twice adds both.
            if (o != nullptr && o->TakeIt && o->Town == t && c.Side != s) {
                rating += o->Importance;
                objective = true;
            }
        }
        // An enemy town neither linked to an own town nor a take objective stays at 0.
        if (!a && !b && !n && !objective) continue;
        rating += long{plan.attackRtg} + c.Territorial;
        if (plan.coalition) {
            if (plan.attackEnemyConc && (a || b || n))
                rating += c.KnownEnemyStrength / 10 + c.Hospital + c.PredictedEnemyStrength / 10 +
                          c.AssumedEnemyStrength / 10;
            const Word enemy = c.PredictedEnemyStrength != 0 ? c.PredictedEnemyStrength : c.KnownEnemyStrength;
            // Uses the predicted enemy when there is any, else the known. The rating is quartered
            // when that exceeds KnownFriendlyStrength and the plan does not attack when
            // outnumbered.
            if (!plan.attackIfOutnumbered && enemy > c.KnownFriendlyStrength) rating /= 4;
        } else {
            if (a || b || n) rating += c.KnownEnemyStrength / 10 + c.Hospital;
            // Hospital is added again when directly linked. Example: attackRtg 20, Territorial 3,
            // known 40, predicted 30, Hospital 2, linked gives 23 + 4 + 2 + 3 + 2 = 34.
            if (n) rating += c.PredictedEnemyStrength / 10 + c.Hospital;
        }
        c.AttackTargetRating = WordCapped(rating);
    }
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        if (!c.Active) continue;
        // Coalition plans may add Random(attackRtg) to rated towns that are not kCoalition's and
        // have no known enemy. They also zero any with over 60 known enemy.
        if (plan.coalition && plan.attackWeakCities && c.AttackTargetRating != 0 &&
            c.Side != kCoalition && c.KnownEnemyStrength == 0)
            c.AttackTargetRating = AddCapped(c.AttackTargetRating, Random(plan.attackRtg));
        if (plan.coalition && plan.avoidConc && c.AttackTargetRating != 0 && c.KnownEnemyStrength > 60)
            c.AttackTargetRating = 0;
    }
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        // Own towns, and any rating under 5, end at 0 whatever the earlier loops added.
        if (c.Side == s || c.AttackTargetRating < 5) c.AttackTargetRating = 0;
    }
}

void checkProtectTarget(Word s) {
    const PlanView plan = RunningPlan(s);
    for (int t = 1; t <= 52; ++t) Town(t).ProtectTargetRating = 0;
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Town(t);
        if (!c.Active || !c.isFriendlyCity) continue;
        const int m = NearestEnemy(s, c, 50);
        // The smaller the value NearestEnemy returns, the larger r: 50 gives 1 and 10 gives 41.
        const int r = 51 - m;
        const long base = long{plan.protectRtg} + c.Territorial + c.Hospital;
        long rating = 0;
        if (c.Threatened != 0) {
            rating = c.KnownEnemyStrength / 10 + base + Random(r) + Random(r);
            // Threatened is 0 or 1, so this keeps a tenth: 45 becomes 4. Anything under 10 becomes
            // 0 and falls through to the tests below.
            rating = rating * c.Threatened / 10;
        }
        // Unsafe towns with large supplies, high Territorial or a hospital come next; failing
        // that, unsafe towns with predicted enemy.
        if (rating == 0 && c.NotSafe && (c.Spls > 50 || c.Territorial > 4 || c.Hospital != 0))
            rating = c.KnownEnemyStrength / 10 + base + Random(r) + Random(r);
        if (rating == 0 && c.NotSafe && c.PredictedEnemyStrength != 0)
            rating = c.PredictedEnemyStrength / 10 + base + Random(r) + Random(r);
        c.ProtectTargetRating = WordCapped(rating);
    }
    auto objectives = [&] {
        for (int k = 1; k <= 10; ++k) {
            const TObjectiveTown* o = plan.CurrentObjective(k);
            if (o == nullptr || o->TakeIt || !o->Status || !ValidTown(o->Town)) continue;
            TCities& c = Town(o->Town);
            if (!c.isFriendlyCity) continue;
            const int m = NearestEnemy(s, c, 50);
            // Near hold objectives replace the rating rather than add to it. The smaller m is
            // below 10, the larger both Random(10 - m) terms.
            if (m < 10) {
                const int p = Random(plan.protectRtg);
                const int a = Random(10 - m);
                const int b = Random(10 - m);
                c.ProtectTargetRating = WordCapped(c.PredictedEnemyStrength / 10 + p + a + b);
            }
        }
    };
    auto concentration = [&] {
        const TVictory& v = Game->VPS;
        const int a = v.Shattered[1] < v.Shattered[2] ? 1 : 0;
        // Example: Shattered 2 against 5 gives a = 1 and b = 1, so ratings scale by 3/5 and 20
        // becomes 12. Against 3, only a is set, giving 3/4.
        const int b = 2 * v.Shattered[1] < v.Shattered[2] ? 1 : 0;
        for (int t = 1; t <= 52; ++t) {
            TCities& c = Town(t);
            if (c.ProtectTargetRating != 0)
                c.ProtectTargetRating = static_cast<Word>(long{c.ProtectTargetRating} * 3 / (3 + a + b));
        }
    };
    auto keepConcentrated = [&] {
        if (!plan.keepArmyConc) return;
        for (int t = 1; t <= 52; ++t) {
            TCities& c = Town(t);
            if (c.Active && c.ProtectTargetRating != 0)
                c.KnownEnemyStrength = AddCapped(c.KnownEnemyStrength, c.KnownEnemyStrength);
        }
    };
    auto avoid = [&] {
        if (!plan.avoidConc) return;
        for (int t = 1; t <= 52; ++t)
            if (Town(t).ProtectTargetRating != 0 && Town(t).KnownEnemyStrength > 50)
                Town(t).ProtectTargetRating = 0;
    };
    // Coalition plans scale last, after objectives, Bavaria doubling and the heart cut-off test.
    // Otherwise scaling comes first, so objective ratings set after it are not reduced.
    if (plan.coalition) {
        objectives();
        keepConcentrated();
        avoid();
        for (int t = 1; t <= 52; ++t) {
            TCities& c = Town(t);
            if (plan.contestBavaria && c.ProtectTargetRating != 0 && c.InBavaria)
                c.ProtectTargetRating = AddCapped(c.ProtectTargetRating, c.ProtectTargetRating);
        }
        const TCities& heart = Town(kCoalitionHeartTown);
        for (int t = 1; t <= 52; ++t) {
            TCities& c = Town(t);
            if (c.ProtectTargetRating != 0 &&
                TraceCheckRoadCutOffTarget(c.LX, c.LY, heart.LX, heart.LY, s) == kCutOff)
                c.ProtectTargetRating = 0;
        }
        concentration();
    } else {
        concentration();
        objectives();
        keepConcentrated();
        avoid();
    }
}

void checkCutOffTarget(Word s) {
    const PlanView plan = RunningPlan(s);
    if (!plan.lookForCutOff) return;
    auto target = [&](Word t) {
        if (!ValidTown(t)) return;
        TCities& c = Town(t);
        Word best = 0, bestCost = 0;
        for (int k = 1; k <= 22; ++k) {
            const TCorps& corps = Game->CrpsHQ[k];
            // A corps qualifies only if it carries supplies and its CommandStress is below half
            // its BreakPt. The lowest influence-search cost wins, and the first is kept on a tie.
            if (!corps.Active || corps.Side != s || corps.CrySupplies == 0 ||
                corps.CommandStress >= corps.BreakPt / 2)
                continue;
            const Word strength = WordCapped(long{corps.Infantry} + corps.Cavalry + corps.Guns);
            const Word cost = TraceCheckInfluenceCutOffTarget(corps.LX, corps.LY, c.LX, c.LY, s, strength);
            if (best == 0 || cost < bestCost) {
                best = static_cast<Word>(k);
                bestCost = cost;
            }
        }
        // A cost under 100 adds two Random(20) terms on top of the attack rating already there, so
        // a town targeted twice gains twice.
        if (best != 0 && bestCost < 100) {
            const int first = Random(20);
            c.AttackTargetRating = WordCapped(first + long{c.AttackTargetRating} + Random(20));
        }
    };
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        // Targets each active enemy army's communication centre unless it is marked NoLOC, then
        // each separate depot of an own corps.
        if (army.Active && army.Side != s && !army.NoLOC) target(army.CommSource);
    }
    for (int k = 1; k <= 22; ++k) {
        const TCorps& corps = Game->CrpsHQ[k];
        if (corps.Active && corps.Side == s && corps.SepDepot != 0) target(corps.SepDepot);
    }
}

void checkConcentrateArmy(Word s) {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != s || !army.isFriendlyHQ) continue;
        long strength = 0;
        for (int k = 1; k <= 22; ++k) {
            const TCorps& c = Game->CrpsHQ[k];
            // Strength counts only available corps, but the nearness test below accepts any active
            // corps of the army.
            if (c.Active && c.Army == a && c.isAvailable) strength += CorpsDivisionStrength(k);
        }
        Word best = 0, bestKnown = 0;
        for (int t = 1; t <= 52; ++t) {
            const TCities& c = Town(t);
            if (!c.Active || (c.ProtectTargetRating == 0 && c.AttackTargetRating == 0)) continue;
            // Keeps the largest known enemy still below the army's strength: with 80, towns at 30,
            // 50 and 90 pick 50. Towns with no known enemy never win, and the first is kept on a
            // tie.
            if (c.KnownEnemyStrength <= bestKnown || c.KnownEnemyStrength >= strength) continue;
            bool near = false;
            for (int k = 1; k <= 22 && !near; ++k) {
                const TCorps& corps = Game->CrpsHQ[k];
                near = corps.Active && corps.Army == a && Distance(corps.LX, corps.LY, c.LX, c.LY) <= 9;
            }
            if (!near) continue;
            best = static_cast<Word>(t);
            bestKnown = c.KnownEnemyStrength;
        }
        army.ConcentrateAt = best;
    }
}

}  // namespace talvar
