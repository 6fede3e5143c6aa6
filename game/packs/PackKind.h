#pragma once

#include <vector>

#include "engine/base/Vec2.h"

// One line of a pack's contents: a picture, the times sign and how many.
struct PackEntry {
    const char* picture;
    int count;
};

// A picture of a pack besides its title and contents, at an offset from the panel's centre, or from
// the second entry's picture for a tag that marks that entry as the free part of the bundle.
struct PackPicture {
    const char* file;
    ke::Vec2 at;
    float scale = 1.0f;
    bool onSecondEntry = false;
};

// The confirm button a pack shows.
enum class PackButton {
    Default,     // "get_small.png"
    Buy,         // "buy1.png"
    Now,         // "immediate.png"
    Activation,  // the unlimited-stamina pass: a button only when every benefit runs
    Dialog,      // the title screen's full-panel dialogs: "guide_pop_yes.png", no panel
};

// What a pack of one kind shows: its title picture, its contents, its extras and its button.
struct PackKind {
    int kind;
    const char* title;
    std::vector<PackEntry> entries;  // none, one, or two on one row
    float x1 = -170.0f;
    float x2 = 100.0f;
    std::vector<PackPicture> pictures;
    const char* noteKey = nullptr;  // a line of text under the contents
    PackButton button = PackButton::Default;

    // The title screen's dialogs fill the panel themselves and carry no texts.
    bool isDialog() const { return button == PackButton::Dialog; }
    bool hasSecondText() const { return !isDialog() && kind != 5 && kind != 17; }
    float firstTextY() const { return kind == 16 ? 80.0f : 100.0f; }
};
