#pragma once

// Which screen, in which role, opened a pack. A screen that opens packs for several reasons
// (gold or stamina on the preparation pop-up, a purchase inside the shop or elsewhere) reads the
// mark back from the grant to know what to refresh.
enum PackOpenerMark : unsigned {
    PACK_FROM_STRENGTHEN = 1u << 0,
    PACK_FROM_CARD_DRAW = 1u << 1,
    PACK_FROM_SHOP_PURCHASE = 1u << 2,
    PACK_FROM_LEVEL_MAP = 1u << 3,
    PACK_FROM_PREPARATION_STAMINA = 1u << 4,
    PACK_FROM_PREPARATION_GOLD = 1u << 5,
    PACK_FROM_NOTICE_BOARD = 1u << 6,
};
