/*
 * Moves the map view only by rewriting the ViewX/ViewY globals through SetViewX/SetViewY, which
 * never let either fall below 1. ScrollToHexPass keeps its progress in a ScrollToHexRun that the
 * caller holds, so the window can pace, repaint and stop between passes. WaitPaced either calls an
 * installed hook or waits in a nested event loop. The overview drawing takes its corps squares and
 * view frame from OverviewCorpsMarks and OverviewFrame, both in hex coordinates times the scale.
 */
#include "ui/window/scrolling.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "engine/records/view_globals.h"
#include "ui/window/map_view.h"
#include "ui/pictures/unit_icons.h"

namespace talvar::ui {

namespace {

// With no game, both limits are 0. Bounds such as EndX() - Cols() then go negative, and SetViewX
// turns any result below 1 into 1.
int EndX() { return Game ? Game->EndX : 0; }
int EndY() { return Game ? Game->EndY : 0; }
int VX() { return ViewX; }
int VY() { return ViewY; }
int Cols() { return ViewCols; }
int Rows() { return ViewRows; }

// The view never moves before the first column or row, whatever the playing
// area, so no move can wrap the unsigned globals round.
void SetViewX(int v) { ViewX = static_cast<Word>(std::max(v, 1)); }
void SetViewY(int v) { ViewY = static_cast<Word>(std::max(v, 1)); }

PaceWait& PaceHook() {
    // A function-local static exists from first use. An empty hook means WaitPaced waits for real.
    static PaceWait hook;
    return hook;
}

}  // namespace

PaceWait SetPaceWait(PaceWait wait) {
    PaceWait old = std::move(PaceHook());
    PaceHook() = std::move(wait);
    return old;
}

void WaitPaced(int ms) {
    if (PaceHook()) {
        PaceHook()(ms);
        return;
    }
    // The nested loop handles input and timers during the wait, so window handlers can run inside
    // a caller's pass.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool ScrollTargetValid(int x, int y) {
    return x >= 1 && x <= kMapColumns && y >= 1 && y <= kMapRows;
}

bool HexStrictlyInside(int x, int y) {
    // Example: with ViewX 11 and 20 columns, only columns 12 to 30 count as inside.
    return VX() < x && x < VX() + Cols() && VY() < y && y < VY() + Rows();
}

bool ScrollToHexPass(ScrollToHexRun& run) {
    if (run.done) return true;
    const int x = run.x, y = run.y;
    const bool inside = HexStrictlyInside(x, y);
    if (!inside) {
        // Each axis moves two hexes towards the target only while there is room. Example: with
        // ViewX 2, target column 1 never comes inside, because VX() > 2 fails. After 35 passes the
        // view jumps to ViewX 1.
        if (x <= VX() + 2 && VX() > 2) SetViewX(VX() - 2);
        if (y <= VY() + 2 && VY() > 2) SetViewY(VY() - 2);
        if (x >= VX() + Cols() && VX() + Cols() + 2 <= EndX()) SetViewX(VX() + 2);
        if (y >= VY() + Rows() && VY() + Rows() + 2 <= EndY()) SetViewY(VY() + 2);
    }
    ++run.steps;
    // The jump puts the view's origin on the target itself rather than centring it.
    if (!inside && run.steps > kMaxScrollPasses) {
        // Still not there: jump, and let the map drawing pull the view back
        // into the playing area.
        SetViewX(x);
        SetViewY(y);
        run.done = true;
    } else {
        run.done = inside;
    }
    return run.done;
}

void EdgeScrollStep() {
    switch (ScrollDir) {
        // From ViewY 3 or 2, the view goes to row 1.
        case kScrollNorth: SetViewY(VY() > 2 ? VY() - 2 : 1); break;
        case kScrollEast:
            if (VX() < EndX() - Cols() - 2) SetViewX(VX() + 2);
            break;
        // Once ViewY reaches EndY - 2, the view is set to start at EndY + 1 - Rows, where its last
        // row is EndY.
        case kScrollSouth: SetViewY(VY() < EndY() - 2 ? VY() + 2 : EndY() + 1 - Rows()); break;
        case kScrollWest:
            if (VX() > 2) SetViewX(VX() - 2);
            break;
        default: break;
    }
}

void JumpToOverviewPoint(int px, int py, int scale) {
    // A non-positive scale is ignored, so the division cannot be by zero. Negative pixels count as
    // 0. Example: with scale 4, px 100 and 20 columns, cx is 25 and ViewX becomes 15.
    if (scale <= 0) return;
    const int cx = std::max(px, 0) / scale, cy = std::max(py, 0) / scale;
    SetViewX(cx > Cols() / 2 ? cx - Cols() / 2 : 1);
    SetViewY(cy > Rows() / 2 ? cy - Rows() / 2 : 1);
    if (VX() + Cols() > EndX()) SetViewX(EndX() - Cols() + 1);
    if (VY() + Rows() > EndY()) SetViewY(EndY() - Rows() + 1);
}

void ViewViewingArmy() {
    if (!Game || (CurSide != kFrance && CurSide != kCoalition)) return;
    int x = 0, y = 0;
    // Only army headquarters 1 and 2 are looked at. The first one that is active, belongs to the
    // viewing side and has a location wins.
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = Game->ArmyHQ[a];
        if (army.Active && army.Side == CurSide && army.LX != 0 && army.LY != 0) {
            x = army.LX;
            y = army.LY;
            break;
        }
    }
    if (x == 0) return;
    ClampView();
    if (HexStrictlyInside(x, y)) return;
    SetViewX(x > Cols() / 2 ? x - Cols() / 2 : 1);
    SetViewY(y > Rows() / 2 ? y - Rows() / 2 : 1);
    if (VX() + Cols() > EndX()) SetViewX(EndX() - Cols() + 1);
    if (VY() + Rows() > EndY()) SetViewY(EndY() - Rows() + 1);
    ClampView();
}

