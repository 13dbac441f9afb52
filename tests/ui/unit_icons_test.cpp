// Unit icons: which list and picture each item draws, which texts at which
// positions, cut to which length, in which colour, under each fog level.
#include <gtest/gtest.h>

#include <QPainter>

#include "engine/records/globals.h"
#include "tests/ui/view_fixture.h"
#include "ui/pictures/unit_icons.h"

namespace talvar {
namespace {

namespace fx = test::fx;
using test::ViewTest;
using ui::IconDrawing;
using ui::IconList;
using ui::IconText;

// Returns the first text placed exactly at (x, y), or null. The exact match makes each test pin
// the layout to the pixel.
const IconText* TextAt(const IconDrawing& d, int x, int y) {
    for (const IconText& t : d.texts)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}

using IconTest = ViewTest;

// One division case: fog level, troop type and days without supplies as input, and the expected
// strength and losses positions, colour and texts as output.
struct DivisionCase {
    const char* what;
    int fog;
    Byte trType;
    int days;
    QPoint strength, losses;
    bool red;
    const char* strengthText;
    const char* lossesText;
};

class DivisionTexts : public ViewTest, public ::testing::WithParamInterface<DivisionCase> {};

// Real and reported values are set apart so each case shows which the icon uses. Real losses are
// 120 + 30 = 150; reported losses are 5 + 6 = 11.
TEST_P(DivisionTexts, PositionsValuesAndColour) {
    const DivisionCase& c = GetParam();
    SetFog(c.fog);
    TDivision& d = G().Dvn[fx::kFrInfantry1];
    d.TrType = c.trType;
    d.DaysWOSpls = static_cast<Word>(c.days);
    d.Name.set("1st Division of the Line");
    d.Strngth = 6500;
    d.Stragglers = 120;
    d.Wounded = 30;
    d.ReportedStrngth = 7000;
    d.ReportedStragglers = 5;
    d.ReportedWounded = 6;
    const IconDrawing icon = ui::DivisionIcon(fx::kFrInfantry1);
    EXPECT_EQ(icon.list, IconList::French);
    EXPECT_EQ(icon.pic, d.Pic);
    // Every case expects four texts: name, strength, losses and corps.
    ASSERT_EQ(icon.texts.size(), 4u) << c.what;
    const IconText* name = TextAt(icon, 2, 52);
    const IconText* strength = TextAt(icon, c.strength.x(), c.strength.y());
    const IconText* losses = TextAt(icon, c.losses.x(), c.losses.y());
    const IconText* corps = TextAt(icon, 2, 2);
    ASSERT_TRUE(name && strength && losses && corps) << c.what;
    // The division's name is cut to its first 13 characters, so "1st Division of the Line" keeps
    // its trailing space.
    EXPECT_EQ(name->text, "1st Division ");  // 13 characters
    EXPECT_EQ(strength->text, c.strengthText);
    EXPECT_EQ(losses->text, c.lossesText);
    EXPECT_EQ(corps->text, G().CrpsHQ[fx::kFrCorps1].ID.str());
    for (const IconText& t : icon.texts) {
        EXPECT_EQ(t.red, c.red) << c.what;
        EXPECT_EQ(t.size, ui::kDivisionTextSize);
    }
}

// Cavalry moves strength to (50,20) and losses to (52,36); the other types use (47,21) and
// (47,37). Fog 3 shows the reported 7000 and 11 and is not red even after five days without
// supplies. Two days at fog 2 and three days at fog 0 are red; one day at fog 1 is not.
INSTANTIATE_TEST_SUITE_P(
    Icons, DivisionTexts,
    ::testing::Values(
        DivisionCase{"infantry, supplied", 1, kTroopInfantry, 1, {47, 21}, {47, 37}, false,
                     "6500", "150"},
        DivisionCase{"cavalry, two days unsupplied", 2, kTroopCavalry, 2, {50, 20}, {52, 36},
                     true, "6500", "150"},
        DivisionCase{"artillery, full fog: reported values, never red", 3, kTroopArtillery, 5,
                     {47, 21}, {47, 37}, false, "7000", "11"},
        DivisionCase{"engineers, game over", 0, kTroopEngineers, 3, {47, 21}, {47, 37}, true,
                     "6500", "150"}));

// A division with corps 0 shows "*" where the corps ID goes. The enemy infantry division has no
// texts and draws from the Austrian list.
TEST_F(IconTest, DivisionWithoutCorpsShowsAStarAndEnemyDivisionIsBare) {
    G().Dvn[fx::kFrInfantry1].Crp = 0;
    const IconDrawing own = ui::DivisionIcon(fx::kFrInfantry1);
    ASSERT_NE(TextAt(own, 2, 2), nullptr);
    EXPECT_EQ(TextAt(own, 2, 2)->text, "*");
    const IconDrawing enemy = ui::DivisionIcon(fx::kCoInfantry1);
    EXPECT_TRUE(enemy.texts.empty());
    EXPECT_EQ(enemy.list, IconList::Austrian);
}

// Cut keeps at most the first n characters, and shorter text is unchanged. Losses of 60000 + 60000
// = 120000 are shown whole.
TEST_F(IconTest, TextsAreCutToTheirLengths) {
    EXPECT_EQ(ui::Cut("Bernadotte's Saxons", 8), "Bernadot");
    EXPECT_EQ(ui::Cut("IV", 8), "IV");
    G().Dvn[fx::kFrInfantry1].Strngth = 65000;
    G().Dvn[fx::kFrInfantry1].Stragglers = 60000;
    G().Dvn[fx::kFrInfantry1].Wounded = 60000;  // 120000: six characters, still whole
    const IconDrawing d = ui::DivisionIcon(fx::kFrInfantry1);
    EXPECT_EQ(TextAt(d, 47, 37)->text, "120000");
    // A corps' ID is cut to 10, a leader's name to 18.
    G().Ldrs[fx::kNapoleon].Name.set("Napoleon Bonaparte I.");
    G().ArmyHQ[fx::kFrArmy].Leader = fx::kNapoleon;
    const IconDrawing army = ui::ArmyIcon(fx::kFrArmy);
    ASSERT_NE(TextAt(army, 2, 48), nullptr);
    EXPECT_EQ(TextAt(army, 2, 48)->text, "Napoleon Bonaparte");
}

// The French side draws from the French list whatever the nation; the coalition chooses by nation.
TEST_F(IconTest, ListByNation) {
    EXPECT_EQ(ui::ListFor(kFrance, kNationFrench), IconList::French);
    EXPECT_EQ(ui::ListFor(kFrance, kNationAustrian), IconList::French);
    EXPECT_EQ(ui::ListFor(kCoalition, kNationAustrian), IconList::Austrian);
    EXPECT_EQ(ui::ListFor(kCoalition, kNationRussian), IconList::Russian);
}

// An enemy corps shows at fog 1 without texts and is hidden at fog 2 unless an active French corps
// shares its hex. At fog 0 it shows four texts.
TEST_F(IconTest, CorpsVisibilityAndTexts) {
    TCorps& enemy = G().CrpsHQ[fx::kCoCorps1];
    SetFog(1);
    auto icon = ui::CorpsIcon(fx::kCoCorps1);
    ASSERT_TRUE(icon.has_value());
    EXPECT_TRUE(icon->texts.empty());  // always drawn at fog 1, without texts
    SetFog(2);
    EXPECT_FALSE(ui::CorpsIcon(fx::kCoCorps1).has_value());
    G().CrpsHQ[fx::kFrCorps2].LX = enemy.LX;  // an active French corps shares its hex
    G().CrpsHQ[fx::kFrCorps2].LY = enemy.LY;
    EXPECT_TRUE(ui::CorpsInContact(fx::kCoCorps1));
    EXPECT_TRUE(ui::CorpsIcon(fx::kCoCorps1).has_value());
    G().CrpsHQ[fx::kFrCorps2].Active = false;
    EXPECT_FALSE(ui::CorpsInContact(fx::kCoCorps1));
    SetFog(0);
    icon = ui::CorpsIcon(fx::kCoCorps1);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->texts.size(), 4u);  // a finished game shows the enemy's ratings

