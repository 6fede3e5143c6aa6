#pragma once

class ItemManager;

// Makes the result screen the one a finished level shows, and adds what it shows to the battle's
// state dump.
class ResultRegistration {
  public:
    static void registerScreen();

    // Adds the result screen of `endType` to the battle scene the controller belongs to.
    static void open(ItemManager& items, int endType);
};
