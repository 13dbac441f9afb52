// Battle detection and set-up at the end of a day, on small battles placed
// on the fixture campaign.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "engine/command/division_orders.h"
#include "engine/records/globals.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/campaign_fixture.h"

namespace talvar {
namespace {

using test::kBattleX;
using test::kBattleY;
using test::PlaceDivision;
namespace fx = test::fx;

// Each test starts from the base campaign fixture with no divisions and a cleared battle hex, so
// the only divisions present are the ones the test places.
class BattleSetup : public test::BattleCampaign {
protected:
    void SetUp() override {
        test::ClearDivisions(g());
        ClearBattleHex();
    }
    // Returns slot s of the battle table by reference, so tests can both preset it and read it
    // back; slot 1 is the first one a phase fills.
    TBattleList& Slot(int s) { return g().BtlList[s]; }
};

TEST_F(BattleSetup, ContactHexesOpenSlotsWithTheCorpsOfBothSides) {
    // Division 1 and 2 of different French corps, 3 and 4 independent
    // Austrians: two French entries, one Coalition entry with corps 0.
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 5);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps2, kTroopInfantry, 5);
    PlaceDivision(g(), 3, kCoalition, 0, kTroopInfantry, 5);
    PlaceDivision(g(), 4, kCoalition, 0, kTroopCavalry, 5);
    // A second hex, on a hex France controls.
    PlaceDivision(g(), 5, kFrance, fx::kFrCorps1, kTroopInfantry, 5, 3, 3);
    // Division 6 is in a different corps number from division 5 and on the other side, so this hex
    // expects one entry on each side.
    PlaceDivision(g(), 6, kCoalition, fx::kCoCorps2, kTroopInfantry, 5, 3, 3);
    (*camp_.map)(3, 3).Side = kFrance;
    (*camp_.map)(3, 3).Terrain = kTerrainWoods;
    // Out of contact: no battle.
    PlaceDivision(g(), 7, kCoalition, fx::kCoCorps1, kTroopInfantry, 5, 9, 9).InContact = false;

    // The contact hexes are expected to take slots in the order they are found: the default battle
    // hex in slot 1, hex 3,3 in slot 2, and no slot for division 7.
    EXPECT_TRUE(CheckCombatPhase());

    const TBattleList& a = Slot(1);
    EXPECT_EQ(a.xx, kBattleX);
    EXPECT_EQ(a.yy, kBattleY);
    EXPECT_EQ(a.AtkSd, kFrance);  // nobody controls the hex
    EXPECT_EQ(a.Terrain, kTerrainClear);
    // An ASSERT rather than an EXPECT, so a wrong corps count stops the test before the entry
    // checks that depend on it.
    ASSERT_EQ(a.CorpsNmbr[1], 2);
    // BtlCorps is indexed entry first and side second, so [2][1] is the second French entry.
    EXPECT_EQ(a.BtlCorps[1][1].pcrp, fx::kFrCorps1);
    EXPECT_EQ(a.BtlCorps[2][1].pcrp, fx::kFrCorps2);
    ASSERT_EQ(a.CorpsNmbr[2], 1);
    // Both independent Austrians have corps 0 and share one entry, so corps 0 is grouped like any
    // other corps number.
    EXPECT_EQ(a.BtlCorps[1][2].pcrp, 0);

    const TBattleList& b = Slot(2);
    EXPECT_EQ(b.xx, 3);
    EXPECT_EQ(b.AtkSd, kCoalition);  // France holds the hex
    EXPECT_EQ(b.Terrain, kTerrainWoods);
    EXPECT_EQ(b.CorpsNmbr[1], 1);
    EXPECT_EQ(b.CorpsNmbr[2], 1);
    // Division 7 is out of contact, so no third slot opens.
    EXPECT_FALSE(Slot(3).InUse());
}

