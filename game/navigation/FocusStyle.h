#pragma once

// How a screen draws its highlight frame: where it stacks, how much wider than the item it is,
// how it follows the item's scale and where it takes the item's position from.
struct FocusStyle {
    enum class Scaling {
        FrameScale,      // the frame takes the item's scale
        SizeTimesScale,  // the widened size is multiplied by the item's scale
        None,
    };
    enum class Placement {
        ItemPlusContainer,      // item position + container position
        ItemAloneWhenSame,      // the same, but the item position alone when container and item are one node
        WorldAnchorPlusCenter,  // the item's anchor through world space into the screen, plus the visible
                                // centre
    };

    int zOrder = 10;
    float margin = 15.0f;
    Scaling scaling = Scaling::FrameScale;
    Placement placement = Placement::ItemPlusContainer;
    // The frame also takes in what the item's children draw outside it (the energy tags that hang
    // below the battle's buttons), so it never runs across their numbers.
    bool enclosesChildren = false;

    // Level map, battle display and pause list.
    static constexpr FocusStyle overlay() {
        return {10, 15.0f, Scaling::FrameScale, Placement::ItemAloneWhenSame};
    }
    static constexpr FocusStyle battle() {
        return {10, 15.0f, Scaling::FrameScale, Placement::ItemAloneWhenSame, true};
    }
    static constexpr FocusStyle resultScreen() {
        return {10, 15.0f, Scaling::FrameScale, Placement::WorldAnchorPlusCenter};
    }
    static constexpr FocusStyle noticeBoard() {
        return {10, 15.0f, Scaling::FrameScale, Placement::ItemPlusContainer};
    }
    // Card draw, purchase pop-up and shop.
    static constexpr FocusStyle popup() {
        return {1, 15.0f, Scaling::FrameScale, Placement::ItemPlusContainer};
    }
    static constexpr FocusStyle strengthen() {
        return {1, 10.0f, Scaling::FrameScale, Placement::ItemPlusContainer};
    }
    static constexpr FocusStyle preparation() {
        return {1, 15.0f, Scaling::SizeTimesScale, Placement::ItemPlusContainer};
    }
    static constexpr FocusStyle giftPack() { return {1, 15.0f, Scaling::None, Placement::ItemPlusContainer}; }
};
