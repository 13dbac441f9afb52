// Unit icons: every army, corps, division, wagon, depot and hospital that the
// map view shows is a 64 x 64 icon from one of the three unit image lists
// with a few short texts printed over it.
//
// Each icon is first described as data (which list, which picture, which
// texts where, in which size and colour) by the routines below, which read the
// campaign and the viewing side's fog level; ComposeIcon then draws such a
// description on the scratch image BuildImage, and CopyIcon copies the 64 x 64
// square into the map's back buffer.
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

#include <optional>
#include <string>
#include <vector>

#include "engine/records/types.h"
#include "platform/image_list.h"

namespace talvar::ui {

enum class IconList { French, Austrian, Russian };

// Fixed icon numbers of wagons, depots and hospitals.
inline constexpr int kIconDepot = 2;
inline constexpr int kIconHospital = 3;
inline constexpr int kIconWagon = 4;
inline constexpr int kIconFrenchBarge = 12;
inline constexpr int kIconCoalitionPontoons = 11;

// Text sizes in points: division texts are a little larger.
inline constexpr int kDivisionTextSize = 9;
inline constexpr int kOtherTextSize = 8;

struct IconText {
    std::string text;  // already cut to its length
    int x = 0, y = 0;  // top left of the text on the icon
    int size = kOtherTextSize;
    bool red = false;  // else black
    bool maroon = false;  // dark red, unless red
    bool operator==(const IconText&) const = default;
};

struct IconDrawing {
    IconList list = IconList::French;
    int pic = 0;
    std::vector<IconText> texts;
};

// The list a division, corps or army draws from: side 1 the French list,
// otherwise nation 5 the Russian list and every other nation the Austrian.
IconList ListFor(int side, int ntn);

// The texts are cut to `len` characters.
std::string Cut(const std::string& s, std::size_t len);

// SetUnitDrawing: a division (1..105).
IconDrawing DivisionIcon(int dvn);
// SetCorpsDrawing: a corps (1..22); none when the corps is hidden from the
// viewing side.
std::optional<IconDrawing> CorpsIcon(int corps);
// The contact test of an enemy corps: an active division or active corps of
// another side stands on its hex.
bool CorpsInContact(int corps);
// SetArmyDrawing: an army (1..2).
IconDrawing ArmyIcon(int army);
// SetSupplyDrawing: a wagon (1..100); none when it has no attachment.
std::optional<IconDrawing> WagonIcon(int wagon);
// SetDepotDrawing and SetHospitalDrawing: a town (1..52).
IconDrawing DepotIcon(int town);
IconDrawing HospitalIcon(int town);

struct UnitImageLists {
    const platform::ImageList* french = nullptr;
    const platform::ImageList* austrian = nullptr;
    const platform::ImageList* russian = nullptr;
};

// Composes the icon at (0,0) of `buildImage`: a clean square, the picture
// drawn transparently, then the texts with a transparent background.
void ComposeIcon(const IconDrawing& icon, const UnitImageLists& lists, QImage& buildImage);
// The same with a painter already open on BuildImage.
void ComposeIcon(const IconDrawing& icon, const UnitImageLists& lists, QPainter& onBuildImage);
// Copies the square (0,0)-(64,64) of `buildImage` to (x, y) of `background`
// (clipped to the background).
void CopyIcon(const QImage& buildImage, QImage& background, int x, int y);
// The same with a painter already open on the back buffer of size `bounds`.
void CopyIcon(const QImage& buildImage, QPainter& onBackground, const QRect& bounds, int x,
              int y);

}  // namespace talvar::ui
