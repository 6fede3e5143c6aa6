/*
 * Rolls the nine numbers in order and remembers whether a rare one came up, which decides how the
 * last is rolled.
 */
#include "game/screens/draw/CardSheet.h"

#include <cstdlib>
#include <utility>

#include "game/screens/draw/CardPrize.h"

std::array<int, CardSheet::CARDS> CardSheet::draw() {
    std::array<int, CARDS> numbers{};
    bool rareDrawn = false;
    for (int index = 0; index < CARDS; ++index) {
        const bool last = index == CARDS - 1;
        numbers[index] = last && !rareDrawn ? guaranteedRare(static_cast<int>(lrand48() % 10))
                                            : static_cast<int>(lrand48() % CardPrize::NUMBERS);
        if (CardPrize::isRare(numbers[index])) rareDrawn = true;
    }
    // Swaps after forced and unforced sheets alike; a roll of 8 leaves the ninth number in place.
    const int swapWith = static_cast<int>(lrand48() % CARDS);
    std::swap(numbers[CARDS - 1], numbers[swapWith]);
    return numbers;
}

int CardSheet::guaranteedRare(int e) {
    if (e == 0) return 86;
    if (e <= 2) return 73;
    if (e <= 5) return 74;
    return 75;
}
