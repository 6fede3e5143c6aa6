#pragma once

#include <string>

namespace ke {
class Node;
class Scene;
}  // namespace ke
struct ResultRequest;

// Makes the result screen the one a finished level shows, and adds what it shows to the battle's
// state dump.
class ResultRegistration {
  public:
    static void registerScreen();

    // The result screen of the request, for the battle scene `parent`.
    static ke::Node* create(const ResultRequest& request, ke::Node& parent);
    // The battle's own state, with the result screen's while one is up.
    static std::string dumpBattle(ke::Scene* scene);
};
