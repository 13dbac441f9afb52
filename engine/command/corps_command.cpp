#include "engine/command/corps_command.h"

#include <algorithm>
#include <string>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/hq_movement.h"
#include "engine/records/messages.h"
#include "engine/command/messengers.h"
#include "engine/command/reports.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

bool ValidSide(int s) { return s == 1 || s == 2; }

// The corps of a side played by a person at this machine: the side played
// here, or either side in a play-by-e-mail game.
bool PlayedHere(int side) {
    if (!ValidSide(side)) return false;
    return Game->PBEM ? true : side == CurSide;
}

bool SeesOwnFormations(int side) {
    if (!ValidSide(side)) return false;
    const Word fog = SideFog(side);
    return fog == kFogMinimal || fog == kFogEnemy;
}

bool HumanSide(int side) { return ValidSide(side) && Game->Sides[side].Control; }

// A corps text: stored for the corps' side in a play-by-e-mail game, shown
// here otherwise.
void TellCorps(int side, const std::string& text, void (*show)(const std::string&)) {
    if (Game->PBEM)
        SaveMessage(static_cast<Word>(side), text);
    else
        show(text);
}

void TownHex(int t, Word& x, Word& y) {
    x = Game->Cities[t].LX;
    y = Game->Cities[t].LY;
}

Word NearestEnemyToTown(int side, int t, Word cap) {
    return NearestEnemyDivision(static_cast<Word>(side), Game->Cities[t].LX, Game->Cities[t].LY,
                                cap);
}

void SetObjective1(TCorps& c, Word x, Word y) {
    c.OX[1] = x;
    c.OY[1] = y;
}

// Objective entry 1 is the retreat town's hex, or the headquarters' own.
void ObjectiveHomeOrRetreat(TCorps& c) {
    if (ValidTown(c.RetreatTown)) {
        Word x, y;
        TownHex(c.RetreatTown, x, y);
        SetObjective1(c, x, y);
    } else {
        SetObjective1(c, c.LX, c.LY);
    }
}

// Retreat town of a corps: the own town nearest to the headquarters and the
// army's entry point together, with no enemy division within 4 hexes.
void RetreatTownCheck(TCorps& c) {
    const int side = c.Side;
    const bool shattered = c.CrpStance == kCrpStanceShattered;
    bool needed = !HumanSide(side) || c.RetreatTown == 0;
    if (!needed && shattered && ValidTown(c.RetreatTown))
        needed = NearestEnemyToTown(side, c.RetreatTown, 100) < 4;
    if (!needed) return;
    if (ValidTown(c.RetreatTown) && NearestEnemyToTown(side, c.RetreatTown, 200) <= 3)
        c.RetreatTown = 0;
    Word ex = 0, ey = 0;
    const bool hasArmy = ValidArmy(c.Army);
    if (hasArmy) {
        ex = Game->ArmyHQ[c.Army].EnterPtX;
        ey = Game->ArmyHQ[c.Army].EnterPtY;
    }
    int best = 200;
    for (int t = 1; t <= 52; ++t) {
        const TCities& town = Game->Cities[t];
        if (!town.Active || town.Side != side) continue;
        int score = Distance(c.LX, c.LY, town.LX, town.LY);
        if (hasArmy) score += Distance(ex, ey, town.LX, town.LY);
        if (score < best && NearestEnemyToTown(side, t, 100) > 4) {
            best = score;
            c.RetreatTown = static_cast<Word>(t);
        }
    }
}

