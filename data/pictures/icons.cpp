// The 34 unit icons: 64 x 64 counters in the colours of their nation with the
// symbol of their arm. The map view prints names and numbers over them, so the
// places where those texts go are kept in the light body colour of the counter.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

#include "data/pictures/pictures.h"

namespace talvar {
namespace {

using A = IconArm;
using N = IconNation;

// Draws the square unit icons with QPainter and reports where each kind of icon leaves room for
// printed text. DrawIcon fills the image with the nation's body colour and frames it. It then
// picks a drawing routine through LayoutOf(arm), and StyleOf supplies the four nation colours
// those routines use. IconTextAreas switches on the same LayoutOf mapping, so the rectangles it
// returns match the spaces the routines keep clear. The three constant tables, handed out as
// spans, give each icon its file name, nation and arm.
constexpr std::array<IconSpec, 13> kAustrian{{
    {"AuArmy.bmp", N::Austrian, A::ArmyHQ},     {"AuCorps.bmp", N::Austrian, A::CorpsHQ},
    {"AuDepot.bmp", N::Austrian, A::Depot},     {"AuHosp.bmp", N::Austrian, A::Hospital},
    {"AuWagon.bmp", N::Austrian, A::Wagon},     {"AuArty.bmp", N::Austrian, A::Artillery},
    {"AuLand.bmp", N::Austrian, A::Landwehr},   {"AuLine.bmp", N::Austrian, A::Line},
    {"AuGren.bmp", N::Austrian, A::Grenadier},  {"AuLtCav.bmp", N::Austrian, A::LightCavalry},
    {"AuHvyCav.bmp", N::Austrian, A::HeavyCavalry}, {"AuPont.bmp", N::Austrian, A::Pontoon},
    {"AuEng.bmp", N::Austrian, A::Engineer},
}};

// Where the Austrian list has Landwehr, Grenadier and Pontoon, the French list has Ally, Guard,
// GuardCavalry and Barge.
constexpr std::array<IconSpec, 14> kFrench{{
    {"FrArmy.bmp", N::French, A::ArmyHQ},      {"FrCorps.bmp", N::French, A::CorpsHQ},
    {"FrDepot.bmp", N::French, A::Depot},      {"FrHosp.bmp", N::French, A::Hospital},
    {"FrWagon.bmp", N::French, A::Wagon},      {"FrArty.bmp", N::French, A::Artillery},
    {"FrAlly.bmp", N::French, A::Ally},        {"FrInf.bmp", N::French, A::Line},
    {"FrGd.bmp", N::French, A::Guard},         {"FrLtCav.bmp", N::French, A::LightCavalry},
    {"FrHvyCav.bmp", N::French, A::HeavyCavalry}, {"FrGdCav.bmp", N::French, A::GuardCavalry},
    {"FrBarge.bmp", N::French, A::Barge},      {"FrEng.bmp", N::French, A::Engineer},
}};

// There is no ArmyHQ here, and a single Cavalry arm gets the same one-stroke sign as LightCavalry.
constexpr std::array<IconSpec, 7> kRussian{{
    {"RuCorps.bmp", N::Russian, A::CorpsHQ},  {"RuDepot.bmp", N::Russian, A::Depot},
    {"RuHosp.bmp", N::Russian, A::Hospital},  {"RuWagon.bmp", N::Russian, A::Wagon},
    {"RuArty.bmp", N::Russian, A::Artillery}, {"RuInf.bmp", N::Russian, A::Line},
    {"RuCav.bmp", N::Russian, A::Cavalry},
}};

// body is also the colour DrawIcon fills the whole image with, which is what leaves the text areas
// light.
struct Style {
    QColor body;    // the counter, and the text areas
    QColor border;  // outer frame and outlines
    QColor box;     // the arm's symbol box
    QColor ink;     // symbol strokes inside the box
};

// The trailing return is reached only for a value outside the three named nations.
Style StyleOf(IconNation n) {
    switch (n) {
        case N::French:
            return {QColor(206, 216, 243), QColor(18, 32, 96), QColor(38, 72, 172), QColor(255, 255, 255)};
        case N::Austrian:
            return {QColor(246, 246, 240), QColor(20, 20, 20), QColor(214, 214, 206), QColor(16, 16, 16)};
        case N::Russian:
            return {QColor(210, 232, 210), QColor(16, 62, 30), QColor(32, 110, 58), QColor(255, 255, 255)};
    }
    return {};
}

// Fixed colours shared by all nations, for metal, wood, water and the red of crosses and flags.
const QColor kGold(232, 186, 40);
const QColor kHabsburgYellow(242, 200, 28);
const QColor kWood(150, 100, 52);
const QColor kWoodDark(92, 58, 26);
const QColor kWater(70, 130, 200);
const QColor kRed(200, 24, 28);

enum class Layout { Division, Headquarters, Depot, Hospital, Wagon, Boat };

// Several arms share a layout: both headquarters kinds, Barge with Pontoon, and every unlisted arm
// (line, guard, ally, landwehr, cavalry, artillery, engineer) falls to Division.
Layout LayoutOf(IconArm arm) {
    switch (arm) {
        case A::ArmyHQ:
        case A::CorpsHQ: return Layout::Headquarters;
        case A::Depot: return Layout::Depot;
        case A::Hospital: return Layout::Hospital;
        case A::Wagon: return Layout::Wagon;
        case A::Barge:
        case A::Pontoon: return Layout::Boat;
        default: return Layout::Division;
    }
}

// The symbol box of a division counter, clear of every text area.
const QRectF kDivisionBox(5.5, 17.5, 38, 30);

// Flat caps end strokes exactly at their end points, so diagonals meet the box corners without
// overhang; mitre joins keep rectangle corners square.
QPen Pen(const QColor& c, double w) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Ten vertices, 36 degrees apart, alternate outer and inner radius starting straight up (-pi/2, as
// y grows downward). This gives a five-pointed star; i = 1 lies at -54 degrees on the inner
// radius.
QPolygonF Star(QPointF c, double outer, double inner) {
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

// The medallion has radius 8.5 around c, inside the 38 by 30 division box when c is its centre.
void DrawMedallion(QPainter& p, const Style& s, QPointF c, const QColor& fill) {
    p.setPen(Pen(s.border, 1.5));
    p.setBrush(fill);
    p.drawEllipse(c, 8.5, 8.5);
}

// Order matters here. The box is filled, the strokes are drawn clipped to it, a badge is placed
// over the crossing point, and the border is drawn last so it lies on top of everything.
void DrawDivisionSymbol(QPainter& p, const Style& s, IconArm arm) {
    const QRectF& b = kDivisionBox;
    const QPointF c = b.center();

    // The box; allies fly the white and blue lozenges of the Rhine princes.
    p.setPen(Qt::NoPen);
    // Ally gets a light blue field, Landwehr the nation's box colour lightened by factor 112, and
    // every other arm the plain box colour.
    p.setBrush(arm == A::Ally ? QColor(120, 176, 228) : arm == A::Landwehr ? s.box.lighter(112) : s.box);
    p.drawRect(b);
    // The clip keeps lozenges and stroke ends inside the box until the matching restore, which
    // also brings back the pen and brush.
    p.save();
    p.setClipRect(b);
    if (arm == A::Ally) {
        p.setBrush(QColor(250, 250, 250));
        // Indices start at -1 so partial lozenges also cover the top and left edges. Rows with
        // non-zero j % 2, including j = -1, shift 4 across. For i = 0, j = 1 the centre is (9.5,
        // 24.5), with half-width 4 and half-height 3.5.
        for (int i = -1; i < 8; ++i)
            for (int j = -1; j < 6; ++j) {
                const double x = b.left() + i * 8 + (j % 2 ? 4 : 0);
                const double y = b.top() + j * 7;
                p.drawPolygon(QPolygonF({QPointF(x, y - 3.5), QPointF(x + 4, y), QPointF(x, y + 3.5), QPointF(x - 4, y)}));
            }
    }
    // Dark navy ink on the allies' light field, otherwise the nation's ink colour.
    const QColor ink = arm == A::Ally ? QColor(16, 30, 90) : s.ink;
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(ink, 3));
    // Infantry-type arms get a full cross from corner to corner.
    switch (arm) {
        case A::Line:
        case A::Grenadier:
        case A::Guard:
        case A::Ally:
        case A::Landwehr:
            p.drawLine(b.topLeft(), b.bottomRight());
            p.drawLine(b.bottomLeft(), b.topRight());
            if (arm == A::Landwehr) {
                // Militia: the cross over a broad band.
                p.setPen(Pen(ink, 2));
                // The band runs 6 pixels above the box bottom, across the full width.
                p.drawLine(QPointF(b.left(), b.bottom() - 6), QPointF(b.right(), b.bottom() - 6));
            }
            break;
        case A::LightCavalry:
        case A::Cavalry:
            // Light cavalry gets one diagonal; heavy and guard cavalry get two parallel diagonals
            // shifted 5 pixels left and right.
            p.drawLine(b.bottomLeft(), b.topRight());
            break;
        case A::HeavyCavalry:
        case A::GuardCavalry:
            p.drawLine(b.bottomLeft() + QPointF(-5, 0), b.topRight() + QPointF(-5, 0));
            p.drawLine(b.bottomLeft() + QPointF(5, 0), b.topRight() + QPointF(5, 0));
            break;
        case A::Artillery:
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // Artillery is a filled dot of radius 7 at the centre.
            p.drawEllipse(c, 7, 7);
            break;
        // A three-sided outline, 24 wide and 12 tall, open at the bottom, with a vertical stroke
        // down the middle.
        case A::Engineer: {
            QPainterPath path;
            path.moveTo(c + QPointF(-12, 7));
            path.lineTo(c + QPointF(-12, -5));
            path.lineTo(c + QPointF(12, -5));
            path.lineTo(c + QPointF(12, 7));
            path.moveTo(c + QPointF(0, -5));
            path.lineTo(c + QPointF(0, 7));
            p.drawPath(path);
            break;
        }
        default:
            break;
    }
    p.restore();

    // Badges of the elite and the militia, on a medallion where the strokes cross.
    switch (arm) {
        case A::Grenadier: {
            // A black ball just below the centre, with three orange strokes fanning upward from
            // it.
            DrawMedallion(p, s, c, QColor(255, 255, 255));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 20, 20));
            p.drawEllipse(c + QPointF(0, 2.5), 4, 4);
            p.setPen(Pen(QColor(225, 70, 20), 1.6));
            p.drawLine(c + QPointF(0, -1.5), c + QPointF(0, -6.5));
            p.drawLine(c + QPointF(-1, -1.5), c + QPointF(-4, -5.5));
            p.drawLine(c + QPointF(1, -1.5), c + QPointF(4, -5.5));
            break;
        }
        case A::Guard:
        case A::GuardCavalry:
            // A gold medallion carrying a star in the nation's border colour.
            DrawMedallion(p, s, c, kGold);
            p.setPen(Qt::NoPen);
            p.setBrush(s.border);
            p.drawPolygon(Star(c, 6.5, 2.7));
            break;
        case A::Landwehr:
            // A white medallion with a vertical stroke and a base stroke in black.
            DrawMedallion(p, s, c, QColor(255, 255, 255));
            p.setPen(Pen(QColor(16, 16, 16), 2.2));
            p.drawLine(c + QPointF(-2.5, -5), c + QPointF(-2.5, 4.5));
            p.drawLine(c + QPointF(-3.6, 4.5), c + QPointF(4, 4.5));
            break;
        default:
            break;
    }

