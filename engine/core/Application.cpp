/*
 * Tracks the latest Application built; destroying an older one leaves the pointer alone.
 */
#include "engine/core/Application.h"

namespace ke {

namespace {
Application* current = nullptr;
}  // namespace

Application* Application::getInstance() {
    return current;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

}  // namespace ke