// Orders of the corps to division d, sent by messenger when what the corps
// wants differs from what the division does.
void OrderDivision(Word corpsIndex, TCorps& c, int d, int spread, int guide) {
    TDivision& dv = Game->Dvn[d];
    int stance = dv.CurStance;
    Word tx = dv.OX, ty = dv.OY;
    if (dv.CurStance == kStanceEngage && dv.Fatigue > 10) {
        dv.CurStance = kStanceDefend;
        if (dv.InContact) stance = kStanceFallBack;
    }
    // Any corps stance but hold is proposed, a shattered corps' too: a
    // division keeps its own stance on an order without one.
    if (c.CrpStance != kCrpStanceHold && dv.Fatigue < 11) stance = c.CrpStance;

    const Word ox = c.OX[1], oy = c.OY[1];
    const bool onObjective1 = (dv.OX == ox && dv.OY == oy);
    if (c.AIControl && ValidCorps(c.DelayCorps) && c.CrpStance >= kCrpStanceHold) {
        const TCorps& delay = Game->CrpsHQ[c.DelayCorps];
        if (Distance(c.LX, c.LY, ox, oy) + 3 < Distance(delay.LX, delay.LY, ox, oy)) {
            tx = c.LX;
            ty = c.LY;
        } else {
            if (onObjective1) {
                tx = c.LX;
                ty = c.LY;
            } else {
                tx = ox;
                ty = oy;
            }
            if (stance == kStanceEngage) stance = kStanceDefend;
        }
    } else if (!onObjective1) {
        tx = ox;
        ty = oy;
    } else if (dv.OX == 0 || dv.OY == 0) {
        tx = c.LX;
        ty = c.LY;
    }

    // Keep together: the divisions gather at the headquarters, but the one
    // the headquarters goes to is not held where it stands with it: it
    // would wait there for a headquarters that waits for it.
    const int u = c.Urgency;
    const int a = c.AIControl ? 1 : 0;
    const bool guideWithHQ = d == guide && dv.LX == c.LX && dv.LY == c.LY;
    if (!guideWithHQ && ((u > 6 && spread > 3 - a) || (u >= 4 && u <= 6 && spread > 2 - a) ||
                         (u >= 1 && u <= 3 && spread > 1 - a))) {
        tx = c.LX;
        ty = c.LY;
    }

    // A routed division is sent its corps' stance like any other: the order
    // that reaches it is what rallies it.
    if (stance == dv.CurStance && tx == dv.OX && ty == dv.OY) return;
    // An order of this corps still riding to the division that says
    // otherwise is out of date: the new one replaces it, so that an older
    // order cannot overtake it and send the division back.
    for (int i = 1; i <= kMessengerSlots; ++i) {
        const TMessenger& old = Game->Messenger[i];
        if (!old.Active || old.ToDvn != d || old.FromCorps != corpsIndex) continue;
        if (old.OX != tx || old.OY != ty || old.NewStance != static_cast<Word>(stance))
            WipeOutMessenger(static_cast<Word>(i));
    }
    const Word slot = StartMessenger(dv.Side, c.LX, c.LY);
    if (slot == 0) return;
    TMessenger& m = Game->Messenger[slot];
    m.ToDvn = static_cast<Byte>(d);
    m.FromCorps = static_cast<Byte>(corpsIndex);
    m.Addition = false;
    m.OrderRest = false;
    m.MarchToGuns = false;
    m.NewDepot = 0;
    for (int k = 1; k <= 12; ++k) m.Dvns[k] = 0;
    m.RetreatTown = c.RetreatTown;
    m.OX = tx;
    m.OY = ty;
    m.NewStance = static_cast<Word>(stance);
    m.Urgency = static_cast<Byte>(std::min<int>(c.Urgency, 255));
}

// A shaken corps keeps or finds a town to fall back to; returns the nearest
// enemy distance that decides resting and rallying.
int ShakenCorps(TCorps& c, int m) {
    const int side = c.Side;
    int j = c.RetreatTown;
    if (!ValidTown(j)) j = 0;
    int d = 5;
    if (j != 0) d = NearestEnemyToTown(side, j, 5);

    const bool hasArmy = ValidArmy(c.Army);
    const int hospital = hasArmy && ValidTown(Game->ArmyHQ[c.Army].HospitalLocn)
                             ? Game->ArmyHQ[c.Army].HospitalLocn
                             : 0;
    const int commSource = hasArmy && ValidTown(Game->ArmyHQ[c.Army].CommSource)
                               ? Game->ArmyHQ[c.Army].CommSource
                               : 0;
    const bool ownTown = j != 0 && Game->Cities[j].Side == side;
    // The corps makes town t its retreat point and marches for it.
    const auto retreatTo = [&](int t) {
        c.RetreatTown = static_cast<Word>(t);
        Word x, y;
        TownHex(t, x, y);
        SetObjective1(c, x, y);
        j = t;
    };
    bool search = false;
    if (HumanSide(side)) {
        if (!ownTown) {
            if (hospital != 0) {
                retreatTo(hospital);
            } else {
                search = true;
            }
        }
    } else {
        search = !ownTown || d <= 4;
    }

    if (search) {
        int best = 0, chosen = 0;
        for (int t = 1; t <= 52; ++t) {
            const TCities& town = Game->Cities[t];
            if (!town.Active || town.Side != side) continue;
            const int dist = Distance(c.LX, c.LY, town.LX, town.LY);
            if (dist <= 3 || NearestEnemyToTown(side, t, 4) <= 3) continue;
            int score = dist > 50 ? 0 : 100 - 2 * dist;
            score += 3 * town.Size;
            if (t == hospital) score += Random(10) + Random(10) + 10;
            if (t == commSource) score += Random(10) + Random(10) + 10;
            if (score > best) {
                best = score;
                chosen = t;
            }
        }
        if (chosen == 0) chosen = hospital;
        if (chosen != 0) {
            retreatTo(chosen);
        } else {
            c.RetreatTown = 0;
            j = 0;
        }
    }

    d = NearestEnemyDivision(static_cast<Word>(side), c.LX, c.LY, static_cast<Word>(d));

    if (c.CrpStance == kCrpStanceShattered && d > m) {
        if (c.AIControl) {
            c.OrderRest = true;
        } else {
            const int toTown =
                j != 0 ? Distance(c.LX, c.LY, Game->Cities[j].LX, Game->Cities[j].LY) : 100;
            if (toTown == 0) c.OrderRest = true;
        }
    }
    return d;
}

