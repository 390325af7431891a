// Plays a game from a script of bytes (ScriptChoices in checked_play.h: a
// seed, then deals, picks, hints, purchases and money jumps) and checks each
// action's rule after it. A broken rule aborts, so libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checked_play.h"
#include "memory_view.h"

namespace {

[[noreturn]] void Broken(const std::string& what, const Journal& effects) {
    std::fprintf(stderr, "RULE BROKEN: %s\neffects:\n%s", what.c_str(), Listed(effects).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptChoices script(data, size);
    CheckedPlay play;
    if (const std::string broken = play.Start(script.Seed()); !broken.empty()) Broken(broken, play.LastEffects());
    for (int step = 0; !script.Done() && step < 4000; ++step) {
        const std::string broken = play.Step(script);
        if (!broken.empty()) Broken("step " + std::to_string(step) + ", " + broken, play.LastEffects());
    }
    return 0;
}
