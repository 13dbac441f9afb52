/*
 * Defines the campaign globals declared in globals.h, each starting empty: null pointers, a zeroed
 * table, zero counts and modes, false flags and empty texts.
 */
#include "engine/records/globals.h"

namespace talvar {

// Both start null; every save function refuses to write while either is null, and SideFog checks
// Game before reading it.
TGame* Game = nullptr;
TMap* Map = nullptr;
TConnections Connections{};
int ConnectionCount = 0;

Word CurSide = 0;
Word OtherPlayerSide = 0;
Word GameMode = 0;
Word Pulse = 0;
Word BorderCrossings = 0;
bool IsHost = false;
bool AutoSave = false;
std::string CurrentDateText;
std::string ConcludeDateText;
Word ScenarioChoice = 0;
Word SideChoice = 0;
Word FrenchFogChoice = 0;
Word CoalitionFogChoice = 0;

}  // namespace talvar
