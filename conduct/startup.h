// Start-up and scenario set-up: what the options dialog's choices do to a
// freshly read scenario, continuing a saved game, resuming the loaded game in
// the right state, and the "Load Game" / "Save Game" buttons.
//
// The dialogs themselves belong to the window; everything here runs without
// one and talks to it only through the window interface.
#pragma once

#include <functional>
#include <string>

#include "engine/records/globals.h"

namespace talvar {

// The options dialog's choices.
inline constexpr Word kChoiceCancelled = 0;
inline constexpr Word kChoiceSavedGame = 9;
inline constexpr Word kSideSolitaireCoalition = 1;
inline constexpr Word kSideSolitaireFrance = 2;
inline constexpr Word kSidePBEMFrance = 4;

inline constexpr const char* kDefaultPBEMName = "PBEM_name";
inline constexpr std::size_t kMaxFileNameLength = 79;

struct OptionsChoice {
    Word scenario = 1;       // ScenarioChoice
    Word side = kSideSolitaireFrance;
    Word frenchFog = kFogEnemy;
    Word coalitionFog = kFogEnemy;
    bool campaign = false;   // the "Campaign (extended)" box
    std::string gameName = kDefaultPBEMName;  // SavedGameTxt
};

// Puts the defaults into the four choice globals (as the dialog opens).
void ResetOptionChoices();

// Every hex of the playable rectangle StartX..EndX by StartY..EndY becomes
// part of the playing area.
void ActivatePlayableArea(const TGame& game, TMap& map);

// The extended campaign: the end date moves to the end of the campaigning
// season and the victory thresholds double. Scenario 3 has no extension.
// The 1809 campaigns (1, 2, 4) end on 14 July; the 1805 campaigns (5, 6, 7),
// which begin in the autumn, end on 5 December.
void ApplyExtendedCampaign(TGame& game, int scenario);

// Who plays which side; also sets CurSide, OtherPlayerSide and IsHost.
void ApplySideChoice(TGame& game, Word sideChoice, const std::string& gameName);
void ApplyFogChoice(TGame& game, Word frenchFog, Word coalitionFog);

// A new play-by-e-mail game's name becomes its file names: letters, digits,
// blanks, '-' and '_' only, 1 to 79 characters, and not the name of a shipped
// scenario or of the automatic save. On refusal `why` says what is wrong.
bool ValidPBEMName(const std::string& name, std::string& why);

// Routines of other parts of the game that start-up calls by name. Each is
// the game's own routine; tests may put a fake in its place.
struct StartupHooks {
    std::function<void()> DateShow;          // date texts and ticker interval
    std::function<void()> DetermineControl;  // control of the playable rectangle
    std::function<void()> SetStackNmbr;      // display stacks
    std::function<void()> Sighting;
    std::function<void()> StartOrders;       // TMarengard.StartOrders
    std::function<void()> PBEMStageSwitch;   // resuming a play-by-e-mail stage
    std::function<void()> OpenPBEMStage;     // the same, the password already given
    std::function<void()> MiniaturesRecover; // result of the battle in CurBattle
    std::function<void(Word side)> SetPassword;
    // The computer opponent's memory. LoadAI reads it; the game number is
    // the diary slot of the running game.
    std::function<void()> LoadAI;
    std::function<void()> SaveAI;
    std::function<Word()> AIGameNumber;
    std::function<void(Word)> SetAIGameNumber;
    std::function<Word(Word game)> AIGameFinalTurn;
    std::function<Word()> FindWeakestHistory;
    // Frees the computer opponent's memory when the program ends.
    std::function<void()> DestroyHistory;
};
StartupHooks& Hooks();
// Puts every hook back to the game's own routine.
void ResetHooks();

// Applies the choices of the options dialog for a scenario (1..7): reads the
// scenario pair and the connection file, then activates the playing area,
// extends the campaign, sets the sides and the fog levels. A new
// play-by-e-mail game then has the French player set the password.
// On failure nothing has changed and `error` says why.
bool SetUpScenario(const OptionsChoice& choice, std::string& error);

// "Continue a saved game": reads the pair as it was stored.
bool SetUpSavedGame(const std::string& fileName, std::string& error);

// CurSide from the Control flags: 2 when side 2 is played here (also when
// both are), else 1 when side 1 is, else unchanged.
void SetViewingSideFromControl();

// True on the first day of the campaign: Current has the day and month of Start.
bool IsFirstDay(const TGame& game);

// The resume steps of the main window's creation, after the game is loaded:
// a pending miniatures result, a solitaire game or a play-by-e-mail stage.
void ResumeLoadedGame();

// "Load Game": reads the chosen pair; refuses a play-by-e-mail game (it is
// continued from the options dialog). On success the selection is dropped
// and no panel is shown; the viewing side, the computer opponent's game
// number, the date texts, totals, control and display stacks are set up as
// at start-up and the window is repainted.
bool LoadGameFromFile(const std::string& fileName, std::string& error);

// "Save Game": writes the pair under the chosen name's base and, in a game
// not played by e-mail, the computer opponent's memory.
bool SaveGameToFile(const std::string& fileName, std::string& error);

}  // namespace talvar
