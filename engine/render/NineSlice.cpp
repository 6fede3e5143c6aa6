#include "engine/render/NineSlice.h"

#include <algorithm>

namespace ke {

namespace {

// Border sizes of one axis shrunk in proportion when the target has no room for both.
void fitBorders(float& low, float& high, float target) {
    const float borders = low + high;
    if (borders <= target || borders <= 0) return;
    const float scale = target / borders;
    low *= scale;
    high *= scale;
}

// A centre that runs past the picture ("stretch everything after the corner") leaves the far border
// as wide as the near one, so a frame cut with oversized insets keeps four clean corners instead
// of smearing its right and bottom edges across the stretch.
float clampCentre(float length, float origin, float picture) {
    if (length <= 0) return 0;
    if (origin + length <= picture) return length;
    return std::max(0.0f, picture - 2 * origin);
}

}  // namespace

Rect clampCapInsets(const Size& picture, const Rect& insets) {
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        return {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    }
    const float x = std::clamp(insets.origin.x, 0.0f, picture.width);
    const float y = std::clamp(insets.origin.y, 0.0f, picture.height);
    return {x, y, clampCentre(insets.size.width, x, picture.width), clampCentre(insets.size.height, y, picture.height)};
}

std::vector<NineSlicePiece> layoutNineSlice(const Size& picture, const Rect& capInsets, const Size& target) {
    std::vector<NineSlicePiece> pieces;
    if (picture.width <= 0 || picture.height <= 0 || target.width <= 0 || target.height <= 0) return pieces;
    const Rect centre = clampCapInsets(picture, capInsets);

    // Source edges in picture pixels: x from the left, y up from the bottom.
    const float srcX[4] = {0, centre.getMinX(), centre.getMaxX(), picture.width};
    const float srcY[4] = {0, picture.height - centre.getMaxY(), picture.height - centre.getMinY(),
                           picture.height};

    float left = srcX[1], right = picture.width - srcX[2];
    float bottom = srcY[1], top = picture.height - srcY[2];
    fitBorders(left, right, target.width);
    fitBorders(bottom, top, target.height);
    const float dstX[4] = {0, left, target.width - right, target.width};
    const float dstY[4] = {0, bottom, target.height - top, target.height};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col];
            const float h = dstY[row + 1] - dstY[row];
            if (w <= 0 || h <= 0 || srcX[col + 1] <= srcX[col] || srcY[row + 1] <= srcY[row]) continue;
            pieces.push_back({srcX[col] / picture.width, srcY[row] / picture.height,
                              srcX[col + 1] / picture.width, srcY[row + 1] / picture.height,
                              Rect(dstX[col], dstY[row], w, h)});
        }
    }
    return pieces;
}

}  // namespace ke