void KeyScroll(int key) {
    switch (key) {
        case Qt::Key_PageUp: SetViewY(VY() > Rows() ? VY() - Rows() : 1); break;
        case Qt::Key_PageDown:
            SetViewY(VY() <= EndY() - Rows() ? VY() + Rows() : EndY() - Rows());
            break;
        case Qt::Key_Home: SetViewX(VX() > Cols() ? VX() - Cols() : 1); break;
        case Qt::Key_End:
            SetViewX(VX() <= EndX() - Cols() ? VX() + Cols() : EndX() - Cols());
            break;
        // From ViewY 3 or 4 the view snaps to row 1 instead of moving two.
        case Qt::Key_Up: SetViewY(VY() > 4 ? VY() - 2 : 1); break;
        case Qt::Key_Down:  // four rows down, two up
            SetViewY(VY() < EndY() - Rows() ? VY() + 4 : EndY() + 1 - Rows());
            break;
        case Qt::Key_Left: SetViewX(VX() > 4 ? VX() - 2 : 1); break;
        case Qt::Key_Right:
            SetViewX(VX() < EndX() - Cols() ? VX() + 2 : EndX() + 1 - Cols());
            break;
        default: break;
    }
    // The column limit is EndX() - Cols() + 1, but the row limit is one lower, at EndY() - Rows().
    if (VX() > EndX() - Cols() + 1) SetViewX(EndX() - Cols() + 1);
    if (VY() > EndY() - Rows()) SetViewY(EndY() - Rows());
    // An even column is moved one to the left, so ViewX 14 becomes 13.
    if (ViewX % 2 == 0) ViewX = ViewX == 0 ? 1 : static_cast<Word>(ViewX - 1);
}

std::vector<OverviewMark> OverviewCorpsMarks(int scale) {
    std::vector<OverviewMark> marks;
    if (!Game || (CurSide != kFrance && CurSide != kCoalition)) return marks;
    const bool full = ViewingFog() == kFogFull;
    // Blue marks French corps and white marks the coalition's. With full fog, the squares sit at
    // the corps' reported hexes.
    const QColor color = CurSide == kFrance ? QColor(0, 0, 255) : QColor(255, 255, 255);
    for (int c = 1; c <= 22; ++c) {
        const TCorps& corps = Game->CrpsHQ[c];
        if (!corps.Active || corps.Side != CurSide) continue;
        const int cx = full ? corps.ReportedX : corps.LX;
        const int cy = full ? corps.ReportedY : corps.LY;
        if (cx == 0 || cy == 0) continue;  // no reported hex yet: nowhere to mark
        marks.push_back({QRect(cx * scale, cy * scale, scale, scale), color});
    }
    return marks;
}

std::vector<QPoint> OverviewFrame(int scale) {
    const int x = VX() * scale, y = VY() * scale;
    const int w = Cols() * scale, h = Rows() * scale;
    return {QPoint(x, y), QPoint(x + w, y), QPoint(x + w, y + h), QPoint(x, y + h)};
}

void PaintOverviewMap(QPainter& p, const QImage& jumpBitmap, const QSize& box, int scale) {
    // The black fill comes first, so the panel is cleared even when nothing more is drawn.
    p.fillRect(QRect(QPoint(0, 0), box), Qt::black);
    if (CurSide == 0 || !Game || jumpBitmap.isNull()) return;
    // Only the squares of the map's hexes: the picture's margin round them
    // would show as a band of its own colour beside the panel's black.
    const QRect squares(scale, scale, kMapColumns * scale, kMapRows * scale);
    // The intersection keeps a bitmap smaller than the map's squares from being read past its
    // edge. The part is drawn at the same place it is taken from.
    const QRect shown = squares.intersected(jumpBitmap.rect());
    p.drawImage(shown.topLeft(), jumpBitmap, shown);
    // With no brush, the marks and the frame are outlines that leave the picture visible.
    p.setBrush(Qt::NoBrush);
    for (const OverviewMark& m : OverviewCorpsMarks(scale)) {
        p.setPen(QPen(m.color, 2));
        p.drawRect(m.square);
    }
    p.setPen(QPen(QColor(0, 0, 0), 2));
    const std::vector<QPoint> frame = OverviewFrame(scale);
    p.drawPolygon(frame.data(), static_cast<int>(frame.size()));
}

}  // namespace talvar::ui
