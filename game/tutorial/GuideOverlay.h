#pragma once

#include <optional>
#include <vector>

#include "game/data/GuideSteps.h"

// One overlay of the tutorial as data: the step it records, the hole it opens over the control to use
// next, the tips it writes and where the tips' background lies. Places are offsets from an edge or
// the centre of the visible screen, so one table fits every screen shape.
struct GuideOverlay {
    // Each overlay of the tutorial, in the table's order.
    enum class Kind {
        Start,
        WoodItem,
        WoodDefensive,
        FireItem,
        FireDefensive,
        UpgradeFireDefensive,
        ShowUpgradeFireDefensive,
        FireDefensive2,
        IceItem,
        IceDefensive,
        WoodItem2,
        WoodDefensive2,
        Bomb,
        Task,
        TaskList,
        TaskContinue,
        Yaoshui,
        NoTouch,
        Power,
        Stone,
        Select,
        ToStrength,
        MoreItem,
        SelectItem1,
        SelectItem2,
        SelectItem3,
        SelectItem4,
        Enter,
        EnterSelect,
        StrengthCrystal,
        SelectEnergy,
        StrengthEnergy,
        StrengthClose,
        ShopClose,
        Count
    };
    enum class Edge { Left, Right, CentreX, Bottom, Top, CentreY };
    struct Place {
        Edge x = Edge::CentreX;
        float dx = 0;
        Edge y = Edge::CentreY;
        float dy = 0;
    };
    struct Tip {
        int id = 0;
        Place at;
    };
    // None hides the ring; Faint also hides the tips' background and nearly clears the mask; Banner
    // points an arrow at a counter of the battle's top bar with a panel under it.
    enum class Hole { None, Circle, Square, Banner, Faint };

    Kind kind = Kind::Start;
    std::optional<GUIDE_STEPS> step;
    Hole hole = Hole::None;
    // Circle: the ring and the finger; Square: the framed lattice point (at); Banner: the arrow (at)
    // and the panel (finger).
    Place at;
    Place finger;
    // Circle: the ring starts at the pulse's resting scale; the remote's key mode while it is up.
    bool startSmall = false;
    int keyMode = 1;
    // Square: the placing drag is shown instead of a tap.
    bool swipe = false;
    std::vector<Tip> tips;
    float tipScale = 1;
    // The tips' background's height, from the centre of the screen; none leaves it where it is.
    std::optional<float> backgroundY;
    // The ring is laid out (for the keys and the hole) and then hidden.
    bool hideRingAfter = false;
    // Seconds until the overlay takes itself away; 0 keeps it until its step is done.
    float removeAfter = 0;
};
