/*
 * Decodes PNG or JPEG bytes into tightly packed RGBA rows, and writes such pictures back as PNG.
 * The header is checked before SDL_image sees the data, and the decoded surface is then checked
 * against the header. Each failure is logged and returns the image still empty; width and height
 * are set only after the last check, so empty() tells a caller whether decoding worked.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/ImageHeader.h"

namespace ke {

Image Image::decode(const std::vector<std::uint8_t>& fileBytes, const std::string& nameForErrors) {
    Image image;
    if (fileBytes.empty()) {
        ke::log("image: %s is empty or missing", nameForErrors.c_str());
        return image;
    }
    // Only the formats the game ships are decoded, and only at a size it could use: SDL_image would
    // otherwise try every format it knows and allocate whatever a header claims.
    const std::optional<ImageHeader> header = ImageHeader::read(fileBytes);
    if (!header) {
        ke::log("image: %s is not a whole PNG or JPEG picture", nameForErrors.c_str());
        return image;
    }
    if (!header->hasAllowedSize()) {
        ke::log("image: %s claims %d x %d pixels; refused", nameForErrors.c_str(), header->width,
                header->height);
        return image;
    }
    // The stream reads straight from fileBytes without copying, so it must be closed before those
    // bytes go away.
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    SDL_Surface* decoded = nullptr;
    if (stream) {
        decoded =
            header->format == ImageHeader::Format::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
        // The loaders leave the stream open, so it is closed here whether or not decoding worked.
        SDL_RWclose(stream);
    }
    if (!decoded) {
        ke::log("image: cannot decode %s: %s", nameForErrors.c_str(), IMG_GetError());
        return image;
    }
    if (decoded->w != header->width || decoded->h != header->height) {
        ke::log("image: %s decoded to another size than its header claims", nameForErrors.c_str());
        SDL_FreeSurface(decoded);
        return image;
    }
    // Most pictures decode as RGBA already: they are copied once, not converted into a second surface.
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // After a conversion, or a failed one, the first surface is no longer needed. When no
    // conversion took place both pointers are the same surface, which is freed once at the end.
    if (rgba != decoded) SDL_FreeSurface(decoded);
    if (!rgba) {
        ke::log("image: cannot convert %s: %s", nameForErrors.c_str(), SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.reserve(rowBytes * rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are copied one by one because a surface's pitch may be larger than its row: 3
        // pixels take 12 bytes, and padding after them is left out.
        const auto* start =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
        image.pixels.insert(image.pixels.end(), start, start + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) return false;
    // The surface borrows the pixels instead of copying them, so freeing it leaves the vector
    // untouched.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) ke::log("image: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ke
