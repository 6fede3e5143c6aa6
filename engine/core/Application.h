#pragma once

namespace ke {

// The game's side of the program's life: the host calls these as the program starts and as the
// window goes to the background and comes back. Exactly one exists at a time.
class Application {
  public:
    // The delegate the host drives, or nullptr before one is made.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Builds the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

  protected:
    Application();
};

}  // namespace ke
