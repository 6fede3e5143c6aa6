#pragma once

#include <vector>

#include "engine/base/Rect.h"

namespace ke {

// One piece of a nine-slice picture: the part of the picture it shows, as fractions of the
// picture (s across from the left, t up from the bottom), and where it goes in the node.
struct NineSlicePiece {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    Rect target;
};

// Cuts a picture of `pictureSize` pixels into up to nine pieces that fill `targetSize`: the
// corners keep their size, the edges stretch along one axis and the centre along both.
// `capInsets` is the stretchable centre in picture pixels (origin at the picture's top-left),
// clamped to the picture (a centre running past it keeps the far border as wide as the near one);
// an empty rectangle means the middle third. When the target is smaller
// than the borders, the borders shrink in proportion and the centre vanishes. Pieces of zero size
// are left out.
std::vector<NineSlicePiece> layoutNineSlice(const Size& pictureSize, const Rect& capInsets,
                                            const Size& targetSize);

// The cap insets as they are used: clamped to the picture, or the middle third when empty.
Rect clampCapInsets(const Size& pictureSize, const Rect& capInsets);

}  // namespace ke
