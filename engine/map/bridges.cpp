// Bridge work.
#include "engine/map/bridges.h"

#include <string>

#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/records/messages.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

constexpr int kPreparationPulses = 4;
constexpr int kMovePulsesMax = 20;


bool OnObjective(const TDivision& d) { return d.LX == d.OX && d.LY == d.OY; }

std::string HexText(const TDivision& d) { return NumToStr(d.LX) + "," + NumToStr(d.LY); }

// Bridge texts are shown to whoever is viewing, unless the engineers are the
// enemy of a viewer under full fog, or kept for the division's side in a game
// played by e-mail.
void Show(const TDivision& d, const std::string& text) {
    if (Game->PBEM)
        SaveMessage(d.Side, text);
    else if (ViewerIsTold(d.Side))
        MessageDialog(text);
}

}  // namespace

void BridgeConstruction(Word Division) {
    if (Division == 0) return;
    TDivision& d = Game->Dvn[Division];
    if (d.TrType != kTroopEngineers) return;
    // A number beyond the bridge table is no bridge at all.
    TBridge* bridge = ValidBridge(d.BridgeNmbr) ? &Game->Bridges[d.BridgeNmbr] : nullptr;

    // Wooden and stone bridges can be worked on most pulses wherever the
    // engineers stand; otherwise the work needs the objective, held by the
    // division's side, with the bridge missing or damaged.
    bool works = false;
    if (bridge != nullptr && bridge->BridgeType == kBridgeWooden) works = Random(6) < 4;
    if (bridge != nullptr && bridge->BridgeType == kBridgeStone) works = Random(6) < 5;
    if (!works) {
        const bool held = TMap::OnMap(d.LX, d.LY) && (*Map)(d.LX, d.LY).Side == d.Side;
        works = OnObjective(d) && held && (bridge == nullptr || bridge->Damage != 0);
    }
    if (!works) return;

    int points = 0;
    if (Random(20) <= 9) points = 1 + Random(2);
    if (bridge == nullptr) return;
    bridge->Damage = static_cast<Word>(bridge->Damage > points ? bridge->Damage - points : 0);
    if (bridge->Damage == 0) {
        d.CurStance = kStanceFallBack;
        Show(d, "Bridge repair at " + HexText(d) + " is finished");
    }
}

void BridgeDemolition(Word Division) {
    if (Division == 0) return;
    TDivision& d = Game->Dvn[Division];
    if (!OnObjective(d) || !ValidBridge(d.BridgeNmbr) || d.CurStance != kStanceDemolishBridge)
        return;
    TBridge& bridge = Game->Bridges[d.BridgeNmbr];

    if (d.DemolishTime < kPreparationPulses) {
        ++d.DemolishTime;
        const std::string text = d.Name.str() + " is preparing to destroy bridge";
        if (Game->PBEM)
            SaveMessage(d.Side, text);
        else if (ViewerIsTold(d.Side))
            AnnounceBridgeDemolition(text);
        const int wait = d.MovePulses + 1 + Random(3);
        d.MovePulses = static_cast<Byte>(wait > kMovePulsesMax ? kMovePulsesMax : wait);
        return;
    }

    int amount = 0;
    switch (Random(6)) {
        case 0: amount = 3 + Random(3); break;
        case 1: amount = 5 + Random(3); break;
        case 2: amount = 7 + Random(3); break;
        case 3: amount = 9 + Random(6); break;
        case 4: amount = 11 + Random(6); break;
        default: amount = 13 + Random(6); break;
    }
    bridge.Damage = AddCapped(bridge.Damage, amount);
    if (bridge.Damage < bridge.BridgePts)
        Show(d, "Bridge at " + HexText(d) + " is damaged (" + NumToStr(amount) + ")");
    else
        Show(d, "Bridge at " + HexText(d) + " is destroyed");
    d.CurStance = kStanceFallBack;
}

}  // namespace talvar
