/*
 * Puts a particle simulation into the scene as a node. Initialisation finds the texture and builds
 * the simulation, which the other methods need; entering the scene schedules the updates that
 * drive it. Each update either moves the particles or, in an unseen run, merely ages them, and may
 * remove a finished system. Drawing then turns each visible particle into one textured quad, using
 * the position type to pick the space its coordinates are in.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/host/Seed.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace ke {

namespace {

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/".
// A path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The texture beside the particle file, else under the resource root, else the one the file carries.
Texture2D* textureFor(const ParticleConfig& config, const std::string& plistFile) {
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    if (!config.textureFileName.empty()) {
        for (const std::string& name :
             {folderOf(plistFile) + config.textureFileName, config.textureFileName}) {
            // The first name that exists settles the result, even if loading it fails; the
            // embedded image is tried only when neither file exists.
            if (files->isFileExist(name)) return cache->addImage(name);
        }
    }
    if (config.textureImageData.empty()) return nullptr;
    // The particle file is part of the key, so embedded images with the same texture name in
    // different files stay apart, while a second system from the same file reuses the decoded
    // texture.
    const std::string key = plistFile + "#" + config.textureFileName;
    if (Texture2D* known = cache->getTextureForKey(key)) return known;
    Texture2D* texture =
        Texture2D::createWithImage(Image::decode(decodeEmbeddedImage(config.textureImageData), key));
    if (texture) cache->addTexture(texture, key);
    return texture;
}

// Clamps first, since colours can drift slightly outside 0 to 1 as they are stepped, and an
// unclamped value would wrap in a byte. 0.5 becomes 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

unsigned ParticleSystem::nextSeed() {
    static unsigned created = 0;
    const long clock = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    // With KELVANE_SEED set every run makes the same effects in the same order.
    return static_cast<unsigned>(seedFor(clock)) * 2654435761u + ++created;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    return autoreleased(system, system->initWithFile(plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystem();
    return autoreleased(system, system->initWithConfig(config, texture));
}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

// An empty map counts as a read failure and fails the creation. A missing texture is only logged,
// and the system is still made.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const ValueMap map = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (map.empty()) {
        ke::log("ParticleSystem: cannot read %s", plistFile.c_str());
        return false;
    }
    const ParticleConfig config = ParticleConfig::fromValueMap(map);
    Texture2D* texture = textureFor(config, plistFile);
    if (!texture) ke::log("ParticleSystem: no texture for %s", plistFile.c_str());
    return initWithConfig(config, texture);
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    _simulation = std::make_unique<ParticleSimulation>(config, nextSeed());
    setTexture(texture);
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, so the field never holds a
    // texture this node does not own.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::setRandomSeed(unsigned seed) {
    // Starts afresh: living particles are dropped and emission begins again. The new simulation
    // copies the current config before the old one is destroyed.
    _simulation = std::make_unique<ParticleSimulation>(config(), seed);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    _simulation->stop();
}

void ParticleSystem::resetSystem() {
    _simulation->reset();
}

// The result must be in the same space that draw() assumes for the position type. Free uses the
// world position of the node's local zero point and Relative its position in the parent. Grouped
// needs no origin, because its particles move with the node.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (_positionType) {
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2::ZERO);
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return Vec2::ZERO;
}

void ParticleSystem::update(float dt) {
    if (Director::getInstance()->isRunUnseen())
        _simulation->age(dt);
    else
        _simulation->update(dt, emitterOrigin());
    // The count includes unseen particles, so a system that ran unseen still waits for them to
    // expire.
    if (_autoRemoveOnFinish && !_simulation->isActive() && _simulation->getParticleCount() == 0) {
        unscheduleUpdate();
        // Must stay the last step: the parent's reference may be the last one, and then this
        // object is gone when the call returns.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_simulation->getParticles().empty()) return;
    const TextureId id = _texture ? _texture->getRendererId(renderer) : 0;
    // Free particles sit in world space and Relative ones in the parent's; Grouped ones in ours.
    AffineTransform toWorld = nodeToWorld;
    if (_positionType == PositionType::Free) toWorld = AffineTransform::IDENTITY;
    if (_positionType == PositionType::Relative)
        toWorld = getNodeToParentTransform().inverse().then(nodeToWorld);
    // The square root of the transform's area factor, used as one size scale for both axes: scales
    // 4 and 1 give 2. The absolute value keeps mirrored nodes from producing a negative root.
    const float scale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    const float opacity = getDisplayedOpacity() / 255.0f;
    // Designer files written for premultiplied textures say (one, one minus source alpha); our
    // textures keep straight alpha, for which the same look is plain alpha blending.
    BlendMode blend = config().blendFunc.toBlendMode();
    if (blend == BlendMode::Premultiplied) blend = BlendMode::Alpha;
    const bool grouped = _positionType == PositionType::Grouped;
    for (const Particle& p : _simulation->getParticles()) {
        const Vec2 centre = toWorld.apply(grouped ? p.position : p.origin + p.position);
        const float half = p.size * scale / 2;
        // Rotation is clockwise in degrees, as for nodes.
        const float radians = -p.rotation * 3.14159265358979f / 180.0f;
        // dx and dy are the quad's two half-edges, perpendicular and each half a particle long, so
        // the four corners are sums and differences around the centre.
        const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
        const Vec2 dx(cs, sn), dy(-sn, cs);
        const std::uint8_t r = channel(p.color.r), g = channel(p.color.g), b = channel(p.color.b);
        // Node opacity affects alpha alone: particle alpha 0.8 at displayed opacity 128 gives 102.
        const std::uint8_t a = channel(p.color.a * opacity);
        RenderVertex corners[4];
        const Vec2 points[4] = {centre - dx - dy, centre + dx - dy, centre + dx + dy, centre - dx + dy};
        const float us[4] = {0, 1, 1, 0};
        // Follows the corner order above: the two corners on the -dy side get v = 1 and the two on
        // the +dy side v = 0. Reordering the points means reordering both coordinate arrays.
        const float vs[4] = {1, 1, 0, 0};
        for (int i = 0; i < 4; ++i) corners[i] = {points[i].x, points[i].y, us[i], vs[i], r, g, b, a};
        renderer.drawQuad(id, blend, corners);
    }
}

}  // namespace ke
