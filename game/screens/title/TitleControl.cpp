/*
 * Translates each title control into a fixed text that callers may keep, since it is a string
 * literal.
 */
#include "game/screens/title/TitleControl.h"

const char* titleControlName(TitleControl control) {
    switch (control) {
        case TitleControl::None:
            return "none";
        case TitleControl::LevelSet1:
            return "levelSet1";
        case TitleControl::LevelSet2:
            return "levelSet2";
        case TitleControl::SetUp:
            return "setUp";
        case TitleControl::Account:
            return "account";
        case TitleControl::Sound:
            return "sound";
        case TitleControl::Music:
            return "music";
        case TitleControl::Help:
            return "help";
        case TitleControl::Exit:
            return "exit";
    }
    // Reached only by a value outside the enumeration. With no default case above, compilers can
    // warn when a new control lacks a name.
    return "none";
}
