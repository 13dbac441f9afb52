#include "conduct/pbem.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/losses.h"
#include "conduct/pbem_battles.h"
#include "engine/records/build_profile.h"
#include "engine/day/control.h"
#include "engine/command/corps_command.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/hq_movement.h"
#include "engine/records/messages.h"
#include "engine/command/messengers.h"
#include "battle/overrun.h"
#include "conduct/passwords.h"
#include "engine/command/reinforce.h"
#include "engine/command/reports.h"
#include "conduct/sequencer.h"
#include "engine/map/sighting.h"
#include "engine/map/stacks.h"
#include "engine/day/startofday.h"
#include "conduct/startup.h"
#include "engine/day/supply.h"
#include "engine/day/totals.h"
#include "engine/day/victory.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// The pair of the finished stage could not be written: "Next Phase" only
// tries the write again.
bool g_pairPending = false;

TalvarWindow& W() { return *Window(); }

bool AnyPitchedBattleSlot() {
    for (int s = 1; s <= 15; ++s)
        if (Game->BtlList[s].btltype == kBtlPitched) return true;
    return false;
}

// A battle to replay: a slot with a hex whose plans are not both left to the
// tabletop.
bool AnyBattleToReplay() {
    for (int s = 1; s <= 15; ++s) {
        const auto& slot = Game->BtlList[s];
        if (slot.xx != 0 && slot.BattlePlan[1] != kPlanMiniatures && slot.BattlePlan[2] != kPlanMiniatures) return true;
    }
    return false;
}

// A new game set up by this run: its first French orders open without a
// password. Known only here, never read from a file.
bool g_setUpHere = false;

// The seed of the stage's dice, taken from the pair received.
std::uint64_t g_stageSeed = 0;

// Ends the program without writing anything.
void Refuse() { W().CloseProgram(); }

void ShowReplayButton() {
    W().ShowToolButton(ToolButton::Playback, true);
    W().ShowToolButton(ToolButton::EndOrders, false);
}

// The battle replay of stage 5 or 6, or the orders when there is none.
void OpenBattleReplayStage() {
    const Word stage = Game->ToSegment;
    if (AnyBattleToReplay()) {
        Game->CurSegment = stage;
        W().ShowToolButton(ToolButton::BattlePlayback, true);
        W().ShowToolButton(ToolButton::EndOrders, false);
        if (stage == kSegFrenchBattleReplay && Profile().kind == BuildKind::Standard)
            Game->ToSegment = kSegCoalitionBattleReplay;
        return;
    }
    W().SetTickerEnabled(Ticker::PBEMBattlePlayback, false);
    OpenOrdersAfterBattleReplay(stage == kSegFrenchBattleReplay ? kFrance : kCoalition);
}

// The formation's steps of the hour Pulse, in the order they were made: the
// picture moves along each from the hex it left. A formation whose earliest
// steps of the day fell out of its trail is shown from the hex its recorded
// steps begin at.
template <typename Unit, typename Shown>
void ReplaySteps(const Unit& unit, int entries, ReplayPicture::Place& place, const Shown& shown) {
    for (int k = 1; k <= entries; ++k) {
        const TLocation& step = unit.Playback[k];
        if (step.dir == 0 || step.hour != Pulse) continue;
        TrX = step.x;
        TrY = step.y;
        Mover(step.dir);
        place.x = TrX;
        place.y = TrY;
        shown();
    }
}

template <typename Unit>
ReplayPicture::Place StartPlace(const Unit& unit) {
    if (unit.StartX != 0) return {unit.StartX, unit.StartY};
    return {unit.LX, unit.LY};
}

// Shows every message of the side stored at this hour and frees it.
void ShowMessagesOfHour(Word side, Word hour) {
    for (Word i = CheckForMessagesToDisplay(side, hour); i != 0;
         i = CheckForMessagesToDisplay(side, hour))
        DisplayPlaybackMessage(i);
}

// The picture of the day being replayed: from the opening of a replay stage
// the map shows the formations where the day began.
ReplayPicture g_day;

void ShowDayStart() {
    for (int a = 1; a <= 2; ++a) g_day.Army[a] = StartPlace(Game->ArmyHQ[a]);
    for (int c = 1; c <= 22; ++c) g_day.Corps[c] = StartPlace(Game->CrpsHQ[c]);
    for (int d = 1; d <= 105; ++d) g_day.Dvn[d] = StartPlace(Game->Dvn[d]);
    SetReplayPicture(&g_day);
}

// Drops the picture however the replay is left.
class PictureScope {
public:
    PictureScope() { ShowDayStart(); }
    ~PictureScope() { SetReplayPicture(nullptr); }
    PictureScope(const PictureScope&) = delete;
    PictureScope& operator=(const PictureScope&) = delete;
};

}  // namespace

