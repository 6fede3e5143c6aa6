#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace ke::test {

// A running scene on a freshly reset Director, advanced by whole frames of a fixed step.
class DirectorFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60;

    void SetUp() override {
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static void frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }

    Scene* scene = nullptr;
};

}  // namespace ke::test
