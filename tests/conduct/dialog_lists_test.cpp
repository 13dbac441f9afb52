// What the find, order-of-battle, report, supply, town picker and bridge
// dialogs list and what a choice in them does, on the small test campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "conduct/dialog_lists.h"
#include "engine/records/globals.h"
#include "engine/day/supply.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/recording_window.h"

namespace talvar {
namespace {

namespace fx = test::fx;

// Copies each row's text in order, so a test can compare the whole visible list with one
// EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<ListRow>& rows) {
    std::vector<std::string> v;
    for (const ListRow& r : rows) v.push_back(r.text);
    return v;
}

// Copies each row's index in order; used next to Texts, it checks that each shown row leads to the
// record the list says it does.
std::vector<Word> Indexes(const std::vector<ListRow>& rows) {
    std::vector<Word> v;
    for (const ListRow& r : rows) v.push_back(r.index);
    return v;
}

// Each test gets the small test campaign, installed for the test's lifetime, and a recording
// window that catches messages. Members are built in declaration order, so the campaign exists
// before CampaignInstall takes it and the window before its guard does.
class DialogListsTest : public ::testing::Test {
protected:
    DialogListsTest() : installed(campaign), windowGuard(window) {}
    // The side and the selections are globals that the dialog functions write, so they are cleared
    // here to keep one test's choices out of the next.
    void SetUp() override {
        CurSide = kFrance;
        SelArmy = SelCorps = SelDvn = SelCity = 0;
    }
    // Shorthand for the game record of the installed campaign, reached through the global Game
    // pointer.
    TGame& G() { return *Game; }