// Fills a slot with leftover values in many fields and expects the phase to leave nothing of them
// behind.
TEST_F(BattleSetup, YesterdaysSlotsLeaveNothingBehind) {
    TBattleList& old = Slot(1);
    old.btltype = kBtlCavalryEven;
    old.xx = 2;
    old.yy = 2;
    old.CorpsNmbr[1] = 14;
    old.BtlCorps[14][1].pcrp = 9;
    old.BtlCorps[14][1].CommandMod = 62;
    old.BtlCorps[3][2].flank = true;
    old.BtlCorps[3][2].committed = true;
    old.Round = 3;
    old.StartTime = 9;
    old.BattlePlan[1] = kPlanFrontalAssault;
    old.BtlIntensity[2][3] = 4;
    old.InfHits[1][2] = 7;
    old.Casualties[2] = 40;
    old.Broken[1] = 2;
    old.AllDvns[4][1].pdvn = 17;
    old.Committed[4][2].pdvn = 18;
    old.NumberOfLines = 12;
    old.BtlPlayback[11].set("Old news");
    // Slot 15 gets the same leftovers but will not be used today, so the phase must also wipe
    // slots it does not fill.
    Slot(15) = old;
    // A leftover in-battle flag on a fixture division, which the new phase must clear.
    g().Dvn[fx::kFrInfantry1].InBattle = true;

    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 5);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 5);
    ASSERT_TRUE(CheckCombatPhase());

    TBattleList expected{};
    expected.xx = kBattleX;
    expected.yy = kBattleY;
    expected.AtkSd = kFrance;
    expected.Terrain = kTerrainClear;
    expected.CorpsNmbr[1] = expected.CorpsNmbr[2] = 1;
    expected.BtlCorps[1][1].pcrp = fx::kFrCorps1;
    expected.BtlCorps[1][2].pcrp = fx::kCoCorps1;
    // memcmp compares the whole struct, so any field not set on expected must equal its value in a
    // value-initialised TBattleList; any leftover from the old slot fails here.
    EXPECT_EQ(0, std::memcmp(&Slot(1), &expected, sizeof expected));
    const TBattleList empty{};
    // Slot 15 must come back exactly like a value-initialised slot even though no hex used it.
    EXPECT_EQ(0, std::memcmp(&Slot(15), &empty, sizeof empty));
    EXPECT_FALSE(g().Dvn[1].InBattle);
}

// Checks the three table limits: 15 slots per day, 20 corps entries per side and 50 divisions per
// side.
TEST_F(BattleSetup, TablesThatOverflowDropTheExcess) {
    // Sixteen contact hexes: the sixteenth finds no slot.
    int d = 0;
    // Lays out 16 hexes in two rows of eight: x = 2 + h % 8 and y = 2 + h / 8, so h = 14 is hex
    // 8,3 and h = 15 is hex 9,3.
    for (int h = 0; h < 16; ++h) {
        const int x = 2 + h % 8, y = 2 + h / 8;
        PlaceDivision(g(), ++d, kFrance, fx::kFrCorps1, kTroopInfantry, 5, x, y);
        PlaceDivision(g(), ++d, kCoalition, fx::kCoCorps1, kTroopInfantry, 5, x, y);
    }
    ASSERT_TRUE(CheckCombatPhase());
    // Slots 1 to 15 fill up, and the sixteenth hex, h = 15, finds none.
    for (int s = 1; s <= 15; ++s) EXPECT_TRUE(Slot(s).InUse()) << s;
    // Slot 15 holds hex h = 14, with x = 2 + 14 % 8 = 8, so slots follow the order the hexes were
    // placed in.
    EXPECT_EQ(Slot(15).xx, 2 + 14 % 8);

    // Twenty-one French corps on one hex: twenty entries.
    test::ClearDivisions(g());
    // Division c belongs to corps c, so each entry's index matches its corps number, and corps 21
    // is the one that gets no entry.
    for (int c = 1; c <= 21; ++c) PlaceDivision(g(), c, kFrance, c, kTroopInfantry, 2);
    PlaceDivision(g(), 22, kCoalition, 0, kTroopInfantry, 40);
    ASSERT_TRUE(CheckCombatPhase());
    EXPECT_EQ(Slot(1).CorpsNmbr[1], 20);
    // Entry 20 holds corps 20: entries keep the order in which the divisions were placed, and the
    // 21st corps is left out.
    EXPECT_EQ(Slot(1).BtlCorps[20][1].pcrp, 20);

    // Fifty-one French divisions on one hex: fifty fight.
    test::ClearDivisions(g());
    // Fifty-one French divisions of strength 1, 51 in all, against one Coalition division of 60;
    // the asserts below expect a pitched battle.
    for (int i = 1; i <= 51; ++i) PlaceDivision(g(), i, kFrance, fx::kFrCorps1, kTroopInfantry, 1);
    PlaceDivision(g(), 52, kCoalition, fx::kCoCorps1, kTroopInfantry, 60);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    ASSERT_EQ(Slot(1).btltype, kBtlPitched);
    // AssignPitchedData works on the slot named by CurBattle, so CurBattle is set first.
    g().CurBattle = 1;
    AssignPitchedData();
    // Only 50 French entries are listed: divisions 1 to 50 are flagged as in battle and division
    // 51 is not.
    EXPECT_EQ(Slot(1).TotalUnits[1], 50);
    EXPECT_EQ(Slot(1).AllDvns[50][1].pdvn, 50);
    EXPECT_TRUE(g().Dvn[50].InBattle);
    EXPECT_FALSE(g().Dvn[51].InBattle);
    // Every division stood on the hex, so the battle starts at hour 1, as in the all-in-place
    // start case further down.
    EXPECT_EQ(Slot(1).StartTime, 1);
}

// One side's forces at the battle hex: (arm, strength, screen stance).
struct Force {
    // Troop type constant such as kTroopCavalry or kTroopInfantry.
    Byte arm;
    // Strength given to PlaceDivision.
    int strength;
    // True places the division with kStanceScreen; false places it with kStanceDefend.
    bool screen = false;
};

