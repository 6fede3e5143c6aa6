#pragma once

#include "engine/core/Application.h"

// The game's start-up and its answers to the program going to the background and back.
class AppDelegate : public ke::Application {
  public:
    // `showsTitle` false leaves the first scene to the host (a battle started by name, say).
    explicit AppDelegate(bool showsTitle = true) : m_showsTitle(showsTitle) {}
    // The program ends: the sound device closes with it.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    bool m_showsTitle;
};
