#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace ke::test {

// Frames drawn as a window would draw them, into nothing: tests see every draw() a frame makes.
class ShownFrames : public NullRenderer {
  public:
    bool showsFrames() const override { return true; }
};

// A running scene on a freshly reset Director, advanced by whole frames of a fixed step and drawn.
class DirectorFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override {
        director()->reset();
        director()->setRenderer(&shown);
        scene = Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }

    ShownFrames shown;
    Scene* scene = nullptr;
};

}  // namespace ke::test
