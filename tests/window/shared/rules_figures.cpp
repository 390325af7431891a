// The rules' figures that the bus, screen-reader and UI Automation tests
// check the window against, as the rules state them: a name and its value a
// line.
#include <cstdio>

#include "fraction_game.h"

int main() {
    std::printf("hint_fee %d\nhint_search_bound %d\nbugatti_price %d\nzaporozhets_price %d\n", HintFee, HintSearchBound,
                OfferOf(TCar::Bugatti).price, OfferOf(TCar::Zaporozhets).price);
}
