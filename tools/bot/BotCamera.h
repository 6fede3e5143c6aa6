#pragma once

#include <string>
#include <vector>

namespace ke {
class Renderer;
}

// Takes a few screenshots of each played level: frames at set moments and the one after the
// result. Only those frames are composed on the real renderer; the rest go to a null one, since
// nobody sees them and composing them on software GL would cost most of the run.
class BotCamera {
  public:
    // Frames (1/60 s each) at which a level is photographed.
    static constexpr int SHOT_FRAMES[] = {3 * 60, 25 * 60, 50 * 60, 75 * 60};

    BotCamera(std::string folder, ke::Renderer& seen, ke::Renderer& unseen);

    void beforeFrame(int level, int frame);
    void afterFrame(int level, int frame);
    // Composes one more frame and photographs it as the level's last.
    void lastFrame(int level, int frame);

    const std::vector<std::string>& files() const { return m_files; }

  private:
    static bool isShot(int frame);
    void shoot(int level, const std::string& name);

    std::string m_folder;
    ke::Renderer& m_seen;
    ke::Renderer& m_unseen;
    std::vector<std::string> m_files;
    int m_index = 0;
};
