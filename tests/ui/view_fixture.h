// A small campaign installed for the map view tests, with the window and
// selection globals saved and put back, and a view of 16 x 8 hexes from the
// top-left corner of the map.
#pragma once

#include <gtest/gtest.h>

#include "engine/records/globals.h"
#include "engine/records/view_globals.h"
#include "tests/support/campaign_fixture.h"

namespace talvar::test {

struct ViewGlobalsGuard {
    Word viewX = ViewX, viewY = ViewY, cols = ViewCols, rows = ViewRows, selX = SelX,
         selY = SelY, selArmy = SelArmy, selCorps = SelCorps, selDvn = SelDvn,
         scrollDir = ScrollDir, hexW = HexW, hexH = HexH;
    bool armySel = ArmySelected, corpsSel = CorpsSelected, dvnSel = DvnSelected,
         scrollEnabled = ScrollEnabled, grid = ShowGrid, names = ShowNames, forces = ShowForces,
         supply = ShowSupply, route = ShowRoute;
    ~ViewGlobalsGuard() {
        ViewX = viewX, ViewY = viewY, ViewCols = cols, ViewRows = rows, SelX = selX,
        SelY = selY, SelArmy = selArmy, SelCorps = selCorps, SelDvn = selDvn,
        ScrollDir = scrollDir, HexW = hexW, HexH = hexH;
        ArmySelected = armySel, CorpsSelected = corpsSel, DvnSelected = dvnSel,
        ScrollEnabled = scrollEnabled, ShowGrid = grid, ShowNames = names, ShowForces = forces,
        ShowSupply = supply, ShowRoute = route;
    }
};

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : campaign_(MakeCampaign()), install_(campaign_) {
        HexW = 54;
        HexH = 62;
        ViewX = 1;
        ViewY = 1;
        ViewCols = 16;
        ViewRows = 8;
        SelX = SelY = 0;
        SelArmy = SelCorps = SelDvn = 0;
        ArmySelected = CorpsSelected = DvnSelected = false;
        ScrollDir = 0;
        ScrollEnabled = true;
        ShowGrid = ShowNames = ShowRoute = false;
        ShowForces = ShowSupply = true;
        CurSide = kFrance;
        GameMode = kModeOrders;
        ClearStacks();
    }
    TGame& G() { return *campaign_.game; }
    TMap& M() { return *campaign_.map; }
    void SetFog(int fog) { G().Sides[CurSide].Fog = static_cast<Word>(fog); }
    void ClearStacks() {
        for (int x = 1; x <= kMapColumns; ++x)
            for (int y = 1; y <= kMapRows; ++y) {
                M()(x, y).StackNmbr = 0;
                for (int r = 1; r <= 2; ++r)
                    for (int i = 1; i <= kStackMax; ++i) M()(x, y).Stack[r][i] = 0;
            }
    }
    void Push(int x, int y, Byte kind, int index) {
        TerrainMap& h = M()(x, y);
        const int i = ++h.StackNmbr;
        h.Stack[kStackKindRow][i] = kind;
        h.Stack[kStackIndexRow][i] = static_cast<Byte>(index);
    }

    ViewGlobalsGuard views_;
    Campaign campaign_;
    CampaignInstall install_;
};

}  // namespace talvar::test
