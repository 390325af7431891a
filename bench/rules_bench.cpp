// The rules on the in-memory view: each player action on its own.
#include <benchmark/benchmark.h>

#include "fraction_game.h"
#include "memory_view.h"

namespace {

// A fresh board and the given fraction and money, as after a deal.
void SetUp(MemoryView& view, TFractionGame& game, const char* numerator, const char* denominator,
           const char* money)
{
    game.StartGame();
    view.Put(TDisplayField::Numerator, numerator);
    view.Put(TDisplayField::Denominator, denominator);
    view.Put(TDisplayField::Money, money);
    view.ClearJournal();
}

void BM_NewFraction(benchmark::State& state)
{
    MemoryView view;
    TFractionGame game(view);
    SetUp(view, game, "0", "0", "0");
    view.Put(TDisplayField::Level, "65");
    for (auto _ : state) {
        game.NewFraction();
        view.ClearJournal();  // the journal would otherwise grow without end
    }
    benchmark::DoNotOptimize(view.ReadText(TDisplayField::Numerator));
}
BENCHMARK(BM_NewFraction);

// A right pick: 2 divides 12/18, so the fraction, the money and all three
// displays change; the fraction is put back each time.
void BM_PickDivisor(benchmark::State& state)
{
    MemoryView view;
    TFractionGame game(view);
    SetUp(view, game, "12", "18", "100");
    for (auto _ : state) {
        view.Put(TDisplayField::Numerator, "12");
        view.Put(TDisplayField::Denominator, "18");
        game.PickDivisor(0, 0);
        view.ClearJournal();
    }
    benchmark::DoNotOptimize(view.ReadText(TDisplayField::Money));
}
BENCHMARK(BM_PickDivisor);

// The worst hint: 2/3 is irreducible, so every trial divisor up to the bound
// is tried before the message says so.
void BM_GiveHintIrreducible(benchmark::State& state)
{
    MemoryView view;
    TFractionGame game(view);
    SetUp(view, game, "2", "3", "1000000");
    for (auto _ : state) {
        view.Put(TDisplayField::Money, "1000000");
        game.GiveHint();
        view.ClearJournal();
    }
    benchmark::DoNotOptimize(view.ReadText(TDisplayField::Money));
}
BENCHMARK(BM_GiveHintIrreducible);

// A purchase that goes through: money taken, car shown in the garage.
void BM_BuyCar(benchmark::State& state)
{
    MemoryView view;
    TFractionGame game(view);
    SetUp(view, game, "0", "0", "1000");
    for (auto _ : state) {
        view.Put(TDisplayField::Money, "1000");
        game.BuyCar(TCar::Bugatti);
        view.ClearJournal();
    }
    benchmark::DoNotOptimize(view.GarageShows(TGarageSlot::UpperSlot));
}
BENCHMARK(BM_BuyCar);

}  // namespace
