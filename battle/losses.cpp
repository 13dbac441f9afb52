/*
 * Turns a battle's booked Losses into killed, wounded and straggling strength, runs the morale
 * tests that losses cause, and loads corps with command stress for the end-of-day shattering test.
 * RemoveCasualties walks the divisions at the current battle. It calls TestCasualtyMorale and
 * CountSideCasualties while Losses still holds the round's count, then resolves each point and
 * clears Losses. Morale tests add stress through AddCommandStress. TestForShattered compares each
 * corps' stress with its BreakPt, marks it shattered, lowers its divisions' morale, sets a new
 * break point and calls NightMovement.
 */
#include "battle/losses.h"

#include <algorithm>
#include <string>

#include "battle/battle_setup.h"
#include "engine/records/dice.h"
#include "engine/command/division_move.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// Morale points a test costs for the roll r (0..99).
int CasualtyTestCost(int r) {
    if (r <= 10) return 0;
    if (r <= 69) return 1;
    if (r <= 90) return 2;
    return 3;
}

int LossTestCost(int r) {
    // Unlike the casualty test, rolls below 20 cost nothing here, and the caller adds no bias.
    if (r < 20) return 0;
    if (r <= 60) return 1;
    if (r <= 90) return 2;
    return 3;
}

int ConfidenceTerm(int confidence) {
    // Any negative confidence gives the largest term, 35, and a confidence above 3 adds nothing. A
    // larger term pushes rolls toward costlier results.
    if (confidence < 0) return 35;
    switch (confidence) {
        case 0: return 25;
        case 1: return 10;
        case 2: return -5;
        case 3: return -15;
        default: return 0;
    }
}

int QualityTerm(int quality) {
    // Positive terms push the roll toward the costly end of CasualtyTestCost; elite divisions take
    // 10 off.
    switch (quality) {
        case kQualityIrregular:
        case kQualityGreen: return 20;
        case kQualityRegular: return 10;
        case kQualityElite: return -10;
        default: return 0;
    }
}

// The division's confidence: its corps', or its side's without a corps.
int DivisionConfidence(const TDivision& d) {
    if (ValidCorps(d.Crp)) return Game->CrpsHQ[d.Crp].Confidence;
    if (d.Side == kFrance || d.Side == kCoalition) return Game->Sides[d.Side].Confidence;
    return 0;
}

// Morale falls by the points lost; losing all of it breaks the division.
// True when it broke.
bool LoseMorale(TDivision& d, int points) {
    // Points equal to the remaining morale also break the division: morale 3 against 3 points
    // leaves 0, adds 2 to RetreatU and returns true.
    if (points < d.TacticalMorale) {
        d.TacticalMorale = static_cast<Byte>(d.TacticalMorale - points);
        return false;
    }
    d.TacticalMorale = 0;
    d.RetreatU += 2;
    return true;
}

void Announce(int side, const std::string& text) {
    if (Game->PBEM)
        SaveMessage(static_cast<Word>(side), text);
    else
        MessageDialog(text);
}

// Sums half of each division's TacticalMorale, rounded down per division, then adjusts by the
// corps' Inspire plus Admin. Below 7 it subtracts 2, 7..10 subtracts 1, 11..14 leaves it, and 15
// or more adds 1; the two reductions never go below 1. For example, morale 8, 6 and 5 sum to 4 + 3
// + 2 = 9, and a rating of 8 gives 8.
Word NewBreakPoint(Word corps) {
    const TGame& g = *Game;
    long sum = 0;
    for (int d = 1; d <= 105; ++d)
        if (g.Dvn[d].Crp == corps) sum += g.Dvn[d].TacticalMorale / 2;
    const TCorps& c = g.CrpsHQ[corps];
    const int rating = c.Inspire + c.Admin;
    if (rating < 7) sum = sum < 3 ? 1 : sum - 2;
    else if (rating <= 10) sum = sum < 2 ? 1 : sum - 1;
    else if (rating >= 15) sum += 1;
    return WordCapped(sum);
}

}  // namespace