// Writes the pair under the game's name; only then is the player told to
// send it and the program ended. A failed write keeps the program open.
void FinishPBEMStage() {
    std::string error;
    const std::string name = Game->ScenarioName.str();
    bool written = ValidPBEMName(name, error);
    if (written) written = WritePBEMPair(error);
    if (!written) {
        g_pairPending = true;
        MessageDialog("The game files could not be written. " + error +
                      " Press Next Phase to try again.");
        W().ShowToolButton(ToolButton::EndOrders, true);
        return;
    }
    g_pairPending = false;
    MessageDialog("Send files to other player");
    W().CloseProgram();
}

Word StageOwner(Word segment) {
    switch (segment) {
        case kSegFrenchOrders:
        case kSegFrenchReplay:
        case kSegFrenchBattleReplay: return kFrance;
        case kSegCoalitionOrders:
        case kSegCoalitionReplay:
        case kSegCoalitionBattleReplay: return kCoalition;
        default: return 0;
    }
}

namespace {

// Opens the stage the file waits for; `ask` is false when its owner's
// password has been given already in this opening.
void SwitchStage(bool ask) {
    const auto passwordOf = [ask](Word side) { return !ask || CheckPassword(side); };
    std::string why;
    if (!ValidPBEMName(Game->ScenarioName.str(), why)) {
        MessageDialog("This game cannot be continued: its name is not a safe file name. " + why);
        Refuse();
        return;
    }
    const Word stage = Game->ToSegment;
    const bool firstDay = IsFirstDay(*Game);
    // Only the opening right after the set-up skips the French password.
    const bool setUpHere = g_setUpHere;
    g_setUpHere = false;
    switch (stage) {
        case kSegFrenchOrders:
            if (!setUpHere && !passwordOf(kFrance)) return Refuse();
            CurSide = kFrance;
            Game->CurSegment = kSegFrenchOrders;
            StartOrders();
            break;
        case kSegCoalitionOrders: {
            // The Coalition sets its password once, at its first stage; a
            // file that holds one asks it, whatever its date says.
            const bool newPassword = firstDay && !PasswordIsSet(Game->Sides[kCoalition]);
            if (newPassword ? !SetPassword(kCoalition) : !passwordOf(kCoalition)) return Refuse();
            Game->CurSegment = kSegCoalitionOrders;
            StartOrders();
            break;
        }
        case kSegFrenchReplay:
        case kSegCoalitionReplay:
            if (!passwordOf(StageOwner(stage))) return Refuse();
            Game->CurSegment = stage;
            ShowReplayButton();
            ShowDayStart();
            break;
        case kSegFrenchBattleReplay:
        case kSegCoalitionBattleReplay:
            if (!passwordOf(StageOwner(stage))) return Refuse();
            OpenBattleReplayStage();
            break;
        default:
            break;
    }
}

}  // namespace

void OpenOrdersAfterBattleReplay(Word Side) {
    const bool battles = Game->TotalBattles != 0;
    if (Side == kFrance) {
        Game->CurSegment = kSegFrenchOrders;
        Game->ToSegment = battles ? kSegCoalitionBattleReplay : kSegCoalitionOrders;
    } else {
        Game->CurSegment = kSegCoalitionOrders;
        Game->ToSegment = battles ? kSegFrenchReplay : kSegFrenchOrders;
    }
    W().ShowToolButton(ToolButton::EndOrders, !Game->GameOver);
    W().SetPhaseText("Orders Phase");
    GameMode = kModeOrders;
    Game->CurBattle = 0;
}

void PBEMStageSwitch() { SwitchStage(true); }

void NoteNewGameSetUpHere(bool setUpHere) { g_setUpHere = setUpHere; }

void SeedDiceFromReceivedPair() {
    // The passwords' places are left out: their salts are the only bytes
    // drawn at random, and setting a password anew must not roll the day
    // anew either.
    std::vector<unsigned char> game(kGameSize);
    std::memcpy(game.data(), Game, kGameSize);
    TGame& campaign = *reinterpret_cast<TGame*>(game.data());
    for (int s = 1; s <= 2; ++s) ClearPassword(campaign.Sides[s]);
    unsigned char digest[8] = {};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof digest);
    crypto_generichash_update(&state, game.data(), game.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(Map), sizeof(TMap));
    crypto_generichash_final(&state, digest, sizeof digest);
    std::memcpy(&g_stageSeed, digest, sizeof g_stageSeed);
    ReseedStageDice();
}

void ReseedStageDice() { Randomize(g_stageSeed); }