// One row of the classification table; each side's divisions are placed in list order, France
// first, all of them on the battle hex.
struct ClassifyCase {
    const char* name;
    std::vector<Force> france, coalition;
    Word kind;        // kind of slot 1 while it stands
    bool cancelled;   // the slot is dropped
    std::string announced;  // "" none
    // Expected VPS.Surrendered counts for side 1 (France) and side 2 (Coalition).
    int surrenderedFrance, surrenderedCoalition;
    int victoryPoints;  // VPS.Current afterwards (from 0)
};

TEST_F(BattleSetup, ClassificationOfEachBattleHex) {
    // The " at x,y" suffix that every expected announcement ends with.
    const std::string at = " at " + std::to_string(kBattleX) + "," + std::to_string(kBattleY);
    // Worked totals: 15 against 12 makes side 2 withdraw, while 25 + 5 = 30 against 22 + 4 = 26
    // stays pitched; 11 against 12 + 7 = 19 makes side 1 withdraw. When only cavalry meets
    // cavalry, sizes do not matter, and the +2 goes to the only side with screening divisions. In
    // the French overrun, cavalry 10 beats 4 + 2 + 1 = 7, so three divisions surrender and
    // VPS.Current ends at 6; in the Coalition overrun, cavalry 4 beats 3, so one French division
    // surrenders and VPS.Current ends at -2.
    const ClassifyCase cases[] = {
        {"30 against 8: side 2 withdraws", {{kTroopInfantry, 30}}, {{kTroopInfantry, 8}},
         kBtlSide2Withdraws, false, "", 0, 0, 0},
        {"8 against 30: side 1 withdraws", {{kTroopInfantry, 8}}, {{kTroopInfantry, 30}},
         kBtlSide1Withdraws, false, "", 0, 0, 0},
        {"15 against 12: the smaller side withdraws", {{kTroopInfantry, 15}}, {{kTroopInfantry, 12}},
         kBtlSide2Withdraws, false, "", 0, 0, 0},
        {"11 against 19: the smaller side withdraws", {{kTroopInfantry, 11}},
         {{kTroopInfantry, 12}, {kTroopArtillery, 7}}, kBtlSide1Withdraws, false, "", 0, 0, 0},
        {"12 against 12 stays pitched", {{kTroopInfantry, 12}}, {{kTroopInfantry, 12}}, kBtlPitched,
         false, "", 0, 0, 0},
        {"large armies fight it out", {{kTroopInfantry, 25}, {kTroopCavalry, 5}},
         {{kTroopInfantry, 22}, {kTroopArtillery, 4}}, kBtlPitched, false, "", 0, 0, 0},
        {"cavalry against cavalry, equal totals", {{kTroopCavalry, 6}}, {{kTroopCavalry, 6}},
         kBtlCavalryEven, false, "Cavalry skirmish" + at, 0, 0, 0},
        {"French screen: side 1 +2",
         {{kTroopCavalry, 2, true}, {kTroopCavalry, 2, true}, {kTroopCavalry, 2, true}, {kTroopCavalry, 2},
          {kTroopCavalry, 2}},
         {{kTroopCavalry, 5}, {kTroopCavalry, 5}}, kBtlCavalrySide1Plus2, false, "Cavalry skirmish" + at, 0, 0, 0},
        {"Coalition screen: side 2 +2", {{kTroopCavalry, 4}}, {{kTroopCavalry, 4, true}},
         kBtlCavalrySide2Plus2, false, "Cavalry skirmish" + at, 0, 0, 0},
        {"both screen: no bonus", {{kTroopCavalry, 4, true}}, {{kTroopCavalry, 4, true}}, kBtlCavalryEven,
         false, "Cavalry skirmish" + at, 0, 0, 0},
        // Cavalry against cavalry is a cavalry action whatever the sizes.
        {"cavalry 6 against 9: a cavalry action, not a withdrawal", {{kTroopCavalry, 6}}, {{kTroopCavalry, 9}},
         kBtlCavalryEven, false, "Cavalry skirmish" + at, 0, 0, 0},
        {"cavalry 25 against 8: a cavalry action", {{kTroopCavalry, 25}}, {{kTroopCavalry, 8}}, kBtlCavalryEven,
         false, "Cavalry skirmish" + at, 0, 0, 0},
        {"cavalry with guns against cavalry: a cavalry action", {{kTroopCavalry, 5}, {kTroopArtillery, 4}},
         {{kTroopCavalry, 12, true}}, kBtlCavalrySide2Plus2, false, "Cavalry skirmish" + at, 0, 0, 0},
        {"artillery only against cavalry is cancelled", {{kTroopCavalry, 6}}, {{kTroopArtillery, 4}},
         kBtlEmpty, true, "", 0, 0, 0},
        {"engineers only against infantry is cancelled", {{kTroopInfantry, 6}}, {{kTroopEngineers, 2}},
         kBtlEmpty, true, "", 0, 0, 0},
        {"French cavalry overruns every Coalition division", {{kTroopCavalry, 10}},
         {{kTroopInfantry, 4}, {kTroopArtillery, 2}, {kTroopInfantry, 1}}, kBtlEmpty, true,
         "Cavalry overrun" + at, 0, 3, 6},
        {"Coalition cavalry overruns the French", {{kTroopInfantry, 3}}, {{kTroopCavalry, 4}}, kBtlEmpty,
         true, "Cavalry overrun" + at, 1, 0, -2},
        {"cavalry not stronger than the whole enemy: no overrun", {{kTroopCavalry, 6}},
         {{kTroopInfantry, 6}}, kBtlPitched, false, "", 0, 0, 0},
    };
    for (const ClassifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Divisions, victory points and announcements are reset for each row so that one row's
        // results do not carry into the next.
        test::ClearDivisions(g());
        g().VPS = TVictory{};
        window_.announcements.clear();
        int d = 0;
        // Index 0 is unused; side 1 (France) and side 2 (Coalition) each put all their divisions
        // into one corps.
        const int corps[3] = {0, fx::kFrCorps1, fx::kCoCorps1};
        // Divisions are numbered from 1 in row order, French first, so d ends as the total placed.
        for (int side = 1; side <= 2; ++side)
            for (const Force& f : side == 1 ? c.france : c.coalition)
                PlaceDivision(g(), ++d, side, corps[side], f.arm, f.strength).CurStance =
                    f.screen ? kStanceScreen : kStanceDefend;

        ASSERT_TRUE(CheckCombatPhase());
        // CheckForIllegalBattle is expected to return false exactly when the row's slot is
        // dropped; a dropped slot is no longer in use.
        EXPECT_EQ(CheckForIllegalBattle(), !c.cancelled);
        EXPECT_EQ(Slot(1).InUse(), !c.cancelled);
        if (!c.cancelled) {
            EXPECT_EQ(Slot(1).btltype, c.kind);
        }
        // An empty expected string means no announcement at all, not an empty one.
        if (c.announced.empty()) {
            EXPECT_TRUE(window_.announcements.empty());
        } else {
            EXPECT_EQ(window_.announcements, std::vector<std::string>{c.announced});
        }
        EXPECT_EQ(g().VPS.Surrendered[1], c.surrenderedFrance);
        EXPECT_EQ(g().VPS.Surrendered[2], c.surrenderedCoalition);
        EXPECT_EQ(g().VPS.Current, c.victoryPoints);
        // Surrendered divisions are gone from the hex.
        for (int i = 1; i <= d; ++i) {
            if (c.surrenderedFrance + c.surrenderedCoalition != 0 && g().Dvn[i].TrType != kTroopCavalry) {
                EXPECT_FALSE(g().Dvn[i].Active) << i;
            }
        }
    }
}

