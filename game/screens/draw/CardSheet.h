#pragma once

#include <array>

// The nine numbers of a sheet, drawn from the process-wide generator. A sheet always holds a rare
// prize: when the first eight numbers have none, the ninth is a rare one, and then a random place
// swaps with the ninth so the sure card does not always land last.
class CardSheet {
  public:
    static constexpr int CARDS = 9;

    // Positions 1..9 at indices 0..8.
    static std::array<int, CARDS> draw();
    // The guaranteed rare number for a draw `e` of 0..9: revival stone 1 in 10, bombs 2, crystal
    // chip 3, energy chip 4.
    static int guaranteedRare(int e);
};
