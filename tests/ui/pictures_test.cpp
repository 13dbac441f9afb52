// The game's pictures: unit icons, campaign map picture and overview pictures.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/pictures/pictures.h"

namespace talvar {
namespace {

// A map of clear, active hexes and nothing else.
std::unique_ptr<TMap> ClearMap() {
    // Every byte of the map is zeroed before any hex is set, so rivers, roads, bridges and the
    // other fields start empty and each test sets only what it checks. Hexes are numbered from 1
    // in both directions, up to kMapColumns and kMapRows.
    auto map = std::make_unique<TMap>();
    std::memset(static_cast<void*>(map.get()), 0, sizeof(TMap));
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            (*map)(x, y).Active = true;
            (*map)(x, y).Terrain = kTerrainClear;
        }
    return map;
}

// Sample points come as floating coordinates; both are truncated toward zero, so a point such as
// (54.9, 62.3) reads pixel (54, 62).
QColor PixelAt(const QImage& img, QPointF p) {
    return img.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

::testing::AssertionResult Near(const QColor& got, const QColor& want, int tolerance = 24) {
    // Each channel is compared on its own, and the bounds are inclusive. At the default of 24,
    // (120, 80, 100) is near (100, 100, 100); at tolerance 0 it is not, since 0 asks for an exact
    // match.
    if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
        std::abs(got.blue() - want.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    // The failure message prints both colours, so a failing sample shows how far apart they were.
    return ::testing::AssertionFailure() << "colour (" << got.red() << "," << got.green() << "," << got.blue()
                                         << ") is not near (" << want.red() << "," << want.green() << ","
                                         << want.blue() << ")";
}

// The file names are kept in list order, so comparing with a literal vector checks both which
// icons are listed and in what order.
std::vector<std::string> Names(std::span<const IconSpec> list) {
    std::vector<std::string> names;
    for (const IconSpec& s : list) names.emplace_back(s.file);
    return names;
}

// ---- Icons -----------------------------------------------------------------------

TEST(PicturesIcons, ListsHoldTheIconsInLoadOrder) {
    // The three lists hold 13, 14 and 7 icons, 34 in all. That is the 34 in the file count that
    // WritesEveryPicture expects.
    EXPECT_EQ(Names(AustrianIconList()),
              (std::vector<std::string>{"AuArmy.bmp", "AuCorps.bmp", "AuDepot.bmp", "AuHosp.bmp", "AuWagon.bmp",
                                        "AuArty.bmp", "AuLand.bmp", "AuLine.bmp", "AuGren.bmp", "AuLtCav.bmp",
                                        "AuHvyCav.bmp", "AuPont.bmp", "AuEng.bmp"}));
    EXPECT_EQ(Names(FrenchIconList()),
              (std::vector<std::string>{"FrArmy.bmp", "FrCorps.bmp", "FrDepot.bmp", "FrHosp.bmp", "FrWagon.bmp",
                                        "FrArty.bmp", "FrAlly.bmp", "FrInf.bmp", "FrGd.bmp", "FrLtCav.bmp",
                                        "FrHvyCav.bmp", "FrGdCav.bmp", "FrBarge.bmp", "FrEng.bmp"}));
    // The Russian list has no army icon and begins at the corps.
    EXPECT_EQ(Names(RussianIconList()),
              (std::vector<std::string>{"RuCorps.bmp", "RuDepot.bmp", "RuHosp.bmp", "RuWagon.bmp", "RuArty.bmp",
                                        "RuInf.bmp", "RuCav.bmp"}));
}

// Each icon is compared only with the earlier icons of its own list, so the same picture may
// appear in two different lists. QImage equality compares size, format and every pixel.
TEST(PicturesIcons, EveryIconIsA64PixelSquareAndDistinctInItsList) {
    for (auto list : {AustrianIconList(), FrenchIconList(), RussianIconList()}) {
        std::vector<QImage> drawn;
        for (const IconSpec& spec : list) {
            const QImage icon = DrawIcon(spec);
            EXPECT_EQ(icon.size(), QSize(64, 64)) << spec.file;
            for (const QImage& other : drawn) EXPECT_NE(icon, other) << spec.file << " repeats an earlier icon";
            drawn.push_back(icon);
        }
    }
}

// The map view prints names and numbers in black or red over the icons.
TEST(PicturesIcons, TextAreasStayLight) {
    // All three lists are walked, so every one of the 34 icons is checked.
    for (auto list : {AustrianIconList(), FrenchIconList(), RussianIconList()})
        for (const IconSpec& spec : list) {
            const QImage icon = DrawIcon(spec);
            const std::vector<QRect> areas = IconTextAreas(spec);
            // An icon with no text area fails here, so every icon kind must give at least one.
            ASSERT_FALSE(areas.empty()) << spec.file;
            for (const QRect& area : areas) {
                // Inside the frame of the counter.
                ASSERT_TRUE(QRect(2, 2, 60, 60).contains(area)) << spec.file;
                // In Qt a rectangle's right() and bottom() are inclusive, so the loops reach the
                // last pixel row and column of each area.
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QColor c = icon.pixelColor(x, y);
                        // Luma uses integer weights per thousand: white gives 255, while pure red
                        // (255, 0, 0) gives 76 and fails the 150 floor. The ASSERT stops at the
                        // first dark pixel, so only one is reported.
                        const int luma = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
                        ASSERT_GE(luma, 150) << spec.file << " is dark at (" << x << "," << y << ")";
                    }
            }
        }
}

// The file name "x" plays no part in these checks; only the nation and the arm change between
// specs.
TEST(PicturesIcons, TextAreasFollowTheIconKind) {
    // A division prints its strength at (47, 21) or (50, 20); a Coalition depot
    // its supplies at (32, 24), a French one at (32, 48).
    const IconSpec line{"x", IconNation::French, IconArm::Line};
    bool strength = false;
    // Both points must fall inside one and the same area, not merely somewhere among the areas.
    for (const QRect& r : IconTextAreas(line)) strength = strength || (r.contains(47, 21) && r.contains(50, 20));
    EXPECT_TRUE(strength);
    bool coalition = false, french = false;
    // The Austrian depot stands for the Coalition here.
    for (const QRect& r : IconTextAreas({"x", IconNation::Austrian, IconArm::Depot}))
        coalition = coalition || r.contains(32, 24);
    for (const QRect& r : IconTextAreas({"x", IconNation::French, IconArm::Depot})) french = french || r.contains(32, 48);
    EXPECT_TRUE(coalition);
    EXPECT_TRUE(french);
}

// ---- Map picture -------------------------------------------------------------------

TEST(PicturesMap, GeometryPlacesHexOneOneAtItsReference) {
    // Columns step 54 pixels and rows 62. The even column 2 sits 31 pixels, half a row, lower: 62
    // + 31 = 93.
    EXPECT_EQ(HexReference(1, 1), QPointF(54, 62));
    EXPECT_EQ(HexReference(2, 1), QPointF(108, 93));  // even columns half a row lower
    // For hex (3, 4) this is (180, 280).
    EXPECT_EQ(HexCentre(3, 4), QPointF(54 * 3 + 18, 62 * 4 + 32));
    // The north hexside midpoint of (1, 1) lies on the reference's y of 62.
    EXPECT_EQ(HexsideMidpoint(1, 1, kDirNorth), QPointF(72, 62));
    EXPECT_EQ(HexsideMidpoint(1, 1, kDirSouthEast), QPointF(100, 110));
}

// Every hex centre must show the exact clear colour, so no seam or outline crosses a centre.
TEST(PicturesMap, PictureCoversEveryHex) {
    const auto map = ClearMap();
    const QImage img = DrawMapPicture(*map);
    EXPECT_EQ(img.size(), QSize(4232, 1460));
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            EXPECT_TRUE(Near(PixelAt(img, HexCentre(x, y)), TerrainColour(kTerrainClear), 0)) << x << "," << y;
            // The corners of the outline lie inside the picture.
            QPointF a, b;
            // HexsideEnds fills a and b with the two ends of the south-east side.
            HexsideEnds(x, y, kDirSouthEast, a, b);
            EXPECT_LT(a.x(), img.width());
            EXPECT_LE(b.y(), img.height());
        }
    // Pixel (4200, 700) lies to the right of the last column of hexes, where only the margin
    // colour is drawn.
    EXPECT_TRUE(Near(img.pixelColor(4200, 700), MarginColour(), 0));
}

TEST(PicturesMap, TerrainFillsItsHex) {
    auto map = ClearMap();
    (*map)(7, 7).Terrain = kTerrainSea;
    (*map)(8, 7).Terrain = kTerrainMarsh;
    const QImage img = DrawMapPicture(*map);
    // Away from the centre, where no mark of the terrain sits on this hex.
    const QPointF inSea = HexCentre(7, 7) + QPointF(-14, 20);
    // The wide tolerance of 60 lets sea shading vary around its base colour, 22 pixels above the
    // centre.
    EXPECT_TRUE(Near(PixelAt(img, HexCentre(7, 7) + QPointF(0, -22)), TerrainColour(kTerrainSea), 60));
    // This only asks that the pixel differ from clear by more than 30, so the sea fill reaches off
    // the centre, whatever it looks like there.
    EXPECT_FALSE(Near(PixelAt(img, inSea), TerrainColour(kTerrainClear), 30));
    // Hex (9, 7), two columns from the sea, must stay exactly clear, so neither the sea nor the
    // marsh spills that far.
    EXPECT_TRUE(Near(PixelAt(img, HexCentre(9, 7)), TerrainColour(kTerrainClear), 0));
}

// A hex, one of its six side directions, and the river class stored for that side.
struct RiverCase {
    int x, y, d;
    Byte cls;
};

// Each case sets River[0] to 1 and stores the class at index d; the four hexes are far apart, so
// their marks cannot overlap.
TEST(PicturesMap, RiversRunAlongTheirHexsides) {
    const RiverCase cases[] = {
        {10, 5, kDirNorth, kRiverMajor},      // odd column
        {20, 8, kDirSouthEast, kRiverMinor},  // even column
        {31, 12, kDirNorthEast, kRiverMinor},
        {44, 16, kDirNorth, kRiverMinor},
    };
    auto map = ClearMap();
    for (const RiverCase& c : cases) {
        (*map)(c.x, c.y).River[0] = 1;
        (*map)(c.x, c.y).River[c.d] = c.cls;
    }
    const QImage img = DrawMapPicture(*map);
    for (const RiverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hex " << c.x << "," << c.y << " side " << c.d);
        QPointF a, b;
        HexsideEnds(c.x, c.y, c.d, a, b);
        // Both the midpoint and the quarter point of the side are sampled, so the river must
        // follow the side and not just touch its middle.
        EXPECT_TRUE(Near(PixelAt(img, (a + b) / 2), RiverColour(c.cls)));
        EXPECT_TRUE(Near(PixelAt(img, a + (b - a) * 0.25), RiverColour(c.cls)));
        // Not on the other sides of the hex, and nothing at its centre.
        const int other = c.d == kDirNorth ? kDirSouth : kDirNorth;
        EXPECT_TRUE(Near(PixelAt(img, HexsideMidpoint(c.x, c.y, other)), TerrainColour(kTerrainClear), 0));
        EXPECT_TRUE(Near(PixelAt(img, HexCentre(c.x, c.y)), TerrainColour(kTerrainClear), 0));
    }
    // A major river is wider than a minor one.
    EXPECT_GT(RiverWidth(kRiverMajor), RiverWidth(kRiverMinor));
    // A north side lies directly above the centre, so 4 pixels below its midpoint goes straight
    // into the hex.
    const QPointF major = HexsideMidpoint(10, 5, kDirNorth);
    const QPointF minor = HexsideMidpoint(44, 16, kDirNorth);
    // There the major river still shows while the minor one does not, so the minor stroke ends
    // nearer than 4 pixels from its side.
    EXPECT_TRUE(Near(PixelAt(img, major + QPointF(0, 4)), RiverColour(kRiverMajor)));
    EXPECT_TRUE(Near(PixelAt(img, minor + QPointF(0, 4)), TerrainColour(kTerrainClear), 0));
}

// A hex, the side its road leaves by, and the road class kept in Road[0].
struct RoadCase {
    int x, y, d;
    Byte cls;
};

TEST(PicturesMap, RoadsRunFromTheCentreToTheHexsideMidpoint) {
    const RoadCase cases[] = {
        {40, 11, kDirSouthEast, kRoadFast},  // even column, main road
        {13, 3, kDirNorthEast, kRoadHex},    // odd column
        {55, 18, kDirSouth, kRoadHex},
    };
    auto map = ClearMap();
    // back gives the opposite direction when directions run 1 to 6: 1 becomes 4, and 5 becomes 2.
    auto back = [](int d) { return d <= 3 ? d + 3 : d - 3; };
    // The road is recorded on both hexes, each with the class in Road[0] and a 1 on the side
    // facing the other.
    for (const RoadCase& c : cases) {
        int nx = 0, ny = 0;
        // HexNeighbour returns the adjacent hex through nx and ny.
        HexNeighbour(c.x, c.y, c.d, nx, ny);
        (*map)(c.x, c.y).Road[0] = c.cls;
        (*map)(c.x, c.y).Road[c.d] = 1;
        (*map)(nx, ny).Road[0] = c.cls;
        (*map)(nx, ny).Road[back(c.d)] = 1;
    }
    const QImage img = DrawMapPicture(*map);
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hex " << c.x << "," << c.y << " side " << c.d);
        int nx = 0, ny = 0;
        HexNeighbour(c.x, c.y, c.d, nx, ny);
        const QPointF mid = HexsideMidpoint(c.x, c.y, c.d);
        const QPointF centre = HexCentre(c.x, c.y);
        // The samples at 50% and 80% of the way from centre to midpoint require a stroke that runs
        // the whole half, not a dot at the centre.
        EXPECT_TRUE(Near(PixelAt(img, (centre + mid) / 2), RoadColour(c.cls)));
        EXPECT_TRUE(Near(PixelAt(img, centre + (mid - centre) * 0.8), RoadColour(c.cls)));
        // The neighbour's half of the road, and no road towards the opposite side.
        const QPointF ncentre = HexCentre(nx, ny);
        EXPECT_TRUE(Near(PixelAt(img, (ncentre + HexsideMidpoint(nx, ny, back(c.d))) / 2), RoadColour(c.cls)));
        // The side opposite the road has no road, so its half must stay exactly clear.
        EXPECT_TRUE(Near(PixelAt(img, (centre + HexsideMidpoint(c.x, c.y, back(c.d))) / 2),
                         TerrainColour(kTerrainClear), 0));
    }
    EXPECT_GT(RoadWidth(kRoadFast), RoadWidth(kRoadHex));
}

