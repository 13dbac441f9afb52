// The main window's map view: repainting, the icon composers, scrolling by
// the edge panels, the keys, the overview map and ScrollToHex.
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <deque>

#include "engine/records/globals.h"
#include "engine/records/view_globals.h"
#include "platform/modal.h"
#include "ui/window/map_view.h"
#include "ui/window/marengard.h"
#include "ui/window/scrolling.h"
#include "ui/pictures/unit_icons.h"
#include "ui/pictures/window_pictures.h"

namespace talvar::ui {

// The pause after a key: keys pressed meanwhile are held, in the order they
// came, and carried out one per pause, each followed by a pause of its own, so
// keys are paced as the game wants (and none is lost) without the window ever
// standing still.
class MapViewState : public QObject {
public:
    explicit MapViewState(TMarengard* w) : QObject(w), w_(w) {
        // The timer fires once per start, 200 ms after the last key that started it, and its
        // timeout carries out the held keys.
        keyPause.setSingleShot(true);
        keyPause.setInterval(kKeyPauseMs);
        QObject::connect(&keyPause, &QTimer::timeout, this, [this] { ReleaseHeldKey(); });
    }
    // Carries out held keys until one starts a new pause (the quit question
    // and keys that find no side set start none).
    void ReleaseHeldKey() {
        // A held key that reaches KeyScroll restarts keyPause, which ends the loop until the next
        // timeout. Escape and keys that find no side set or no game do not restart it, so the next
        // held key runs at once. Nothing is carried out once the window has closed.
        while (!heldKeys.empty() && !keyPause.isActive() && !w_->Closed()) {
            const int key = heldKeys.front();
            heldKeys.pop_front();
            w_->FormKeyDown(key, Qt::NoModifier);
        }
    }
    QTimer keyPause;
    std::deque<int> heldKeys;

private:
    TMarengard* w_;
};

// Must run before any key reaches the window: FormKeyDown uses mapView_ without a null check,
// while KeyPauseActive and EndKeyPause test for it. The state object is a child of the window, so
// Qt deletes it with the window.
void TMarengard::WireMapView() {
    mapView_ = new MapViewState(this);
    FillArrows(Arrows);
    FillSwords(Swords);
    // The composers draw into this RGB32 picture, which is the size of BuildImage itself, so it
    // must exist before the first icon is composed.
    QImage scratch(BuildImage->width(), BuildImage->height(), QImage::Format_RGB32);
    scratch.fill(Qt::black);
    BuildImage->SetPicture(scratch);

    // Each edge panel sets its own direction, and leaving any of the four stops the ticker.
    ScrollNorthPanel->OnMouseEnter = [this] { ScrollPanelEnter(kScrollNorth); };
    ScrollEastPanelPanel->OnMouseEnter = [this] { ScrollPanelEnter(kScrollEast); };
    ScrollSouthPanel->OnMouseEnter = [this] { ScrollPanelEnter(kScrollSouth); };
    ScrollWestPanel->OnMouseEnter = [this] { ScrollPanelEnter(kScrollWest); };
    for (platform::GradientPanel* p :
         {ScrollNorthPanel, ScrollEastPanelPanel, ScrollSouthPanel, ScrollWestPanel})
        p->OnMouseLeave = [this] { ScrollPanelLeave(); };
    ScrollTicker->OnTimer = [this] { ScrollTickerTimer(); };
    JumpMap->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
        JumpMapMouseDown(button, x, y);
    };
    OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) { return FormKeyDown(key, shift); };
    OnActivate = [this] { FormActivate(); };
}

// --- Repainting ---------------------------------------------------------

void TMarengard::PaintMap() {
    // Staleness is judged on FrTownNames alone, and FillTownPlates refills both lists together.
    if (TownPlatesStale(FrTownNames)) FillTownPlates(FrTownNames, AuTownNames);
    Pictures.FrenchImages.SetTransparent(true);
    Pictures.AustrianImages.SetTransparent(true);
    Pictures.RussianImages.SetTransparent(true);
    MapPictures pictures;
    pictures.map = &Pictures.MapBitmap;
    pictures.units = {&Pictures.FrenchImages, &Pictures.AustrianImages, &Pictures.RussianImages};
    pictures.frTownNames = &FrTownNames;
    pictures.auTownNames = &AuTownNames;
    pictures.arrows = &Arrows;
    pictures.swords = &Swords;
    // The result is drawn into Background, sized by Background itself. FormPaint later shows this
    // buffer.
    PaintMapView({Background.size(), profile_.depotNeedsTrueSide}, pictures, Background,
                 BuildImage->Picture());
}

void TMarengard::PaintOverview(QPainter& p) {
    PaintOverviewMap(p, Pictures.JumpBitmap, JumpMap->size(), profile_.overviewScale);
}

void TMarengard::FormActivate() {
    // Wrapped in a step so that a close asked for while the messages are processed waits until the
    // repaint has returned.
    RunStep([this] {
        FormPaint();
        ProcessMessages();
    });
}