void AddCommandStress(Word Corps, Word Stress) {
    if (!ValidCorps(Corps)) return;
    TCorps& c = Game->CrpsHQ[Corps];
    long n = Stress;
    // The reduction applies only while a battle slot exists, the corps' side won it and the corps
    // carries supplies. Stress 9 then becomes 6.
    if (const TBattleList* b = CurrentBattleSlot(); b != nullptr && b->WinSd == c.Side && c.CrySupplies != 0)
        n = n * 2 / 3;
    c.CommandStress = AddCapped(c.CommandStress, n);
}

void TestCasualtyMorale(Word Dvn) {
    if (!ValidDivision(Dvn)) return;
    TDivision& d = Game->Dvn[Dvn];
    if (d.StartTotal == 0) return;
    const long pct = static_cast<long>(d.Losses) * 100 / d.StartTotal;
    // One test is taken per full 3 percent of StartTotal lost, plus one more when the remainder is
    // below Random(3). For example, 20 Losses of 100 is 20 percent, which gives 6 tests before
    // that extra chance.
    long tests = pct / 3;
    if (pct % 3 < Random(3)) ++tests;
    const int bias = ConfidenceTerm(DivisionConfidence(d)) + QualityTerm(d.Quality);
    int points = 0;
    for (long i = 0; i < tests; ++i)
        points += CasualtyTestCost(std::clamp(Random(100) + bias, 0, 99));
    LoseMorale(d, points);
    if (ValidCorps(d.Crp))
        AddCommandStress(d.Crp, static_cast<Word>(std::min<long>(points / 2, d.StartTotal)));
}

void TestMoraleLoss(Word Dvn) {
    if (!ValidDivision(Dvn)) return;
    TDivision& d = Game->Dvn[Dvn];
    if (d.StartTotal == 0) return;
    // One test is taken per full 5 percent lost, so 23 of 100 gives 4 tests.
    const long tests = static_cast<long>(d.Losses) * 100 / d.StartTotal / 5;
    int points = 0;
    for (long i = 0; i < tests; ++i) points += LossTestCost(Random(100));
    // Breaking the division adds 2 more points to the stress its corps takes.
    if (points > 0 && LoseMorale(d, points)) points += 2;
    if (ValidCorps(d.Crp)) AddCommandStress(d.Crp, WordCapped(points));
}

void CountSideCasualties(const TDivision& D) {
    if (!ValidArmy(D.Army)) return;
    // The side comes from the division's army, so a division without a valid army counts nothing.
    const int side = Game->ArmyHQ[D.Army].Side;
    if (side != kFrance && side != kCoalition) return;
    TPlayer& p = Game->Sides[side];
    p.Casualties = AddCapped(p.Casualties, D.TrType == kTroopInfantry ? D.Losses : 2L * D.Losses);
}

void KillOnePoint(TDivision& D) {
    // With no strength left, a straggler is removed instead; with neither, nothing changes.
    if (D.Strngth > 0)
        --D.Strngth;
    else if (D.Stragglers > 0)
        --D.Stragglers;
}

void WoundOnePoint(TDivision& D) {
    if (D.Strngth == 0) return;
    --D.Strngth;
    D.Wounded = AddCapped(D.Wounded, 1);
}

void StraggleOnePoint(TDivision& D) {
    if (D.Strngth == 0) return;
    --D.Strngth;
    D.Stragglers = AddCapped(D.Stragglers, 1);
    if (!ValidCorps(D.Crp)) return;
    TCorps& c = Game->CrpsHQ[D.Crp];
    // The guard keeps straggling alone from lifting stress to the break point itself. Better Admin
    // and Quality make the added point rarer, since their sum must fall below Random(6) +
    // Random(6) + 1.
    if (static_cast<long>(c.CommandStress) < static_cast<long>(c.BreakPt) - 1 &&
        c.Admin + D.Quality < Random(6) + Random(6) + 1)
        c.CommandStress = AddCapped(c.CommandStress, 1);
}