// Where a main road meets an ordinary one, the crossing between them is an
// ordinary road on both halves; the main road keeps its width up to its own
// hexsides with other main road hexes.
TEST(PicturesMap, AMainRoadMeetingAnOrdinaryRoadNarrowsAtTheirHexside) {
    // Road[0] holds each hex's class; (20, 9) is ordinary and (20, 10) and (20, 11) are main.
    auto map = ClearMap();
    // (20,10) main, (20,11) main, (20,9) ordinary: a road from north to south.
    for (int y : {9, 10, 11}) (*map)(20, y).Road[0] = y == 9 ? kRoadHex : kRoadFast;
    (*map)(20, 9).Road[kDirSouth] = 1;
    (*map)(20, 10).Road[kDirNorth] = 1;
    (*map)(20, 10).Road[kDirSouth] = 1;
    (*map)(20, 11).Road[kDirNorth] = 1;
    const QImage img = DrawMapPicture(*map);
    const QPointF c = HexCentre(20, 10);
    // The north half of (20, 10) leads to the ordinary road at (20, 9) and so takes the ordinary
    // colour. The south half leads to the main road at (20, 11) and keeps the main colour.
    EXPECT_TRUE(Near(PixelAt(img, (c + HexsideMidpoint(20, 10, kDirNorth)) / 2), RoadColour(kRoadHex)));
    EXPECT_TRUE(Near(PixelAt(img, (c + HexsideMidpoint(20, 10, kDirSouth)) / 2), RoadColour(kRoadFast)));
}

