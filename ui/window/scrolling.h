// Moving the map view: edge scrolling, the keyboard, the overview map and
// ScrollToHex, which brings a hex into view step by step. Every move only
// changes ViewX/ViewY; the map drawing then keeps the view inside the playing
// area. The routines here work on the window globals and the campaign record
// and know nothing of the window; the window paces them with its timers.
#pragma once

#include <QImage>
#include <QRect>
#include <QColor>

#include <functional>
#include <vector>

class QPainter;

namespace talvar::ui {

// --- ScrollToHex ----------------------------------------------------------

// Targets outside columns 1..76 or rows 1..22 are ignored.
bool ScrollTargetValid(int x, int y);
// The hex lies strictly inside the view (a hex on its first or last column
// or row does not count).
bool HexStrictlyInside(int x, int y);

// One run of ScrollToHex: each pass moves the view up to two hexes towards
// the target; after 35 passes that have not brought it inside, the view jumps
// to the target.
struct ScrollToHexRun {
    int x = 0, y = 0;
    int steps = 0;
    bool done = false;  // the run has ended
};
// One pass (steps 2 to 4 of the loop). Returns true when the run ends after
// this pass (the target is inside, or the view has jumped).
bool ScrollToHexPass(ScrollToHexRun& run);

// The pause between passes and after a key.
inline constexpr int kScrollStepMs = 50;
inline constexpr int kKeyPauseMs = 200;
inline constexpr int kMaxScrollPasses = 35;

// The window's pause between two passes: a timer runs a local event loop for
// `ms` milliseconds, so the window keeps answering meanwhile. Tests put a
// hook of their own in its place; SetPaceWait returns the previous hook.
using PaceWait = std::function<void(int ms)>;
PaceWait SetPaceWait(PaceWait wait);
void WaitPaced(int ms);

// --- Edge scrolling ---------------------------------------------------------

// ScrollDir codes.
inline constexpr int kScrollNone = 0;
inline constexpr int kScrollNorth = 1;
inline constexpr int kScrollEast = 2;
inline constexpr int kScrollSouth = 3;
inline constexpr int kScrollWest = 4;

// The move of one edge-scroll step in ScrollDir (CallScroller without the
// repaint).
void EdgeScrollStep();

// --- The view a game opens on -------------------------------------------------

// Brings the viewing side's army headquarters into view: a view that already
// has it strictly inside is kept, any other is centred on it and pulled into
// the playing area.
void ViewViewingArmy();

// --- Overview map and keys ---------------------------------------------------

// JumpMapMouseDown without the repaint: centres the view on overview pixel
// (px, py) at `scale` pixels per hex.
void JumpToOverviewPoint(int px, int py, int scale);

// What a key does: the view moves by the key table, then is kept in the
// playing area and on an odd column. Escape is not handled here.
void KeyScroll(int key);

// The marks of the overview: a square for each active corps of the viewing
// side and the frame of the visible window.
struct OverviewMark {
    QRect square;  // from (x, y) to (x + w, y + h) in overview pixels
    QColor color;
};
std::vector<OverviewMark> OverviewCorpsMarks(int scale);
// The frame's corners, in order.
std::vector<QPoint> OverviewFrame(int scale);
// Draws the overview: the picture's squares of the map's hexes (its margin
// is left black), the corps squares (pen 2) and the frame of the view
// (black, pen 2). Nothing but black while no side is set.
void PaintOverviewMap(QPainter& p, const QImage& jumpBitmap, const QSize& box, int scale);

}  // namespace talvar::ui