// By e-mail the skirmish is not shown on screen; it is stored as a message for each side instead.
TEST_F(BattleSetup, APlayByEmailGameKeepsTheSkirmishForBothSides) {
    g().PBEM = true;
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopCavalry, 4);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopCavalry, 4);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    EXPECT_EQ(Slot(1).btltype, kBtlCavalryEven);
    EXPECT_TRUE(window_.announcements.empty());
    const std::string text = "Cavalry skirmish at " + std::to_string(kBattleX) + "," + std::to_string(kBattleY);
    std::vector<int> sides;
    // Scans all 100 message places; France's message is expected to be found before the
    // Coalition's.
    for (int m = 1; m <= 100; ++m)
        if (g().MsgList[m].Active && g().MsgList[m].MsgPlayback == text) sides.push_back(g().MsgList[m].Side);
    EXPECT_EQ(sides, (std::vector<int>{kFrance, kCoalition}));
}

// What France, viewing under full fog, is told of skirmishes, overruns and
// surrenders: nothing that names a Coalition division or gives its hex; its
// own divisions' surrenders still. By e-mail France is told the same texts,
// stored for it whichever machine runs the day.
TEST_F(BattleSetup, UnderFullFogNoTextNamesTheEnemyOrItsHex) {
    const std::string at = " at " + std::to_string(kBattleX) + "," + std::to_string(kBattleY);
    struct Case {
        const char* name;
        Byte fog;  // France's, the viewing side's
        std::vector<Force> france, coalition;
        std::vector<std::string> announced, messages;
    };
    // Under kFogEnemy France is told of the skirmish or overrun; under kFogFull it is told nothing
    // about a Coalition force. When Coalition cavalry of 6 overruns French infantry 2 and
    // artillery 1, France still hears of both of its own surrenders.
    const Case cases[] = {
        {"a skirmish under full fog", kFogFull, {{kTroopCavalry, 4}}, {{kTroopCavalry, 4}}, {}, {}},
        {"a skirmish under the enemy fog", kFogEnemy, {{kTroopCavalry, 4}}, {{kTroopCavalry, 4}},
         {"Cavalry skirmish" + at}, {}},
        {"France overruns the Coalition under full fog", kFogFull, {{kTroopCavalry, 10}},
         {{kTroopInfantry, 4}}, {}, {}},
        {"the Coalition overruns France under full fog: its own surrenders", kFogFull,
         {{kTroopInfantry, 2}, {kTroopArtillery, 1}}, {{kTroopCavalry, 6}}, {},
         {"(French) Division" + at + " has surrendered!", "(French) Division" + at + " has surrendered!"}},
        {"an overrun under the enemy fog", kFogEnemy, {{kTroopInfantry, 2}}, {{kTroopCavalry, 6}},
         {"Cavalry overrun" + at}, {}},
    };
    // What France was told: in a solitaire game on its screen, by e-mail in
    // the message log.
    const auto expectTold = [&](bool byEmail, const std::vector<std::string>& announced,
                                const std::vector<std::string>& messages) {
        // In a solitaire game the texts are expected on France's screen, split into announcements
        // and messages.
        if (!byEmail) {
            EXPECT_EQ(window_.announcements, announced);
            EXPECT_EQ(window_.messages, messages);
            return;
        }
        // By e-mail, announcements then messages are expected among the texts stored for France,
        // and nothing is shown on the running machine's screen.
        std::vector<std::string> all = announced;
        all.insert(all.end(), messages.begin(), messages.end());
        EXPECT_EQ(test::StoredTexts(g(), kFrance), all);
        EXPECT_TRUE(window_.announcements.empty());
        EXPECT_TRUE(window_.messages.empty());
    };
    // Resets the state for each case: divisions, game mode, the running side, both fog levels, the
    // message log and the window.
    const auto begin = [&](bool byEmail, Byte fog) {
        test::ClearDivisions(g());
        g().PBEM = byEmail;
        CurSide = byEmail ? kCoalition : kFrance;  // by e-mail the Coalition's machine runs the day
        g().Sides[kFrance].Fog = fog;
        // The Coalition's fog stays the same in every case, so only France's fog setting varies.
        g().Sides[kCoalition].Fog = kFogEnemy;
        // Deactivates every message so that only this case's texts are stored for France.
        for (int m = 1; m <= 100; ++m) g().MsgList[m].Active = false;
        window_.announcements.clear();
        window_.messages.clear();
    };
    for (const bool byEmail : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byEmail ? ", by e-mail" : ", solitaire"));
            begin(byEmail, c.fog);
            int d = 0;
            const int corps[3] = {0, fx::kFrCorps1, fx::kCoCorps1};
            for (int side = 1; side <= 2; ++side)
                for (const Force& f : side == 1 ? c.france : c.coalition)
                    PlaceDivision(g(), ++d, side, corps[side], f.arm, f.strength);
            ASSERT_TRUE(CheckCombatPhase());
            // The return value is not checked, because only what France is told matters here.
            CheckForIllegalBattle();
            expectTold(byEmail, c.announced, c.messages);
        }

        // A division's surrender: the enemy's is not told under full fog.
        struct Surrender {
            Byte fog;
            Word side;
            bool told;
        };
        // Under full fog France is told of its own surrender but not the Coalition's. Under enemy
        // fog the Coalition's surrender is shown in solitaire play but is not stored for France by
        // e-mail.
        for (const Surrender& c : {Surrender{kFogFull, kCoalition, false}, Surrender{kFogFull, kFrance, true},
                                   Surrender{kFogEnemy, kCoalition, !byEmail}}) {
            SCOPED_TRACE(std::to_string(c.fog) + " " + std::to_string(c.side) +
                         (byEmail ? ", by e-mail" : ", solitaire"));
            begin(byEmail, c.fog);
            // A lone division of strength 0 in corps 0; DivisionSurrender is called on it
            // directly, without a combat phase.
            PlaceDivision(g(), 1, c.side, 0, kTroopInfantry, 0);
            const std::string text = std::string(c.side == kFrance ? "(French)" : "(Austrian)") + " Division" +
                                     at + " has surrendered!";
            // Surrender makes the division inactive, and produces at most the one text that
            // expectTold checks.
            DivisionSurrender(1);
            EXPECT_FALSE(g().Dvn[1].Active);
            expectTold(byEmail, {}, c.told ? std::vector<std::string>{text} : std::vector<std::string>{});
        }
    }
}