// The bridge number 3 is stored on both hexes that share the side: the north side of (25, 9) and
// the south side of (25, 8).
TEST(PicturesMap, BridgesTownsAndFortsAreMarked) {
    auto map = ClearMap();
    // A bridge entered on both banks of a river.
    (*map)(25, 9).River[kDirNorth] = kRiverMajor;
    (*map)(25, 9).BridgeNmbr[kDirNorth] = 3;
    (*map)(25, 8).BridgeNmbr[kDirSouth] = 3;
    (*map)(27, 9).River[kDirNorth] = kRiverMajor;  // no bridge
    (*map)(50, 10).Terrain = kTerrainTown;
    (*map)(52, 10).Terrain = kTerrainTown;
    // Only (50, 10) is passed as a fortress; (52, 10) is a plain town and serves for comparison.
    const HexPos forts[] = {{50, 10}};
    const QImage img = DrawMapPicture(*map, forts);
    // At the bridged midpoint the pixel must be more than 30 away from the river colour. The
    // unbridged river at (27, 9) shows its colour there.
    EXPECT_FALSE(Near(PixelAt(img, HexsideMidpoint(25, 9, kDirNorth)), RiverColour(kRiverMajor), 30));
    EXPECT_TRUE(Near(PixelAt(img, HexsideMidpoint(27, 9, kDirNorth)), RiverColour(kRiverMajor)));
    // Towns: houses at the centre; a fortress adds its bastions around them.
    for (int x : {50, 52}) EXPECT_FALSE(Near(PixelAt(img, HexCentre(x, 10)), TerrainColour(kTerrainClear), 20));
    const QPointF bastion(0, -24);
    // The fortress must differ from clear by more than 10, 24 pixels above its centre. The plain
    // town must stay exactly clear at the same offset.
    EXPECT_FALSE(Near(PixelAt(img, HexCentre(50, 10) + bastion), TerrainColour(kTerrainClear), 10));
    EXPECT_TRUE(Near(PixelAt(img, HexCentre(52, 10) + bastion), TerrainColour(kTerrainClear), 0));
}

