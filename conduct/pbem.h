// The stages of a game played by e-mail: each of two machines plays one
// side, and after every stage the program writes the game pair under the
// game's name, tells the player to send it, and ends. The Coalition's orders
// are followed at once by the whole day's movement and end of day; each
// player then replays that day hour by hour with the messages meant for its
// side.
#pragma once

#include "engine/records/types.h"

namespace talvar {

// Opening a file of a game played by e-mail: the game's name is checked as
// a typed one, the stage owner gives the password (or the Coalition sets its
// own on the first day, when it has none yet), and the stage the file waits
// for is opened. A wrong password, a cancelled dialog or a bad name ends the
// program with nothing written. France's first orders open without the
// password only in the run that set the game up (NoteNewGameSetUpHere): a
// received file always asks its owner's password, whatever it says of itself.
void PBEMStageSwitch();
// Whether the running game was set up by this run of the program (a new game
// by e-mail whose French password was just set) or read from a file.
void NoteNewGameSetUpHere(bool setUpHere);

// The dice of a stage come from the game pair as it was received: the same
// files opened again roll the same day and the same battles, so a day cannot
// be rolled again by reopening them. SeedDiceFromReceivedPair takes the seed
// from the running Game and Map (right after they were read) and seeds the
// dice; ReseedStageDice seeds them again with it where the stage's outcome is
// rolled, so nothing the player looked at meanwhile changes the rolls.
void SeedDiceFromReceivedPair();
void ReseedStageDice();
// The orders stage of Side after its battle replay: the stages played and
// awaited, "Next Phase" and the orders phase.
void OpenOrdersAfterBattleReplay(Word Side);
// The same stage opened after its owner has given the password (a pending
// miniatures result was entered first).
void OpenPBEMStage();

// The end of an orders stage ("Next Phase" after the automatic save). After
// the Coalition's orders the whole day runs. The pair is then written and
// the program ends; a failed write keeps it open with a message, and the
// next press only tries the write again.
void PBEMEndOrdersStage();

// The whole day's movement (hours 1 to 24) and end of day in one call.
void StartPBEMMovementPhase();
// The play-by-e-mail end of day.
void PBEMEndOfTurn();

// "Turn Playback": replays the day for the viewing side, then opens its
// orders (or the battle plans).
void PlaybackBtnClick();

// Replays the day's movement for CurSide as a picture: the formations are
// drawn moving from a copy of the positions they held when the day began;
// nothing of the campaign changes. Every step of the day is shown at its
// hour, those of the evening with hour 24. The side's messages are shown at
// their hours (those of the morning first) and every message of the side is
// freed. Ends by starting the orders phase.
void PlaybackMovement();

// The end of a stage that changed the game: the pair is written under the
// game's name, the player is told to send it and the program ends. A failed
// write keeps the program open with a message and "Next Phase" shown, whose
// press only tries the write again.
void FinishPBEMStage();

// The owner of a stage: France for stages 1, 3 and 5, the Coalition for
// 2, 4 and 6; 0 for anything else.
Word StageOwner(Word segment);

}  // namespace talvar
