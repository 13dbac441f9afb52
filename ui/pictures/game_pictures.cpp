/*
 * Loads the map, the build's overview map and three nations' icon sets from the data folder into a
 * GamePictures. It stops at the first picture that cannot be found or read, or at an icon that is
 * not 64 by 64 pixels. Every picture is converted to opaque 32-bit RGB. Each icon is appended in
 * array order, so an icon's index in its name array is its number in the image list.
 */
#include "ui/pictures/game_pictures.h"

#include "engine/records/gamefiles.h"

namespace talvar::ui {

// The order is the icon numbering: kIconDepot 2 is AuDepot.bmp, kIconCoalitionPontoons 11 is
// AuPont.bmp and kIconFrenchBarge 12 is FrBarge.bmp.
const char* const kAustrianIconFiles[13] = {
    "AuArmy.bmp", "AuCorps.bmp", "AuDepot.bmp", "AuHosp.bmp",   "AuWagon.bmp",
    "AuArty.bmp", "AuLand.bmp",  "AuLine.bmp",  "AuGren.bmp",   "AuLtCav.bmp",
    "AuHvyCav.bmp", "AuPont.bmp", "AuEng.bmp"};
const char* const kFrenchIconFiles[14] = {
    "FrArmy.bmp", "FrCorps.bmp", "FrDepot.bmp", "FrHosp.bmp",   "FrWagon.bmp",
    "FrArty.bmp", "FrAlly.bmp",  "FrInf.bmp",   "FrGd.bmp",     "FrLtCav.bmp",
    "FrHvyCav.bmp", "FrGdCav.bmp", "FrBarge.bmp", "FrEng.bmp"};
const char* const kRussianIconFiles[7] = {"RuCorps.bmp", "RuDepot.bmp", "RuHosp.bmp",
                                          "RuWagon.bmp", "RuArty.bmp",  "RuInf.bmp",
                                          "RuCav.bmp"};

namespace {

bool LoadPicture(const char* name, QImage& out, std::string& error) {
    const auto found = FindFileAnyCase(DataFolder() / name);
    if (!found) {
        error = std::string("Cannot find the picture ") + name + " in " +
                DataFolder().string() + ".";
        return false;
    }
    QImage img;
    if (!img.load(QString::fromStdString(found->string()))) {
        error = std::string("The picture ") + found->string() + " cannot be read.";
        return false;
    }
    out = img.convertToFormat(QImage::Format_RGB32);
    return true;
}

template <std::size_t N>
bool LoadIcons(const char* const (&names)[N], platform::ImageList& list, std::string& error) {
    // Clearing first keeps the numbering starting from zero when pictures are loaded again.
    list.Clear();
    for (const char* name : names) {
        QImage icon;  // IconBitmap: the loading buffer
        if (!LoadPicture(name, icon, error)) return false;
        if (icon.width() != 64 || icon.height() != 64) {
            error = std::string("The icon ") + name + " is not 64 by 64 pixels.";
            return false;
        }
        list.Add(icon);
    }
    return true;
}

}  // namespace

bool LoadGamePictures(const BuildProfile& profile, GamePictures& out, std::string& error) {
    // On failure the pictures loaded before the bad one stay in out, and the failing list may hold
    // only the icons that came before it.
    if (!LoadPicture(kMapPictureFile, out.MapBitmap, error)) return false;
    if (!LoadPicture(profile.overviewFile, out.JumpBitmap, error)) return false;
    return LoadIcons(kAustrianIconFiles, out.AustrianImages, error) &&
           LoadIcons(kFrenchIconFiles, out.FrenchImages, error) &&
           LoadIcons(kRussianIconFiles, out.RussianImages, error);
}

UnitImageLists ListsOf(const GamePictures& p) { return {&p.FrenchImages, &p.AustrianImages, &p.RussianImages}; }

}  // namespace talvar::ui