    SetFog(1);
    TCorps& own = G().CrpsHQ[fx::kFrCorps1];
    // Comma operators chain the assignments. With no supplies at fog 1, all four texts are red:
    // ratings at x 50, ID at (4,50), size 8.
    own.Admin = 7, own.Inspire = 8, own.Combat = 9, own.CrySupplies = 0;
    own.ID.set("IV");
    icon = ui::CorpsIcon(fx::kFrCorps1);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->texts,
              (std::vector<IconText>{{"7", 50, 5, 8, true},
                                     {"8", 50, 19, 8, true},
                                     {"9", 50, 35, 8, true},
                                     {"IV", 4, 50, 8, true}}));
    // Full fog turns the red off, and so do supplies at fog 2.
    SetFog(3);
    EXPECT_FALSE(ui::CorpsIcon(fx::kFrCorps1)->texts[0].red);
    own.CrySupplies = 10;
    SetFog(2);
    EXPECT_FALSE(ui::CorpsIcon(fx::kFrCorps1)->texts[0].red);
}

TEST_F(IconTest, WagonIconsAndTexts) {
    TSupplyWagon& w = G().Wgns[1];
    w.Active = true;
    w.Side = kFrance;
    w.Supplies = 350;
    w.Mode = kWagonModeRoad;
    w.AttType = kAttachTown;
    w.Attach = 0;
    // Attached to town 0, the wagon has no icon.
    EXPECT_FALSE(ui::WagonIcon(1).has_value());
    w.Attach = fx::kUlm;
    auto icon = ui::WagonIcon(1);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->pic, ui::kIconWagon);
    EXPECT_EQ(icon->list, IconList::French);
    EXPECT_EQ(TextAt(*icon, 4, 48)->text, G().Cities[fx::kUlm].Name.str());
    EXPECT_EQ(TextAt(*icon, 4, 32)->text, "350");
    // On a river the French wagon becomes a barge with an extra text at (4,12). The coalition's
    // becomes pontoons drawn from the Austrian list.
    w.Mode = kWagonModeRiver;
    icon = ui::WagonIcon(1);
    EXPECT_EQ(icon->pic, ui::kIconFrenchBarge);
    EXPECT_NE(TextAt(*icon, 4, 12), nullptr);
    w.Side = kCoalition;
    EXPECT_EQ(ui::WagonIcon(1)->pic, ui::kIconCoalitionPontoons);
    EXPECT_EQ(ui::WagonIcon(1)->list, IconList::Austrian);
    // Attached to a corps: its leader, unless the corps is gone.
    w.Side = kFrance;
    w.AttType = kAttachCorps;
    w.Attach = fx::kFrCorps1;
    EXPECT_EQ(TextAt(*ui::WagonIcon(1), 4, 48)->text,
              G().Ldrs[G().CrpsHQ[fx::kFrCorps1].Leader].Name.str());
    // With the corps inactive, the leader's name is dropped and one text remains.
    G().CrpsHQ[fx::kFrCorps1].Active = false;
    icon = ui::WagonIcon(1);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(TextAt(*icon, 4, 48), nullptr);
    EXPECT_EQ(icon->texts.size(), 1u);
}

