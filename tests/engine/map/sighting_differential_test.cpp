// The sighting the game runs against the literal one on many random
// campaigns: divisions crowded round a few hexes (contact, cavalry one hex
// off, intruders in fortified towns), towns linked at random, every fog level
// for both sides, viewers of both sides and of none, report tables partly or
// wholly full, and now and then a division or town off the map. Each
// campaign is given a run of passes with small moves between them (the game
// keeps what it can from one pass to the next), the same moves on both
// copies. After every pass both copies must be the same byte for byte, and
// both must have drawn the same dice, with the same ranges, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/map/town_links.h"
#include "engine/records/dice.h"
#include "engine/records/globals.h"
#include "engine/map/hexgeo.h"
#include "engine/command/reports.h"
#include "engine/map/sighting.h"
#include "tests/support/scripted_dice.h"

namespace talvar {
namespace {

// Draws from its own generator and keeps the range of every draw.
class LoggedDice final : public DiceSource {
public:
    explicit LoggedDice(std::uint32_t seed) : rng_(seed) {}
    int Draw(int n) override {
        ranges.push_back(n);
        return static_cast<int>(rng_() % static_cast<std::uint32_t>(n));
    }
    std::vector<int> ranges;

private:
    std::mt19937 rng_;
};

class Campaigns {
public:
    explicit Campaigns(std::uint32_t seed) : rng_(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    void Links() {
        Connections = TConnections{};
        const int n = Pick(0, 120);
        for (int i = 1; i <= n; ++i)
            Connections[i] = TConnect{static_cast<Word>(Pick(1, 52)), static_cast<Word>(Pick(1, 52)), 0,
                                      static_cast<Word>(Pick(1, 2))};
        RebuildTownLinks();
    }

    // A hex near one of the campaign's crowds, now and then off the map:
    // just past its last column or row (next to a crowd at the edge) or far
    // beyond it.
    void Place(Word& x, Word& y, bool offMapAllowed) {
        const auto& [cx, cy] = crowds_[static_cast<std::size_t>(Pick(0, static_cast<int>(crowds_.size()) - 1))];
        if (offMapAllowed && Chance(4)) {
            if (Chance(20)) {
                x = static_cast<Word>(Pick(0, 400));
                y = static_cast<Word>(Pick(24, 400));
            } else if (Chance(50)) {
                x = static_cast<Word>(kMapColumns + 2 + Pick(0, 1));
                y = static_cast<Word>(std::clamp(cy + Pick(-1, 1), 0, 400));
            } else {
                x = static_cast<Word>(std::clamp(cx + Pick(-1, 1), 0, 400));
                y = static_cast<Word>(kMapRows + 2 + Pick(0, 1));
            }
            return;
        }
        x = static_cast<Word>(std::clamp(cx + Pick(-2, 2), 0, kMapColumns + 1));
        y = static_cast<Word>(std::clamp(cy + Pick(-2, 2), 0, kMapRows + 1));
    }

    void Fill(TGame& g) {
        std::memset(static_cast<void*>(&g), 0, sizeof(TGame));
        crowds_.clear();
        // Crowds anywhere, some on the map's last column or row.
        for (int i = Pick(1, 8); i > 0; --i) {
            const int x = Chance(20) ? kMapColumns + 1 : Pick(0, kMapColumns + 1);
            const int y = Chance(20) ? kMapRows + 1 : Pick(0, kMapRows + 1);
            crowds_.push_back({x, y});
        }
        const bool offMap = Chance(20);
        g.Current = TDate{1809, 4, 10};
        for (int s = 1; s <= 2; ++s) g.Sides[s].Fog = static_cast<Word>(Pick(1, 3));
        for (int a = 1; a <= 2; ++a) {
            TArmy& army = g.ArmyHQ[a];
            army.Active = Chance(90);
            army.Side = static_cast<Byte>(Chance(90) ? a : Pick(0, 2));
            Place(army.LX, army.LY, false);
        }
        for (int c = 1; c <= 22; ++c) {
            TCorps& k = g.CrpsHQ[c];
            k.Active = Chance(90);
            k.Side = static_cast<Byte>(Pick(1, 2));
            k.Army = static_cast<Byte>(Pick(0, 2));
            Place(k.LX, k.LY, false);
        }
        for (int t = 1; t <= 52; ++t) {
            TCities& town = g.Cities[t];
            town.Active = Chance(90);
            town.Fort = static_cast<Byte>(Chance(40) ? Pick(1, 3) : 0);
            town.Side = static_cast<Byte>(Pick(0, 2));
            town.ReportedEnemy = static_cast<Word>(Pick(0, 20000));
            if (Chance(60)) {
                Place(town.LX, town.LY, offMap);
            } else {
                town.LX = static_cast<Word>(Pick(1, kMapColumns));
                town.LY = static_cast<Word>(Pick(1, kMapRows));
            }
        }
        for (int d = 1; d <= 105; ++d) {
            TDivision& v = g.Dvn[d];
            v.Active = Chance(75);
            v.Side = static_cast<Byte>(Chance(96) ? Pick(1, 2) : Pick(0, 3));
            v.TrType = static_cast<Byte>(Pick(1, 3));
            v.Crp = static_cast<Byte>(Pick(0, 22));
            v.Strngth = static_cast<Word>(Chance(5) ? 0 : Pick(1, 9000));
            v.Known = Chance(30);
            v.WasKnown = Chance(30);
            v.InContact = Chance(10);
            Place(v.LX, v.LY, offMap);
        }
        // Report tables from empty to full.
        const int enemyUsed = Chance(10) ? kEnemyReportSlots : Pick(0, 40);
        for (int i = 1; i <= enemyUsed; ++i) g.EnemyReports[Pick(1, kEnemyReportSlots)].FromCrp = 1;
        const int generalUsed = Chance(10) ? kGeneralReportSlots : Pick(0, 40);
        for (int i = 1; i <= generalUsed; ++i) g.GenReports[Pick(1, kGeneralReportSlots)].FromCrp = 1;
    }

    // The moves between two passes, made on both copies alike: a few
    // divisions step or leave, now and then a town moves or the viewer
    // changes; sometimes nothing moves at all.
    struct Move {
        int kind, index;
        Word x, y;
    };
    std::vector<Move> Moves() {
        std::vector<Move> moves;
        if (Chance(25)) return moves;
        for (int i = Pick(1, 4); i > 0; --i) {
            Move m{0, Pick(1, 105), 0, 0};
            Place(m.x, m.y, false);
            if (Chance(10)) m.kind = 1;  // leaves the map
            moves.push_back(m);
        }
        if (Chance(10)) {
            Move m{2, Pick(1, 52), 0, 0};
            Place(m.x, m.y, false);
            moves.push_back(m);
        }
        if (Chance(10)) moves.push_back(Move{3, Pick(0, 3), 0, 0});
        return moves;
    }
    static void Apply(TGame& g, const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            switch (m.kind) {
                case 0:
                    g.Dvn[m.index].LX = m.x;
                    g.Dvn[m.index].LY = m.y;
                    break;
                case 1: g.Dvn[m.index].Active = false; break;
                case 2:
                    g.Cities[m.index].LX = m.x;
                    g.Cities[m.index].LY = m.y;
                    break;
                default: break;
            }
        }
    }
    static Word Viewer(Word current, const std::vector<Move>& moves) {
        for (const Move& m : moves)
            if (m.kind == 3) current = static_cast<Word>(m.index);
        return current;
    }

private:
    std::mt19937 rng_;
    std::vector<std::pair<int, int>> crowds_;
};

std::size_t FirstDifference(const TGame& a, const TGame& b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    std::size_t i = 0;
    while (i < sizeof(TGame) && pa[i] == pb[i]) ++i;
    return i;
}

// The globals the test replaces, put back when it ends.
class SavedGlobals {
public:
    SavedGlobals() { SetSightingMethod(SightingMethod::Fast); }
    ~SavedGlobals() {
        Game = game_;
        CurSide = side_;
        Connections = connections_;
        RebuildTownLinks();
        SetSightingMethod(method_);
    }
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;

private:
    TGame* game_ = Game;
    Word side_ = CurSide;
    TConnections connections_ = Connections;
    SightingMethod method_ = CurrentSightingMethod();
};

// An active division past the map's last column or row within one hex of an
// active division on the map (or its border).
bool OffMapBesideOnMap(const TGame& g) {
    const auto off = [](const TDivision& v) { return v.LX > kMapColumns + 1 || v.LY > kMapRows + 1; };
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = g.Dvn[d];
        if (!v.Active || !off(v)) continue;
        for (int e = 1; e <= 105; ++e) {
            const TDivision& w = g.Dvn[e];
            if (w.Active && !off(w) && Distance(v.LX, v.LY, w.LX, w.LY) <= 1) return true;
        }
    }
    return false;
}

TEST(SightingDifferential, GameSightingMatchesTheLiteralOneOnRandomCampaigns) {
    const SavedGlobals saved;

    auto literal = std::make_unique<TGame>();
    auto fast = std::make_unique<TGame>();
    Campaigns campaigns(1809);
    // What the campaigns reached: reports of cavalry and of informers, and
    // divisions past the map's edge beside one on it.
    int cavalryReports = 0, informerReports = 0, offMapBesideOnMap = 0;
    constexpr int kCampaigns = 250, kPasses = 6;
    for (int c = 0; c < kCampaigns && !HasFailure(); ++c) {
        campaigns.Links();
        campaigns.Fill(*literal);
        std::memcpy(static_cast<void*>(fast.get()), literal.get(), sizeof(TGame));
        Word viewer = static_cast<Word>(campaigns.Chance(90) ? campaigns.Pick(1, 2) : campaigns.Pick(0, 3));
        for (int pass = 0; pass < kPasses && !HasFailure(); ++pass) {
            SCOPED_TRACE(testing::Message() << "campaign " << c << ", pass " << pass);
            if (pass > 0) {
                const auto moves = campaigns.Moves();
                Campaigns::Apply(*literal, moves);
                Campaigns::Apply(*fast, moves);
                viewer = Campaigns::Viewer(viewer, moves);
            }
            CurSide = viewer;
            const std::uint32_t seed = static_cast<std::uint32_t>(c * 100 + pass);
            LoggedDice literalDice(seed), fastDice(seed);
            {
                test::DiceGuard guard(literalDice);
                Game = literal.get();
                SightingLiteral();
            }
            {
                test::DiceGuard guard(fastDice);
                Game = fast.get();
                Sighting();
            }
            ASSERT_EQ(FirstDifference(*literal, *fast), sizeof(TGame))
                << "the campaigns differ from this byte on";
            ASSERT_EQ(literalDice.ranges, fastDice.ranges);
            for (int i = 1; i <= kEnemyReportSlots; ++i) {
                const TEnemyReports& r = fast->EnemyReports[i];
                if (r.EnemyID == 0) continue;
                ++(r.Sympathizer != 0 ? informerReports : cavalryReports);
            }
            offMapBesideOnMap += OffMapBesideOnMap(*fast);
        }
    }
    EXPECT_GT(cavalryReports, 0);
    EXPECT_GT(informerReports, 0);
    EXPECT_GT(offMapBesideOnMap, 0);
}

}  // namespace
}  // namespace talvar