// Only the Coalition, under kFogEnemy, gets a stored skirmish message; France under full fog gets
// none.
TEST_F(BattleSetup, APlayByEmailSideUnderFullFogIsNotToldOfTheSkirmish) {
    g().PBEM = true;
    g().Sides[kFrance].Fog = kFogFull;
    g().Sides[kCoalition].Fog = kFogEnemy;
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopCavalry, 4);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopCavalry, 4);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    std::vector<int> sides;
    for (int m = 1; m <= 100; ++m)
        if (g().MsgList[m].Active) sides.push_back(g().MsgList[m].Side);
    EXPECT_EQ(sides, std::vector<int>{kCoalition});
}

TEST_F(BattleSetup, ForcesCountByArmAndSide) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 7);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 3);
    PlaceDivision(g(), 3, kFrance, fx::kFrCorps1, kTroopArtillery, 2);
    // Engineers count toward none of the three totals, so their 9 appears nowhere.
    PlaceDivision(g(), 4, kFrance, fx::kFrCorps1, kTroopEngineers, 9);
    PlaceDivision(g(), 5, kCoalition, fx::kCoCorps1, kTroopInfantry, 4);
    PlaceDivision(g(), 6, kCoalition, fx::kCoCorps1, kTroopInfantry, 5);
    // An inactive division is not counted, even with strength 50.
    PlaceDivision(g(), 7, kCoalition, fx::kCoCorps1, kTroopInfantry, 50).Active = false;
    // Cavalry one hex east is not on the battle hex, so CavTotal[2] stays 0.
    PlaceDivision(g(), 8, kCoalition, fx::kCoCorps1, kTroopCavalry, 6, kBattleX + 1, kBattleY);
    ASSERT_TRUE(CheckCombatPhase());
    // CountForcesInBattle takes the slot number as its argument rather than reading CurBattle.
    CountForcesInBattle(1);
    const TBattleList& b = Slot(1);
    EXPECT_EQ(b.InfTotal[1], 7);
    EXPECT_EQ(b.CavTotal[1], 3);
    EXPECT_EQ(b.ArtyTotal[1], 2);
    // Only the two active Coalition infantry divisions count: 4 + 5 = 9.
    EXPECT_EQ(b.InfTotal[2], 9);
    EXPECT_EQ(b.CavTotal[2], 0);
    EXPECT_EQ(b.ArtyTotal[2], 0);
}