// --- Icon composers -------------------------------------------------------

void TMarengard::SetUnitDrawing(int dvn) {
    ComposeIcon(DivisionIcon(dvn), ListsOf(Pictures), BuildImage->Picture());
}

void TMarengard::SetCorpsDrawing(int corps, int x, int y) {
    // CorpsIcon and WagonIcon may give no icon, and then nothing is drawn. Army, depot and
    // hospital icons are always composed and copied.
    if (const auto icon = CorpsIcon(corps)) ComposeAndCopy(*icon, x, y);
}

void TMarengard::SetArmyDrawing(int army, int x, int y) { ComposeAndCopy(ArmyIcon(army), x, y); }

void TMarengard::SetSupplyDrawing(int wagon, int x, int y) {
    if (const auto icon = WagonIcon(wagon)) ComposeAndCopy(*icon, x, y);
}

void TMarengard::SetDepotDrawing(int town, int x, int y) { ComposeAndCopy(DepotIcon(town), x, y); }

void TMarengard::SetHospitalDrawing(int town, int x, int y) {
    ComposeAndCopy(HospitalIcon(town), x, y);
}

void TMarengard::ComposeAndCopy(const IconDrawing& icon, int x, int y) {
    // BuildImage's picture is overwritten on every call. Only the copy into Background at (x, y)
    // lasts until the next PaintMap.
    ComposeIcon(icon, ListsOf(Pictures), BuildImage->Picture());
    CopyIcon(BuildImage->Picture(), Background, x, y);
}

// --- Scrolling ----------------------------------------------------------

void TMarengard::ScrollToHex(int x, int y) {
    // An invalid target or a missing game returns without a repaint.
    if (!ScrollTargetValid(x, y) || !Game) return;
    // The step scope spans the whole loop, because WaitPaced runs a local event loop in which a
    // close can be asked for. That close stays pending, and the loop checks closePending_ to stop
    // early. A run takes at most 36 passes, since the 36th jumps.
    StepScope step(*this);
    ScrollToHexRun run{x, y};
    for (;;) {
        const bool done = ScrollToHexPass(run);
        WaitPaced(kScrollStepMs);
        FormPaint();
        ProcessMessages();
        if (done || closePending_ || closed_) break;
    }
}

void TMarengard::CallScroller() {
    RunStep([this] {
        EdgeScrollStep();
        FormPaint();
        ProcessMessages();
    });
}

void TMarengard::ScrollTickerTimer() { CallScroller(); }

void TMarengard::ScrollPanelEnter(int dir) {
    // While ScrollEnabled is off, entering a panel neither sets ScrollDir nor starts the ticker.
    // Leaving always clears them both.
    if (!ScrollEnabled) return;
    ScrollDir = static_cast<Word>(dir);
    ScrollTicker->SetEnabled(true);
}

void TMarengard::ScrollPanelLeave() {
    ScrollDir = kScrollNone;
    ScrollTicker->SetEnabled(false);
}

void TMarengard::JumpMapMouseDown(Qt::MouseButton, int x, int y) {
    // Clicks before a side is set or a game exists are ignored.
    if (CurSide == 0 || !Game) return;
    RunStep([&] {
        JumpToOverviewPoint(x, y, profile_.overviewScale);
        FormPaint();
        ProcessMessages();
    });
}

bool TMarengard::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (mapView_->keyPause.isActive()) {
        // Still pausing after the last key: this one waits its turn (the quit
        // question too, behind the keys pressed before it).
        mapView_->heldKeys.push_back(key);
        return true;
    }
    // Escape is tested before the side check, so quitting works before a game is loaded, and it
    // starts no pause. The close() inside the step is carried out once the step has returned.
    if (key == Qt::Key_Escape) {
        RunStep([this] {
            if (!platform::AskYesNo(this, "Confirm", "Are you sure you want to quit?")) return;
            platform::Inform(this, "Information", "Leaving La Marengard.");
            CampaignTicker->SetEnabled(false);
            close();
        });
        return true;
    }
    // False leaves the key to the window's default handling.
    if (CurSide == 0 || !Game) return false;
    RunStep([&] {
        KeyScroll(key);
        FormPaint();
        ProcessMessages();
    });
    // The pause starts after every key that reaches KeyScroll, even one that does not move the
    // view. Only the eight scroll keys are reported as handled.
    mapView_->keyPause.start();
    switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: return true;
        default: return false;
    }
}

bool TMarengard::KeyPauseActive() const { return mapView_ && mapView_->keyPause.isActive(); }

// Ending the pause early does what its timeout would: the held keys are carried out now.
void TMarengard::EndKeyPause() {
    if (!mapView_ || !mapView_->keyPause.isActive()) return;
    mapView_->keyPause.stop();
    mapView_->ReleaseHeldKey();
}

}  // namespace talvar::ui
