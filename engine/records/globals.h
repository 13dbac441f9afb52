// Campaign globals shared by the subsystems. They live for the whole run.
#pragma once

#include <string>

#include "engine/records/records_game.h"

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

// The fog level every fog test reads for a side: a game that is over (level
// 0) and no side at all show everything, as level 1 does.
inline Word SideFog(long side) {
    if (!Game || side < 1 || side > 2) return kFogMinimal;
    const Word fog = Game->Sides[side].Fog;
    return fog == 0 ? static_cast<Word>(kFogMinimal) : fog;
}

// Whether `viewer` (for ViewerIsTold the viewing side) is told of an event of
// a formation of `side`: under full fog a side learns of the enemy only by
// sighting and the reports its messengers carry, so no text names an enemy
// formation or its hex. In a game by e-mail each side is a viewer.
inline bool SideIsTold(long viewer, long side) {
    return side == viewer || SideFog(viewer) != kFogFull;
}
inline bool ViewerIsTold(long side) { return SideIsTold(CurSide, side); }

// References between records are table indexes, 0 meaning none; these say
// whether a reference names an entry of its table.
inline constexpr bool ValidArmy(long a) { return a >= 1 && a <= 2; }
inline constexpr bool ValidLeader(long l) { return l >= 1 && l <= 34; }
inline constexpr bool ValidCorps(long c) { return c >= 1 && c <= 22; }
inline constexpr bool ValidDivision(long d) { return d >= 1 && d <= 105; }
inline constexpr bool ValidTown(long t) { return t >= 1 && t <= 52; }
inline constexpr bool ValidBridge(long b) { return b >= 1 && b <= 94; }

// A count kept in a Word stops at 0 and 65535 instead of wrapping.
inline constexpr Word WordCapped(long v) {
    return static_cast<Word>(v < 0 ? 0 : (v > 0xFFFF ? 0xFFFF : v));
}
inline constexpr Word AddCapped(Word a, long b) { return WordCapped(static_cast<long>(a) + b); }

// The running score (VPS.Current) stays within this far either side of 0:
// far beyond what any campaign reaches, and a file that holds more is
// refused. Points are added in wide arithmetic and the sum held to the
// range, so the score never wraps to the other side's end.
inline constexpr long kScoreLimit = 1000000000;
inline constexpr Integer ScorePlus(Integer score, long long points) {
    const long long v = static_cast<long long>(score) + points;
    return static_cast<Integer>(v < -kScoreLimit ? -kScoreLimit : (v > kScoreLimit ? kScoreLimit : v));
}

}  // namespace talvar
