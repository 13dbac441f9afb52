// The main window's own pictures, which no data file provides: the town name
// plates (149 x 51, one per town, in French and in Coalition colours), the
// route arrows and blown-bridge marks (60 x 50) and the battle swords
// (264 x 264). They are drawn when the window is created, on a see-through
// ground, and drawn transparently over the map.
#pragma once

#include <QColor>
#include <QImage>

#include <string>

#include "platform/image_list.h"

namespace talvar::ui {

// The colour that stands for "see-through" in these pictures.
inline const QColor kPictureGround(255, 0, 255);

inline constexpr int kPlateWidth = 149, kPlateHeight = 51;
// The name label inside a plate picture: its rows, and the column its centre
// keeps to when the name allows. Drawn at (px - 68, py - 36), the label ends
// just above the hex's top edge and is centred over the icons of the hex,
// whose centre lies 21 pixels right of px.
inline constexpr int kPlateLabelTop = 16, kPlateLabelHeight = 19;
inline constexpr int kPlateCentreX = 68 + 21;
inline constexpr int kArrowWidth = 60, kArrowHeight = 50;
inline constexpr int kSwordsSize = 264;

// Where the hex's centre lies in an arrow picture drawn at the hex's
// reference point (its upper-left corner).
inline constexpr int kArrowCentreX = 18, kArrowCentreY = 32;

// One name plate.
QImage DrawTownPlate(const std::string& name, bool french);
// Image k-1 of each list is the plate of town k (1..52) of the campaign. The
// game's texts are in the Windows Latin-1 code page.
void FillTownPlates(platform::ImageList& french, platform::ImageList& coalition);
// True when the plates no longer match the campaign's town names.
bool TownPlatesStale(const platform::ImageList& french);

// Arrow pictures 0..17: 0..5 division route arrows for directions 1..6,
// 6..11 corps route arrows for directions 1..6, 12..17 blown-bridge marks on
// hexsides 1..6.
QImage DrawRouteArrow(int dir, bool corps);
QImage DrawBridgeMark(int side);
void FillArrows(platform::ImageList& arrows);

// Image 0: crossed swords over the battle hex.
QImage DrawSwords();
void FillSwords(platform::ImageList& swords);

}  // namespace talvar::ui