    test::Campaign campaign = test::MakeCampaign();
    test::CampaignInstall installed;
    test::RecordingWindow window;
    WindowGuard windowGuard;
};

// --- Find dialog ------------------------------------------------------------------

TEST_F(DialogListsTest, FindRowsListTheSideInIndexOrderAndTownsByName) {
    // Gives Ingolstadt a name that differs from Ulm's only in case. The expected town list puts
    // "Ulm" before "ulm", and the choice below must pick the town by index, not by name.
    G().Cities[fx::kIngolstadt].Name.set("ulm");  // the same name as Ulm but for case
    // Texts and indexes pair up position by position: the n-th text is the row that selects the
    // n-th index.
    struct Case {
        Word side, kind;
        std::vector<std::string> texts;
        std::vector<Word> indexes;
    } cases[] = {
        {kFrance, kFindTown, {"Braunau", "Linz", "Strasbourg", "Ulm", "ulm"},
         {fx::kBraunau, fx::kLinz, fx::kStrasbourg, fx::kUlm, fx::kIngolstadt}},
        {kFrance, kFindCorps, {"Davout", "Lannes"}, {fx::kFrCorps1, fx::kFrCorps2}},
        {kFrance, kFindArmy, {"Armee d'Allemagne under Napoleon"}, {fx::kFrArmy}},
        {kCoalition, kFindDivision,
         {"Vincent under Hiller", "Schustekh under Hiller", "Reserve Arty under Hiller",
          "Fresnel under Bellegarde", "Pioniere under Bellegarde", "Jellacic under Charles"},
         {fx::kCoInfantry1, fx::kCoCavalry, fx::kCoArtillery, fx::kCoInfantry2, fx::kCoEngineers,
          fx::kCoIndependent}},
    };
    // Only the French side lists towns, corps and armies here; divisions are checked on the
    // Coalition side, each shown with its commander's name after "under".
    for (const Case& c : cases) {
        const std::vector<ListRow> rows = FindRows(c.side, c.kind);
        EXPECT_EQ(Texts(rows), c.texts) << c.kind;
        EXPECT_EQ(Indexes(rows), c.indexes) << c.kind;
    }
    // Choosing the second of two towns with one name selects that town.
    const FindChoice t = FindRowChosen(kFindTown, fx::kIngolstadt);
    // The choice also sets the global selection, and the returned hex (6,10) is the town's place
    // on the map.
    EXPECT_EQ(SelCity, fx::kIngolstadt);
    EXPECT_TRUE(t.chosen);
    EXPECT_EQ(t.x, 6);
    EXPECT_EQ(t.y, 10);
}

TEST_F(DialogListsTest, AnArmyWithoutANameIsListedAndKeptUnderItsLeadersName) {
    // An army with an empty name is listed under its leader's name. The check after this shows
    // that the name is also written back into the army's record.
    G().ArmyHQ[fx::kFrArmy].Name.set("");
    EXPECT_EQ(Texts(FindRows(kFrance, kFindArmy)), std::vector<std::string>{"Napoleon"});
    EXPECT_EQ(G().ArmyHQ[fx::kFrArmy].Name.str(), "Napoleon");
    // An inactive army is left out of the list entirely.
    G().ArmyHQ[fx::kFrArmy].Active = false;
    EXPECT_TRUE(FindRows(kFrance, kFindArmy).empty());
}

TEST_F(DialogListsTest, UnderFullFogOwnFormationsAreFoundWhereTheyWereReported) {
    // The corps is told to be at (3,4). The cases expect it at (5,6) when seen directly, so the
    // two places can be told apart.
    TCorps& k = G().CrpsHQ[fx::kFrCorps1];
    k.ReportedX = 3;
    k.ReportedY = 4;
    TDivision& v = G().Dvn[fx::kFrInfantry1];
    // (0,0) as reported position means the division was never reported; under full fog it cannot
    // be found.
    v.ReportedX = 0;
    v.ReportedY = 0;
    struct Case {
        Word fog, kind, index, x, y;
        bool chosen;
    } cases[] = {
        {kFogEnemy, kFindCorps, fx::kFrCorps1, 5, 6, true},
        {kFogFull, kFindCorps, fx::kFrCorps1, 3, 4, true},
        {kFogEnemy, kFindDivision, fx::kFrInfantry1, 5, 6, true},
        {kFogFull, kFindDivision, fx::kFrInfantry1, 0, 0, false},  // never reported
        {kFogFull, kFindArmy, fx::kFrArmy, 4, 6, true},
    };
    // Under enemy-only fog the chosen hex is the true one; under full fog it is the reported one.
    // For the division never reported, chosen is false and the hex is (0,0).
    for (const Case& c : cases) {
        G().Sides[kFrance].Fog = c.fog;
        const FindChoice f = FindRowChosen(c.kind, c.index);
        EXPECT_EQ(f.chosen, c.chosen) << c.fog << " " << c.kind;
        EXPECT_EQ(f.x, c.x) << c.fog << " " << c.kind;
        EXPECT_EQ(f.y, c.y) << c.fog << " " << c.kind;
    }
    // Each kind of choice sets its own selection global, and later choices of other kinds leave it
    // in place.
    EXPECT_EQ(SelCorps, fx::kFrCorps1);
    EXPECT_EQ(SelDvn, fx::kFrInfantry1);
    EXPECT_EQ(SelArmy, fx::kFrArmy);
}

// --- Replacements ---------------------------------------------------------------------

TEST_F(DialogListsTest, ReplacementsFollowNeedPoolDistanceAndQuality) {
    // For each case: strength, start total, army pool, quality and column in; whether the row is
    // ticked; then the troops expected and the quality after. Worked case: strength 10 of 16 needs
    // 6, so pool 10 gives 6 and drops to 4, and an elite division taking 6 falls to veteran while
    // one taking 4 stays elite.
    struct Case {
        const char* what;
        Word strength, startTotal, pool, quality, x;
        bool ticked;
        Word received, qualityAfter;
    } cases[] = {
        {"needs 6 of 10", 10, 16, 10, kQualityElite, 5, true, 6, kQualityVeteran},
        {"needs 4", 10, 14, 10, kQualityElite, 5, true, 4, kQualityElite},
        {"pool short", 10, 20, 3, kQualityVeteran, 5, true, 3, kQualityVeteran},
        {"regular keeps quality", 10, 16, 10, kQualityRegular, 5, true, 6, kQualityRegular},
        {"exactly 4 hexes", 10, 16, 10, kQualityRegular, 7, true, 6, kQualityRegular},
        {"5 hexes", 10, 16, 10, kQualityElite, 8, true, 0, kQualityElite},
        {"not ticked", 10, 16, 10, kQualityElite, 5, false, 0, kQualityElite},
        {"strength 1, empty pool", 1, 1, 0, kQualityVeteran, 5, true, 0, kQualityRegular},
        {"no need", 10, 10, 10, kQualityElite, 5, true, 0, kQualityElite},
    };
    // Each case starts a fresh campaign, so strength, pool and quality changed by one case cannot
    // leak into the next. Its CampaignInstall stands in for the fixture's until the end of the
    // loop body.
    for (const Case& c : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        TDivision& v = Game->Dvn[fx::kFrInfantry1];
        v.Strngth = c.strength;
        v.StartTotal = c.startTotal;
        v.Stragglers = v.Wounded = 0;
        v.Quality = c.quality;
        v.LX = c.x;
        // With LY 6, the column gives the distance from Strasbourg at (3,6): column 5 is two
        // hexes, 7 is four and still supplied, 8 is five and gets nothing.
        v.LY = 6;  // Strasbourg, the communication centre, is at (3,6)
        Game->ArmyHQ[fx::kFrArmy].Replacements = c.pool;
        const ReplacementView view = ReplacementViewFor(fx::kFrCorps1);
        ASSERT_FALSE(view.rows.empty());
        ASSERT_EQ(view.rows[0].division, fx::kFrInfantry1);
        // Only the first row, the division under test, can be ticked; the others stay off.
        std::vector<bool> checked(view.rows.size(), false);
        checked[0] = c.ticked;
        ApplyReplacements(fx::kFrCorps1, view.rows, checked);
        // What the division received shows twice: as its gain in strength and as the same loss
        // from the army's pool.
        EXPECT_EQ(v.Strngth, c.strength + c.received) << c.what;
        EXPECT_EQ(Game->ArmyHQ[fx::kFrArmy].Replacements, c.pool - c.received) << c.what;
        EXPECT_EQ(v.Quality, c.qualityAfter) << c.what;
    }
}

// Need is the start total less strength, stragglers and wounded: 16 - 10 - 1 - 2 = 3. The "5" in
// the pool comes from the fixture's army.
TEST_F(DialogListsTest, ReplacementRowsShowTroopNeedMoraleAndObjective) {
    TDivision& v = G().Dvn[fx::kFrInfantry1];
    v.Strngth = 10;
    v.StartTotal = 16;
    v.Stragglers = 1;
    v.Wounded = 2;
    v.TacticalMorale = 8;
    v.OX = 7;
    v.OY = 9;
    ReplacementView view = ReplacementViewFor(fx::kFrCorps1);
    EXPECT_EQ(view.pool, "5");
    EXPECT_TRUE(view.listEnabled);
    EXPECT_EQ(view.rows[0].text, "Friant Infantry  Strength 10,  Need:3, Morale:Steady,  Objctv:7,9");
    EXPECT_TRUE(view.rows[0].eligible);
    // At full fog the army shows what it was told.
    G().Sides[kFrance].Fog = kFogFull;
    v.ReportedStrngth = 7;
    v.ReportedStragglers = v.ReportedWounded = 0;
    v.ReportedMorale = 0;
    view = ReplacementViewFor(fx::kFrCorps1);
    EXPECT_EQ(view.rows[0].text, "Friant Infantry  Strength 7,  Need:9, Morale:Shattered,  Objctv:7,9");
    // Every arm, engineers included, begins with its name and strength.
    G().Sides[kFrance].Fog = kFogEnemy;
    view = ReplacementViewFor(fx::kFrCorps2);
    // rfind with position 0 tests only the row's start. The engineers row has one space before
    // "Strength", while the infantry row above has two.
    EXPECT_EQ(view.rows[1].text.rfind("Pontonniers Engineers Strength 2, ", 0), 0u) << view.rows[1].text;
    // A corps of no army: pool "0", list disabled, nothing handed out.
    G().CrpsHQ[fx::kFrCorps1].Army = 0;
    view = ReplacementViewFor(fx::kFrCorps1);
    EXPECT_EQ(view.pool, "0");
    EXPECT_FALSE(view.listEnabled);
    EXPECT_FALSE(view.rows[0].eligible);
}

// --- Transfer and attachment ------------------------------------------------------------

TEST_F(DialogListsTest, TransferMovesTheDivisionsShareOfCommandStress) {
    // Each case: the division, its old and new corps, the old corps' stress, then the expected
    // stress of the old corps and of the new one. Worked case: Friant holds 25 of 100 strength, a
    // quarter of stress 9 is 2.25, so 2 moves and 7 stays.
    struct Case {
        const char* what;
        Word dvn, from, to;
        Word fromStress, expectFrom, expectTo;
    } cases[] = {
        // Friant holds 25 of corps 1's 100 points.
        {"share 25 of stress 9", fx::kFrInfantry1, fx::kFrCorps1, fx::kFrCorps2, 9, 7, 2},
        {"into its own corps", fx::kFrInfantry1, fx::kFrCorps1, fx::kFrCorps1, 9, 9, 9},
        {"independent division", fx::kFrInfantry1, 0, fx::kFrCorps2, 9, 9, 0},
    };
    for (const Case& c : cases) {
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        // Corps 1's four divisions are set to 25 each, so the one moved holds exactly a quarter of
        // the corps.
        const Word strengths[] = {25, 25, 25, 25};
        const Word corps1[] = {fx::kFrInfantry1, fx::kFrInfantry2, fx::kFrCavalry, fx::kFrArtillery};
        for (int i = 0; i < 4; ++i) {
            TDivision& d = Game->Dvn[corps1[i]];
            d.Strngth = strengths[i];
            d.Stragglers = d.Wounded = 0;
        }
        // Crp is a Byte, hence the cast; a corps of 0 makes the division independent, so no stress
        // comes with it.
        Game->Dvn[c.dvn].Crp = static_cast<Byte>(c.from);
        // Set so the test can see the transfer clear the detached flag.
        Game->Dvn[c.dvn].Detached = true;
        Game->CrpsHQ[fx::kFrCorps1].CommandStress = c.fromStress;
        Game->CrpsHQ[fx::kFrCorps2].CommandStress = 0;
        TransferDivision(c.dvn, c.to);
        // When the target is corps 1 itself, both checks look at corps 1 and expect its stress
        // unchanged.
        const Word other = c.to == fx::kFrCorps1 ? fx::kFrCorps1 : fx::kFrCorps2;
        EXPECT_EQ(Game->CrpsHQ[fx::kFrCorps1].CommandStress, c.expectFrom) << c.what;
        EXPECT_EQ(Game->CrpsHQ[other].CommandStress, other == fx::kFrCorps1 ? c.expectFrom : c.expectTo)
            << c.what;
        EXPECT_EQ(Game->Dvn[c.dvn].Crp, c.to) << c.what;
        EXPECT_FALSE(Game->Dvn[c.dvn].Detached) << c.what;
    }
    // Without a corps chosen the division becomes independent.
    TransferDivision(fx::kFrInfantry3, 0);
    EXPECT_EQ(G().Dvn[fx::kFrInfantry3].Crp, 0);
}

TEST_F(DialogListsTest, AFullCorpsIsNoTransferTargetByItsCountOrByItsDivisions) {
    // -2 is a sentinel value; it shows that TransferRows writes current, the row of the division's
    // own corps.
    int current = -2;
    EXPECT_EQ(Indexes(TransferRows(fx::kFrInfantry1, current)),
              (std::vector<Word>{fx::kFrCorps1, fx::kFrCorps2}));
    EXPECT_EQ(current, 0);
    // A day-old count of 12 in NbrBrgd is enough to close corps 2 as a target.
    G().CrpsHQ[fx::kFrCorps2].NbrBrgd = 12;
    EXPECT_EQ(Indexes(TransferRows(fx::kFrInfantry1, current)), std::vector<Word>{fx::kFrCorps1});
    // The corps' count is a day old; twelve divisions now in it close it too.
    G().CrpsHQ[fx::kFrCorps2].NbrBrgd = 2;
    // Ten more active divisions placed in corps 2 make twelve counted directly, so the corps is
    // closed even though its stored count says 2.
    for (Word d = 20; d < 30; ++d) {
        G().Dvn[d].Active = true;
        G().Dvn[d].Crp = fx::kFrCorps2;
    }
    EXPECT_EQ(Indexes(TransferRows(fx::kFrInfantry1, current)), std::vector<Word>{fx::kFrCorps1});
    // Its own corps stays on offer however full it is.
    EXPECT_EQ(Indexes(TransferRows(fx::kFrInfantry3, current)),
              (std::vector<Word>{fx::kFrCorps1, fx::kFrCorps2}));
    // Infantry 3 belongs to corps 2, the second row, so current is 1.
    EXPECT_EQ(current, 1);
}

TEST_F(DialogListsTest, AttachmentRowsStartWithNoAttachmentAndMarkTheFollowedCorps) {
    // Row 0 is always "No attachment", so the attached corps 2 sits at row 2 and index 0 stands
    // for none.
    int current = -1;
    G().ArmyHQ[fx::kFrArmy].AttachHQ = fx::kFrCorps2;
    const std::vector<ListRow> rows = AttachmentRows(fx::kFrArmy, current);
    EXPECT_EQ(Texts(rows), (std::vector<std::string>{"No attachment", "Davout", "Lannes"}));
    EXPECT_EQ(Indexes(rows), (std::vector<Word>{0, fx::kFrCorps1, fx::kFrCorps2}));
    EXPECT_EQ(current, 2);
}

// --- Reports ---------------------------------------------------------------------------

TEST_F(DialogListsTest, IntelligenceListsReportedEnemyTimesFiveHundred) {
    // With nothing reported the report holds only its heading and a blank line.
    EXPECT_EQ(IntelligenceLines(), (std::vector<std::string>{"*** Intelligence Report ***", ""}));
    // Each reported unit counts as 500 men: 3 gives 1500. The inactive Ingolstadt is still listed
    // with its 500.
    G().Cities[fx::kUlm].ReportedEnemy = 3;
    G().Cities[fx::kIngolstadt].Active = false;
    G().Cities[fx::kIngolstadt].ReportedEnemy = 1;
    EXPECT_EQ(IntelligenceLines(),
              (std::vector<std::string>{"*** Intelligence Report ***", "",
                                        "Enemy forces reported near Ulm : 1500",
                                        "Enemy forces reported near Ingolstadt : 500"}));
}

TEST_F(DialogListsTest, SituationReportListsTheSidesCorpsDueWithinAHundredDays) {
    // AtWar false makes the briefing read as scenario 1 at its start.
    G().AtWar = false;  // scenario 1 as it begins
    struct Case {
        Word side;
        Byte entry;
        bool listed;
    } cases[] = {{kFrance, 1, true}, {kFrance, 99, true}, {kFrance, 100, false},
                 {kFrance, 0, false}, {kCoalition, 5, false}};
    for (const Case& c : cases) {
        TCorps& k = G().CrpsHQ[fx::kFrCorps2];
        // An inactive corps with an entry turn counts as one still to arrive; its hex picks the
        // nearest town named in the line.
        k.Active = false;
        k.Side = static_cast<Byte>(c.side);
        k.EntryTurn = c.entry;
        k.LX = 7;  // nearer Ulm (6,6) than any other town
        k.LY = 6;
        const std::vector<std::string> lines = SituationLines(kFrance);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "*** Situation Report ***");
        EXPECT_EQ(lines[1], "  In this scenario the two sides are not yet at");
        const std::vector<std::string> due = {"II corps under Lannes",
                                              "will arrive near Ulm in roughly " +
                                                  std::to_string(c.entry) + " days",
                                              ""};
        // The corps' three lines, the last of them blank, are expected at the very end of the
        // report.
        const std::vector<std::string> tail(lines.end() - 3, lines.end());
        EXPECT_EQ(tail == due, c.listed) << int(c.entry) << " " << c.side;
    }
    // A scenario number with no briefing leaves the line after the heading empty.
    G().ScenarioNbr = 9;
    EXPECT_EQ(SituationLines(kFrance)[1], "");
}

