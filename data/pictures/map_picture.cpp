// The campaign map picture and the overview pictures, drawn from the hex map.
//
// The map picture has no grid and no names (the map view adds those on top);
// it shows the terrain of every hex, the border of the Coalition's territory,
// rivers along hexsides, roads from hex centres to the midpoints of the
// hexsides they cross, bridges, towns and fortresses.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdint>

#include "data/pictures/pictures.h"
#include "engine/map/hexgeo.h"

namespace talvar {

// ---- Geometry ------------------------------------------------------------------

QPointF HexReference(int x, int y) {
    // Even columns sit half a row (31 px) lower: hex (2, 3) has its reference point at (108, 217),
    // while hex (1, 3) has it at (54, 186).
    return QPointF(kHexW * x, kHexH * y + (x % 2 == 0 ? kHexH / 2 : 0));
}

// The outline runs from -20 to 56 across and from 0 to 64 down from the reference point, so (18,
// 32) is the middle of both ranges.
QPointF HexCentre(int x, int y) { return HexReference(x, y) + QPointF(18, 32); }

namespace {

// The outline through (px, py), (px+36, py), (px+56, py+32), (px+36, py+64),
// (px, py+64), (px-20, py+32): vertex k starts hexside k + 1.
QPointF HexVertex(int x, int y, int k) {
    // The offsets follow the outline in the comment above. Taking k % 6 lets hexside 6 end at
    // vertex 6 % 6 = 0, which closes the outline.
    static constexpr double kVx[6] = {0, 36, 56, 36, 0, -20};
    static constexpr double kVy[6] = {0, 0, 32, 64, 64, 32};
    const QPointF r = HexReference(x, y);
    return QPointF(r.x() + kVx[k % 6], r.y() + kVy[k % 6]);
}

// The six vertices in outline order. Painting and containsPoint close the polygon from the last
// vertex back to the first.
QPolygonF HexPolygon(int x, int y) {
    QPolygonF poly;
    for (int k = 0; k < 6; ++k) poly << HexVertex(x, y, k);
    return poly;
}

// A hexside is drawn where the hex that owns it (the one for which it is side
// 1, 2 or 3) has it on its outline, so both hexes meet at the same point.
void OwnedHexside(int x, int y, int d, QPointF& a, QPointF& b) {
    // Sides 4 to 6 are re-expressed as side d - 3 of the neighbour in direction d. For example,
    // side 4, the bottom edge, becomes side 1, the top edge, of the hex below. The copy of x and y
    // is changed, so the caller's values stay as they were.
    if (d >= 4) {
        int nx = 0, ny = 0;
        HexNeighbour(x, y, d, nx, ny);
        x = nx;
        y = ny;
        d -= 3;
    }
    HexsideEnds(x, y, d, a, b);
}

// Hexes are 64 px tall but rows are only 62 apart, so outlines overlap. The bottom of hex (1, 3)
// lies at y = 250 while the top of hex (1, 4) lies at y = 248. Taking the midpoint from the
// owner's outline gives both hexes one shared point.
QPointF OwnedHexsideMidpoint(int x, int y, int d) {
    QPointF a, b;
    OwnedHexside(x, y, d, a, b);
    return (a + b) / 2;
}

// A fixed integer hash, so that the scattered trees, hills and houses are the
// same on every run.
std::uint32_t Hash(int x, int y, int i) {
    // The arithmetic is unsigned, so the multiplications wrap. The result depends only on (x, y,
    // i), which gives every hex its own fixed pattern of marks.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(i) * 83492791u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// A value in [-range, range] from the hash.
double Jitter(int x, int y, int i, int range) {
    // The remainder lies in 0..2*range and is then shifted down by range. For range 2 the
    // remainder is taken mod 5, giving 0..4 and then -2..2. A range of 0 always gives 0.
    return static_cast<int>(Hash(x, y, i) % static_cast<std::uint32_t>(2 * range + 1)) - range;
}

// Round joins and a cap that defaults to round, so short strokes and polylines end softly.
QPen Pen(const QColor& c, double w, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPen pen(c, w);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Points spread over a hex on a jittered grid, kept well inside its outline.
template <typename F>
void ScatterInHex(int x, int y, double step, int jitter, double inset, F&& f) {
    // The inner outline is the hex outline pulled toward the centre by the factor inset. With
    // 0.86, for example, the vertex 38 px right of the centre moves to about 32.7 px.
    const QPointF c = HexCentre(x, y);
    QPolygonF inner;
    for (const QPointF& v : HexPolygon(x, y)) inner << c + (v - c) * inset;
    // i rises twice per grid point, so each point draws fresh hash values for its x and y jitter.
    // The final i is handed to f, and callers add offsets such as 500 or 700 to it to get further
    // values for the same point.
    int i = 0;
    for (double dy = -30; dy <= 30; dy += step) {
        // The row number sets the staggering. With step 11, dy = -19 gives row lround(11 / 11) =
        // 1, an odd row, so that row's points shift 5.5 px right.
        const int row = static_cast<int>(std::lround((dy + 30) / step));
        for (double dx = -36; dx <= 36; dx += step) {
            const double jx = Jitter(x, y, ++i, jitter);
            const double jy = Jitter(x, y, ++i, jitter);
            const QPointF p = c + QPointF(dx + (row % 2 ? step / 2 : 0) + jx, dy + jy);
            // The test uses the jittered point, so a point is dropped only when jitter or stagger
            // carries it outside the inner outline.
            if (inner.containsPoint(p, Qt::OddEvenFill)) f(p, i);
        }
    }
}

void DrawWoods(QPainter& p, int x, int y) {
    ScatterInHex(x, y, 11, 2, 0.86, [&](QPointF pt, int i) {
        // Hash % 3 gives radii of 4.2, 4.8 or 5.4. The smaller light disc is offset up and to the
        // left of each crown.
        const double r = 4.2 + (Hash(x, y, 500 + i) % 3) * 0.6;
        p.setPen(Pen(QColor(52, 96, 44), 1));
        p.setBrush(QColor(82, 136, 66));
        p.drawEllipse(pt, r, r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(118, 170, 92));
        p.drawEllipse(pt + QPointF(-1.2, -1.2), r * 0.45, r * 0.45);
    });
}

void DrawHills(QPainter& p, int x, int y) {
    // A wider step of 17 than the woods use (11) spaces the hill arcs further apart. The index is
    // not used, so every arc has the same size.
    ScatterInHex(x, y, 17, 3, 0.78, [&](QPointF pt, int) {
        QPainterPath hill;
        hill.moveTo(pt + QPointF(-8, 3));
        hill.cubicTo(pt + QPointF(-5, -5), pt + QPointF(5, -5), pt + QPointF(8, 3));
        p.setPen(Pen(QColor(150, 118, 70), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hill);
    });
}

void DrawMountains(QPainter& p, int x, int y, const QColor& rock, const QColor& shade, const QColor& cap) {
    ScatterInHex(x, y, 15, 3, 0.80, [&](QPointF pt, int i) {
        // Peak heights run from 9 to 12. The foot point splits each peak into a lit left face and
        // a shaded right face.
        const double h = 9 + Hash(x, y, 700 + i) % 4;
        const QPointF top = pt + QPointF(0, -h * 0.6);
        const QPointF left = pt + QPointF(-h * 0.75, h * 0.4);
        const QPointF right = pt + QPointF(h * 0.75, h * 0.4);
        const QPointF foot = pt + QPointF(h * 0.1, h * 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(rock);
        p.drawPolygon(QPolygonF({top, left, foot}));
        p.setBrush(shade);
        p.drawPolygon(QPolygonF({top, foot, right}));
        // A default QColor is invalid, so rough terrain, which passes QColor(), gets no snow cap;
        // impassable terrain gets a light one.
        if (cap.isValid()) {
            p.setBrush(cap);
            p.drawPolygon(QPolygonF({top, top + (left - top) * 0.35, top + (foot - top) * 0.3,
                                     top + (right - top) * 0.35}));
        }
        p.setPen(Pen(shade.darker(140), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({left, top, right}));
    });
}

// Each mark is a short water line with three reeds rising from it.
void DrawMarsh(QPainter& p, int x, int y) {
    ScatterInHex(x, y, 12, 2, 0.84, [&](QPointF pt, int) {
        p.setPen(Pen(QColor(84, 140, 150), 1.4));
        p.drawLine(pt + QPointF(-5, 0), pt + QPointF(5, 0));
        p.setPen(Pen(QColor(74, 120, 70), 1));
        p.drawLine(pt + QPointF(-2, 0), pt + QPointF(-3, -4));
        p.drawLine(pt + QPointF(0, 0), pt + QPointF(0, -5));
        p.drawLine(pt + QPointF(2, 0), pt + QPointF(3, -4));
    });
}

void DrawWaves(QPainter& p, int x, int y) {
    ScatterInHex(x, y, 16, 3, 0.75, [&](QPointF pt, int) {
        QPainterPath wave;
        wave.moveTo(pt + QPointF(-6, 0));
        wave.cubicTo(pt + QPointF(-3, -3), pt + QPointF(0, 3), pt + QPointF(3, 0));
        wave.cubicTo(pt + QPointF(4.5, -1.5), pt + QPointF(5.5, -1.5), pt + QPointF(6, 0));
        p.setPen(Pen(QColor(172, 206, 236), 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    });
}

// Clear, town and any other code fall to the default case and get no marks, only their base fill.
void DrawTerrainMarks(QPainter& p, const TMap& map, int x, int y) {
    switch (map(x, y).Terrain) {
        case kTerrainSea: DrawWaves(p, x, y); break;
        case kTerrainBroken: DrawHills(p, x, y); break;
        case kTerrainWoods: DrawWoods(p, x, y); break;
        case kTerrainMarsh: DrawMarsh(p, x, y); break;
        case kTerrainRough:
            DrawMountains(p, x, y, QColor(170, 140, 104), QColor(128, 100, 72), QColor());
            break;
        case kTerrainImpassable:
            DrawMountains(p, x, y, QColor(170, 168, 172), QColor(120, 118, 126), QColor(252, 252, 255));
            break;
        default: break;
    }
}

// A bridge may be recorded on either hex: on side d of this hex or on side d + 3 of the neighbour.
// Callers pass only the owned directions, so d + 3 is the opposite side. The neighbour is read
// only when it lies on the map.
bool HasBridge(const TMap& map, int x, int y, int d) {
    if (map(x, y).BridgeNmbr[d] != 0) return true;
    int nx = 0, ny = 0;
    HexNeighbour(x, y, d, nx, ny);
    return TMap::OnMap(nx, ny) && map(nx, ny).BridgeNmbr[d + 3] != 0;
}

// The bridge is centred on the hexside of this hex's own outline, which is the owned side, because
// callers pass only kDirections.
void DrawBridge(QPainter& p, int x, int y, int d, int riverWidth) {
    QPointF a, b;
    HexsideEnds(x, y, d, a, b);
    const QPointF mid = (a + b) / 2;
    const QPointF along = b - a;
    const double angle = std::atan2(along.y(), along.x()) * 180 / M_PI;
    // The deck spans the river plus 14 px. A major river (11 px) gives a 25 px deck; a hexside
    // with no river, drawn with width 4, gives 18 px.
    const double span = riverWidth + 14;
    const double half = 5.5;
    p.save();
    p.translate(mid);
    // atan2 gives the direction along the hexside. Adding 90 degrees turns the deck's length
    // across the side, and with it across the river drawn on that side.
    p.rotate(angle + 90);  // across the river
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 150, 126));
    p.drawRect(QRectF(-span / 2, -half, span, 2 * half));
    p.setPen(Pen(QColor(40, 32, 26), 2.2, Qt::FlatCap));
    p.drawLine(QPointF(-span / 2, -half), QPointF(span / 2, -half));
    p.drawLine(QPointF(-span / 2, half), QPointF(span / 2, half));
    // Four short strokes flare 3 px outward from the ends of the two rails.
    p.drawLine(QPointF(-span / 2 - 3, -half - 3), QPointF(-span / 2, -half));
    p.drawLine(QPointF(-span / 2 - 3, half + 3), QPointF(-span / 2, half));
    p.drawLine(QPointF(span / 2 + 3, -half - 3), QPointF(span / 2, -half));
    p.drawLine(QPointF(span / 2 + 3, half + 3), QPointF(span / 2, half));
    p.restore();
}

void DrawFort(QPainter& p, QPointF c) {
    // A bastioned trace: five bastion points around the town.
    QPolygonF trace;
    // Ten points alternate between radius 28 (bastion tips) and 21 (the curtain between them),
    // stepping 36 degrees and starting straight up. That gives five tips.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 28 : 21;
        const double a = -M_PI / 2 + i * M_PI / 5;
        trace << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.setPen(Pen(QColor(64, 56, 48), 2.4, Qt::FlatCap));
    p.setBrush(QColor(206, 194, 164));
    p.drawPolygon(trace);
}

void DrawTown(QPainter& p, int x, int y, bool fort) {
    const QPointF c = HexCentre(x, y);
    // The works are drawn first, so the town disc drawn next covers the middle of the trace.
    if (fort) DrawFort(p, c);
    p.setPen(Pen(QColor(120, 96, 70), 1.2));
    p.setBrush(QColor(232, 220, 194));
    p.drawEllipse(c, 18.5, 15.5);
    // Houses around the church.
    static constexpr double kSpots[7][2] = {{-10, -7}, {0, -10}, {10, -6}, {-11, 5}, {11, 5}, {-4, 9}, {5, 10}};
    p.setPen(Pen(QColor(92, 36, 24), 1, Qt::FlatCap));
    for (int i = 0; i < 7; ++i) {
        // Each house is 7 to 9 px wide and 5 to 6 px tall, with its spot shifted by at most 1 px
        // sideways. Distinct hash offsets keep width, height and shift independent.
        const double w = 7 + Hash(x, y, 900 + i) % 3;
        const double h = 5 + Hash(x, y, 920 + i) % 2;
        const QPointF s = c + QPointF(kSpots[i][0] + Jitter(x, y, 940 + i, 1), kSpots[i][1]);
        p.setBrush(QColor(184, 64, 46));
        p.drawRect(QRectF(s.x() - w / 2, s.y() - h / 2, w, h));
    }
    p.setBrush(QColor(150, 146, 140));
    p.setPen(Pen(QColor(60, 56, 52), 1, Qt::FlatCap));
    // The church is drawn last at the centre, as a body with a pointed roof over it, so no house
    // covers it.
    p.drawRect(QRectF(c.x() - 2.5, c.y() - 2, 5, 6));
    p.drawPolygon(QPolygonF({c + QPointF(-2.5, -2), c + QPointF(0, -9), c + QPointF(2.5, -2)}));
}

// The directions whose hexsides a hex owns. Loops over only these reach each hexside between two
// hexes once, from its owner, which keeps the border, river and bridge strokes from being drawn
// twice.
constexpr int kDirections[3] = {kDirNorth, kDirNorthEast, kDirSouthEast};

}  // namespace

void HexsideEnds(int x, int y, int d, QPointF& a, QPointF& b) {
    // Side d runs from vertex d - 1 to vertex d. Side 1 is the top edge from (0, 0) to (36, 0),
    // and side 6 wraps from vertex 5 back to vertex 0.
    a = HexVertex(x, y, d - 1);
    b = HexVertex(x, y, d);
}

QPointF HexsideMidpoint(int x, int y, int d) {
    QPointF a, b;
    HexsideEnds(x, y, d, a, b);
    // This uses the hex's own outline, so for sides 4 to 6 the point can differ by the row overlap
    // from the one OwnedHexsideMidpoint gives.
    return (a + b) / 2;
}

void HexNeighbour(int x, int y, int d, int& nx, int& ny) {
    // NeighbourOf adjusts copies of x and y in place. The result is not checked against the map,
    // so callers test OnMap themselves.
    nx = x;
    ny = y;
    NeighbourOf(nx, ny, d);
}

// ---- Colours -------------------------------------------------------------------

QColor TerrainColour(int terrain) {
    switch (terrain) {
        case kTerrainSea: return QColor(128, 178, 224);
        case kTerrainClear: return QColor(218, 226, 168);
        case kTerrainBroken: return QColor(210, 200, 142);
        case kTerrainWoods: return QColor(160, 196, 122);
        case kTerrainMarsh: return QColor(186, 214, 184);
        case kTerrainRough: return QColor(196, 176, 138);
        // Town hexes share the clear colour; the town is shown by the disc that DrawTown paints
        // over it.
        case kTerrainTown: return QColor(218, 226, 168);
        case kTerrainImpassable: return QColor(228, 228, 232);
        default: return QColor(218, 226, 168);
    }
}

QColor OverviewTerrainColour(int terrain) {
    switch (terrain) {
        case kTerrainSea: return QColor(84, 146, 214);
        case kTerrainClear: return QColor(204, 216, 146);
        case kTerrainBroken: return QColor(190, 170, 108);
        case kTerrainWoods: return QColor(92, 148, 78);
        case kTerrainMarsh: return QColor(150, 196, 170);
        case kTerrainRough: return QColor(156, 124, 92);
        // The overview draws no town symbol, so town squares get a strong red of their own to
        // stand out.
        case kTerrainTown: return QColor(188, 36, 36);
        case kTerrainImpassable: return QColor(236, 236, 242);
        default: return QColor(204, 216, 146);
    }
}

QColor RiverColour(Byte riverClass) {
    // Any class at or above kRiverMajor counts as major and gets the darker blue, drawn 11 px wide
    // instead of 5.
    return riverClass >= kRiverMajor ? QColor(40, 96, 196) : QColor(66, 132, 214);
}

int RiverWidth(Byte riverClass) { return riverClass >= kRiverMajor ? 11 : 5; }

QColor RoadColour(Byte roadClass) {
    // Any class at or above kRoadFast counts as a main road and gets the red, drawn 5 px wide
    // instead of 3.
    return roadClass >= kRoadFast ? QColor(206, 70, 42) : QColor(240, 212, 140);
}

int RoadWidth(Byte roadClass) { return roadClass >= kRoadFast ? 5 : 3; }

QColor MarginColour() { return QColor(196, 188, 166); }

namespace {
// A darker edge colour for each road class. DrawMapPicture strokes it 2 px wider under the road,
// which leaves 1 px showing on each side.
QColor RoadCasing(Byte roadClass) {
    return roadClass >= kRoadFast ? QColor(112, 34, 22) : QColor(112, 80, 50);
}
const QColor kBorderColour(150, 44, 140);
}  // namespace

// ---- The map picture ---------------------------------------------------------------

QImage DrawMapPicture(const TMap& map, std::span<const HexPos> forts) {
    QImage img(kMapPictureWidth, kMapPictureHeight, QImage::Format_RGB32);
    // Hex outlines leave ragged corners at the picture edges, and those stay in the margin colour.
    img.fill(MarginColour());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Terrain: every hex filled first, then the marks of each terrain, so that
    // trees and hills may reach over the edge of their hex.
    p.setPen(Qt::NoPen);
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            // Hexes are indexed from 1 in both directions.
            p.setBrush(TerrainColour(map(x, y).Terrain));
            // Slightly larger than the outline, so that neighbours leave no seam.
            const QPointF c = HexCentre(x, y);
            QPolygonF poly;
            // Scaling by 1.04 pushes, for example, the vertex 38 px right of the centre out to
            // about 39.5 px, so neighbouring fills overlap slightly.
            for (const QPointF& v : HexPolygon(x, y)) poly << c + (v - c) * 1.04;
            p.drawPolygon(poly);
        }
    // A separate pass follows all the fills, so a later hex's fill cannot cover marks that reach
    // over from an earlier hex.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) DrawTerrainMarks(p, map, x, y);

    // Border of the Coalition's territory.
    QPen border = Pen(kBorderColour, 3, Qt::FlatCap);
    // Qt measures dash patterns in pen widths, so with width 3 this gives 9 px dashes and 4.5 px
    // gaps.
    border.setDashPattern({3, 1.5});
    p.setPen(border);
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            for (int d : kDirections) {
                int nx = 0, ny = 0;
                HexNeighbour(x, y, d, nx, ny);
                // Only hexsides between two hexes on the map can carry a border, so the map edge
                // gets none.
                if (!TMap::OnMap(nx, ny)) continue;
                // Both flags are cast to bool, so any two non-zero values count as the same side.
                if (static_cast<bool>(map(x, y).Austrian) == static_cast<bool>(map(nx, ny).Austrian)) continue;
                QPointF a, b;
                HexsideEnds(x, y, d, a, b);
                p.drawLine(a, b);
            }

    // Rivers along the hexsides each hex owns; the great river over the rest.
    for (Byte cls : {kRiverMinor, kRiverMajor}) {
        p.setPen(Pen(RiverColour(cls), RiverWidth(cls)));
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                for (int d : kDirections) {
                    const Byte r = map(x, y).River[d];
                    // Each hexside is stroked only in the pass of its own group: classes below
                    // kRiverMajor in the first pass, the rest in the second. This puts major
                    // rivers over minor ones where they meet.
                    if (r == kRiverNone || (r >= kRiverMajor) != (cls >= kRiverMajor)) continue;
                    QPointF a, b;
                    HexsideEnds(x, y, d, a, b);
                    p.drawLine(a, b);
                }
    }

    // Roads: casing first, then the road itself; main roads over the others.
    // A road across a hexside is a main road only where both hexes are main
    // road hexes, so that both halves of the crossing look the same.
    auto crossingClass = [&map](int x, int y, int d) {
        // A hex's own road class is main or plain. A neighbour that is off the map or has no road
        // leaves that class as it is; a plain-road neighbour lowers a main road to plain.
        const Byte own = map(x, y).Road[0] >= kRoadFast ? kRoadFast : kRoadHex;
        int nx = 0, ny = 0;
        HexNeighbour(x, y, d, nx, ny);
        if (!TMap::OnMap(nx, ny) || map(nx, ny).Road[0] == kRoadNone) return own;
        return map(nx, ny).Road[0] >= kRoadFast ? own : kRoadHex;
    };
    // There are four passes: plain casing, plain road, main casing, main road. Every casing is
    // therefore under its road, and main roads lie over plain ones at junctions.
    for (int pass = 0; pass < 4; ++pass) {
        const Byte cls = pass < 2 ? kRoadHex : kRoadFast;
        const bool casing = pass % 2 == 0;
        p.setPen(Pen(casing ? RoadCasing(cls) : RoadColour(cls), RoadWidth(cls) + (casing ? 2 : 0)));
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                for (int d = 1; d <= 6; ++d)
                    if (map(x, y).Road[d] != 0 && crossingClass(x, y, d) == cls)
                        p.drawLine(HexCentre(x, y), OwnedHexsideMidpoint(x, y, d));
    }

    // Bridges, once per hexside.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y)
            for (int d : kDirections)
                if (HasBridge(map, x, y, d)) {
                    const Byte r = map(x, y).River[d];
                    // The deck width comes from the river class on this hex's side of the hexside;
                    // a side with no river uses width 4.
                    DrawBridge(p, x, y, d, r == kRiverNone ? 4 : RiverWidth(r));
                }

    // Towns and fortresses.
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            if (map(x, y).Terrain != kTerrainTown) continue;
            bool fort = false;
            // Each town is searched for in the whole forts list. An entry that is not on a town
            // hex draws nothing.
            for (const HexPos& f : forts) fort = fort || (f.x == x && f.y == y);
            DrawTown(p, x, y, fort);
        }
    // Painting is ended before the image is returned.
    p.end();
    return img;
}

// ---- The overview pictures ---------------------------------------------------------

QImage DrawOverview(const TMap& map, int scale, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    // This picture's background is a darker shade of the margin colour.
    img.fill(MarginColour().darker(125));
    QPainter p(&img);
    // Antialiasing is off so the squares and single-pixel strokes stay pixel-exact.
    p.setRenderHint(QPainter::Antialiasing, false);
    const int s = scale;
    // Hex (x, y) fills the s by s square at (x * s, y * s) with no half-row offset. Because hexes
    // start at 1, the first column and row of squares keep the background.
    auto square = [s](int x, int y) { return QRect(x * s, y * s, s, s); };

    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) p.fillRect(square(x, y), OverviewTerrainColour(map(x, y).Terrain));

    // Main roads, from square centre to square centre.
    p.setPen(QPen(QColor(150, 60, 40), 1));
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) {
            const TerrainMap& h = map(x, y);
            if (h.Road[0] < kRoadFast) continue;
            for (int d : kDirections) {
                int nx = 0, ny = 0;
                HexNeighbour(x, y, d, nx, ny);
                // A link is drawn only when this hex has a main road, the road crosses side d, and
                // the neighbour is on the map with a main road too.
                if (h.Road[d] == 0 || !TMap::OnMap(nx, ny) || map(nx, ny).Road[0] < kRoadFast) continue;
                p.drawLine(square(x, y).topLeft() + QPoint(s / 2, s / 2), square(nx, ny).topLeft() + QPoint(s / 2, s / 2));
            }
        }

    // Rivers: each river hexside becomes a stroke one square long between the
    // squares of the two hexes it separates, across the line joining their
    // centres, so that the strokes of a river join up into a line.
    for (Byte cls : {kRiverMinor, kRiverMajor}) {
        // Major rivers are 2 px wide and minor ones 1 px. Square caps make neighbouring strokes
        // meet without gaps.
        QPen pen(cls >= kRiverMajor ? QColor(30, 80, 190) : QColor(60, 120, 210), cls >= kRiverMajor ? 2 : 1);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y)
                for (int d : kDirections) {
                    const Byte r = map(x, y).River[d];
                    if (r == kRiverNone || (r >= kRiverMajor) != (cls >= kRiverMajor)) continue;
                    int nx = 0, ny = 0;
                    HexNeighbour(x, y, d, nx, ny);
                    const QPointF a(x * s + s / 2.0, y * s + s / 2.0);
                    const QPointF b(nx * s + s / 2.0, ny * s + s / 2.0);
                    const QPointF m = (a + b) / 2;
                    const QPointF v = b - a;
                    const double len = std::hypot(v.x(), v.y());
                    // across is at right angles to the line between the two square centres and
                    // half a square long, so the stroke is s long. With s = 4 and the neighbour
                    // directly below, v = (0, 4) and across = (-2, 0), which gives a horizontal
                    // stroke.
                    const QPointF across(-v.y() / len * s / 2, v.x() / len * s / 2);
                    p.drawLine(m - across, m + across);
                }
    }
    p.end();
    return img;
}

QImage DrawJumpMap2(const TMap& map) {
    // The large overview: the size and scale constants set in pictures.h.
    return DrawOverview(map, kJumpMapScale, kJumpMapWidth, kJumpMapHeight);
}

QImage DrawJumpMapLo(const TMap& map) {
    // The small overview: the size and scale constants set in pictures.h.
    return DrawOverview(map, kJumpMapLoScale, kJumpMapLoWidth, kJumpMapLoHeight);
}

}  // namespace talvar
