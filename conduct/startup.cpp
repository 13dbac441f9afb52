#include "conduct/startup.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "ai/history.h"
#include "conduct/miniatures.h"
#include "engine/day/control.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "conduct/passwords.h"
#include "conduct/pbem.h"
#include "conduct/sequencer.h"
#include "engine/map/sighting.h"
#include "engine/map/stacks.h"
#include "engine/day/startofday.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// The game's own routines; tests put fakes in their place.
StartupHooks GameRoutines() {
    StartupHooks h;
    h.DateShow = [] { DateShow(); };
    h.DetermineControl = [] {
        if (Game) DetermineControl(Game->StartX, Game->StartY, Game->EndX, Game->EndY);
    };
    h.SetStackNmbr = [] { SetStackNmbr(); };
    h.Sighting = [] { Sighting(); };
    h.StartOrders = [] { StartOrders(); };
    h.PBEMStageSwitch = PBEMStageSwitch;
    h.OpenPBEMStage = OpenPBEMStage;
    h.MiniaturesRecover = [] { talvar::MiniaturesRecover(); };
    // A player who leaves the new password's dialog ends the program.
    h.SetPassword = [](Word side) {
        if (!SetPassword(side)) Window()->CloseProgram();
    };
    h.LoadAI = [] { LoadAI(); };
    h.SaveAI = [] { SaveAI(); };
    h.AIGameNumber = [] { return AIMemory ? AIMemory->CurGameNbr : Word{0}; };
    h.SetAIGameNumber = [](Word n) { SetHistoryGameNumber(n); };
    h.AIGameFinalTurn = [](Word n) {
        return AIMemory && n >= 1 && n <= kDiarySlots ? AIMemory->GameSits[n].FinalTurn : Word{0};
    };
    h.FindWeakestHistory = [] { return WeakestHistorySlot(); };
    h.DestroyHistory = [] { DestroyHistory(); };
    return h;
}

StartupHooks g_hooks = GameRoutines();

bool IsNameChar(unsigned char c) {
    return std::isalnum(c) || c == ' ' || c == '-' || c == '_';
}

bool ValidFog(Word f) { return f >= kFogMinimal && f <= kFogFull; }

}  // namespace

StartupHooks& Hooks() { return g_hooks; }

void ResetHooks() {
    g_hooks = GameRoutines();
}

void ResetOptionChoices() {
    ScenarioChoice = 1;
    SideChoice = kSideSolitaireFrance;
    FrenchFogChoice = kFogEnemy;
    CoalitionFogChoice = kFogEnemy;
}

void ActivatePlayableArea(const TGame& game, TMap& map) {
    const long x0 = std::max<long>(game.StartX, 1);
    const long x1 = std::min<long>(game.EndX, kMapColumns);
    const long y0 = std::max<long>(game.StartY, 1);
    const long y1 = std::min<long>(game.EndY, kMapRows);
    for (long x = x0; x <= x1; ++x)
        for (long y = y0; y <= y1; ++y) map(x, y).Active = true;
}

void ApplyExtendedCampaign(TGame& game, int scenario) {
    switch (scenario) {
        case 1:
        case 2:
        case 4:
            game.Conclude.Month = 7;
            game.Conclude.Day = 14;
            break;
        case 5:
        case 6:
        case 7:
            game.Conclude.Month = 12;
            game.Conclude.Day = 5;
            break;
        default:
            return;  // scenario 3 already covers the whole season
    }
    // Doubled in wide arithmetic; a threshold too large to double stops at
    // the limit of an Integer.
    const auto twice = [](Integer v) {
        const long long d = 2LL * v;
        return static_cast<Integer>(std::clamp<long long>(d, INT32_MIN, INT32_MAX));
    };
    for (int s = 1; s <= 2; ++s) {
        game.VPS.MarginalToWin[s] = twice(game.VPS.MarginalToWin[s]);
        game.VPS.StrategicToWin[s] = twice(game.VPS.StrategicToWin[s]);
        game.VPS.DecisiveToWin[s] = twice(game.VPS.DecisiveToWin[s]);
    }
}

