/*
 * Describes each unit icon as an IconDrawing read from the global campaign, the viewing side
 * CurSide and its fog level. The Icon routines choose the image list by side and nation, and they
 * show enemy units bare or not at all. At the kFogFull level they switch to reported figures.
 * ComposeIcon fills the square with the picture's bottom-left colour, draws the picture and prints
 * the texts at their baselines. CopyIcon replaces, rather than blends, the clipped square in the
 * target.
 */
#include "ui/pictures/unit_icons.h"

#include <QFontMetrics>
#include <QPainter>

#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "conduct/order_entry.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace {

constexpr int kIconSize = 64;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The name of a leader, empty for none or a reference outside the table.
std::string LeaderName(int leader) {
    // Leader references run from 1 to 34, and 0 or any other number yields an empty name, which
    // callers treat as no text.
    if (!InRange(leader, 1, 34)) return {};
    return Game->Ldrs[leader].Name.str();
}

void Add(IconDrawing& d, const std::string& text, std::size_t len, int x, int y, int size,
         bool red = false) {
    d.texts.push_back(IconText{Cut(text, len), x, y, size, red});
}

// The three ratings of a headquarters down its right edge.
void AddRatings(IconDrawing& d, int admin, int inspire, int combat, bool red) {
    Add(d, NumToStr(admin), 2, 50, 5, kOtherTextSize, red);
    Add(d, NumToStr(inspire), 2, 50, 19, kOtherTextSize, red);
    Add(d, NumToStr(combat), 2, 50, 35, kOtherTextSize, red);
}

// A game that is over (fog level 0) shows the enemy's ratings too.
bool GameOverView() {
    // True only when a game exists, CurSide is one of the two sides and that side's fog level is
    // 0.
    return Game && (CurSide == kFrance || CurSide == kCoalition) && Game->Sides[CurSide].Fog == 0;
}

}  // namespace

IconList ListFor(int side, int ntn) {
    if (side == kFrance) return IconList::French;
    if (ntn == kNationRussian) return IconList::Russian;
    return IconList::Austrian;
}

// Cuts by bytes, which are characters because the texts are Latin-1, and a text no longer than len
// is returned whole.
std::string Cut(const std::string& s, std::size_t len) {
    return s.size() > len ? s.substr(0, len) : s;
}

IconDrawing DivisionIcon(int dvn) {
    const TDivision& d = Game->Dvn[dvn];
    IconDrawing icon;
    icon.list = ListFor(d.Side, d.Ntn);
    icon.pic = d.Pic;
    if (d.Side != CurSide) return icon;  // an enemy division shows the bare icon

    const int fog = ViewingFog();
    // At the kFogFull level the reported strength, stragglers and wounded are shown and the texts
    // are never red. At any other level the actual figures are shown, in red once the division has
    // gone more than one day without supplies.
    const bool full = fog == kFogFull;
    const bool red = !full && d.DaysWOSpls > 1;
    const bool cavalry = d.TrType == kTroopCavalry;
    const long strength = full ? d.ReportedStrngth : d.Strngth;
    const long losses = full ? long{d.ReportedStragglers} + d.ReportedWounded
                             : long{d.Stragglers} + d.Wounded;
    const std::string corps =
        InRange(d.Crp, 1, 22) ? Game->CrpsHQ[d.Crp].ID.str() : std::string("*");
    Add(icon, d.Name.str(), 13, 2, 52, kDivisionTextSize, red);
    // Cavalry icons place the strength and losses a few pixels further right and one pixel higher
    // than other troops.
    Add(icon, NumToStr(strength), 8, cavalry ? 50 : 47, cavalry ? 20 : 21, kDivisionTextSize,
        red);
    Add(icon, NumToStr(losses), 8, cavalry ? 52 : 47, cavalry ? 36 : 37, kDivisionTextSize, red);
    Add(icon, corps, 8, 2, 2, kDivisionTextSize, red);
    return icon;
}