struct LeaderCase {
    const char* name;
    // Hex of the French army headquarters, set on the leader fields LX and LY.
    int frArmyX, frArmyY;  // French army headquarters
    bool frArmyActive;
    int corps2Leader;      // leader of French corps 2 (0 none)
    int corps1Strength, corps2Strength;
    int presetLeader;      // BattleLdrs[1] before the call
    int leader, rating;    // expected BattleLdrs[1], BattleLdrshp[1]
};

TEST_F(BattleSetup, CommandersOfEachSide) {
    // Davout (corps 1, rating 8), Lannes (corps 2, rating 8), Napoleon
    // (army 1, leader rating 9). Corps 2 gets the better combat rating 10.
    const LeaderCase cases[] = {
        {"army within 2 hexes commands before a stronger corps", kBattleX, kBattleY + 2, true, fx::kLannes,
         4, 30, 0, fx::kNapoleon, 9},
        {"army 3 hexes away: the strongest corps", kBattleX, kBattleY + 3, true, fx::kLannes, 4, 30, 0,
         fx::kLannes, 10},
        {"equal corps: the first entry", kBattleX, kBattleY + 3, true, fx::kLannes, 6, 6, 0, fx::kDavout, 8},
        {"a corps without leader is passed over", kBattleX, kBattleY + 3, true, 0, 4, 30, 0, fx::kDavout, 8},
        {"a leader already chosen stays", kBattleX, kBattleY, true, fx::kLannes, 4, 30, fx::kDavout, fx::kDavout,
         0},
        {"an army out of play does not command", kBattleX, kBattleY, false, fx::kLannes, 4, 30, 0, fx::kLannes,
         10},
    };
    for (const LeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        // Only the French army headquarters and corps 2 are changed for each row; corps 1 keeps
        // its fixture leader.
        TArmy& army = g().ArmyHQ[fx::kFrArmy];
        army.LX = static_cast<Word>(c.frArmyX);
        army.LY = static_cast<Word>(c.frArmyY);
        army.Active = c.frArmyActive;
        g().CrpsHQ[fx::kFrCorps2].Leader = static_cast<Byte>(c.corps2Leader);
        g().CrpsHQ[fx::kFrCorps2].Combat = 10;
        PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, c.corps1Strength);
        PlaceDivision(g(), 2, kFrance, fx::kFrCorps2, kTroopInfantry, c.corps2Strength);
        PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 30);
        ASSERT_TRUE(CheckCombatPhase());
        // The preset is made after CheckCombatPhase, which builds the slot afresh.
        Slot(1).BattleLdrs[1] = static_cast<Word>(c.presetLeader);
        // AssignBattleLeaders also reads the slot named by CurBattle.
        g().CurBattle = 1;
        AssignBattleLeaders();
        EXPECT_EQ(Slot(1).BattleLdrs[1], c.leader);
        EXPECT_EQ(Slot(1).BattleLdrshp[1], c.rating);
    }
}

