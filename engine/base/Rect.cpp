/*
 * Computes the smallest rectangle covering both, gap included: (0, 0, 2, 2) with (5, 1, 1, 1)
 * gives (0, 0, 6, 2).
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace ke {

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace ke
