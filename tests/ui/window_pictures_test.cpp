// The window's own pictures: where a town's name plate sits in its picture,
// so that drawn at its place it stands just above the town's hex, over the
// town's icons, and never leaves the picture.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/pictures/window_pictures.h"

namespace talvar {
namespace {

struct Extent {
    int left = 1000, right = -1, top = 1000, bottom = -1;
};

// The part of a picture that is not see-through.
Extent Drawn(const QImage& img) {
    Extent e;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != ui::kPictureGround) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            }
    return e;
}

TEST(WindowPictures, PlateIsCentredOverTheTownsIconsAndEndsAboveItsHex) {
    // Drawn at (px - 68, py - 36); the town's icons span px - 11 .. px + 53
    // and start at row py + 1.
    for (bool french : {true, false}) {
        const QImage img = ui::DrawTownPlate("Augsburg", french);
        ASSERT_EQ(img.size(), QSize(ui::kPlateWidth, ui::kPlateHeight));
        const Extent e = Drawn(img);
        ASSERT_GE(e.right, 0);
        const int centre = (e.left + e.right - 2) / 2;  // without the 2-pixel shadow
        EXPECT_NEAR(centre - 68, 21, 1) << french;
        EXPECT_LE(e.bottom - 36, 0) << french;  // the icons start one row lower
    }
}

TEST(WindowPictures, LongNameKeepsItsPlateInsideThePicture) {
    const QImage img = ui::DrawTownPlate("Neumarkt an der Rott und Sankt Veit", true);
    const Extent e = Drawn(img);
    EXPECT_GE(e.left, 0);
    EXPECT_LT(e.right, ui::kPlateWidth);
    EXPECT_GT(e.right - e.left, 100);
    EXPECT_TRUE(Drawn(ui::DrawTownPlate("", true)).right < 0);  // no name, no plate
}

}  // namespace
}  // namespace talvar