bool CorpsInContact(int corps) {
    const TCorps& c = Game->CrpsHQ[corps];
    // Every division 1 to 105 and corps 1 to 22 is scanned. The corps itself never counts, being
    // on its own side, and its own Active flag is not consulted.
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (v.Active && v.Side != c.Side && v.LX == c.LX && v.LY == c.LY) return true;
    }
    for (int o = 1; o <= 22; ++o) {
        const TCorps& v = Game->CrpsHQ[o];
        if (v.Active && v.Side != c.Side && v.LX == c.LX && v.LY == c.LY) return true;
    }
    return false;
}

std::optional<IconDrawing> CorpsIcon(int corps) {
    const TCorps& c = Game->CrpsHQ[corps];
    const int fog = ViewingFog();
    const bool own = c.Side == CurSide;
    // An enemy corps is hidden above the kFogMinimal level unless something of another side shares
    // its hex. When shown, it carries ratings and ID only in the game-over view.
    if (!own && fog > kFogMinimal && !CorpsInContact(corps)) return std::nullopt;
    IconDrawing icon;
    icon.list = ListFor(c.Side, c.Ntn);
    icon.pic = c.Pic;
    if (own || GameOverView()) {
        // The texts go red when the corps carries no supplies, except at the kFogFull level.
        const bool red = fog != kFogFull && c.CrySupplies == 0;
        AddRatings(icon, c.Admin, c.Inspire, c.Combat, red);
        Add(icon, c.ID.str(), 10, 4, 50, kOtherTextSize, red);
    }
    return icon;
}

IconDrawing ArmyIcon(int army) {
    const TArmy& a = Game->ArmyHQ[army];
    IconDrawing icon;
    icon.list = ListFor(a.Side, a.Ntn);
    icon.pic = a.Pic;
    // The ratings and leader name show for the own army, or for any army at kFogMinimal or below.
    if (a.Side == CurSide || ViewingFog() <= kFogMinimal) {
        AddRatings(icon, a.Admin, a.Inspire, a.Combat, false);
        const std::string leader = LeaderName(a.Leader);
        if (!leader.empty()) Add(icon, leader, 18, 2, 48, kOtherTextSize);
    }
    return icon;
}

std::optional<IconDrawing> WagonIcon(int wagon) {
    const TSupplyWagon& w = Game->Wgns[wagon];
    if (w.Attach == 0) return std::nullopt;
    const bool river = w.Mode == kWagonModeRiver;
    IconDrawing icon;
    // Every side other than France draws from the Austrian list, and a wagon in river mode takes
    // the barge or pontoon picture instead of the wagon.
    if (w.Side == kFrance) {
        icon.list = IconList::French;
        icon.pic = river ? kIconFrenchBarge : kIconWagon;
    } else {
        icon.list = IconList::Austrian;
        icon.pic = river ? kIconCoalitionPontoons : kIconWagon;
    }
    std::string destination;
    // The destination is a town's name for a communications-centre or town attachment, or the
    // leader of an active corps. An out-of-range attachment leaves it empty, and then no
    // destination text is added.
    if (w.AttType == kAttachCommCentre || w.AttType == kAttachTown) {
        if (InRange(w.Attach, 1, 52)) destination = Game->Cities[w.Attach].Name.str();
    } else if (w.AttType == kAttachCorps) {
        if (InRange(w.Attach, 1, 22) && Game->CrpsHQ[w.Attach].Active)
            destination = LeaderName(Game->CrpsHQ[w.Attach].Leader);
    }
    if (!destination.empty()) Add(icon, destination, 13, 4, 48, kOtherTextSize);
    Add(icon, NumToStr(w.Supplies), 8, 4, river ? 12 : 32, kOtherTextSize);
    return icon;
}

