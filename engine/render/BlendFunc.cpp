/*
 * Matches a factor pair to a blend mode; the first match wins, so destination one is Additive
 * whatever the source factor is.
 */
#include "engine/render/BlendFunc.h"

namespace ke {

BlendMode BlendFunc::toBlendMode() const {
    if (dst == kOne) return BlendMode::Additive;
    if (src == kOne && dst == kOneMinusSrcAlpha) return BlendMode::Premultiplied;
    if (src == kDstColor && dst == kZero) return BlendMode::Multiply;
    if (src == kZero && dst == kSrcColor) return BlendMode::Multiply;
    if (src == kOne && dst == kZero) return BlendMode::Opaque;
    return BlendMode::Alpha;
}

}  // namespace ke
