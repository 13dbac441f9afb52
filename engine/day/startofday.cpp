/*
 * Runs the chores that open each campaign day, advances the calendar, sets the campaign ticker and
 * date texts, and draws the day's weather. GoodMorningStuff calls the file-local chores in a fixed
 * order over the global Game tables: armies 1..2, corps 1..22, divisions 1..105 and towns 1..52.
 * It calls InitializeSupply last, so where a side's depot picture refreshes today it already shows
 * the supplies spent on returning wounded. DoWeather keeps a two-slot memory of rain and snow and
 * shifts it by one day on each call. DateInc removes departed units before it moves Current
 * forward.
 */
#include "engine/day/startofday.h"

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/reinforce.h"
#include "engine/day/supply.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// Towns that must all be French for a French army's daily wagon to go by
// river from its communication centre (the centre is the row's key).
struct RiverLine {
    // The key of the row: an army's CommSource is matched against it.
    int commSource;
    int towns[8];  // 0 ends the row
};
// RiverLineIsFrench scans these rows in order, and a centre not listed never sends its wagon by
// river. For example, centre 34 needs towns 46, 9, 19, 39 and 34 all French.
constexpr RiverLine kRiverLines[] = {
    {9, {46, 9}},
    {19, {46, 9, 19}},
    {22, {46, 9, 19, 39, 34, 26, 22}},
    {26, {46, 9, 19, 39, 34, 26}},
    {34, {46, 9, 19, 39, 34}},
    {39, {46, 9, 19, 39}},
    {46, {46}},
    {47, {46, 9, 19, 39, 34, 26, 22, 47}},
};

// Monthly weather weights. A snow entry of -1 sets the snow weight to 0
// (snow cannot follow from April to September).
struct MonthWeather {
    // Each weight is added to the weight DoWeather carries over from the previous day.
    int clear, rain, snow;
};
// The table is indexed by month minus 1. October's snow of 0 keeps any carried-over snow weight,
// while -1 wipes it out.
constexpr MonthWeather kMonthWeather[12] = {
    {10, 15, 20}, {12, 18, 16}, {15, 22, 10}, {15, 25, -1}, {20, 20, -1}, {25, 15, -1},
    {30, 10, -1}, {30, 10, -1}, {25, 12, -1}, {20, 14, 0},  {15, 15, 8},  {10, 15, 16},
};

// Word sums stop at the largest Word instead of wrapping round to small values.
bool FogShowsOwn(int side) {
    const Word fog = SideFog(side);
    return fog == kFogMinimal || fog == kFogEnemy;
}

bool IsSide(int side) { return side == kFrance || side == kCoalition; }

// Only an active army that is in communication and has a line of communication gains anything.
// Levels 1, 2 and 3 draw Random(2), Random(3) and Random(4); any other level gains nothing. The
// total is capped by AddCapped.
void Replacements() {
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || !army.InComm || army.NoLOC) continue;
        int gain = 0;
        switch (army.ReplaceLevel) {
            case 1: gain = Random(2); break;
            case 2: gain = Random(3); break;
            case 3: gain = Random(4); break;
            default: break;
        }
        army.Replacements = AddCapped(army.Replacements, gain);
    }
}

void CoalitionMarchDelay() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        // The Coalition divisions' MovePulses climb by one a day and stop at 20: a division at 19
        // goes to 20 and is then left alone. Every division that climbs is also set to not
        // engaged.
        if (!dv.Active || dv.Side != kCoalition || dv.MovePulses >= 20) continue;
        dv.MovePulses = static_cast<Byte>(dv.MovePulses + 1);
        dv.CbtMode = kCbtNotEngaged;
    }
}

// The result is floored at 0 rather than wrapping: fatigue 3 recovering by 4 gives 0.
Word Recover(Word fatigue, Word by) { return fatigue <= by ? Word{0} : static_cast<Word>(fatigue - by); }

