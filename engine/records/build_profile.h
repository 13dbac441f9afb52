// The three programs built from the one source: the standard build, the
// low-resolution build and the XP build. They differ in the main window's
// layout, the overview picture, the application title and a few behaviours;
// the program entry picks its profile before anything else runs.
#pragma once

namespace talvar {

enum class BuildKind { Standard, LowRes, XP };

struct Size2 {
    int w;
    int h;
    bool operator==(const Size2&) const = default;
};

struct BuildProfile {
    BuildKind kind;
    const char* title;         // application title; empty: none is set
    Size2 window;              // window size set at creation
    Size2 client;              // the form's designed client area
    Size2 mapView;             // CampaignMap and the back buffer Background
    int viewCols, viewRows;    // visible hexes
    const char* overviewFile;  // overview picture
    int overviewScale;         // pixels per hex on the overview
    Size2 jumpMap;             // the overview paint box
    Size2 bottomPanel;         // the information panels' frame
    bool optionsBackground;    // the options dialog shows its background picture
    // Under full fog, a depot is drawn only when the town's true side is also
    // the viewing side.
    bool depotNeedsTrueSide;
    // The stage awaited becomes 6 as soon as the French battle replay is offered.
    bool earlyStageSix;
};

const BuildProfile& ProfileFor(BuildKind kind);
// The running program's profile (the standard build until one is chosen).
const BuildProfile& Profile();
void SetProfile(BuildKind kind);

}  // namespace talvar