void ApplySideChoice(TGame& game, Word sideChoice, const std::string& gameName) {
    TPlayer& fr = game.Sides[1];
    TPlayer& co = game.Sides[2];
    switch (sideChoice) {
        case kSideSolitaireCoalition:
            fr.Control = false;
            fr.Server = false;
            co.Control = true;
            co.Server = false;
            IsHost = false;
            CurSide = 2;
            game.PBEM = false;
            break;
        case kSidePBEMFrance:
            fr.Control = true;
            fr.Server = true;
            co.Control = true;
            co.Server = false;
            IsHost = true;
            CurSide = 1;
            OtherPlayerSide = 2;
            game.PBEM = true;
            game.CurSegment = kSegNewGame;
            game.ToSegment = kSegFrenchOrders;
            game.ScenarioName.set(gameName.substr(0, kMaxFileNameLength));
            break;
        default:  // solitaire France
            fr.Control = true;
            fr.Server = false;
            co.Control = false;
            co.Server = false;
            IsHost = false;
            CurSide = 1;
            game.PBEM = false;
            break;
    }
}

void ApplyFogChoice(TGame& game, Word frenchFog, Word coalitionFog) {
    game.Sides[1].Fog = frenchFog;
    game.Sides[2].Fog = coalitionFog;
}

bool ValidPBEMName(const std::string& name, std::string& why) {
    if (name.find_first_not_of(' ') == std::string::npos) {
        why = "Please give the game a name.";
        return false;
    }
    if (name.size() > kMaxFileNameLength) {
        why = "The game's name may have at most 79 characters.";
        return false;
    }
    for (unsigned char c : name) {
        if (!IsNameChar(c)) {
            why = "The game's name becomes its file names: use only letters, digits, "
                  "blanks, '-' and '_'.";
            return false;
        }
    }
    return !IsReservedGameName(name, why);
}

bool SetUpScenario(const OptionsChoice& choice, std::string& error) {
    if (choice.scenario < 1 || choice.scenario > 7) {
        error = "There is no scenario " + std::to_string(choice.scenario) + ".";
        return false;
    }
    if (choice.side != kSideSolitaireCoalition && choice.side != kSideSolitaireFrance &&
        choice.side != kSidePBEMFrance) {
        error = "Please choose a side.";
        return false;
    }
    if (!ValidFog(choice.frenchFog) || !ValidFog(choice.coalitionFog)) {
        error = "Please choose the fog of war of both sides.";
        return false;
    }
    if (choice.side == kSidePBEMFrance && !ValidPBEMName(choice.gameName, error)) return false;

    LoadedCampaign c;
    if (!ReadScenarioPair(ScenarioBaseName(choice.scenario), c, error)) return false;
    TGame& g = *reinterpret_cast<TGame*>(c.game.data());
    TMap& m = *reinterpret_cast<TMap*>(c.map.data());
    ActivatePlayableArea(g, m);
    if (choice.campaign) ApplyExtendedCampaign(g, choice.scenario);
    InstallCampaign(c);

    ApplySideChoice(*Game, choice.side, choice.gameName);
    if (choice.side == kSidePBEMFrance) g_hooks.SetPassword(1);
    ApplyFogChoice(*Game, choice.frenchFog, choice.coalitionFog);
    NoteNewGameSetUpHere(choice.side == kSidePBEMFrance);
    return true;
}

bool SetUpSavedGame(const std::string& fileName, std::string& error) {
    NoteNewGameSetUpHere(false);
    return LoadGamePair(fileName, error);
}

void SetViewingSideFromControl() {
    if (Game->Sides[1].Control) CurSide = 1;
    if (Game->Sides[2].Control) CurSide = 2;
}

bool IsFirstDay(const TGame& game) {
    return game.Current.Day == game.Start.Day && game.Current.Month == game.Start.Month;
}

namespace {

// A resumed game continues in the diary slot its record carries; a slot
// outside 1..16 gives way to the one the memory chooses, which the record
// then carries.
void ResumeAIGameNumber() {
    g_hooks.SetAIGameNumber(Game->AINmbr);
    const Word n = g_hooks.AIGameNumber();
    if (n != 0) Game->AINmbr = n;
}

}  // namespace