// ---- Overview pictures ---------------------------------------------------------------

TEST(PicturesOverview, SizesAndSquaresWithoutTheColumnOffset) {
    // In the overview pictures hex (x, y) fills an s-by-s square starting at pixel (x*s, y*s). At
    // s = 4 the woods at (5, 6) cover x 20 to 23 and y 24 to 27.
    auto map = ClearMap();
    (*map)(5, 6).Terrain = kTerrainWoods;   // odd column
    (*map)(8, 3).Terrain = kTerrainRough;   // even column: no half-row offset
    (*map)(76, 22).Terrain = kTerrainTown;  // the corner hex
    const QImage big = DrawJumpMap2(*map);
    const QImage lo = DrawJumpMapLo(*map);
    // 304 is 76 × 4, so the last column would begin at x = 304, just past the edge. At 3 pixels it
    // spans x 228 to 230, inside 232.
    EXPECT_EQ(big.size(), QSize(304, 94));
    EXPECT_EQ(lo.size(), QSize(232, 82));
    // big uses 4 pixels per hex and lo uses 3. The pair binds a pointer to each image with its
    // scale.
    for (const auto& [img, s] : {std::pair{&big, 4}, std::pair{&lo, 3}}) {
        SCOPED_TRACE(s);
        for (int dx = 0; dx < s; ++dx)
            for (int dy = 0; dy < s; ++dy) {
                EXPECT_EQ(img->pixelColor(5 * s + dx, 6 * s + dy), OverviewTerrainColour(kTerrainWoods));
                EXPECT_EQ(img->pixelColor(8 * s + dx, 3 * s + dy), OverviewTerrainColour(kTerrainRough));
            }
        // The hex below the woods, (5, 7), must show clear, so the woods square does not run into
        // the next row.
        EXPECT_EQ(img->pixelColor(5 * s + 1, 7 * s + 1), OverviewTerrainColour(kTerrainClear));
    }
    // At 3 pixels per hex the last column fits; at 4 it lies beyond the 304 pixels.
    EXPECT_EQ(lo.pixelColor(76 * 3 + 1, 22 * 3 + 1), OverviewTerrainColour(kTerrainTown));
}

