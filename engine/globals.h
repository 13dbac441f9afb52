// Campaign globals shared by the subsystems. They live for the whole run.
#pragma once

#include <string>

#include "engine/records_game.h"

namespace talvar {

extern TGame* Game;          // the campaign record, on the heap
extern TMap* Map;            // the hex map, on the heap
extern TConnections Connections;
extern int ConnectionCount;  // records read from the connection file

extern Word CurSide;          // side played at this machine, 0 none
extern Word OtherPlayerSide;  // 2 in a play-by-e-mail game
extern Word GameMode;         // 0 idle, 1 movement, 2 orders, 4 combat
extern Word Pulse;            // hour of the movement phase
extern Word BorderCrossings;  // moves refused at the border this day
extern bool IsHost;
extern bool AutoSave;
extern std::string CurrentDateText;
extern std::string ConcludeDateText;
extern Word ScenarioChoice;
extern Word SideChoice;
extern Word FrenchFogChoice;
extern Word CoalitionFogChoice;

inline constexpr Word kModeIdle = 0;
inline constexpr Word kModeMovement = 1;
inline constexpr Word kModeOrders = 2;
inline constexpr Word kModeCombat = 4;

inline int OtherSide(int side) { return 3 - side; }

}  // namespace talvar
