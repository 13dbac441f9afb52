#include "ui/window/map_view.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "conduct/order_entry.h"
#include "engine/map/trace.h"
#include "engine/records/view_globals.h"

namespace talvar::ui {

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The hex outline through the reference point (px, py).
QPolygon HexOutline(int px, int py) {
    return QPolygon({QPoint(px, py), QPoint(px + 36, py), QPoint(px + 56, py + 32),
                     QPoint(px + 36, py + 64), QPoint(px, py + 64), QPoint(px - 20, py + 32),
                     QPoint(px, py)});
}

bool DivisionShown(int d, int fog) {
    const TDivision& v = Game->Dvn[d];
    if (!ShowForces || !v.Active) return false;
    return v.Side == CurSide || fog == kFogMinimal || (fog == kFogEnemy && v.Known) ||
           (fog == kFogFull && v.EnemyReportedStrength != 0);
}

bool DepotShown(int t, int fog, bool needsTrueSide) {
    const TCities& town = Game->Cities[t];
    if (!ShowSupply) return false;
    if (fog != kFogFull) return town.Side == CurSide && town.Spls != 0;
    if (needsTrueSide && town.Side != CurSide) return false;
    return town.ReportedSide == CurSide && town.ReportedSpls != 0;
}

// The drawing of stack entry (kind, index), if it is drawn at all.
std::optional<IconDrawing> EntryDrawing(Byte kind, int index, int fog, bool needsTrueSide) {
    switch (kind) {
        case kStackArmyHQ:
            if (ShowForces && InRange(index, 1, 2)) return ArmyIcon(index);
            break;
        case kStackCorpsHQ:
            if (ShowForces && InRange(index, 1, 22)) return CorpsIcon(index);
            break;
        case kStackDivision:
            if (InRange(index, 1, 105) && DivisionShown(index, fog)) return DivisionIcon(index);
            break;
        case kStackWagon:
            if (ShowSupply && InRange(index, 1, 100)) {
                const TSupplyWagon& w = Game->Wgns[index];
                if (w.Active && w.Side == CurSide && fog != kFogFull) return WagonIcon(index);
            }
            break;
        case kStackDepot:
            if (InRange(index, 1, 52) && DepotShown(index, fog, needsTrueSide))
                return DepotIcon(index);
            break;
        case kStackHospital:
            if (InRange(index, 1, 52)) {
                const TCities& t = Game->Cities[index];
                if (t.Hospital != 0 && t.Side == CurSide) return HospitalIcon(index);
            }
            break;
        default:  // messengers are never drawn
            break;
    }
    return std::nullopt;
}

DrawStep Step(DrawKind kind, int x, int y, int hx, int hy, int image = 0) {
    DrawStep s{kind};
    s.x = x;
    s.y = y;
    s.hexX = hx;
    s.hexY = hy;
    s.image = image;
    return s;
}

// The route of the selected corps or division, walked on a copy of the route
// buffer with a cursor of its own. The cursor moves as the shared one would:
// not at all while it lies outside columns 1..EndX or rows 1..EndY.
void AddRoute(MapScene& scene, int fog) {
    int sx = 0, sy = 0;
    bool corps = false;
    if (DvnSelected && SelDvn != 0) {
        if (!InRange(SelDvn, 1, 105)) return;
        const TDivision& d = Game->Dvn[SelDvn];
        sx = fog == kFogFull ? d.ReportedX : d.LX;
        sy = fog == kFogFull ? d.ReportedY : d.LY;
    } else if (CorpsSelected && !DvnSelected && SelCorps != 0) {
        if (fog == kFogFull || !InRange(SelCorps, 1, 22)) return;
        sx = Game->CrpsHQ[SelCorps].LX;
        sy = Game->CrpsHQ[SelCorps].LY;
        corps = true;
    } else {
        return;
    }
    if (!TMap::OnMap(sx, sy)) return;
    const TRouteSteps route = RouteSteps;
    int cx = sx, cy = sy;
    for (int s = 1; s <= kRouteMax; ++s) {
        const int dir = route[s].Dir;
        if (dir == 0) continue;
        if (dir > 6) continue;  // no such direction: nothing to draw, the cursor stays
        const QPoint o = HexOrigin(cx, cy);
        scene.steps.push_back(Step(DrawKind::Arrow, o.x(), o.y(), cx, cy,
                                   corps ? dir + 5 : dir - 1));
        if (InsideEnd(cx, cy)) NeighbourOf(cx, cy, dir);
    }
}

}  // namespace

void ClampView() {
    const int maxY = static_cast<int>(Game->EndY) - static_cast<int>(ViewRows);
    while (ViewY > 1 && static_cast<int>(ViewY) > maxY) --ViewY;
    const int maxX = static_cast<int>(Game->EndX) - static_cast<int>(ViewCols);
    if (static_cast<int>(ViewX) > maxX)
        while (ViewX > 2 && static_cast<int>(ViewX) > maxX) ViewX = static_cast<Word>(ViewX - 2);
    if (ViewX == 0) ViewX = 1;
    if (ViewX % 2 == 0) ++ViewX;
}

QPoint HexOrigin(int x, int y) {
    const int px = (x - static_cast<int>(ViewX)) * HexW;
    int py = (y - static_cast<int>(ViewY)) * HexH;
    if (x % 2 == 0) py += HexH / 2;
    return {px, py};
}