// Hex (10, 10) fills x and y from 40 to 43 at 4 pixels per hex. Its north side is drawn in the top
// row, y = 40, while the inside row y = 42 stays clear.
TEST(PicturesOverview, RiversMarkTheEdgeOfTheirSquare) {
    auto map = ClearMap();
    (*map)(10, 10).River[kDirNorth] = kRiverMajor;
    const QImage img = DrawJumpMap2(*map);
    EXPECT_NE(img.pixelColor(41, 40), OverviewTerrainColour(kTerrainClear));
    EXPECT_EQ(img.pixelColor(41, 42), OverviewTerrainColour(kTerrainClear));
}

// ---- Files and determinism -------------------------------------------------------------

std::unique_ptr<TMap> BusyMap() {
    // Every hex gets a terrain from (x*7 + y*3) % 8, so hex (1, 1) gets 10 % 8 = 2. Columns after
    // 40 are marked Austrian.
    auto map = ClearMap();
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            TerrainMap& h = (*map)(x, y);
            h.Terrain = static_cast<Byte>((x * 7 + y * 3) % 8);
            h.Austrian = x > 40;
            // Row 11 has a major river on each north side, and column 30 a minor river on each
            // north-east side.
            if (y == 11) h.River[kDirNorth] = kRiverMajor;
            if (x == 30) h.River[kDirNorthEast] = kRiverMinor;
            // Row 14 carries a main road. Odd columns link their south-east and north-west sides,
            // even columns their north-east and south-west sides.
            if (y == 14) {
                h.Road[0] = kRoadFast;
                h.Road[x % 2 ? kDirSouthEast : kDirNorthEast] = 1;
                h.Road[x % 2 ? kDirNorthWest : kDirSouthWest] = 1;
            }
        }
    (*map)(30, 14).BridgeNmbr[kDirNorthEast] = 1;
    return map;
}

