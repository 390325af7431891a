// The rules on the in-memory view: each player action on its own.
#include <benchmark/benchmark.h>

#include "fraction_game.h"
#include "memory_view.h"

namespace {

// Plays one action again and again, each time from the same fraction and
// money on a fresh board, as after a deal.
template <class Action>
void Repeat(benchmark::State& state, const char* numerator, const char* denominator, const char* money, Action action) {
    MemoryView view;
    TFractionGame game(view);
    game.StartGame();
    view.Put(TDisplayField::Level, "65");
    for (auto _ : state) {
        view.Put(TDisplayField::Numerator, numerator);
        view.Put(TDisplayField::Denominator, denominator);
        view.Put(TDisplayField::Money, money);
        action(game);
        view.ClearJournal();  // the journal would otherwise grow without end
    }
    benchmark::DoNotOptimize(view.ReadText(TDisplayField::Money));
}

void BM_NewFraction(benchmark::State& state) {
    Repeat(state, "0", "0", "0", [](TFractionGame& game) { game.NewFraction(); });
}
BENCHMARK(BM_NewFraction);

// A right pick: 2 divides 12/18, so the fraction and the money change.
void BM_PickDivisor(benchmark::State& state) {
    Repeat(state, "12", "18", "100", [](TFractionGame& game) { game.PickDivisor(0, 0); });
}
BENCHMARK(BM_PickDivisor);

// The worst hint: 2/3 is irreducible, so every trial divisor up to the bound
// is tried before the message says so.
void BM_GiveHintIrreducible(benchmark::State& state) {
    Repeat(state, "2", "3", "1000000", [](TFractionGame& game) { game.GiveHint(); });
}
BENCHMARK(BM_GiveHintIrreducible);

// A purchase that goes through: money taken, car shown in the garage.
void BM_BuyCar(benchmark::State& state) {
    Repeat(state, "0", "0", "1000", [](TFractionGame& game) { game.BuyCar(TCar::Bugatti); });
}
BENCHMARK(BM_BuyCar);

}  // namespace
