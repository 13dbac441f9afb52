/*
 * Fights the two battle kinds that need no plans or rounds: the cavalry action on a slot's hex and
 * a side's withdrawal from it. CavalryBattle sums each side's cavalry on the hex through
 * CavalryOnHex and turns its strength-weighted quality, morale and fatigue into a combat value. It
 * then rolls once per strength point for hits and lets TakeLosses charge those hits to each side's
 * cavalry, retreating the loser's divisions. Corps on the hex are listed before any losses,
 * because retreats move divisions away. Fog decides whether the panel is shown and who gets battle
 * reports. Withdrawal retreats every division of one side on the hex.
 */
#include "conduct/cavalry.h"

#include <vector>

#include "battle/battle_setup.h"
#include "conduct/combat_phase.h"
#include "battle/retreat.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/command/reports.h"
#include "conduct/sequencer.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

TalvarWindow& W() { return *Window(); }

bool OnHex(const TDivision& d, const TBattleList& b) { return d.LX == b.xx && d.LY == b.yy; }

// A division counts only when it is of the side, is cavalry and stands on the slot's hex; strength
// is not checked here.
bool CavalryOf(const TDivision& d, int side, const TBattleList& b) {
    return d.Side == side && d.TrType == kTroopCavalry && OnHex(d, b);
}

// A side's cavalry on the hex: strength, and its strength-weighted quality,
// morale and fatigue.
struct Horse {
    long strength = 0, quality = 0, morale = 0, fatigue = 0;
};

// Averages are integer divisions over total strength. For example, divisions of strength 4 with
// quality 5 and strength 2 with quality 8 give (20 + 16) / 6 = 6. With no cavalry on the hex every
// field stays 0.
Horse CavalryOnHex(int side, const TBattleList& b) {
    Horse h;
    long q = 0, m = 0, f = 0;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (!CavalryOf(d, side, b)) continue;
        h.strength += d.Strngth;
        // The products are widened to long before they are summed.
        q += long{d.Strngth} * d.Quality;
        m += long{d.Strngth} * d.TacticalMorale;
        f += long{d.Strngth} * d.Fatigue;
    }
    if (h.strength > 0) {
        h.quality = q / h.strength;
        h.morale = m / h.strength;
        h.fatigue = f / h.strength;
    }
    return h;
}

// The corps of the side's divisions on the hex, each once, in the order met.
std::vector<Word> CorpsOnHex(int side, const TBattleList& b) {
    std::vector<Word> corps;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = Game->Dvn[i];
        if (d.Side != side || !OnHex(d, b) || !ValidCorps(d.Crp)) continue;
        const TCorps& c = Game->CrpsHQ[d.Crp];
        if (!c.Active || c.Side != side) continue;
        bool known = false;
        for (Word k : corps) known = known || k == d.Crp;
        if (!known) corps.push_back(d.Crp);
    }
    return corps;
}

// Side t's cavalry on the hex takes h hits; returns the strength points lost.
long TakeLosses(int t, long h, Word loser, const TBattleList& b) {
    long lost = 0;
    for (int sweep = 1; h > 0; ++sweep) {
        bool touched = false;
        for (int i = 1; i <= 105 && h > 0; ++i) {
            TDivision& d = Game->Dvn[i];
            if (!CavalryOf(d, t, b) || d.Strngth == 0) continue;
            touched = true;
            // Each touch of a loser's division adds to its retreat count. If the retreat then
            // moves it off the hex, CavalryOf drops it from later touches.
            if (t == loser) ++d.RetreatU;
            --d.Strngth;
            ++lost;
            // With a single hit left the loss is always a straggler, because a wounded costs two
            // hits. Otherwise a roll of Random(100) below 61 makes a straggler and any other roll
            // makes a wounded.
            if (h < 2 || Random(100) < 61) {
                d.Stragglers = AddCapped(d.Stragglers, 1);
                h -= 1;
                if (ValidCorps(d.Crp)) {
                    TCorps& c = Game->CrpsHQ[d.Crp];
                    // The corps' stress rises only while it is at least 3 below its break point,
                    // and only when Admin plus the division's Quality is under a roll of two
                    // Random(6) plus 1. The subtraction is done in signed long.
                    if (static_cast<long>(c.CommandStress) < static_cast<long>(c.BreakPt) - 2 &&
                        c.Admin + d.Quality < Random(6) + Random(6) + 1)
                        c.CommandStress = AddCapped(c.CommandStress, 1);
                }
            } else {
                d.Wounded = AddCapped(d.Wounded, 1);
                h -= 2;
            }
            // Any division with a retreat count is retreated after each touch, not only the
            // loser's.
            if (d.RetreatU != 0) RetreatTheUnit(static_cast<Word>(i));
        }
        // The loop stops once a sweep finds no cavalry with strength, or after 10 sweeps. Hits
        // still left then go unspent.
        if (!touched || sweep >= 10) break;
    }
    return lost;
}

}  // namespace