void FatigueRecovery() {
    for (int d = 1; d <= 105; ++d) {
        TDivision& dv = Game->Dvn[d];
        // Every division is treated, active or not. A division supplied today recovers 4 (2 in
        // contact); one 1..3 days without supplies recovers 2 (1); one longer without recovers
        // nothing.
        if (dv.DaysWOSpls == 0)
            dv.Fatigue = Recover(dv.Fatigue, dv.InContact ? 2 : 4);
        else if (dv.DaysWOSpls <= 3)
            dv.Fatigue = Recover(dv.Fatigue, dv.InContact ? 1 : 2);
    }
}

void CoalitionEntryPoint() {
    int town = 0;
    // The fallback town depends on the start year: 32 for 1805, 4 for 1809. Any other campaign
    // keeps town 0, and no entry point moves.
    if (Game->Start.Year == 1805) town = 32;
    else if (Game->Start.Year == 1809) town = 4;
    for (int a = 1; a <= 2; ++a) {
        TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || army.Side != kCoalition) continue;
        if (!TMap::OnMap(army.EnterPtX, army.EnterPtY)) continue;
        const Byte held = (*Map)(army.EnterPtX, army.EnterPtY).Side;
        // The entry point moves only when its hex is held by a valid side other than the
        // Coalition. A hex that is off the map, or held by neither side, keeps it.
        if (!IsSide(held) || held == kCoalition || town == 0) continue;
        army.EnterPtX = Game->Cities[town].LX;
        army.EnterPtY = Game->Cities[town].LY;
    }
}

void DailyWagons() {
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (!army.Active || !IsSide(army.Side)) continue;
        // Each active army with a side gets at most one wagon a day. When every slot is in use,
        // that army gets none today.
        const int w = GetAvailableWagon();
        if (w == 0) continue;
        TSupplyWagon& wg = Game->Wgns[w];
        wg.Active = true;
        wg.Side = army.Side;
        wg.ArmyBelong = static_cast<Word>(a);
        wg.Mode = kWagonModeRoad;
        wg.Pulses = 0;
        wg.LX = army.EnterPtX;
        wg.LY = army.EnterPtY;
        wg.AttType = kAttachCommCentre;
        wg.Attach = army.CommSource;
        // A wagon starts by river only when all of these hold: the army is French, every town on
        // its centre's line is French, the entry hex is on the map and it has a river at index 0.
        if (army.Side == kFrance && RiverLineIsFrench(army.CommSource) &&
            TMap::OnMap(army.EnterPtX, army.EnterPtY) &&
            (*Map)(army.EnterPtX, army.EnterPtY).River[0] != 0)
            wg.Mode = kWagonModeRiver;
        const bool y1805 = Game->Current.Year == 1805;
        int base, spread;
        if (army.Side == kFrance) {
            base = y1805 ? 40 : 30;
            spread = y1805 ? 30 : 20;
        } else {
            base = y1805 ? 20 : 40;
            spread = y1805 ? 20 : 30;
        }
        // The load is base plus two draws of Random(spread). French 1805 uses base 40 and spread
        // 30, Coalition 1805 uses 20 and 20; in other years the French use 30 and 20, the
        // Coalition 40 and 30.
        const int r1 = Random(spread);
        const int r2 = Random(spread);
        wg.Supplies = static_cast<Word>(base + r1 + r2);
    }
}

void HospitalsGrow() {
    for (int t = 1; t <= 52; ++t) {
        TCities& c = Game->Cities[t];
        // A Hospital of 0 means no hospital and stays 0. Any other hospital grows by one a day
        // until it reaches the town's Size.
        if (c.Active && c.Hospital >= 1 && c.Hospital < c.Size) ++c.Hospital;
    }
}

bool TownServes(int town, int side) {
    if (town < 1 || town > 52) return false;
    const TCities& c = Game->Cities[town];
    return c.Side == side && c.Spls > 0;
}

void ReturnOneWounded(int d, int town) {
    TDivision& dv = Game->Dvn[d];
    TCities& c = Game->Cities[town];
    // Each wounded man returned costs the town one supply point and adds one strength point to the
    // division.
    --c.Spls;
    --dv.Wounded;
    dv.Strngth = AddCapped(dv.Strngth, 1);
    const std::string text = dv.Name.str() + " at " + c.Name.str() + " recovering wounded.";
    // Under PBEM the message is saved for the division's side. Otherwise it is shown only when
    // that side is on screen and its fog shows its own units.
    if (Game->PBEM)
        SaveMessage(dv.Side, text);
    else if (dv.Side == CurSide && FogShowsOwn(dv.Side))
        AnnounceSupplyCapture(text);
}