void RemoveCasualties() {
    const TBattleList* slot = CurrentBattleSlot();
    if (slot == nullptr) return;
    TGame& g = *Game;
    for (int s = 1; s <= 2; ++s) {
        for (int i = 1; i <= 105; ++i) {
            TDivision& d = g.Dvn[i];
            const Word dvn = static_cast<Word>(i);
            if (d.Side != s || d.Losses == 0 || !DivisionAtSlot(dvn, *slot)) continue;
            // The morale test and the casualty count run before the loop so that they see the
            // round's Losses.
            TestCasualtyMorale(dvn);
            CountSideCasualties(d);
            for (int n = 0; n < d.Losses; ++n) {
                const int r = TwoDiceOneToSix();
                // A two-dice sum of 10 or more kills. Otherwise a Random(6) above Quality + 1
                // makes a straggler and the rest are wounded, so a higher Quality gives more
                // wounded and fewer stragglers.
                if (r >= 10)
                    KillOnePoint(d);
                else if (Random(6) > d.Quality + 1)
                    StraggleOnePoint(d);
                else
                    WoundOnePoint(d);
            }
            // A division at zero strength after resolution adds one to its side's Shattered count.
            if (d.Strngth == 0) g.VPS.Shattered[s] = AddCapped(g.VPS.Shattered[s], 1);
            d.Losses = 0;
            if (d.Strngth == 0) d.TacticalMorale = 0;
        }
    }
}

void TestForShattered() {
    TGame& g = *Game;
    for (int c = 1; c <= 22; ++c) {
        TCorps& crp = g.CrpsHQ[c];
        // A corps already shattered is skipped, so this test does not count it again.
        if (!crp.Active || crp.CrpStance == kCrpStanceShattered || crp.CommandStress < crp.BreakPt) continue;
        crp.CrpStance = kCrpStanceShattered;
        // Confidence of -1 or more falls by 2, and lower confidence is left alone. Losing a French
        // corps moves VPS.Current by -2, and losing a coalition corps moves it by +2.
        if (crp.Confidence >= -1) crp.Confidence = static_cast<SByte>(crp.Confidence - 2);
        if (crp.Side == kFrance) g.VPS.Current = ScorePlus(g.VPS.Current, -2);
        if (crp.Side == kCoalition) g.VPS.Current = ScorePlus(g.VPS.Current, 2);

        // The message is shown only when the viewing side is France or the coalition and its Fog
        // is at most kFogEnemy.
        const bool viewerSees = (CurSide == kFrance || CurSide == kCoalition) && g.Sides[CurSide].Fog <= kFogEnemy;
        if (viewerSees) {
            const std::string who =
                ValidLeader(crp.Leader) ? g.Ldrs[crp.Leader].Name.str() : crp.ID.str();
            Announce(crp.Side, who + " has been shattered.");
        }

        // The break point is recomputed from morale before the divisions lose morale below.
        crp.BreakPt = NewBreakPoint(static_cast<Word>(c));
        for (int i = 1; i <= 105; ++i) {
            TDivision& d = g.Dvn[i];
            if (!d.Active || d.Crp != c) continue;
            // Morale above 2 drops by 1, and anything still above 8 drops by 2 more: 10 becomes 7,
            // 9 becomes 8 and 3 becomes 2.
            if (d.TacticalMorale > 2) --d.TacticalMorale;
            if (d.TacticalMorale > 8) d.TacticalMorale = static_cast<Byte>(d.TacticalMorale - 2);
            d.RetreatU += 4;
        }
        // Runs after every division of the corps has had its RetreatU raised by 4.
        NightMovement(static_cast<Word>(c));
    }
}

}  // namespace talvar
