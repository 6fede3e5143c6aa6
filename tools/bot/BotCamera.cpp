/*
 * Switches the director to the real renderer just for the frames to be photographed, which is why
 * beforeFrame has to run ahead of the frame and afterFrame behind it.
 */
#include "tools/bot/BotCamera.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tools/bot/BotPlayer.h"

BotCamera::BotCamera(std::string folder, ke::Renderer& seen, ke::Renderer& unseen)
    : m_folder(std::move(folder)), m_seen(seen), m_unseen(unseen) {}

bool BotCamera::isShot(int frame) {
    return std::find(std::begin(SHOT_FRAMES), std::end(SHOT_FRAMES), frame) != std::end(SHOT_FRAMES);
}

void BotCamera::beforeFrame(int, int frame) {
    ke::Director::getInstance()->setRenderer(isShot(frame) ? &m_seen : &m_unseen);
}

void BotCamera::afterFrame(int level, int frame) {
    if (isShot(frame)) shoot(level, std::to_string(frame / 60) + "s");
}

void BotCamera::lastFrame(int level, int frame) {
    ke::Director* director = ke::Director::getInstance();
    director->setRenderer(&m_seen);
    // Runs the game one step further, because the frame already finished may have gone to the
    // unseen renderer.
    director->mainLoop(BotPlayer::STEP);
    shoot(level, "end-" + std::to_string(frame / 60) + "s");
    director->setRenderer(&m_unseen);
}

void BotCamera::shoot(int level, const std::string& name) {
    char file[64];
    // The index grows across levels and even when saving fails; a first shot may become
    // /01-level7-3s.png.
    std::snprintf(file, sizeof file, "/%02d-level%d-%s.png", ++m_index, level, name.c_str());
    const std::string path = m_folder + file;
    if (ke::render::saveScreenshot(path)) m_files.push_back(path);
}
