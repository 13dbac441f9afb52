// The pictures loaded when the main window is created: the campaign map, the
// overview map of the build and the 34 unit icons, each appended to its image
// list so that its place in the list is the icon number the records use.
#pragma once

#include <QImage>

#include <string>

#include "engine/records/build_profile.h"
#include "platform/image_list.h"
#include "ui/pictures/unit_icons.h"

namespace talvar::ui {

inline constexpr const char* kMapPictureFile = "1809map.bmp";
extern const char* const kAustrianIconFiles[13];
extern const char* const kFrenchIconFiles[14];
extern const char* const kRussianIconFiles[7];

struct GamePictures {
    QImage MapBitmap;
    QImage JumpBitmap;
    platform::ImageList AustrianImages{64, 64};
    platform::ImageList FrenchImages{64, 64};
    platform::ImageList RussianImages{64, 64};
};

// Loads every picture from the data folder, in the game's order. On failure
// `error` names the first picture that is missing or cannot be read.
bool LoadGamePictures(const BuildProfile& profile, GamePictures& out, std::string& error);

// The three icon lists, for composing unit icons.
UnitImageLists ListsOf(const GamePictures& p);

}  // namespace talvar::ui
