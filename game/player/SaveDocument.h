#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class Userdata;

// The cloud copy of the whole save: one JSON object of 145 members, the registry's keys, the level
// results and the values of Userdata. Booleans are JSON booleans, everything else integers.
class SaveDocument {
  public:
    // The registry's and the results' members come from the store, the rest from the fields of `save`.
    static nlohmann::json build(Userdata& save);
    // An object whose known members each have their type: a boolean, or an integer that fits an int.
    // Members it does not know are ignored; members it lacks keep their local value when written.
    static bool isAcceptable(const nlohmann::json& document, Userdata& save);
    // Writes every member the document carries into the store, and the Userdata ones into `save` too.
    // "firstgame" is never taken over: a restored player has seen the first title screen.
    static void write(const nlohmann::json& document, Userdata& save);
    // Whether the save holds anything a player earned or played for: any member that differs from a
    // first-run save, leaving out the clocks, the switches and the flags that change without play.
    static bool hasProgress(Userdata& save);
    // The names of all members, which are also the keys of the store they come from.
    static std::vector<std::string> memberNames(Userdata& save);
};