MapScene BuildMapScene(const MapViewOptions& options) {
    MapScene scene;
    if (CurSide == 0 || !Game || !Map) return scene;
    scene.source = QRect(ViewX * HexW, ViewY * HexH, options.view.width(), options.view.height());
    const int fog = ViewingFog();
    const int x0 = std::max<int>(ViewX, 1), x1 = std::min<int>(ViewX + ViewCols, kMapColumns);
    const int y0 = std::max<int>(ViewY, 1), y1 = std::min<int>(ViewY + ViewRows, kMapRows);

    // First pass: grid, name plates and damaged bridges.
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const QPoint o = HexOrigin(x, y);
            const int px = o.x(), py = o.y();
            const TerrainMap& hex = (*Map)(x, y);
            if (ShowGrid) scene.steps.push_back(Step(DrawKind::Grid, px, py, x, y));
            if (ShowNames && hex.Terrain == kTerrainTown) {
                for (int k = 1; k <= 52; ++k) {
                    const TCities& t = Game->Cities[k];
                    if (t.LX != x || t.LY != y) continue;
                    const int side = fog == kFogFull ? t.ReportedSide : t.Side;
                    if (side == kFrance || side == kCoalition) {
                        DrawStep s = Step(DrawKind::Plate, px < 109 ? 0 : px - 68,
                                          py < 37 ? 0 : py - 36, x, y, k - 1);
                        s.french = side == kFrance;
                        s.index = k;
                        scene.steps.push_back(s);
                    }
                    break;
                }
            }
            for (int side = 1; side <= 6; ++side) {
                const int b = hex.BridgeNmbr[side];
                if (InRange(b, 1, 94) && Game->Bridges[b].Damage != 0)
                    scene.steps.push_back(Step(DrawKind::BridgeMark, px, py, x, y, side + 11));
            }
        }
    }

    // Second pass: the display stacks, bottom entry first, and the battle mark.
    const int battle = Game->CurBattle;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const TerrainMap& hex = (*Map)(x, y);
            const int n = std::min<int>(hex.StackNmbr, kStackMax);
            if (n == 0) continue;
            const QPoint o = HexOrigin(x, y);
            const int px = o.x(), py = o.y();
            for (int i = n; i >= 1; --i) {
                const Byte kind = hex.Stack[kStackKindRow][i];
                const int index = hex.Stack[kStackIndexRow][i];
                auto icon = EntryDrawing(kind, index, fog, options.depotNeedsTrueSide);
                if (!icon) continue;
                DrawStep s = Step(DrawKind::Icon, px <= 12 ? px + i : px - 12 + i, py + i, x, y);
                s.stackKind = kind;
                s.index = index;
                s.icon = std::move(*icon);
                scene.steps.push_back(std::move(s));
            }
            if (fog != kFogFull && InRange(battle, 1, 15) && Game->BtlList[battle].xx == x &&
                Game->BtlList[battle].yy == y) {
                const int bx = px > 24 ? px - 24 : px;
                const int by = py > 24 ? py - 24 : py;
                scene.steps.push_back(Step(DrawKind::Swords, bx - 78, by - 100, x, y));
            }
        }
    }

    // Orders phase: the selected hex and the route.
    if (GameMode == kModeOrders) {
        if (SelX != 0 && SelY != 0) {
            const QPoint o = HexOrigin(SelX, SelY);
            scene.steps.push_back(Step(DrawKind::Selection, o.x(), o.y(), SelX, SelY));
        }
        if (ShowRoute) AddRoute(scene, fog);
    }
    return scene;
}

void PaintMapScene(const MapScene& scene, const MapPictures& pictures, QImage& background,
                   QImage& buildImage) {
    QPainter p(&background);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(background.rect(), Qt::black);
    if (pictures.map && !pictures.map->isNull()) {
        const QRect src = scene.source.intersected(pictures.map->rect());
        if (!src.isEmpty())
            p.drawImage(src.topLeft() - scene.source.topLeft(), *pictures.map, src);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainter b(&buildImage);
    const QRect bounds = background.rect();
    const QPen gridPen(QColor(0, 0, 0), 1);
    const QPen selectionPen(QColor(255, 255, 0), 2);
    for (const DrawStep& s : scene.steps) {
        switch (s.kind) {
            case DrawKind::Grid: {
                p.setPen(gridPen);
                const QPoint pts[] = {{s.x, s.y},
                                      {s.x + 36, s.y},
                                      {s.x + 56, s.y + 32},
                                      {s.x + 36, s.y + 64}};
                p.drawPolyline(pts, 4);
                break;
            }
            case DrawKind::Plate: {
                const platform::ImageList* list =
                    s.french ? pictures.frTownNames : pictures.auTownNames;
                if (list) list->Draw(p, s.x, s.y, s.image);
                break;
            }
            case DrawKind::BridgeMark:
            case DrawKind::Arrow:
                if (pictures.arrows) pictures.arrows->Draw(p, s.x, s.y, s.image);
                break;
            case DrawKind::Icon:
                ComposeIcon(s.icon, pictures.units, b);
                CopyIcon(buildImage, p, bounds, s.x, s.y);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                break;
            case DrawKind::Swords:
                if (pictures.swords) pictures.swords->Draw(p, s.x, s.y, 0);
                break;
            case DrawKind::Selection:
                p.setPen(selectionPen);
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(HexOutline(s.x, s.y));
                break;
        }
    }
}

bool PaintMapView(const MapViewOptions& options, const MapPictures& pictures,
                  QImage& background, QImage& buildImage) {
    if (CurSide == 0 || !Game || !Map) return false;
    ClampView();
    PaintMapScene(BuildMapScene(options), pictures, background, buildImage);
    return true;
}

}  // namespace talvar::ui