void OpenPBEMStage() { SwitchStage(false); }

void PBEMEndOrdersStage() {
    DayStepScope scope;
    if (g_pairPending) {
        FinishPBEMStage();
        return;
    }
    if (Game->CurSegment == kSegFrenchOrders) {
        Game->ToSegment = IsFirstDay(*Game) ? kSegCoalitionOrders : kSegCoalitionReplay;
        if (Game->TotalBattles != 0 && AnyPitchedBattleSlot())
            Game->ToSegment = kSegCoalitionBattleReplay;
    } else if (Game->CurSegment == kSegCoalitionOrders) {
        Game->ToSegment = kSegFrenchReplay;
        W().SetMessageText("");
        W().SetHour(0);
        MarkStartHexes(true);
        ReseedStageDice();
        EndOrders();
    }
    FinishPBEMStage();
}

void StartPBEMMovementPhase() {
    DayStepScope scope;
    NoteDayStep("StartPBEMMovementPhase");
    // Both players have replayed the day before (the French at stage 3, the
    // Coalition at stage 4, each freeing its own messages): whatever the log
    // still holds is stale, and the morning gives its places to this day's
    // messages.
    Morning(kEmailDay);

    // The whole day's hours in this one call: 24 division passes, each
    // hour's movers after the divisions of the same hour.
    for (Pulse = 1; Pulse <= 24; ++Pulse) {
        NoteDayStep("PBEMHour", Pulse);
        PlayHour(kEmailDay);
        ControlOfPlayableArea();
    }
    // The evening belongs to the last hour: the moves and messages of the
    // end of day (shattered corps falling back, the weather) are stamped
    // hour 24, so the replay shows them with that hour's steps.
    Pulse = 24;
    W().SetPhaseText("Housekeeping/AI Phase");
    PBEMEndOfTurn();
}

void PBEMEndOfTurn() {
    DayStepScope scope;
    NoteDayStep("PBEMEndOfTurn");
    Evening(kEmailDay);
}

void PlaybackBtnClick() {
    if (DayStepRunning()) return;
    DayStepScope scope;
    const Word stage = Game->CurSegment;
    if (stage != kSegFrenchReplay && stage != kSegCoalitionReplay) return;
    W().ShowToolButton(ToolButton::Playback, false);
    MessageDialog("Movement");
    PlaybackMovement();
    const bool french = stage == kSegFrenchReplay;
    Game->CurSegment = french ? kSegFrenchOrders : kSegCoalitionOrders;
    if (french) Game->ToSegment = kSegCoalitionReplay;
    if (Game->TotalBattles != 0) {
        // The battle plans of both sides come next: no orders meanwhile.
        W().ShowToolButton(ToolButton::EndOrders, false);
        Game->CurSegment = french ? kSegFrenchBattleReplay : kSegCoalitionBattleReplay;
        Game->ToSegment = french ? kSegCoalitionReplay : kSegFrenchBattleReplay;
        if (!french) Game->CurBattle = 0;
        SelectPBEMBattlePlans();
        return;
    }
    ScenarioOver();
}

void PlaybackMovement() {
    DayStepScope scope;
    const Word side = CurSide;
    {
        const PictureScope shown;
        ReplayPicture& picture = g_day;
        RepaintDay();
        ShowMessagesOfHour(side, 0);
        const auto replayHour = [&](auto& table, int count, int entries, auto placeOf) {
            for (int i = 1; i <= count; ++i) {
                const auto& unit = table[i];
                if (!unit.Active || unit.Side == 0) continue;
                ReplaySteps(unit, entries, placeOf(i), [] {
                    RepaintDay();
                    W().Sleep(500);
                });
            }
        };
        for (Pulse = 1; Pulse <= 24; ++Pulse) {
            W().SetHour(Pulse);
            replayHour(Game->Dvn, 105, 5, [&](int i) -> ReplayPicture::Place& { return picture.Dvn[i]; });
            replayHour(Game->CrpsHQ, 22, 5, [&](int i) -> ReplayPicture::Place& { return picture.Corps[i]; });
            replayHour(Game->ArmyHQ, 2, 10, [&](int i) -> ReplayPicture::Place& { return picture.Army[i]; });
            ShowMessagesOfHour(side, Pulse);
            W().ProcessMessages();
        }
        ShowMessagesOfHour(side, 25);
        // Whatever else the log holds for this side is of no hour of the
        // replay: it is passed and freed.
        for (int i = 1; i <= 100; ++i)
            if (Game->MsgList[i].Side == side) Game->MsgList[i] = TMessagePlayback{};
    }
    RepaintDay();  // the formations where they truly stand
    StartOrders();
}

}  // namespace talvar