    p.setPen(Pen(s.border, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);
}

// The nation's colours on a flag of the given rectangle.
void DrawFlag(QPainter& p, const Style& s, IconNation n, const QRectF& f) {
    // French stripes are vertical thirds, Austrian colours are horizontal halves, and Russian
    // stripes are horizontal thirds; the frame is drawn over them last in every case.
    p.setPen(Qt::NoPen);
    switch (n) {
        case N::French: {
            const double w = f.width() / 3;
            p.setBrush(QColor(30, 60, 170));
            p.drawRect(QRectF(f.left(), f.top(), w, f.height()));
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(QRectF(f.left() + w, f.top(), w, f.height()));
            p.setBrush(kRed);
            p.drawRect(QRectF(f.left() + 2 * w, f.top(), w, f.height()));
            break;
        }
        case N::Austrian:
            p.setBrush(QColor(20, 20, 20));
            p.drawRect(QRectF(f.left(), f.top(), f.width(), f.height() / 2));
            p.setBrush(kHabsburgYellow);
            p.drawRect(QRectF(f.left(), f.center().y(), f.width(), f.height() / 2));
            break;
        case N::Russian: {
            const double h = f.height() / 3;
            p.setBrush(QColor(255, 255, 255));
            p.drawRect(QRectF(f.left(), f.top(), f.width(), h));
            p.setBrush(QColor(30, 60, 170));
            p.drawRect(QRectF(f.left(), f.top() + h, f.width(), h));
            p.setBrush(kRed);
            p.drawRect(QRectF(f.left(), f.top() + 2 * h, f.width(), h));
            break;
        }
    }
    p.setPen(Pen(s.border, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f);
}

void DrawHeadquarters(QPainter& p, const Style& s, IconNation n, IconArm arm) {
    const bool army = arm == A::ArmyHQ;
    // Size marks over the flag: XXX a corps, XXXX an army.
    const int marks = army ? 4 : 3;
    const double markW = 6, gap = 3;
    // Marks are centred on x = 28. A corps spans 3 * 6 + 2 * 3 = 24, so x0 = 16; an army spans 33,
    // so x0 = 11.5. Each mark is an X from y 4 to 10.
    const double x0 = 28 - (marks * markW + (marks - 1) * gap) / 2;
    p.setPen(Pen(s.border, 1.8));
    for (int i = 0; i < marks; ++i) {
        const double x = x0 + i * (markW + gap);
        p.drawLine(QPointF(x, 4), QPointF(x + markW, 10));
        p.drawLine(QPointF(x, 10), QPointF(x + markW, 4));
    }
    // Staff and flag.
    p.setPen(Pen(kWoodDark, 2.6));
    // The staff runs from y 14 to 45, and the ball on top is gold only for an army.
    p.drawLine(QPointF(9, 14), QPointF(9, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(army ? kGold : kWoodDark);
    p.drawEllipse(QPointF(9, 13.5), 2.6, 2.6);
    // The flag ends at x 45.5, left of the ratings column that starts at x 49.
    const QRectF flag(10.5, 15.5, 35, 24);
    DrawFlag(p, s, n, flag);
    if (army) {
        // The commander's standard: gold fringe and a star.
        p.setPen(Pen(kGold, 2));
        p.setBrush(Qt::NoBrush);
        // The fringe is inset 1 pixel on each side, inside the flag's own frame.
        p.drawRect(flag.adjusted(1, 1, -1, -1));
        p.setPen(Pen(s.border, 0.8));
        p.setBrush(kGold);
        p.drawPolygon(Star(flag.center(), 7, 3));
    }
}

// The barrel is centred on c, with rounded corners w/4 by h/5 and hoops at 30 and 70 percent of
// its height.
void DrawBarrel(QPainter& p, QPointF c, double w, double h) {
    const QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    p.setPen(Pen(kWoodDark, 1.2));
    p.setBrush(kWood);
    p.drawRoundedRect(r, w / 4, h / 5);
    p.drawLine(QPointF(r.left() + 1, r.top() + h * 0.3), QPointF(r.right() - 1, r.top() + h * 0.3));
    p.drawLine(QPointF(r.left() + 1, r.top() + h * 0.7), QPointF(r.right() - 1, r.top() + h * 0.7));
}

void DrawStorehouse(QPainter& p, const Style& s, const QRectF& r) {
    const double roofH = r.height() * 0.42;
    p.setPen(Pen(s.border, 1.4));
    p.setBrush(QColor(222, 196, 150));
    p.drawRect(QRectF(r.left() + 3, r.top() + roofH, r.width() - 6, r.height() - roofH));
    p.setBrush(s.box);
    p.drawPolygon(QPolygonF({QPointF(r.left(), r.top() + roofH), QPointF(r.center().x(), r.top()),
                             QPointF(r.right(), r.top() + roofH)}));
    p.setBrush(kWoodDark);
    const double dw = r.width() * 0.22;
    p.drawRect(QRectF(r.center().x() - dw / 2, r.bottom() - (r.height() - roofH) * 0.65, dw,
                      (r.height() - roofH) * 0.65));
}

void DrawDepot(QPainter& p, const Style& s, IconNation n) {
    // Each branch keeps clear the depot text area that IconTextAreas gives for that nation. French
    // barrels span x 5.5 to 25.5, left of the text at x 32 and up; other nations keep x 32 to 60,
    // y 23 to 36 free between the storehouse, flag and barrels.
    if (n == N::French) {
        // Supplies printed at the bottom right.
        DrawStorehouse(p, s, QRectF(6, 4, 52, 40));
        DrawBarrel(p, QPointF(10, 54), 9, 12);
        DrawBarrel(p, QPointF(21, 54), 9, 12);
    } else {
        // Supplies printed in the middle at the right.
        DrawStorehouse(p, s, QRectF(4, 5, 26, 36));
        DrawBarrel(p, QPointF(12, 52), 9, 12);
        DrawBarrel(p, QPointF(24, 52), 9, 12);
        DrawBarrel(p, QPointF(36, 52), 9, 12);
        DrawBarrel(p, QPointF(48, 52), 9, 12);
        DrawFlag(p, s, n, QRectF(36.5, 5.5, 20, 12));
    }
}

void DrawHospital(QPainter& p, const Style& s) {
    // Level printed below the cross.
    const QRectF field(14.5, 4.5, 35, 32);
    p.setPen(Pen(s.border, 1.4));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(field);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    const QPointF c = field.center();
    // The bars are 9 thick, inset 4 from the top and bottom and 5 from the sides.
    p.drawRect(QRectF(c.x() - 4.5, field.top() + 4, 9, field.height() - 8));
    p.drawRect(QRectF(field.left() + 5, c.y() - 4.5, field.width() - 10, 9));
}

void DrawWagon(QPainter& p, const Style& s) {
    // Load and destination printed under the wagon.
    p.setPen(Pen(s.border, 1.3));
    p.setBrush(QColor(244, 238, 222));
    QPainterPath cover;
    // The arch closes back to its start along y = 15, where the wagon body begins.
    cover.moveTo(14, 15);
    cover.cubicTo(14, 1, 50, 1, 50, 15);
    cover.closeSubpath();
    p.drawPath(cover);
    p.setBrush(s.box);
    p.drawRect(QRectF(11.5, 14.5, 42, 9));
    p.setPen(Pen(kWoodDark, 2));
    // The shaft reaches to x 62, just inside the right frame.
    p.drawLine(QPointF(53.5, 19), QPointF(62, 16));
    // Wheels of radius 5 at y 24.5 end at 29.5, above the load text at y 31.
    for (double x : {21.0, 44.0}) {
        p.setPen(Pen(kWoodDark, 1.8));
        p.setBrush(kWood);
        p.drawEllipse(QPointF(x, 24.5), 5, 5);
        p.setBrush(kWoodDark);
        p.drawEllipse(QPointF(x, 24.5), 1.2, 1.2);
    }
}

void DrawWater(QPainter& p, double y) {
    p.setPen(Pen(kWater, 1.6));
    p.setBrush(Qt::NoBrush);
    // Three 18-wide wave segments start at x 4, 22 and 40, so together they cover 4 to 58.
    for (double x0 : {4.0, 22.0, 40.0}) {
        QPainterPath wave;
        wave.moveTo(x0, y);
        wave.cubicTo(x0 + 4, y - 3, x0 + 8, y + 3, x0 + 12, y);
        wave.cubicTo(x0 + 14, y - 1.5, x0 + 16, y - 1.5, x0 + 18, y);
        p.drawPath(wave);
    }
}

void DrawBoat(QPainter& p, const Style& s, IconArm arm) {
    // Load printed above the boat, destination below.
    if (arm == A::Barge) {
        p.setPen(Pen(s.border, 1.2));
        p.setBrush(QColor(196, 150, 96));
        p.drawRect(QRectF(16.5, 27.5, 10, 7));
        p.drawRect(QRectF(28.5, 27.5, 10, 7));
        p.drawRect(QRectF(22.5, 25.5, 10, 2));
        p.setPen(Pen(s.border, 1.4));
        p.setBrush(s.box);
        p.drawPolygon(QPolygonF({QPointF(5, 34.5), QPointF(59, 34.5), QPointF(53, 42), QPointF(10, 42)}));
    } else {
        // Two pontoon boats under a deck of planks.
        p.setPen(Pen(kWoodDark, 1.3));
        p.setBrush(kWood);
        for (double x : {6.0, 34.0}) {
            p.drawPolygon(QPolygonF({QPointF(x, 35.5), QPointF(x + 24, 35.5), QPointF(x + 20, 42), QPointF(x + 4, 42)}));
        }
        p.setPen(Pen(s.border, 1.3));
        p.setBrush(s.box);
        p.drawRect(QRectF(3.5, 29.5, 57, 5));
        p.setPen(Pen(s.border, 0.8));
        // Plank lines every 7 pixels from x 10 give eight strokes, the last at 59.
        for (double x = 10; x < 60; x += 7) p.drawLine(QPointF(x, 30), QPointF(x, 34));
    }
    DrawWater(p, 44.5);
}

}  // namespace

// The spans view constant arrays with static storage, so they stay valid for the life of the
// program.
std::span<const IconSpec> AustrianIconList() { return kAustrian; }
std::span<const IconSpec> FrenchIconList() { return kFrench; }
std::span<const IconSpec> RussianIconList() { return kRussian; }

// Rectangles are in icon pixels and match the body-coloured spaces left by the drawing routines.
// For a division, kDivisionBox spans x 5.5 to 43.5 and y 17.5 to 47.5, clear of the corps text
// (ending at y 15), the right column (from x 46) and the name (from y 51).
std::vector<QRect> IconTextAreas(const IconSpec& spec) {
    switch (LayoutOf(spec.arm)) {
        case Layout::Division:
            // corps, strength, losses, name
            return {QRect(2, 2, 48, 13), QRect(46, 20, 16, 14), QRect(46, 36, 16, 14), QRect(2, 51, 60, 11)};
        case Layout::Headquarters:
            // ratings, identity or leader
            return {QRect(49, 4, 13, 44), QRect(2, 47, 60, 15)};
        case Layout::Depot:
            // There is one depot area, whose place depends on the nation in the same way as in
            // DrawDepot.
            return {spec.nation == N::French ? QRect(32, 47, 28, 13) : QRect(32, 23, 28, 13)};
        case Layout::Hospital:
            return {QRect(19, 39, 17, 13)};
        case Layout::Wagon:
            return {QRect(3, 31, 52, 13), QRect(3, 47, 59, 14)};
        case Layout::Boat:
            return {QRect(3, 11, 52, 13), QRect(3, 47, 59, 14)};
    }
    // Reached only if the layout is none of the six.
    return {};
}

QImage DrawIcon(const IconSpec& spec) {
    const Style s = StyleOf(spec.nation);
    // Filling with body first makes every pixel left unpainted, the text areas included, the light
    // counter colour.
    QImage img(kIconSize, kIconSize, QImage::Format_RGB32);
    img.fill(s.body);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Frame: the nation's dark colour; Austria's counters carry the Habsburg
    // black and yellow.
    p.setPen(Qt::NoPen);
    p.setBrush(s.border);
    // The 2-pixel frame is drawn as filled rectangles on all four edges, so it has no antialiased
    // half pixels.
    p.drawRect(0, 0, kIconSize, 2);
    p.drawRect(0, kIconSize - 2, kIconSize, 2);
    p.drawRect(0, 0, 2, kIconSize);
    p.drawRect(kIconSize - 2, 0, 2, kIconSize);
    if (spec.nation == N::Austrian) {
        p.setPen(Pen(kHabsburgYellow, 1));
        p.setBrush(Qt::NoBrush);
        // The rectangle sits on half-pixel coordinates, so its 1-wide stroke fills exactly the
        // ring of pixels just inside the 2-pixel frame.
        p.drawRect(QRectF(2.5, 2.5, kIconSize - 5, kIconSize - 5));
    }

    switch (LayoutOf(spec.arm)) {
        case Layout::Division: DrawDivisionSymbol(p, s, spec.arm); break;
        case Layout::Headquarters: DrawHeadquarters(p, s, spec.nation, spec.arm); break;
        case Layout::Depot: DrawDepot(p, s, spec.nation); break;
        case Layout::Hospital: DrawHospital(p, s); break;
        case Layout::Wagon: DrawWagon(p, s); break;
        case Layout::Boat: DrawBoat(p, s, spec.arm); break;
    }
    // Painting is ended before the image is returned, so all drawing is complete in the returned
    // copy.
    p.end();
    return img;
}

}  // namespace talvar
