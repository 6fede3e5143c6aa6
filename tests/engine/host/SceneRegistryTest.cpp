/*
 * Checks two lookups keyed by name: one makes scenes and lists their pictures, the other describes
 * a scene as JSON text. Scenes made here are autoreleased and no main loop runs, so the tests that
 * make them clear the pool themselves at the end and must not use the scenes after that.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/host/SceneRegistry.h"
#include "engine/host/StateDumpRegistry.h"
#include "engine/scene/Scene.h"

namespace ke {
namespace {

TEST(SceneRegistryTest, NameBeforeTheFirstColonPicksTheFactoryTheRestIsItsArgument) {
    SceneRegistry registry;
    std::vector<std::string> arguments;
    registry.add("battle", [&](const std::string& argument) -> Scene* {
        arguments.push_back(argument);
        return argument == "bad" ? nullptr : Scene::create();
    });
    EXPECT_NE(registry.create("battle:3"), nullptr);
    EXPECT_NE(registry.create("battle"), nullptr);
    EXPECT_NE(registry.create("battle:a:b"), nullptr);
    EXPECT_EQ(registry.create("battle:bad"), nullptr);
    // Only the first colon splits, so "battle:a:b" passes on "a:b", and a name without a colon
    // passes an empty argument. A null from the factory is handed back as it is.
    EXPECT_EQ(arguments, (std::vector<std::string>{"3", "", "a:b", "bad"}));
    EXPECT_EQ(registry.create("title"), nullptr);
    EXPECT_EQ(registry.create(""), nullptr);
    EXPECT_TRUE(registry.has("battle"));
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"battle"}));
    AutoreleasePool::getInstance()->clear();
}

TEST(SceneRegistryTest, PicturesAreAskedForWithTheArgumentAndNoneWhereNoneWereDeclared) {
    SceneRegistry registry;
    registry.setPictures("battle", [](const std::string& argument) {
        return std::vector<std::string>{"level" + argument + ".png"};
    });
    EXPECT_EQ(registry.picturesFor("battle:3"), (std::vector<std::string>{"level3.png"}));
    EXPECT_TRUE(registry.picturesFor("title").empty());
    EXPECT_TRUE(registry.picturesFor("").empty());
}

class QuietScene : public Scene {
  public:
    static QuietScene* create() {
        auto* scene = new QuietScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

TEST(StateDumpRegistryTest, ScenesWithoutADumperStillSayWhatTheyAre) {
    StateDumpRegistry dumpers;
    Scene* scene = QuietScene::create();
    // The pointer's type is Scene, but typeid on the object gives the class it was created as. The
    // name comes back without its namespaces.
    const std::string name = StateDumpRegistry::className(typeid(*scene));
    EXPECT_EQ(name, "QuietScene");
    EXPECT_EQ(dumpers.dump(name, scene), "{\"scene\": \"QuietScene\"}");
    EXPECT_EQ(dumpers.dump("", nullptr), "{\"scene\": null}");

    // Replaces the default text for this class. Writing it to a file adds a line break at the end.
    dumpers.add("QuietScene", [](Scene*) { return std::string("{\"scene\": \"QuietScene\", \"wave\": 2}"); });
    const std::string path = ::testing::TempDir() + "dump.json";
    ASSERT_TRUE(dumpers.write(path, name, scene));
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "{\"scene\": \"QuietScene\", \"wave\": 2}\n");
    std::remove(path.c_str());
    EXPECT_FALSE(dumpers.write("/nonexistent-folder/dump.json", name, scene));
    AutoreleasePool::getInstance()->clear();
}

// Sections go in before the object's last closing brace, so the nested "wave" object stays whole.
// Their text is inserted unquoted, as the number 31 shows. A class without a dumper gets them too,
// but a null scene does not.
TEST(StateDumpRegistryTest, SectionsJoinEveryScenesObject) {
    StateDumpRegistry dumpers;
    Scene* scene = QuietScene::create();
    dumpers.add("QuietScene", [](Scene*) { return std::string("{\"scene\": \"QuietScene\", \"wave\": {\"n\": 2}}"); });
    dumpers.addSection("step", [](Scene*) { return std::string("31"); });
    EXPECT_EQ(dumpers.dump("QuietScene", scene), "{\"scene\": \"QuietScene\", \"wave\": {\"n\": 2}, \"step\": 31}");
    EXPECT_EQ(dumpers.dump("Other", scene), "{\"scene\": \"Other\", \"step\": 31}");
    EXPECT_EQ(dumpers.dump("", nullptr), "{\"scene\": null}");
    AutoreleasePool::getInstance()->clear();
}

TEST(StateDumpRegistryTest, QuotedEscapesWhatJsonCannotHoldRaw) {
    EXPECT_EQ(StateDumpRegistry::quoted("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
}

}  // namespace
}  // namespace ke