IconDrawing DepotIcon(int town) {
    const TCities& t = Game->Cities[town];
    const bool full = ViewingFog() == kFogFull;
    // Unlike the hospital, the depot takes its side, and so its list and text position, from the
    // reported side at the kFogFull level.
    const int side = full ? t.ReportedSide : t.Side;
    const long supplies = full ? t.ReportedSpls : t.Spls;
    IconDrawing icon;
    icon.list = side == kFrance ? IconList::French : IconList::Austrian;
    icon.pic = kIconDepot;
    Add(icon, NumToStr(supplies), 4, 32, side == kFrance ? 48 : 24, kOtherTextSize);
    return icon;
}

IconDrawing HospitalIcon(int town) {
    const TCities& t = Game->Cities[town];
    IconDrawing icon;
    icon.list = t.Side == kFrance ? IconList::French : IconList::Austrian;
    icon.pic = kIconHospital;
    Add(icon, NumToStr(t.Hospital), 2, 20, 40, kOtherTextSize);
    return icon;
}

namespace {

const platform::ImageList* ListOf(const UnitImageLists& lists, IconList which) {
    switch (which) {
        case IconList::French: return lists.french;
        case IconList::Austrian: return lists.austrian;
        case IconList::Russian: return lists.russian;
    }
    // An IconList value outside the three leaves no list, and ComposeIcon then paints a plain
    // black square.
    return nullptr;
}

// Point sizes as the screen shows them (96 pixels to the inch).
int PixelsOf(int points) { return (points * 96 + 36) / 72; }

}  // namespace

void ComposeIcon(const IconDrawing& icon, const UnitImageLists& lists, QImage& buildImage) {
    QPainter p(&buildImage);
    ComposeIcon(icon, lists, p);
}

void ComposeIcon(const IconDrawing& icon, const UnitImageLists& lists, QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Each icon starts from a clean square, so nothing of the icon composed
    // before shows through the transparent parts of this one.
    const platform::ImageList* list = ListOf(lists, icon.list);
    QColor ground = Qt::black;
    if (list) {
        const QImage pic = list->Image(icon.pic);
        if (!pic.isNull()) ground = QColor(pic.pixel(0, pic.height() - 1));
    }
    p.fillRect(0, 0, kIconSize, kIconSize, ground);
    if (list) list->Draw(p, 0, 0, icon.pic);
    if (icon.texts.empty()) return;
    // Points are turned to pixels rounding to nearest: 9 points is (864+36)/72 = 12 pixels, and 8
    // points is 804/72 = 11. The face is reset only when a text's size differs from the one before
    // it.
    QFont font = SansFont(PixelsOf(icon.texts.front().size));
    int fontSize = icon.texts.front().size;
    p.setFont(font);
    p.setBackgroundMode(Qt::TransparentMode);
    for (const IconText& t : icon.texts) {
        if (t.size != fontSize) {
            fontSize = t.size;
            font.setPixelSize(PixelsOf(fontSize));
            p.setFont(font);
        }
        // Red takes precedence over maroon.
        p.setPen(t.red ? QColor(255, 0, 0) : (t.maroon ? QColor(128, 0, 0) : QColor(0, 0, 0)));
        const int ascent = p.fontMetrics().ascent();
        // x and y give the text's top, so the ascent is added to reach the baseline that drawText
        // expects.
        p.drawText(t.x, t.y + ascent, GameText(t.text));
    }
}

void CopyIcon(const QImage& buildImage, QImage& background, int x, int y) {
    QPainter p(&background);
    CopyIcon(buildImage, p, background.rect(), x, y);
}

void CopyIcon(const QImage& buildImage, QPainter& p, const QRect& bounds, int x, int y) {
    // A square at x = -10 is clipped to 54 pixels wide at 0 and copied from column 10 of the build
    // image.
    const QRect target = QRect(x, y, kIconSize, kIconSize).intersected(bounds);
    if (target.isEmpty()) return;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target.topLeft(), buildImage,
                QRect(target.x() - x, target.y() - y, target.width(), target.height()));
}

}  // namespace talvar::ui