// With the Coalition army inactive and both Coalition entries, corps 1 and corps 0, without a
// leader, side 2 has no commander. The preset rating 7 is expected to be reset to 0, and pitched
// data gives side 2 no leader and no command points.
TEST_F(BattleSetup, ASideWithoutArmyOrLedCorpsHasNoCommander) {
    g().ArmyHQ[fx::kCoArmy].Active = false;
    g().CrpsHQ[fx::kCoCorps1].Leader = 0;
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
    PlaceDivision(g(), 3, kCoalition, 0, kTroopInfantry, 12);
    ASSERT_TRUE(CheckCombatPhase());
    g().CurBattle = 1;
    Slot(1).BattleLdrshp[2] = 7;
    AssignBattleLeaders();
    EXPECT_EQ(Slot(1).BattleLdrs[2], 0);
    EXPECT_EQ(Slot(1).BattleLdrshp[2], 0);
    AssignPitchedData();
    EXPECT_EQ(Slot(1).Leaders[2], 0);
    EXPECT_EQ(Slot(1).CommandPts[2], 0);
    EXPECT_EQ(Slot(1).Leaders[1], fx::kDavout);
}

struct StartCase {
    const char* name;
    std::vector<int> france, coalition;  // arrival hours, 0 stood there
    int start, rounds;
    std::vector<int> arrivalRounds;  // Coalition entries' arrival after set-up
    // Expected number of Coalition divisions in Committed, those on the hex at the start hour.
    int committedCoalition;
};

TEST_F(BattleSetup, StartHourRoundsAndTheInitialField) {
    // Worked cases: three of the four Coalition divisions arrive at 14, which is more than half,
    // so the start is hour 14; one of two at hour 0 is only half, so the start waits until hour 6.
    // The later side's ready hour is the start. Starts at hours 1 to 10 give 4 rounds, 11 to 15
    // give 3, 16 to 20 give 2, and 21 or later give 1. Arrivals at 19 after a start at 14, or at
    // 23 after a start at 11, enter in round 1 or round 3.
    const StartCase cases[] = {
        {"all in place: hour 1, 4 rounds", {0, 0}, {0, 0, 0}, 1, 4, {0, 0, 0}, 3},
        {"three of four at 14, one at 19", {0}, {14, 14, 19, 14}, 14, 3, {0, 0, 1, 0}, 3},
        {"half is not more than half", {0}, {0, 6}, 6, 4, {0, 0}, 2},
        {"the later side decides", {3, 3, 9}, {0}, 3, 4, {0}, 1},
        {"start 10: still 4 rounds", {10}, {0}, 10, 4, {0}, 1},
        {"start 11: 3 rounds, a division of hour 23 in round 3", {11}, {0, 0, 23}, 11, 3, {0, 0, 3}, 2},
        {"start 15: still 3 rounds", {15}, {0}, 15, 3, {0}, 1},
        {"start 16: 2 rounds", {16}, {0}, 16, 2, {0}, 1},
        {"start 20: 2 rounds", {20, 20, 24}, {0}, 20, 2, {0}, 1},
        {"start 21: 1 round", {21}, {0}, 21, 1, {0}, 1},
        {"a trail hour past the day counts as hour 24", {0}, {30}, 24, 1, {0}, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClearDivisions(g());
        int d = 0;
        // Strong enough on both sides for a pitched battle.
        for (int h : c.france)
            test::ArriveAt(PlaceDivision(g(), ++d, kFrance, fx::kFrCorps1, kTroopInfantry, 25), h);
        // Entry numbers of the Coalition divisions, which were placed after all the French ones.
        const int firstCoalition = d + 1;
        for (int h : c.coalition)
            test::ArriveAt(PlaceDivision(g(), ++d, kCoalition, fx::kCoCorps1, kTroopInfantry, 25), h);
        // Hour 0 means the division stood on the hex, so its first playback step is cleared and
        // leaves no step onto the hex.
        for (int i = 1; i <= d; ++i)
            if (g().Dvn[i].Playback[1].hour == 0) g().Dvn[i].Playback[1] = TLocation{};
        ASSERT_TRUE(CheckCombatPhase());
        ASSERT_TRUE(CheckForIllegalBattle());
        ASSERT_EQ(Slot(1).btltype, kBtlPitched);
        g().CurBattle = 1;
        AssignBattleLeaders();
        AssignPitchedData();
        const TBattleList& b = Slot(1);
        EXPECT_EQ(b.StartTime, c.start);
        EXPECT_EQ(b.FinalRound, c.rounds);
        EXPECT_EQ(b.TotalUnits[1], c.france.size());
        EXPECT_EQ(b.TotalUnits[2], c.coalition.size());
        for (std::size_t k = 0; k < c.arrivalRounds.size(); ++k) {
            // AllDvns is indexed entry then side; entries count from 1, hence k + 1.
            const TBtlDvn& e = b.AllDvns[static_cast<long>(k) + 1][2];
            EXPECT_EQ(e.pdvn, firstCoalition + static_cast<int>(k));
            EXPECT_EQ(e.arrival, c.arrivalRounds[k]) << "entry " << k + 1;
            // Each Coalition entry is expected to carry the strength of 25 as CV and a morale of
            // 8.
            EXPECT_EQ(e.CV, 25);
            EXPECT_EQ(e.Morale, 8);
        }
        int committed = 0;
        // Counts the filled Coalition places across all kBtlDvnsMax places in Committed.
        for (int k = 1; k <= kBtlDvnsMax; ++k)
            if (b.Committed[k][2].pdvn != 0) ++committed;
        EXPECT_EQ(committed, c.committedCoalition);
        // Every placed division, late or not, is flagged as in battle and starts out not engaged.
        for (int i = 1; i <= d; ++i) {
            EXPECT_TRUE(g().Dvn[i].InBattle);
            EXPECT_EQ(g().Dvn[i].CbtMode, kCbtNotEngaged);
        }
    }
}

TEST_F(BattleSetup, TheLatestStepOntoTheHexGivesTheArrival) {
    TDivision& d = PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 5);
    test::ArriveAt(d, 4, 2);
    test::ArriveAt(d, 9, 5);   // left and came back at 9
    d.Playback[7] = TLocation{kBattleX, kBattleY, 12, 1};  // a later step away from the hex
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 5);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    g().CurBattle = 1;
    AssignPitchedData();
    // The single French division is listed as French entry 1.
    EXPECT_EQ(Slot(1).AllDvns[1][1].pdvn, 1);
    // The French side is ready when its one division arrives: at hour 9,
    // neither at the earlier arrival nor at the later step away.
    EXPECT_EQ(Slot(1).StartTime, 9);
    // Arrival round 0, because the battle starts at this division's own arrival hour.
    EXPECT_EQ(Slot(1).AllDvns[1][1].arrival, 0);
}