// Scenario 1 begins at peace: its briefing says the two sides are not yet
// at war until war begins (declared, or a move refused at the border), then
// that they are. Scenarios that begin at war keep their briefing.
TEST_F(DialogListsTest, SituationReportReadsWhetherTheSidesAreAtWar) {
    // The briefing is the run of lines after the heading, up to the first empty line.
    const auto briefing = [] {
        std::vector<std::string> lines = SituationLines(kFrance);
        return std::vector<std::string>(lines.begin() + 1,
                                        std::find(lines.begin(), lines.end(), ""));
    };
    // Checks whether any line holds the text, wherever it appears.
    const auto mentions = [](const std::vector<std::string>& lines, const char* text) {
        return std::any_of(lines.begin(), lines.end(), [text](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    // Scenario 1 at peace has a seven-line briefing. Once AtWar is set, the same scenario gives
    // the six lines below with no peace wording, and scenario 2 keeps its own first line whatever
    // the flag says.
    G().ScenarioNbr = 1;
    G().AtWar = false;
    const std::vector<std::string> peace = briefing();
    ASSERT_EQ(peace.size(), 7u);
    EXPECT_EQ(peace[0], "  In this scenario the two sides are not yet at");
    EXPECT_TRUE(mentions(peace, "not declaring"));
    G().AtWar = true;
    const std::vector<std::string> war = briefing();
    EXPECT_EQ(war, (std::vector<std::string>{"  In this scenario the two sides began the",
                                             "campaign at peace; they are now at war.  The",
                                             "French forces were spread out from the edge of",
                                             "the map into Bavaria.  The Austrian was deployed",
                                             "mainly along the Inn with two corps north of the",
                                             "Talvar."}));
    EXPECT_FALSE(mentions(war, "not yet at"));
    EXPECT_FALSE(mentions(war, "not declaring"));
    G().ScenarioNbr = 2;
    EXPECT_EQ(briefing()[0], "  In this scenario the two sides are deployed");
}

// --- Supply status ------------------------------------------------------------------------

TEST_F(DialogListsTest, SupplyStatusListsDepotsTownsCorpsAndWagons) {
    // Ulm is given a 30-supply depot. The wagon is attached to Davout's corps with 40 aboard, and
    // the reported figures are set apart from the true ones so the full-fog part below can tell
    // them apart.
    G().Cities[fx::kUlm].Spls = 30;
    TSupplyWagon& w = G().Wgns[1];
    w.Active = true;
    w.Side = kFrance;
    w.LX = 5;
    w.LY = 6;
    w.AttType = kAttachCorps;
    w.Attach = fx::kFrCorps1;
    w.Supplies = 40;
    G().CrpsHQ[fx::kFrCorps1].CrySupplies = 12;
    G().CrpsHQ[fx::kFrCorps1].ReportedSpls = 7;
    G().Cities[fx::kUlm].ReportedSpls = 20;
    SupplyStatusView s = SupplyStatusFor(kFrance, fx::kFrArmy);
    // Strasbourg is the communication centre, so no depot of the list.
    EXPECT_EQ(Texts(s.depots), std::vector<std::string>{"Ulm : 30 supplies"});
    EXPECT_EQ(Texts(s.towns), (std::vector<std::string>{"Strasbourg", "Ulm"}));
    // Davout's figure is what the corps carries (12); Lannes' 20 comes from the fixture. The
    // operations centre line shows Strasbourg's 100.
    EXPECT_EQ(Texts(s.corps), (std::vector<std::string>{"Davout (12)", "Lannes (20)"}));
    EXPECT_EQ(s.wagons, std::vector<std::string>{"Location 5,6  To: Davout Supplies 40"});
    EXPECT_EQ(s.opsCentre, "Supplies At Operations Center : 100");
    EXPECT_EQ(s.toOpsCentre, "Select city to send supplies to the ctr of ops at Strasbourg");
    EXPECT_EQ(s.fromOpsCentre, "Set city to send supplies from the ctr of ops at  Strasbourg");
    // The enemy's communication centre is no depot of theirs either.
    const SupplyStatusView co = SupplyStatusFor(kCoalition, fx::kCoArmy);
    EXPECT_TRUE(co.depots.empty());
    // Full fog: no wagons, reported stocks.
    G().Sides[kFrance].Fog = kFogFull;
    G().Cities[fx::kStrasbourg].ReportedSpls = 80;
    G().Cities[fx::kBraunau].ReportedSide = kFrance;  // taken, as far as the army knows
    G().Cities[fx::kUlm].ReportedSide = kFrance;
    s = SupplyStatusFor(kFrance, fx::kFrArmy);
    EXPECT_TRUE(s.wagons.empty());
    EXPECT_EQ(Texts(s.towns), (std::vector<std::string>{"Strasbourg", "Ulm", "Braunau"}));
    EXPECT_EQ(Texts(s.depots), std::vector<std::string>{"Ulm : 20 supplies"});
    EXPECT_EQ(Texts(s.corps)[0], "Davout (7)");
    EXPECT_EQ(s.opsCentre, "Supplies At Operations Center : 80");
    // No communication centre.
    G().ArmyHQ[fx::kFrArmy].CommSource = 0;
    s = SupplyStatusFor(kFrance, fx::kFrArmy);
    EXPECT_EQ(s.opsCentre, "No Operations Center");
    EXPECT_EQ(s.toOpsCentre, "");
}

TEST_F(DialogListsTest, ASupplyTrainCarriesWhatItsSourceHolds) {
    // Each case: the source or destination, the amount asked, the fog, whether a train forms, and
    // if so its hex, attachment, load, and Ulm's and Strasbourg's stocks after. Worked cases: a
    // train from the 30 depot asked for 50 carries 30 and leaves Ulm at 0; a train to a corps
    // asked for 140 is capped at the centre's 100.
    struct Case {
        const char* what;
        SupplyTarget target;
        int amount;
        Word fog;
        bool formed;
        Word x, y, attType, attach, carried, ulmAfter, centreAfter;
    } cases[] = {
        {"depot 30, asked 50", {fx::kUlm, 0, 0}, 50, kFogEnemy, true, 6, 6, kAttachTown,
         fx::kStrasbourg, 30, 0, 100},
        {"depot 30, asked 20", {fx::kUlm, 0, 0}, 20, kFogEnemy, true, 6, 6, kAttachTown,
         fx::kStrasbourg, 20, 10, 100},
        {"to a town", {0, fx::kUlm, 0}, 40, kFogEnemy, true, 3, 6, kAttachTown, fx::kUlm, 40, 30, 60},
        {"to a corps", {0, 0, fx::kFrCorps2}, 140, kFogEnemy, true, 3, 6, kAttachCorps,
         fx::kFrCorps2, 100, 30, 0},
        {"nothing asked", {0, fx::kUlm, 0}, 0, kFogEnemy, false, 0, 0, 0, 0, 0, 30, 100},
        {"enemy town", {0, fx::kLinz, 0}, 10, kFogEnemy, false, 0, 0, 0, 0, 0, 30, 100},
        {"full fog, centre not known as own", {0, fx::kUlm, 0}, 10, kFogFull, false, 0, 0, 0, 0,
         0, 30, 100},
    };
    for (const Case& c : cases) {
        // A fresh campaign per case keeps each case's wagon and stock changes to itself. The cases
        // expect the new train in slot 1, the first free one.
        test::Campaign fresh = test::MakeCampaign();
        test::CampaignInstall in(fresh);
        Game->Cities[fx::kUlm].Spls = 30;
        Game->Sides[kFrance].Fog = c.fog;
        // Under full fog the centre is reported as the enemy's, which the case expects to stop the
        // train.
        if (c.fog == kFogFull) Game->Cities[fx::kStrasbourg].ReportedSide = kCoalition;
        EXPECT_EQ(FormSupplyTrain(kFrance, fx::kFrArmy, c.target, c.amount), c.formed) << c.what;
        const TSupplyWagon& w = Game->Wgns[1];
        EXPECT_EQ(w.Active, c.formed) << c.what;
        if (c.formed) {
            EXPECT_EQ(w.LX, c.x) << c.what;
            EXPECT_EQ(w.LY, c.y) << c.what;
            EXPECT_EQ(w.AttType, c.attType) << c.what;
            EXPECT_EQ(w.Attach, c.attach) << c.what;
            EXPECT_EQ(w.Supplies, c.carried) << c.what;
            EXPECT_EQ(w.Mode, kWagonModeRoad) << c.what;
            EXPECT_EQ(w.ArmyBelong, fx::kFrArmy) << c.what;
        }
        EXPECT_EQ(Game->Cities[fx::kUlm].Spls, c.ulmAfter) << c.what;
        EXPECT_EQ(Game->Cities[fx::kStrasbourg].Spls, c.centreAfter) << c.what;
    }
}

// Clicking the Ulm depot targets it as a source, and the amount is capped at its 30. Clicking an
// own town caps at the centre's 100. An enemy town or an enemy corps sets no target at all.
TEST_F(DialogListsTest, SupplyRowClicksAndAmountLimits) {
    G().Cities[fx::kUlm].Spls = 30;
    SupplyClick k = SupplyDepotClick(kFrance, fx::kFrArmy, fx::kUlm);
    EXPECT_EQ(k.target.cityFrom, fx::kUlm);
    EXPECT_EQ(k.assign, "Ulm selected, assign supplies");
    EXPECT_EQ(SupplyAmountLimit(kFrance, fx::kFrArmy, k.target), 30);
    k = SupplyTownClick(kFrance, fx::kFrArmy, fx::kUlm);
    EXPECT_EQ(k.opsCentre, "Supplies At Operations Center : 100");
    EXPECT_EQ(SupplyAmountLimit(kFrance, fx::kFrArmy, k.target), 100);
    EXPECT_FALSE(SupplyTownClick(kFrance, fx::kFrArmy, fx::kLinz).target.Any());
    EXPECT_FALSE(SupplyCorpsClick(kFrance, fx::kFrArmy, fx::kCoCorps1).target.Any());
    k = SupplyCorpsClick(kFrance, fx::kFrArmy, fx::kFrCorps1);
    EXPECT_EQ(k.assign, "Davout selected, assign supplies");
    // Once Strasbourg is the enemy's in fact and as reported, the centre reads "Enemy Controlled"
    // and allows 0. With no communication centre it reads "No Depot" and no train forms.
    G().Cities[fx::kStrasbourg].Side = kCoalition;
    G().Cities[fx::kStrasbourg].ReportedSide = kCoalition;
    EXPECT_EQ(SupplyTownClick(kFrance, fx::kFrArmy, fx::kUlm).opsCentre, "Enemy Controlled");
    EXPECT_EQ(SupplyAmountLimit(kFrance, fx::kFrArmy, k.target), 0);
    G().ArmyHQ[fx::kFrArmy].CommSource = 0;
    EXPECT_EQ(SupplyTownClick(kFrance, fx::kFrArmy, fx::kUlm).opsCentre, "No Depot");
    EXPECT_FALSE(FormSupplyTrain(kFrance, fx::kFrArmy, {0, fx::kUlm, 0}, 10));
}

TEST_F(DialogListsTest, AFullWagonTableFormsNoTrain) {
    // All 100 wagon slots are taken, so no train can form, and the centre's 100 supplies must stay
    // where they are.
    for (Word w = 1; w <= 100; ++w) G().Wgns[w].Active = true;
    EXPECT_FALSE(FormSupplyTrain(kFrance, fx::kFrArmy, {0, fx::kUlm, 0}, 10));
    EXPECT_EQ(G().Cities[fx::kStrasbourg].Spls, 100);
}

// A train formed in a slot that still holds a route (a freed wagon's, or one
// read from a file) plans its own way: it heads for its town, not along the
// old route.
TEST_F(DialogListsTest, ATrainFormedInAStaleSlotPlansItsOwnRoute) {
    // Fills slot 1 with a route leading north and an objective at (3,1), so any leftover route
    // would show in the move below.
    TSupplyWagon& w = G().Wgns[1];
    for (int k = 1; k <= 100; ++k) w.Route[k] = kDirNorth;  // away from Ulm
    w.OX = 3;
    w.OY = 1;
    ASSERT_TRUE(FormSupplyTrain(kFrance, fx::kFrArmy, {0, fx::kUlm, 0}, 40));
    // Forming the train clears every route step to kRouteEnd and zeroes the objective, so movement
    // has to plan afresh.
    for (int k = 1; k <= 100; ++k) ASSERT_EQ(w.Route[k], kRouteEnd) << k;
    EXPECT_EQ(w.OX, 0);
    EXPECT_EQ(w.OY, 0);
    // One pulse of supply movement takes the train from Strasbourg at (3,6) one hex east along the
    // road.
    Pulse = 1;
    SupplyMovement();
    EXPECT_EQ(w.LY, 6);  // along the road east to Ulm (6,6)
    EXPECT_EQ(w.LX, 4);
}

// --- Town picker ----------------------------------------------------------------------------

TEST_F(DialogListsTest, TownPickerRowsByMode) {
    // Ulm is under siege and has different true and reported stocks. Ingolstadt is made French but
    // of size 1, so each picker mode is seen to let in or keep out each town.
    G().Cities[fx::kUlm].DaysUnderSeige = 2;
    G().Cities[fx::kUlm].Spls = 30;
    G().Cities[fx::kUlm].ReportedSpls = 12;
    G().Cities[fx::kIngolstadt].Side = kFrance;
    G().Cities[fx::kIngolstadt].Size = 1;
    struct Case {
        Word mode, fog;
        std::vector<std::string> texts;
    } cases[] = {
        {kPickCommCentre, kFogEnemy, {"Strasbourg"}},  // Ulm under siege, Ingolstadt too small
        {kPickHospital, kFogEnemy, {"Strasbourg", "Ulm"}},
        {kPickBurnDepot, kFogEnemy, {"Strasbourg with 100 supplies", "Ulm with 30 supplies"}},
        {kPickBurnDepot, kFogFull, {"Strasbourg with 100 supplies", "Ulm with 30 supplies"}},
        {kPickIndepDepot, kFogEnemy, {"Strasbourg with 100 supplies", "Ulm with 30 supplies"}},
        {kPickIndepDepot, kFogFull, {"Ulm with 12 supplies"}},
    };
    // Burn-depot rows show true stocks under either fog. Independent-depot rows under full fog
    // show reported stock and leave out Strasbourg.
    for (const Case& c : cases) {
        G().Sides[kFrance].Fog = c.fog;
        EXPECT_EQ(Texts(TownPickRows(c.mode, kFrance)), c.texts) << c.mode << " " << c.fog;
    }
    EXPECT_EQ(IndepRemainRow(fx::kFrCorps1), "Remain with army ( Armee d'Allemagne)");
    // A corps of no army is offered to rejoin rather than to remain.
    G().CrpsHQ[fx::kFrCorps1].Army = 0;
    EXPECT_EQ(IndepRemainRow(fx::kFrCorps1), "Rejoin army");
}

TEST_F(DialogListsTest, ATownOrderGoesByMessengerOrTheFullTableIsSaid) {
    // A town order is carried by a messenger placed in the slot named by CurMessenger. The order
    // is kept in Other, and no message is shown when it is sent.
    ASSERT_TRUE(SendTownOrder(kPickHospital, fx::kFrArmy, fx::kUlm));
    const TMessenger& m = G().Messenger[CurMessenger];
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.LX, 4);
    EXPECT_EQ(m.LY, 6);
    EXPECT_EQ(m.Side, kFrance);
    EXPECT_EQ(m.ToCity, fx::kUlm);
    EXPECT_EQ(m.FromArmy, fx::kFrArmy);
    EXPECT_EQ(m.Other, kTownOrderMoveHospital);
    EXPECT_TRUE(window.messages.empty());
    // All 500 messenger slots are taken, so the order fails and the window shows the one message.
    for (Word i = 1; i <= 500; ++i) G().Messenger[i].Active = true;
    EXPECT_FALSE(SendTownOrder(kPickBurnDepot, fx::kFrArmy, fx::kUlm));
    EXPECT_EQ(window.messages, std::vector<std::string>{"Messenger unavailable."});
}

// --- Bridge dialog ---------------------------------------------------------------------------

TEST_F(DialogListsTest, BridgeRowsByWorkAndDamage) {
    // Hex (4,4): a wooden bridge on hexside 2 and a stone one on hexside 5.
    test::AddBridge(G(), *Map, 2, 4, 4, 2, kBridgeWooden);
    // Arguments after the map: the bridge's slot, the hex's column and row, the hexside and the
    // kind.
    test::AddBridge(G(), *Map, 3, 4, 4, 5, kBridgeStone);
    // With 10 bridge points, damage 10 counts as destroyed and 3 as damaged. The cases expect
    // repair only of damaged bridges, no wreck of a destroyed one, and no rows for a division that
    // is not engineers.
    for (Word b : {Word{2}, Word{3}}) G().Bridges[b].BridgePts = 10;
    struct Case {
        const char* what;
        Word dvn, damage2, damage3;
        bool build;
        std::vector<std::string> texts;
    } cases[] = {
        {"both damaged, build", fx::kFrEngineers, 3, 3, true,
         {"Repair Wooden, hexside 2", "Repair Stone, hexside 5"}},
        {"intact, build", fx::kFrEngineers, 0, 0, true, {}},
        {"intact, blow", fx::kFrEngineers, 0, 0, false,
         {"Wreck Wooden, hexside 2", "Disable Stone, hexside 5"}},
        {"destroyed and damaged, blow", fx::kFrEngineers, 10, 3, false, {"Disable Stone, hexside 5"}},
        {"not engineers, build", fx::kFrInfantry3, 3, 3, true, {}},
    };
    for (const Case& c : cases) {
        // Each case resets the damage and moves the division onto hex (4,4) with no pending
        // objective, so its own hex is the one searched.
        G().Bridges[2].Damage = c.damage2;
        G().Bridges[3].Damage = c.damage3;
        TDivision& v = G().Dvn[c.dvn];
        v.LX = 4;
        v.LY = 4;
        v.TempOX = v.TempOY = 0;
        std::vector<std::string> texts;
        for (const BridgeRow& r : BridgeRowsFor(c.dvn, c.build)) texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts) << c.what;
    }
    // The first row chosen stores the wooden bridge; no row chosen, the last.
    G().Bridges[2].Damage = G().Bridges[3].Damage = 3;
    const std::vector<BridgeRow> rows = BridgeRowsFor(fx::kFrEngineers, true);
    ApplyBridgeChoice(fx::kFrEngineers, true, rows, 0);
    EXPECT_EQ(G().Dvn[fx::kFrEngineers].TempBridge, 2);
    EXPECT_EQ(G().Dvn[fx::kFrEngineers].TempStance, kStanceBuildBridge);
    ApplyBridgeChoice(fx::kFrEngineers, false, rows, -1);
    EXPECT_EQ(G().Dvn[fx::kFrEngineers].TempBridge, 3);
    EXPECT_EQ(G().Dvn[fx::kFrEngineers].TempStance, kStanceDemolishBridge);
    // A pending objective's hex is the one searched.
    TDivision& e = G().Dvn[fx::kFrEngineers];
    e.LX = 4;
    e.LY = 4;
    e.TempOX = fx::kRiverWestColumn;
    e.TempOY = 6;
    const std::vector<BridgeRow> there = BridgeRowsFor(fx::kFrEngineers, false);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].bridge, fx::kBridge);
}

// --- The buttons without their dialog -------------------------------------------------

TEST_F(DialogListsTest, WithoutTheirDialogAttachAndIndepOpsChangeNothing) {
    // With the order hooks reset, the attach and independent-depot buttons find no dialog to open,
    // so the army's attachment and the corps' new supply town stay as set.
    ResetOrderHooks();
    GameMode = kModeOrders;
    SelArmy = fx::kFrArmy;
    SelCorps = fx::kFrCorps1;
    G().ArmyHQ[fx::kFrArmy].AttachHQ = fx::kFrCorps2;
    G().CrpsHQ[fx::kFrCorps1].TempNewSup = fx::kUlm;
    AttachToCorpsBtnClick();
    SepDepotBtnClick();
    EXPECT_EQ(G().ArmyHQ[fx::kFrArmy].AttachHQ, fx::kFrCorps2);
    EXPECT_EQ(G().CrpsHQ[fx::kFrCorps1].TempNewSup, fx::kUlm);
}

}  // namespace
}  // namespace talvar