void ReturnOfWounded() {
    for (int d = 1; d <= 105; ++d) {
        const TDivision& dv = Game->Dvn[d];
        if (!dv.Active || !IsSide(dv.Side) || dv.Army < 1 || dv.Army > 2) continue;
        const TArmy& army = Game->ArmyHQ[dv.Army];
        if (!army.Active || army.NoLOC) continue;
        const int h = army.HospitalLocn;
        // A division gets up to four tries, and each try returns at most one wounded. The loop
        // reads the live Wounded count because ReturnOneWounded lowers it.
        for (int attempt = 1; attempt <= 4 && Game->Dvn[d].Wounded > 0; ++attempt) {
            // First way: the army's hospital.
            if (TownServes(h, dv.Side) && Game->Cities[h].Hospital > 0) {
                const TCities& town = Game->Cities[h];
                const int dist = Distance(town.LX, town.LY, dv.LX, dv.LY);
                if (dist <= 4) {
                    const int a = Random(6);
                    const int b = Random(6);
                    // A hospital within 4 hexes needs two draws summing at least the distance plus
                    // 3; at distance 2 that is 5. A failed sum falls through to the second way.
                    if (a + b >= dist + 3) {
                        if (TwoDiceOneToSix() > 8) ReturnOneWounded(d, h);
                        continue;  // a throw of 8 or less ends the attempt
                    }
                }
            }
            // Second way: the communication centre (the hospital town for a
            // division without a corps).
            const int t = dv.Crp != 0 ? army.CommSource : h;
            if (!TownServes(t, dv.Side)) continue;
            const TCities& town = Game->Cities[t];
            const int dist = Distance(town.LX, town.LY, dv.LX, dv.LY);
            // The centre must be within 3 hexes, and the throw minus the distance must exceed 5:
            // at distance 2 the throw must be 8 or more.
            if (dist > 3) continue;
            if (TwoDiceOneToSix() - dist > 5) ReturnOneWounded(d, t);
        }
    }
}

void RestDays() {
    for (int c = 1; c <= 22; ++c) {
        TCorps& corps = Game->CrpsHQ[c];
        if (!corps.Active) continue;
        // OrderRest is a one-day order. It becomes today's RestDay and is cleared below, so a
        // corps rests again only when it is ordered again.
        if (corps.OrderRest) {
            corps.RestDay = true;
            const int side = corps.Side;
            const int leader = corps.Leader;
            // The rest is announced only for a valid side with a leader numbered 1..34, and only
            // when that side is not under full fog.
            if (IsSide(side) && leader >= 1 && leader <= 34 && SideFog(side) != kFogFull) {
                const bool column = CurSide == kCoalition && Game->Current.Year == 1805;
                const std::string text = std::string(column ? "Column under " : "Corps under ") +
                                         Game->Ldrs[leader].Name.str() + " is resting";
                if (Game->PBEM)
                    SaveMessage(static_cast<Word>(side), text);
                else if (side == CurSide)
                    AnnounceSupplyCapture(text);
            }
        } else {
            corps.RestDay = false;
        }
        corps.OrderRest = false;
    }
}

}  // namespace

bool RiverLineIsFrench(int commSource) {
    for (const RiverLine& line : kRiverLines) {
        if (line.commSource != commSource) continue;
        for (int town : line.towns) {
            // The row for 47 fills all eight slots, so its scan ends at the end of the array
            // instead of at a 0.
            if (town == 0) break;
            if (Game->Cities[town].Side != kFrance) return false;
        }
        return true;
    }
    return false;
}

void GoodMorningStuff() {
    Replacements();
    CoalitionMarchDelay();
    FatigueRecovery();
    CoalitionEntryPoint();
    DailyWagons();
    HospitalsGrow();
    ReturnOfWounded();
    RestDays();
    InitializeSupply();
}