// Each picture is drawn twice from the same input and compared as encoded BMP bytes, so two draws
// must agree byte for byte.
TEST(PicturesFiles, DrawingIsTheSameOnEveryRun) {
    const auto map = BusyMap();
    const HexPos forts[] = {{12, 4}};
    EXPECT_EQ(EncodeBmp24(DrawMapPicture(*map, forts)), EncodeBmp24(DrawMapPicture(*map, forts)));
    EXPECT_EQ(EncodeBmp24(DrawJumpMap2(*map)), EncodeBmp24(DrawJumpMap2(*map)));
    EXPECT_EQ(EncodeBmp24(DrawJumpMapLo(*map)), EncodeBmp24(DrawJumpMapLo(*map)));
    for (auto list : {AustrianIconList(), FrenchIconList(), RussianIconList()})
        for (const IconSpec& spec : list) EXPECT_EQ(EncodeBmp24(DrawIcon(spec)), EncodeBmp24(DrawIcon(spec)));
}

TEST(PicturesFiles, BmpIsUncompressed24BitAndReadsBack) {
    for (const QSize size : {QSize(5, 3), QSize(64, 64), QSize(232, 82)}) {
        QImage img(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) img.setPixelColor(x, y, QColor(x * 3 % 256, y * 5 % 256, (x + y) % 256));
        const QByteArray bmp = EncodeBmp24(img);
        // Rows are padded to a multiple of four bytes. Width 5 gives 15 bytes, padded to 16, so
        // the 5×3 file is 54 + 16 × 3 = 102 bytes. Widths 64 and 232 need no padding.
        const int stride = (size.width() * 3 + 3) / 4 * 4;
        // The 54 bytes are the 14-byte BMP file header and the 40-byte info header.
        ASSERT_EQ(bmp.size(), 54 + stride * size.height());
        EXPECT_EQ(bmp.left(2), QByteArray("BM"));
        // Header fields are little-endian. The bit count sits at offset 28 and the compression
        // field at 30, and only its low two bytes are read.
        auto u16 = [&](int at) { return static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8; };
        EXPECT_EQ(u16(28), 24);  // bits per pixel
        EXPECT_EQ(u16(30), 0);   // no compression
        QImage back;
        ASSERT_TRUE(back.loadFromData(bmp, "BMP"));
        // Reading the file back must give the very same pixels, so encoding loses nothing.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), img);
    }
}