// A slot outside the battle range returns 0 and changes nothing.
Word CavalryBattle(Word A, Word B, Word Slot) {
    if (Slot < kBtlSlotFirst || Slot > kBtlSlotLast) return 0;
    TBattleList& b = Game->BtlList[Slot];
    // Seen means the viewing side's fog is not full. It decides both whether the panel is shown
    // and who re-enables the ticker.
    const bool seen = SideFog(CurSide) != kFogFull;
    // The left column is the Coalition when BtlSide is the Coalition, and France otherwise.
    const Word left = BtlSide == kCoalition ? Word{kCoalition} : Word{kFrance};

    Horse h[3];
    long cv[3] = {};
    for (int s = 1; s <= 2; ++s) {
        h[s] = CavalryOnHex(s, b);
        // Side B gets the +2 only when A is 1, so A of 2 gives no bonus to either side.
        cv[s] = h[s].quality + h[s].morale + (A == 1 && B == s ? 2 : 0);
        // Fatigue is subtracted, with a floor of 1. For example, quality 6 + morale 7 + bonus 2 -
        // fatigue 3 gives 12, while quality 4 + morale 3 with fatigue 9 gives 1.
        cv[s] = h[s].fatigue < cv[s] ? cv[s] - h[s].fatigue : 1;
    }
    // Each roll of two dice 0..10 not above the combat value hits the enemy.
    long hits[3] = {};
    // Hits are credited to the enemy's entry, so hits[s] is what side s suffers. A value of 10 or
    // more hits on every roll.
    for (int s = 1; s <= 2; ++s)
        for (long n = 0; n < h[s].strength; ++n)
            if (Random(6) + Random(6) <= cv[s]) ++hits[OtherSide(s)];

    // The corps are known before anyone falls back.
    const std::vector<Word> corps[3] = {{}, CorpsOnHex(1, b), CorpsOnHex(2, b)};
    // If either side has no cavalry on the hex, nothing is fought: there are no losses, WinSd is
    // left alone and 0 is returned.
    const bool action = h[1].strength > 0 && h[2].strength > 0;
    long lost[3] = {};
    if (action) {
        if (seen) {
            CavalryPanelTexts t;
            const int sides[2] = {left, OtherSide(left)};
            for (int col = 0; col < 2; ++col) {
                const int s = sides[col];
                t.side[col] = s == kFrance ? "France" : "Austria";
                t.strength[col] = NumToStr(h[s].strength);
                // The losses column shows the hits taken, not the strength points TakeLosses later
                // removes.
                t.losses[col] = NumToStr(hits[s]);
                t.quality[col] = NumToStr(h[s].quality);
                t.morale[col] = NumToStr(h[s].morale);
                t.fatigue[col] = NumToStr(h[s].fatigue);
            }
            W().SetCavalryPanel(t);
        }
        // The side that suffers fewer hits wins. When side 1 took fewer, France wins; otherwise
        // the Coalition wins.
        Word winner = hits[1] < hits[2] ? Word{kFrance} : Word{kCoalition};
        // A tie goes to the Coalition when Random(6) is above 2, and to France otherwise.
        if (hits[1] == hits[2]) winner = Random(6) > 2 ? Word{kCoalition} : Word{kFrance};
        const Word loser = static_cast<Word>(OtherSide(winner));
        if (seen) W().SetDisplayPanel(kPanelCavalryAction);
        // Losses come after the winner is fixed so that TakeLosses knows whose divisions to
        // retreat.
        for (int t = 1; t <= 2; ++t) lost[t] = TakeLosses(t, hits[t], loser, b);
        b.WinSd = winner;
    }

    // Reports are written only when the reading side plays under full fog. Each side under full
    // fog then gets one report per corps it had on the hex, carrying only the cavalry losses
    // counted in strength points.
    const Word reader = Game->PBEM ? OtherPlayerSide : CurSide;
    if (SideFog(reader) == kFogFull) {
        for (int j = 1; j <= 2; ++j) {
            if (SideFog(j) != kFogFull) continue;
            ReportedLosses l;
            l.own[1] = WordCapped(lost[j]);
            l.enemy[1] = WordCapped(lost[OtherSide(j)]);
            // The corps list comes from before the losses, so a corps whose divisions retreated
            // still gets its report.
            for (Word c : corps[j]) {
                WriteBattleReport(b, c, static_cast<Word>(j), true, l);
                SendCorpsStatusReport(c);
            }
        }
    }

    // Nothing to see: the phase goes on at once. Otherwise the panel's
    // "Continue" goes on.
    if (!seen || !action) {
        // With no panel to wait on, the phase continues here; otherwise the cavalry panel's
        // Continue button does the same steps.
        W().SetDisplayPanel(kPanelNone);
        RepaintDay();
        W().SetTickerEnabled(Ticker::Battle, true);
    }
    return action ? b.WinSd : Word{0};
}

// Out-of-range slots are ignored.
void Withdrawal(Word Slot) {
    if (Slot < kBtlSlotFirst || Slot > kBtlSlotLast) return;
    // The slot is copied, so its hex coordinates stay fixed while the retreats run.
    const TBattleList b = Game->BtlList[Slot];
    // kBtlSide2Withdraws means the Coalition withdraws; any other kind sends France back.
    const int w = b.btltype == kBtlSide2Withdraws ? kCoalition : kFrance;
    for (int i = 1; i <= 105; ++i) {
        TDivision& d = Game->Dvn[i];
        if (d.Side != w || !OnHex(d, b)) continue;
        ++d.RetreatU;
        const Word x = d.LX, y = d.LY;
        RetreatTheUnit(static_cast<Word>(i));
        // Announced are only divisions still active that really left their hex, and only when the
        // viewing side's fog is no worse than kFogEnemy.
        if (!d.Active || SideFog(CurSide) > kFogEnemy || (d.LX == x && d.LY == y)) continue;
        const std::string text = d.Name.str() + " is withdrawing.";
        // In PBEM the text is saved as a message for the withdrawing side; otherwise it is shown
        // at once.
        if (Game->PBEM)
            SaveMessage(static_cast<Word>(w), text);
        else
            AnnounceSupplyCapture(text);
    }
}

}  // namespace talvar
