// The map view: the campaign map picture, the hex grid, the town name plates,
// the marks of damaged bridges, the icons of every hex's display stack, the
// swords over the battle hex, the selected hex and the route of the selected
// corps or division, composed into the back buffer.
//
// A repaint is split in two: BuildMapScene decides from the campaign and the
// window globals what is drawn where, as a list of drawing steps in the order
// they are drawn, and PaintMapScene carries the steps out. Building a scene
// changes nothing but the view clamping done before it (ClampView), and it
// walks a route with a cursor of its own, so painting never disturbs a route
// search or the shared hex cursor.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

#include "engine/records/types.h"
#include "platform/image_list.h"
#include "ui/pictures/unit_icons.h"

namespace talvar::ui {

// Step 1 of a repaint: keeps the view inside the playing area and on an odd
// column. Changes ViewX and ViewY.
void ClampView();

// Reference point of hex (x, y) in the back buffer: the upper-left corner of
// its outline; even columns sit half a row lower.
QPoint HexOrigin(int x, int y);

enum class DrawKind {
    Grid,        // three sides of the hex at (x, y)
    Plate,       // town name plate: `image` in the French or Coalition list
    BridgeMark,  // Arrows picture `image` (12..17)
    Icon,        // `icon`, composed and copied to (x, y)
    Swords,      // Swords picture 0
    Selection,   // yellow outline of the hex at (x, y)
    Arrow,       // Arrows picture `image` (0..11)
};

struct DrawStep {
    DrawKind kind;
    int x = 0, y = 0;        // pixel position in the back buffer
    int hexX = 0, hexY = 0;  // the hex it belongs to
    int image = 0;
    bool french = false;     // plates: the French list, else the Coalition list
    Byte stackKind = 0;      // icons: the display-stack kind
    int index = 0;           // icons: the index of the item; plates: the town
    IconDrawing icon;
};

struct MapScene {
    QRect source;  // the section of the map picture under the view
    std::vector<DrawStep> steps;
};

struct MapViewOptions {
    QSize view;                      // the back buffer
    bool depotNeedsTrueSide = true;  // the standard build's depot rule under full fog
};

// What the map view shows now (nothing while no side is set). Call ClampView
// first.
MapScene BuildMapScene(const MapViewOptions& options);

// The pictures a scene is painted with.
struct MapPictures {
    const QImage* map = nullptr;
    UnitImageLists units;
    const platform::ImageList* frTownNames = nullptr;
    const platform::ImageList* auTownNames = nullptr;
    const platform::ImageList* arrows = nullptr;
    const platform::ImageList* swords = nullptr;
};

// Paints a scene into `background`, composing icons on `buildImage`. Every
// step is clipped to the back buffer.
void PaintMapScene(const MapScene& scene, const MapPictures& pictures, QImage& background,
                   QImage& buildImage);

// PaintMap: clamps the view, builds the scene and paints it; false (and
// nothing drawn) while no side is set.
bool PaintMapView(const MapViewOptions& options, const MapPictures& pictures,
                  QImage& background, QImage& buildImage);

}  // namespace talvar::ui
