#include "ui/pictures/window_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "engine/records/globals.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace {

QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kPictureGround);
    return img;
}

void Prepare(platform::ImageList& list) {
    list.Clear();
    list.SetTransparent(true);
    list.SetTransparentColor(kPictureGround);
}

// Unit vector of a direction 1..6 on screen (north is up, columns are 54
// pixels apart and rows 62, so the slanted neighbours lie at 30 degrees).
QPointF Heading(int dir) {
    constexpr double kS = 0.866025, kC = 0.5;
    switch (dir) {
        case 1: return {0, -1};
        case 2: return {kS, -kC};
        case 3: return {kS, kC};
        case 4: return {0, 1};
        case 5: return {-kS, kC};
        case 6: return {-kS, -kC};
        default: return {0, 0};
    }
}

// The plate text of a town, the town's name as the campaign spells it.
std::string TownName(int town) {
    if (!Game) return {};
    return Game->Cities[town].Name.str();
}

}  // namespace

QImage DrawTownPlate(const std::string& name, bool french) {
    QImage img = Blank(kPlateWidth, kPlateHeight);
    if (name.empty()) return img;
    QPainter p(&img);
    // Hard edges only: a smoothed edge would blend with the see-through
    // colour and leave a pink fringe on the map.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = SansFont(13, true);
    const QString text = GameText(name);
    QFontMetrics fm(font);
    while (fm.horizontalAdvance(text) > kPlateWidth - 12 && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        fm = QFontMetrics(font);
    }
    const int w = std::min(kPlateWidth - 2, fm.horizontalAdvance(text) + 12);
    const int h = kPlateLabelHeight;
    // The picture is drawn 68 pixels left of and 36 above the hex's upper-left
    // corner: the plate sits just above the top of the town's hex, where the
    // icons standing in the town leave it in sight, centred over the town's
    // icons (the neighbouring columns' icons reach to within 22 pixels of
    // that centre on either side). A long name is moved left as far as
    // needed to keep the plate and its shadow inside the picture.
    const int left = std::clamp(kPlateCentreX - w / 2, 0, kPlateWidth - 2 - w);
    const QRect plate(left, kPlateLabelTop, w, h);
    const QColor fill = french ? QColor(28, 52, 150) : QColor(246, 206, 40);
    const QColor edge = french ? QColor(232, 196, 72) : QColor(20, 20, 20);
    const QColor ink = french ? QColor(255, 255, 255) : QColor(0, 0, 0);
    p.fillRect(plate.adjusted(2, 2, 2, 2), QColor(30, 30, 30));  // shadow
    p.fillRect(plate, fill);
    p.setPen(QPen(edge, 1));
    p.drawRect(plate.adjusted(0, 0, -1, -1));
    p.drawRect(plate.adjusted(2, 2, -3, -3));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(plate, Qt::AlignCenter, text);
    return img;
}

void FillTownPlates(platform::ImageList& french, platform::ImageList& coalition) {
    Prepare(french);
    Prepare(coalition);
    for (int k = 1; k <= 52; ++k) {
        const std::string name = TownName(k);
        french.Add(DrawTownPlate(name, true));
        coalition.Add(DrawTownPlate(name, false));
    }
}

bool TownPlatesStale(const platform::ImageList& french) {
    static std::string drawnFor;
    std::string names;
    if (Game)
        for (int k = 1; k <= 52; ++k) names += TownName(k) + '\n';
    if (french.Count() == 52 && names == drawnFor) return false;
    drawnFor = names;
    return true;
}

QImage DrawRouteArrow(int dir, bool corps) {
    QImage img = Blank(kArrowWidth, kArrowHeight);
    const QPointF u = Heading(dir);
    if (u.isNull()) return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF c(kArrowCentreX, kArrowCentreY);
    const QPointF tail = c - u * 9.0;
    const QPointF tip = c + u * 16.0;
    const QPointF n(-u.y(), u.x());
    const QPointF base = tip - u * 8.0;
    const QPolygonF head({tip, base + n * 5.5, base - n * 5.5});
    const QColor fill = corps ? QColor(255, 220, 0) : QColor(210, 0, 0);
    const QColor outline(0, 0, 0);
    p.setPen(QPen(outline, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, base);
    p.setBrush(outline);
    p.setPen(QPen(outline, 2));
    p.drawPolygon(head);
    p.setPen(QPen(fill, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(tail, base);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    return img;
}

QImage DrawBridgeMark(int side) {
    QImage img = Blank(kArrowWidth, kArrowHeight);
    // Centres of the marks: on the hexside where the picture reaches it,
    // otherwise as near to it as the picture allows.
    static const QPoint kAt[7] = {{0, 0},   {18, 6},  {43, 18}, {43, 43},
                                  {18, 43}, {7, 43},  {7, 19}};
    if (side < 1 || side > 6) return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPoint c = kAt[side];
    const int r = 5;
    p.setPen(QPen(QColor(0, 0, 0), 5, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(c + QPoint(-r, -r), c + QPoint(r, r));
    p.drawLine(c + QPoint(-r, r), c + QPoint(r, -r));
    p.setPen(QPen(QColor(230, 30, 20), 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(c + QPoint(-r, -r), c + QPoint(r, r));
    p.drawLine(c + QPoint(-r, r), c + QPoint(r, -r));
    return img;
}

void FillArrows(platform::ImageList& arrows) {
    Prepare(arrows);
    for (int d = 1; d <= 6; ++d) arrows.Add(DrawRouteArrow(d, false));
    for (int d = 1; d <= 6; ++d) arrows.Add(DrawRouteArrow(d, true));
    for (int s = 1; s <= 6; ++s) arrows.Add(DrawBridgeMark(s));
}

namespace {

// One sabre from the hilt at `from` to the point at `to`.
void Sabre(QPainter& p, QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPointF guard = from + u * 22.0;
    QPainterPath blade;
    blade.moveTo(guard + n * 4.0);
    blade.quadTo(guard + u * (len * 0.6) + n * 7.0, to);
    blade.quadTo(guard + u * (len * 0.6) - n * 1.0, guard - n * 3.0);
    blade.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(225, 228, 235));
    p.drawPath(blade);
    // Guard and grip.
    p.setPen(QPen(QColor(20, 20, 20), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(guard + n * 11.0, guard - n * 11.0);
    p.drawLine(from, guard);
    p.setPen(QPen(QColor(212, 170, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(guard + n * 11.0, guard - n * 11.0);
    p.setPen(QPen(QColor(110, 60, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, guard);
}

}  // namespace

QImage DrawSwords() {
    QImage img = Blank(kSwordsSize, kSwordsSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Drawn at (x - 78, y - 100) from a point 24 pixels up and left of the
    // hex's reference point, so the hex's centre falls at (120, 156).
    const QPointF c(120, 156);
    const double r = 46;
    Sabre(p, c + QPointF(-r, r), c + QPointF(r, -r));
    Sabre(p, c + QPointF(r, r), c + QPointF(-r, -r));
    return img;
}

void FillSwords(platform::ImageList& swords) {
    Prepare(swords);
    swords.Add(DrawSwords());
}

}  // namespace talvar::ui