void ThinkCorps(Word ci) {
    TCorps& c = Game->CrpsHQ[ci];
    const int side = c.Side;

    // 1. A shattered corps heads for its retreat town, without waypoints.
    if (c.CrpStance == kCrpStanceShattered) {
        ObjectiveHomeOrRetreat(c);
        for (int k = 2; k <= 3; ++k) {
            c.OX[k] = 0;
            c.OY[k] = 0;
        }
    }

    // 2. Retreat town.
    RetreatTownCheck(c);

    // 3. A corps without orders stays where it is, or falls back.
    if (c.OX[1] == 0 && c.OY[1] == 0 && c.OX[2] == 0 && c.OY[2] == 0) ObjectiveHomeOrRetreat(c);

    // 4. Waypoints.
    const bool entry2Set = c.OX[2] != 0 && c.OY[2] != 0;
    const bool onEntry1 = c.LX == c.OX[1] && c.LY == c.OY[1];
    const bool entry1Empty = c.OX[1] == 0 && c.OY[1] == 0;
    if (entry2Set && (onEntry1 || entry1Empty)) {
        c.OX[1] = c.OX[2];
        c.OY[1] = c.OY[2];
        c.OX[2] = c.OX[3];
        c.OY[2] = c.OY[3];
        c.OX[3] = 0;
        c.OY[3] = 0;
    }

    // 5. Losses of the day's battles are measured against the last hour.
    c.StartOfDayInfantry = c.Infantry;
    c.StartOfDayCavalry = c.Cavalry;
    c.StartOfDayGuns = c.Guns;

    // 6. Report to an army under full fog.
    SendCorpsStatusReport(ci);

    // 7, 8. Orders to the divisions.
    const int spread = AvgDivisionDistance(ci);
    if (c.Actv) {
        const int guide = CorpsHeadquartersGuide(ci);
        for (int d = 1; d <= 105; ++d) {
            const TDivision& dv = Game->Dvn[d];
            if (!dv.Active || dv.Side != side || dv.Crp != ci || dv.Detached || dv.HearGuns)
                continue;
            OrderDivision(ci, c, d, spread, guide);
        }
    }

    // 9. Shaken corps.
    const int m = side == kFrance ? 1 : 2;
    int d = 100;
    if (static_cast<int>(c.CommandStress) >= static_cast<int>(c.BreakPt) / 2) d = ShakenCorps(c, m);

    // 10. Rally.
    if (d >= m) {
        const int attempts = c.RestDay ? 2 : 1;
        for (int n = 0; n < attempts; ++n) {
            if (c.CommandStress == 0) break;
            int roll = Random(6) + Random(6) + m;
            if (!c.RestDay) roll += 2;
            if (c.CrySupplies == 0) roll += Random(6);
            if (c.Admin >= roll) c.CommandStress = static_cast<Word>(c.CommandStress - 1);
        }
    }

    // 11. A shattered corps without stress has rallied.
    if (c.CrpStance == kCrpStanceShattered && c.CommandStress == 0) {
        c.CrpStance = kCrpStanceFallBack;
        if (PlayedHere(side)) {
            c.Confidence = static_cast<SByte>(std::min<int>(3, c.Confidence + 1));
            if (SeesOwnFormations(side)) {
                const bool column = side == kCoalition && Game->Current.Year == 1805;
                TellCorps(side,
                          LeaderName(c) +
                              (column ? " has rallied his column!" : " has rallied his corps!"),
                          AnnounceSupplyCapture);
            }
        }
    }
}

}  // namespace

Word NearestEnemyDivision(Word Side, Word X, Word Y, Word Cap) {
    Word best = Cap;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& dv = Game->Dvn[i];
        if (!dv.Active || dv.Side == 0 || dv.Side == Side) continue;
        const Word dist = Distance(X, Y, dv.LX, dv.LY);
        if (dist < best) best = dist;
    }
    return best;
}

