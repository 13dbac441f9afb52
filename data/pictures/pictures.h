// The game's pictures, drawn from the hex map: the campaign map picture, the
// two overview pictures and the 34 unit icons. Everything here is pure drawing
// on QImage (no window, no fonts), so the same data always gives the same bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <span>
#include <string>
#include <vector>

#include "engine/records/records_game.h"
#include "engine/records/records_map.h"

namespace talvar {

// ---- Map picture geometry ---------------------------------------------------

// Pixels per hex: column pitch and row pitch; even columns sit half a row lower.
inline constexpr int kHexW = 54;
inline constexpr int kHexH = 62;

// The campaign map picture. Hex (x, y) has its reference point at
// (54x, 62y) (+31 in even columns) and reaches 56 pixels right and 64 down from
// it, so the last column ends at 54 * 76 + 56 = 4,160 and the last row of an
// even column at 62 * 22 + 31 + 64 = 1,460. The map view copies a 936-pixel
// window from x = ViewX * 54; the view may stand at column 61 for one repaint,
// which reaches 4,230, so the picture is made 4,232 wide.
inline constexpr int kMapPictureWidth = 4232;
inline constexpr int kMapPictureHeight = 1460;
static_assert(kMapPictureWidth >= kHexW * kMapColumns + 56);
static_assert(kMapPictureWidth >= 61 * kHexW + 936);
static_assert(kMapPictureHeight >= kHexH * kMapRows + kHexH / 2 + 64);

// The overview pictures: hex (x, y) fills the square from (x * s, y * s) to
// (x * s + s, y * s + s), without the half-row offset of even columns.
inline constexpr int kJumpMapScale = 4;
inline constexpr int kJumpMapWidth = 304;
inline constexpr int kJumpMapHeight = 94;
inline constexpr int kJumpMapLoScale = 3;
inline constexpr int kJumpMapLoWidth = 232;
inline constexpr int kJumpMapLoHeight = 82;

// Reference point (top-left corner of the top side) of hex (x, y).
QPointF HexReference(int x, int y);
// Centre of hex (x, y): 18 right of and 32 below the reference point.
QPointF HexCentre(int x, int y);
// The two ends of hexside d (1..6) of hex (x, y) as the hex outline gives them.
void HexsideEnds(int x, int y, int d, QPointF& a, QPointF& b);
// Midpoint of hexside d (1..6) of hex (x, y) on the hex's own outline.
QPointF HexsideMidpoint(int x, int y, int d);
// The neighbour of (x, y) in direction d (may lie off the map).
void HexNeighbour(int x, int y, int d, int& nx, int& ny);

// ---- Colours (also read by the tests) ----------------------------------------

QColor TerrainColour(int terrain);          // base colour of a terrain code on the map
QColor OverviewTerrainColour(int terrain);  // the same on the overview pictures
QColor RiverColour(Byte riverClass);        // 1 minor, 2 major
QColor RoadColour(Byte roadClass);          // 1 road, 2 main road
int RiverWidth(Byte riverClass);
int RoadWidth(Byte roadClass);
QColor MarginColour();                      // picture area outside every hex

// ---- Drawing -------------------------------------------------------------------

struct HexPos {
    int x = 0;
    int y = 0;
};

// The campaign map picture (kMapPictureWidth x kMapPictureHeight): terrain,
// territory border, rivers along hexsides, roads from hex centres to hexside
// midpoints, bridges, towns, and the fortress works of the towns in `forts`.
QImage DrawMapPicture(const TMap& map, std::span<const HexPos> forts = {});

// An overview picture of `width` x `height` at `scale` pixels per hex.
QImage DrawOverview(const TMap& map, int scale, int width, int height);
QImage DrawJumpMap2(const TMap& map);   // 304 x 94, 4 pixels per hex
QImage DrawJumpMapLo(const TMap& map);  // 232 x 82, 3 pixels per hex

// ---- Unit icons ------------------------------------------------------------------

enum class IconNation { Austrian, French, Russian };

enum class IconArm {
    ArmyHQ, CorpsHQ, Depot, Hospital, Wagon, Artillery, Landwehr, Line, Grenadier,
    Ally, Guard, LightCavalry, HeavyCavalry, GuardCavalry, Cavalry, Barge, Pontoon, Engineer
};

struct IconSpec {
    const char* file;
    IconNation nation;
    IconArm arm;
};

inline constexpr int kIconSize = 64;

// The three image lists in load order: the position is the icon number.
std::span<const IconSpec> AustrianIconList();  // 13 icons
std::span<const IconSpec> FrenchIconList();    // 14 icons
std::span<const IconSpec> RussianIconList();   // 7 icons

// The rectangles of an icon where the map view prints texts; they stay light.
std::vector<QRect> IconTextAreas(const IconSpec& spec);

QImage DrawIcon(const IconSpec& spec);

// ---- Files -----------------------------------------------------------------------

// A 24-bit uncompressed BMP of the image (bottom-up rows, 4-byte aligned).
QByteArray EncodeBmp24(const QImage& image);
bool WriteBmp24(const QImage& image, const std::string& path, std::string& error);

// Reads a map image (.AMX, exactly 133,760 bytes) into `map`.
bool LoadMapImage(const std::string& path, TMap& map, std::string& error);

// The fortified towns of a campaign record: every town with a Fort value on a
// hex of the map.
std::vector<HexPos> FortsOf(const TGame& game);
// Reads a campaign record image (.ADX) and takes its fortified towns.
bool LoadFortsFromGame(const std::string& path, std::vector<HexPos>& forts, std::string& error);

// Writes every picture into `dir`: the icons, "1809map.bmp", "JumpMap2.bmp" and
// "JumpMapLo.bmp".
bool WriteAllPictures(const TMap& map, std::span<const HexPos> forts, const std::string& dir,
                      std::string& error);
bool WriteIcons(const std::string& dir, std::string& error);

}  // namespace talvar