TEST(PicturesFiles, MapImageMustHaveTheExactSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string good = dir.filePath("good.AMX").toStdString();
    const std::string bad = dir.filePath("bad.AMX").toStdString();
    const auto map = BusyMap();
    // Each ofstream is a temporary, so its file is closed and flushed at the end of its statement,
    // before the loads below read it.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(map.get()), sizeof(TMap));
    std::ofstream(bad, std::ios::binary).write(reinterpret_cast<const char*>(map.get()), 1000);
    auto read = std::make_unique<TMap>();
    std::string error;
    ASSERT_TRUE(LoadMapImage(good, *read, error)) << error;
    EXPECT_EQ(std::memcmp(read.get(), map.get(), sizeof(TMap)), 0);
    // A file of 1000 bytes is refused, and the error text must give that size. A file that does
    // not exist is refused too.
    EXPECT_FALSE(LoadMapImage(bad, *read, error));
    EXPECT_NE(error.find("1000"), std::string::npos) << error;
    EXPECT_FALSE(LoadMapImage(dir.filePath("missing.AMX").toStdString(), *read, error));
}

TEST(PicturesFiles, WritesEveryPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto map = BusyMap();
    std::string error;
    ASSERT_TRUE(WriteAllPictures(*map, {}, dir.path().toStdString(), error)) << error;
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The 34 icons plus the map picture and the two overview pictures make 37 files.
    EXPECT_EQ(files.size(), 34 + 3);
    // Six files are opened as a sample: all three pictures, plus one icon from each list.
    const std::pair<const char*, QSize> expected[] = {
        {"1809map.bmp", QSize(4232, 1460)}, {"JumpMap2.bmp", QSize(304, 94)},
        {"JumpMapLo.bmp", QSize(232, 82)},  {"FrGdCav.bmp", QSize(64, 64)},
        {"AuPont.bmp", QSize(64, 64)},      {"RuCav.bmp", QSize(64, 64)}};
    for (const auto& [name, size] : expected) {
        QImage img;
        ASSERT_TRUE(img.load(dir.filePath(name), "BMP")) << name;
        EXPECT_EQ(img.size(), size) << name;
    }
}

}  // namespace
}  // namespace talvar

namespace talvar {
namespace {

// Every city starts zeroed, so its Fort and its location are 0 unless set below.
TEST(PicturesFiles, FortressesAreTheFortifiedTownsOnTheMap) {
    auto game = std::make_unique<TGame>();
    std::memset(static_cast<void*>(game.get()), 0, sizeof(TGame));
    game->Cities[5].Fort = 2;
    game->Cities[5].LX = 10;
    game->Cities[5].LY = 4;
    game->Cities[6].LX = 11;  // not fortified
    game->Cities[6].LY = 4;
    game->Cities[7].Fort = 1;  // fortified but on no hex
    game->Cities[52].Fort = 1;
    game->Cities[52].LX = 76;
    game->Cities[52].LY = 22;
    // City 5 (Fort 2) and city 52 (Fort 1) are kept, in city order. City 6 has no fort, and city 7
    // keeps its zero location, so both are left out.
    const std::vector<HexPos> forts = FortsOf(*game);
    ASSERT_EQ(forts.size(), 2u);
    EXPECT_EQ(forts[0].x, 10);
    EXPECT_EQ(forts[0].y, 4);
    EXPECT_EQ(forts[1].x, 76);
    EXPECT_EQ(forts[1].y, 22);
}

}  // namespace
}  // namespace talvar