bool CorpsOrderAcceptance(Word Corps, Word Messenger) {
    if (!ValidCorps(Corps) || Messenger < 1 || Messenger > kMessengerSlots) return false;
    TCorps& c = Game->CrpsHQ[Corps];
    const TMessenger& m = Game->Messenger[Messenger];
    const bool shattered = c.CrpStance == kCrpStanceShattered;

    int d1 = Random(6);
    int d2 = Random(6);
    if (shattered) {
        ++d1;
        ++d2;
    }
    const int roll = d1 + d2 - c.Confidence;
    if (static_cast<int>(c.Admin) < roll) return false;

    const int side = c.Side;
    if (PlayedHere(side)) {
        if (SeesOwnFormations(side))
            TellCorps(side, LeaderName(c) + " has received new orders.", AnnounceOrdersArrived);
        c.ReceivedOrders = Game->Current;
    }

    if (m.RetreatTown != 0) c.RetreatTown = m.RetreatTown;
    if (m.NewDepot == kEndIndependentOps)
        c.SepDepot = 0;
    else if (m.NewDepot != 0)
        c.SepDepot = m.NewDepot;
    if (m.OrderRest) c.OrderRest = true;

    if (!shattered) {
        c.OrderToGuns = m.MarchToGuns;
        // An order without an objective changes no objective and no waypoint.
        if (m.OX != 0 && m.OY != 0) {
            if (m.Addition) {
                int k = 3;
                if (c.OX[1] == 0)
                    k = 1;
                else if (c.OX[2] == 0)
                    k = 2;
                c.OX[k] = m.OX;
                c.OY[k] = m.OY;
            } else {
                c.OX[1] = m.OX;
                c.OY[1] = m.OY;
            }
        }
    }

    c.Actv = true;

    if (!shattered) {
        c.Urgency = m.Urgency;
        if (m.NewStance != 0) c.CrpStance = static_cast<Byte>(std::min<int>(m.NewStance, 3));
        for (int k = 1; k <= 12; ++k) {
            const Word dn = m.Dvns[k];
            if (!ValidDivision(dn)) continue;
            TDivision& dv = Game->Dvn[dn];
            if (dv.Active && dv.Crp == Corps && dv.Detached) dv.Detached = false;
        }
        if (HumanSide(side)) {
            // Every new order strains a corps led by a person.
            for (int i = 1; i <= 105; ++i) {
                const TDivision& dv = Game->Dvn[i];
                if (!dv.Active || dv.Crp != Corps || dv.Detached) continue;
                if (static_cast<int>(c.CommandStress) >= static_cast<int>(c.BreakPt) - 2) break;
                if (Random(100) < 20) c.CommandStress = static_cast<Word>(c.CommandStress + 1);
            }
        }
    }
    return true;
}

void CorpsThinking() {
    for (int ci = 1; ci <= kCorpsCount; ++ci)
        if (Game->CrpsHQ[ci].Active) ThinkCorps(static_cast<Word>(ci));
}

void SoundOfTheGunsCheck() {
    int range = 1;
    switch (Game->Weather.Conditions) {
        case kClear: range = 5; break;
        case kRain: range = 2; break;
        case kSnow: range = 3; break;
        default: break;
    }
    for (int i = 1; i <= 105; ++i) {
        TDivision& dv = Game->Dvn[i];
        dv.HearGuns = false;
        if (!dv.Active || dv.InContact || dv.TacticalMorale < 6 || !ValidCorps(dv.Crp)) continue;
        if (!Game->CrpsHQ[dv.Crp].OrderToGuns) continue;
        for (int j = 1; j <= 105; ++j) {
            const TDivision& o = Game->Dvn[j];
            if (!o.Active || o.Side != dv.Side || !o.InContact) continue;
            const int dist = Distance(dv.LX, dv.LY, o.LX, o.LY);
            const int limit = (o.Crp == dv.Crp) ? range : range / 2 + 1;
            if (dist <= limit) {
                dv.OX = o.LX;
                dv.OY = o.LY;
                dv.Urgency = kUrgencyToTheGuns;
                dv.HearGuns = true;
            }
        }
    }
}

Word AvgDivisionDistance(Word Corps) {
    if (!ValidCorps(Corps)) return 1;
    const TCorps& c = Game->CrpsHQ[Corps];
    int sum = 0, n = 0;
    for (int i = 1; i <= 105; ++i) {
        const TDivision& dv = Game->Dvn[i];
        if (!dv.Active || dv.Crp != Corps) continue;
        sum += std::min<int>(10, Distance(dv.LX, dv.LY, c.LX, c.LY));
        ++n;
    }
    if (n == 0) return 1;
    return static_cast<Word>((sum + n - 1) / n);
}

}  // namespace talvar