// If one side no longer has an active division at set-up, the slot is dropped and btltype goes
// back to kBtlEmpty.
TEST_F(BattleSetup, APitchedSlotWithoutASideIsDropped) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
    PlaceDivision(g(), 2, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    g().Dvn[2].Active = false;  // gone before the set-up
    g().CurBattle = 1;
    AssignBattleLeaders();
    AssignPitchedData();
    EXPECT_FALSE(Slot(1).InUse());
    EXPECT_EQ(Slot(1).btltype, kBtlEmpty);
}

// SetUpLists rebuilds Committed from the divisions in kCbtEngaged mode, taking fatigue and losses
// from their AllDvns entries; an engaged division with no entry is skipped and not flagged as in
// battle.
TEST_F(BattleSetup, TheFieldIsRebuiltFromTheEngagedDivisions) {
    PlaceDivision(g(), 1, kFrance, fx::kFrCorps1, kTroopInfantry, 12);
    PlaceDivision(g(), 2, kFrance, fx::kFrCorps1, kTroopCavalry, 4);
    PlaceDivision(g(), 3, kCoalition, fx::kCoCorps1, kTroopInfantry, 12);
    ASSERT_TRUE(CheckCombatPhase());
    ASSERT_TRUE(CheckForIllegalBattle());
    g().CurBattle = 1;
    AssignPitchedData();
    TBattleList& b = Slot(1);
    // Values set on French entry 2, to check that they are carried into Committed.
    b.AllDvns[2][1].Fatigue = 3;
    b.AllDvns[2][1].Losses = 2;
    // A division that reached the hex after the set-up is engaged but unlisted.
    PlaceDivision(g(), 4, kFrance, fx::kFrCorps1, kTroopInfantry, 6).CbtMode = kCbtEngaged;
    g().Dvn[2].CbtMode = kCbtEngaged;
    g().Dvn[3].CbtMode = kCbtEngaged;

    // FindAllDvnsIndex gives a division's entry index on the given side, or 0 if it is not listed
    // there; division 3 is Coalition, so it gives 0 for France.
    EXPECT_EQ(FindAllDvnsIndex(2, kFrance), 2);
    EXPECT_EQ(FindAllDvnsIndex(4, kFrance), 0);
    EXPECT_EQ(FindAllDvnsIndex(3, kFrance), 0);
    EXPECT_EQ(FindAllDvnsIndex(3, kCoalition), 1);

    SetUpLists();
    // Division 1 was not set engaged, so division 2 takes the first Committed place.
    EXPECT_EQ(b.Committed[1][1].pdvn, 2);
    // CV 4 comes from division 2's strength.
    EXPECT_EQ(b.Committed[1][1].CV, 4);
    EXPECT_EQ(b.Committed[1][1].Fatigue, 3);
    EXPECT_EQ(b.Committed[1][1].Losses, 2);
    EXPECT_EQ(b.Committed[2][1].pdvn, 0);  // division 4 is skipped
    EXPECT_FALSE(g().Dvn[4].InBattle);
    EXPECT_EQ(b.Committed[1][2].pdvn, 3);
}

}  // namespace
}  // namespace talvar