void ResumeLoadedGame() {
    TalvarWindow* w = Window();
    if (Game->MiniRecover && !Game->PBEM) {
        g_hooks.LoadAI();
        ResumeAIGameNumber();
        SetViewingSideFromControl();
        g_hooks.MiniaturesRecover();
        w->SetPhaseText("Combat Phase");
        GameMode = kModeCombat;
        Game->MiniRecover = false;
        Game->CurBattle = 0;
        g_hooks.StartOrders();
        return;
    }
    // A game by e-mail rolls the dice of the pair as it was received.
    if (Game->PBEM) SeedDiceFromReceivedPair();
    if (Game->MiniRecover) {
        // The result is entered by the player whose stage the file waits for.
        const Word owner = StageOwner(Game->ToSegment);
        if (owner == 0 || !CheckPassword(owner)) {
            w->CloseProgram();
            return;
        }
        w->SetPhaseText("Battle Phase");
        for (Word b = 1; b <= 15; ++b) {
            if (IsMiniaturesBattle(Game->BtlList[b])) {
                Game->CurBattle = b;
                g_hooks.MiniaturesRecover();
            }
        }
        GameMode = kModeCombat;
        Game->CurBattle = 0;
        Game->MiniRecover = false;
        // The game goes on with the stage the file waits for; left here, the
        // player could neither go on nor keep the result entered.
        g_hooks.OpenPBEMStage();
        return;
    }
    if (!Game->PBEM) {
        GameMode = kModeIdle;
        g_hooks.LoadAI();
        if (IsFirstDay(*Game)) {
            Word n = g_hooks.AIGameNumber();
            if (g_hooks.AIGameFinalTurn(n) != 0) {
                ++n;
                if (n > 16) n = g_hooks.FindWeakestHistory();
            }
            g_hooks.SetAIGameNumber(n);
            Game->AINmbr = n;
        } else {
            ResumeAIGameNumber();
        }
        SetViewingSideFromControl();
        g_hooks.StartOrders();
    } else {
        g_hooks.PBEMStageSwitch();
    }
    if (IsFirstDay(*Game)) g_hooks.Sighting();
}

bool LoadGameFromFile(const std::string& fileName, std::string& error) {
    LoadedCampaign c;
    if (!ReadGamePair(fileName, c, error)) return false;
    if (c.G().PBEM) {
        error = "This game is played by e-mail. Continue it from the options dialog "
                "with \"Continue a saved game\".";
        return false;
    }
    if (c.G().MiniRecover) {
        error = "This game waits for a miniatures battle result. Continue it from the "
                "options dialog with \"Continue a saved game\".";
        return false;
    }
    // Load Game is offered in the orders phase and once a campaign is over;
    // a campaign whose last day had no battle ends outside the orders phase,
    // and the game loaded then takes up its own orders phase all the same.
    const bool resting = GameMode == kModeOrders || Game->GameOver;
    InstallCampaign(c);
    if (resting) GameMode = kModeOrders;
    SetReplayPicture(nullptr);  // a replay's picture belonged to the game replaced
    // The selection named formations of the game just replaced: in the loaded
    // game the same numbers are other formations, perhaps the enemy's.
    ClearSelection();
    TalvarWindow* w = Window();
    w->SetDisplayPanel(kPanelNone);
    // The loaded game goes on exactly as it was saved: the totals, the
    // control of the map and every other value the pair holds stand as read,
    // nothing is recounted. Set here besides the memory: its diary slot, which
    // LoadAI leaves at the weakest slot, goes back to the one the record
    // carries (AINmbr); and what the files do not hold: the viewing side,
    // from the side the record gives the player, the date texts and the
    // campaign timer, and the display stacks.
    g_hooks.LoadAI();
    ResumeAIGameNumber();
    SetViewingSideFromControl();
    g_hooks.DateShow();
    w->SetDateText(CurrentDateText);
    if (GameMode == kModeOrders) {
        w->ShowToolButton(ToolButton::EndOrders, !Game->GameOver);
        // The status line tells of the game now loaded: a campaign over, or
        // its orders phase.
        w->SetPhaseText(Game->GameOver ? kCampaignOverPhase : "Orders Phase");
        w->SetMessageText(Game->GameOver ? kCampaignOverPrompt : "");
    }
    g_hooks.SetStackNmbr();
    w->FormPaint();
    w->ProcessMessages();
    return true;
}

bool SaveGameToFile(const std::string& fileName, std::string& error) {
    if (!SaveGameAs(fileName, error)) return false;
    if (!Game->PBEM) g_hooks.SaveAI();
    return true;
}

}  // namespace talvar