TDate NextDate(TDate d) {
    ++d.Day;
    const int last = DaysInMonth(d.Month);
    if (last != 0 && d.Day > last) {
        d.Day = 1;
        ++d.Month;
    }
    // A month outside 1..12 has no end; the day still stays within the
    // range a game file holds.
    if (d.Day > 32) d.Day = 32;
    // For 31 December, day 32 passes 31 and becomes the 1st of month 13, which then turns to 1
    // January of the next year.
    if (d.Month > 12) {
        d.Month = 1;
        ++d.Year;
    }
    return d;
}

void DateInc() {
    // The units are cleaned up before the day and turn counters advance, and both counters are
    // capped by AddCapped.
    DailyUnitCleanup();
    Game->DayNbr = AddCapped(Game->DayNbr, 1);
    Game->TurnNbr = AddCapped(Game->TurnNbr, 1);
    Game->Current = NextDate(Game->Current);
}

int CampaignIntervalForSpeed(int speed) {
    static const int ms[] = {500, 350, 200, 100, 80, 40, 20, 10, 5, 2};
    // A higher Speed gives a shorter interval: Speed 3 gives ms[2], which is 200.
    if (speed < 1 || speed > 10) return 0;
    return ms[speed - 1];
}

void DateShow() {
    const int ms = CampaignIntervalForSpeed(Game->Speed);
    if (ms > 0) Window()->SetTickerInterval(Ticker::Campaign, ms);
    CurrentDateText = DateText(Game->Current);
    ConcludeDateText = DateText(Game->Conclude);
}

void DoWeather() {
    TWeather& w = Game->Weather;
    int clear = 0, rain = 0, snow = 0;
    // Yesterday's conditions start their own weight at 10.
    switch (w.Conditions) {
        case kClear: clear = 10; break;
        case kRain: rain = 10; break;
        case kSnow: snow = 10; break;
        default: break;
    }
    // Slot 2 holds what the last call drew; it moves into slot 1, and slot 2 is cleared for today.
    w.PrevRain[1] = static_cast<bool>(w.PrevRain[2]);
    w.PrevSnow[1] = static_cast<bool>(w.PrevSnow[2]);
    w.PrevRain[2] = false;
    w.PrevSnow[2] = false;
    if (w.PrevRain[1]) rain += 10;
    if (w.PrevSnow[1]) snow += 10;
    const int m = Game->Current.Month;
    if (m >= 1 && m <= 12) {
        const MonthWeather& row = kMonthWeather[m - 1];
        clear += row.clear;
        rain += row.rain;
        // For March after a rainy day, clear is 15, rain is 10 + 10 + 22 = 42 and snow is 10, so
        // the total is 67.
        snow = row.snow < 0 ? 0 : snow + row.snow;
    }
    // r is checked against cumulative bands: the clear weight first, then clear plus rain, and
    // anything above falls to snow.
    const int r = Random(clear + rain + snow);
    if (r <= clear) w.Conditions = kClear;
    else if (r <= clear + rain) w.Conditions = kRain;
    else w.Conditions = kSnow;

    switch (w.Conditions) {
        case kClear:
            // On a clear day the ground may rise one step, but never above 10.
            if (w.Ground < 10 && Random(100) < 50) ++w.Ground;
            break;
        case kRain:
            // Rain lowers the ground one step and may lower it a second step, but never below 1.
            if (w.Ground > 1) {
                --w.Ground;
                if (w.Ground > 1 && Random(100) < 60) --w.Ground;
            }
            w.PrevRain[2] = true;
            break;
        default:
            // The ground never goes past 10, the top of its range, however
            // long it snows; the die is drawn all the same.
            if (w.Ground > 1 && Random(100) < 25 && w.Ground < 10) ++w.Ground;
            w.PrevSnow[2] = true;
            break;
    }
}

std::string GetWeather() {
    switch (Game->Weather.Conditions) {
        case kClear: return "Clear.";
        case kRain: return "Raining.";
        case kSnow: return "Snowing.";
        default: return "";
    }
}

}  // namespace talvar