TEST_F(IconTest, DepotUsesTheReportedPictureUnderFullFogAndHospitalItsLevel) {
    TCities& t = G().Cities[fx::kUlm];
    t.Side = kFrance;
    t.Spls = 1234;
    t.ReportedSide = kCoalition;
    t.ReportedSpls = 54321;
    // At fog 2 the depot shows its real side and supplies. At fog 3 it shows the reported ones,
    // with 54321 cut to "5432" and moved to (32,24).
    SetFog(2);
    IconDrawing d = ui::DepotIcon(fx::kUlm);
    EXPECT_EQ(d.list, IconList::French);
    EXPECT_EQ(d.pic, ui::kIconDepot);
    EXPECT_EQ(d.texts, (std::vector<IconText>{{"1234", 32, 48, 8, false}}));
    SetFog(3);
    d = ui::DepotIcon(fx::kUlm);
    EXPECT_EQ(d.list, IconList::Austrian);
    EXPECT_EQ(d.texts, (std::vector<IconText>{{"5432", 32, 24, 8, false}}));
    // The hospital keeps the real side's list even at fog 3. Its level of 123 is cut to "12" at
    // (20,40).
    t.Hospital = 123;
    const IconDrawing h = ui::HospitalIcon(fx::kUlm);
    EXPECT_EQ(h.list, IconList::French);
    EXPECT_EQ(h.pic, ui::kIconHospital);
    EXPECT_EQ(h.texts, (std::vector<IconText>{{"12", 20, 40, 8, false}}));
}

TEST_F(IconTest, ComposedIconCarriesRedTextsAndIsClippedWhenCopied) {
    platform::ImageList list(64, 64);
    QImage body(64, 64, QImage::Format_RGB32);
    body.fill(QColor(250, 250, 250));
    // Fourteen light pictures make index 7 valid. The same list serves all three nations.
    for (int i = 0; i < 14; ++i) list.Add(body);
    list.SetTransparent(true);
    IconDrawing icon;
    icon.list = IconList::French;
    icon.pic = 7;
    icon.texts = {{"8888", 10, 20, 9, true}};
    QImage build(90, 90, QImage::Format_RGB32);
    build.fill(Qt::green);  // what an earlier icon left behind
    ui::ComposeIcon(icon, {&list, &list, &list}, build);
    int red = 0, green = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QColor c = build.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            if (c == QColor(Qt::green)) ++green;
        }
    // No green is left in the 64×64 area, so composing fully overwrites what an earlier icon left
    // there.
    EXPECT_GT(red, 10);
    EXPECT_EQ(green, 0);
    QImage back(100, 100, QImage::Format_RGB32);
    back.fill(Qt::black);
    ui::CopyIcon(build, back, -30, 70);  // partly outside on two sides
    // Copied at (-30, 70), back's (0, 99) takes build's (30, 99 − 70 = 29). Back's (50, 50) lies
    // outside the copied area and stays black.
    EXPECT_EQ(back.pixelColor(0, 99), build.pixelColor(30, 29));
    EXPECT_EQ(back.pixelColor(50, 50), QColor(Qt::black));
}

}  // namespace
}  // namespace talvar
