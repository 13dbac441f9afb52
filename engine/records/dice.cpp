#include "engine/records/dice.h"

#include <chrono>
#include <random>

namespace talvar {
namespace {

class StandardDice final : public DiceSource {
public:
    int Draw(int n) override {
        std::uniform_int_distribution<int> d(0, n - 1);
        return d(engine_);
    }
    void Seed(std::uint64_t s) { engine_.seed(s); }

private:
    std::mt19937_64 engine_{0x5eed1809};
};

StandardDice& Standard() {
    static StandardDice dice;
    return dice;
}

DiceSource* g_source = nullptr;

}  // namespace

int Random(int n) {
    if (n <= 0) return 0;
    DiceSource* s = g_source ? g_source : &Standard();
    return s->Draw(n);
}

int TwoDiceOneToSix() {
    const int a = Random(6) + 1;
    const int b = Random(6) + 1;
    return a + b;
}

void Randomize(std::uint64_t seed) { Standard().Seed(seed); }

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device rd;
    Randomize(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(rd()) << 32));
}

void SetDiceSource(DiceSource* source) { g_source = source; }
DiceSource* CurrentDiceSource() { return g_source; }

}  // namespace talvar
