#pragma once

#include <optional>
#include <string>
#include <string_view>

// One request per screen and pop-up of the game: what the screen is opened with, and beside it the
// text the request is written as where text is all there is (a host program's --start, the bot, a
// log line). Screens and pop-ups open each other with these values; only those edges read text.
//
// `encode()` gives the argument after "NAME:"; `decode()` reads it back and refuses anything that does
// not name the screen.

struct TitleRequest {
    static constexpr char NAME[] = "title";
    std::string encode() const;
    static std::optional<TitleRequest> decode(std::string_view argument);
};

// The level map of `level`'s set, scrolled to it; level 0 is the level played last (before any battle,
// the set's last open level). `openPreparation` opens the level's preparation pop-up at once,
// `fromResult` restarts the music as after a finished level, `openUnlockPack` offers the unlock pack.
struct LevelMapRequest {
    static constexpr char NAME[] = "map";
    int level = 0;
    bool openPreparation = false;
    bool fromResult = false;
    bool openUnlockPack = false;
    std::string encode() const;
    static std::optional<LevelMapRequest> decode(std::string_view argument);
};

// A battle of `level` (1..100) with the items reserved in its preparation pop-up.
struct BattleRequest {
    static constexpr char NAME[] = "battle";
    int level = 1;
    bool addTime = false;
    bool addEnergy = false;
    bool addEnergyUp = false;
    bool addCrystal = false;
    std::string encode() const;
    static std::optional<BattleRequest> decode(std::string_view argument);
};

// Where the shop and the strengthen screen go back to: the level map (0), the preparation pop-up of a
// level (1..100), which the map re-opens, or the result screen.
struct Origin {
    static constexpr int FROM_MAP = 0;
    static constexpr int FROM_RESULT = -1;
};

struct ShopRequest {
    static constexpr char NAME[] = "shop";
    int origin = Origin::FROM_MAP;
    std::string encode() const;
    static std::optional<ShopRequest> decode(std::string_view argument);
};

struct StrengthenRequest {
    static constexpr char NAME[] = "strengthen";
    int origin = Origin::FROM_MAP;
    std::string encode() const;
    static std::optional<StrengthenRequest> decode(std::string_view argument);
};

// The card draw is entered from the level map alone and always returns there; the origin is kept in
// the text only for the requests written before.
struct CardDrawRequest {
    static constexpr char NAME[] = "draw";
    std::string encode() const;
    static std::optional<CardDrawRequest> decode(std::string_view argument);
};

// The preparation pop-up of `level` (1..100); as a scene, the pop-up over a plain stage.
struct PreparationRequest {
    static constexpr char NAME[] = "preparation";
    int level = 1;
    std::string encode() const;
    static std::optional<PreparationRequest> decode(std::string_view argument);
};

// The purchase pop-up of one good, at the shop's price unless `price` says otherwise (a pack sells
// its item at its own price).
struct PurchaseRequest {
    static constexpr char NAME[] = "purchase";
    static constexpr int SHOP_PRICE = -1;
    int kind = 1;
    int price = SHOP_PRICE;
    std::string encode() const;
    static std::optional<PurchaseRequest> decode(std::string_view argument);
};

// The gift-pack notice board over the level map.
struct NoticeBoardRequest {
    static constexpr char NAME[] = "board";
    std::string encode() const;
    static std::optional<NoticeBoardRequest> decode(std::string_view argument);
};

// The battle's pause list.
struct PauseListRequest {
    static constexpr char NAME[] = "pause";
    std::string encode() const;
    static std::optional<PauseListRequest> decode(std::string_view argument);
};

// A pack the battle offers (add time, revival stone, bombs, potions), laid over the battle's controller.
struct PackRequest {
    static constexpr char NAME[] = "pack";
    int kind = 0;
    std::string encode() const;
    static std::optional<PackRequest> decode(std::string_view argument);
};

// The result screen of a finished level, laid over the battle scene.
struct ResultRequest {
    static constexpr char NAME[] = "result";
    int endType = 0;
    std::string encode() const;
    static std::optional<ResultRequest> decode(std::string_view argument);
};

// "NAME:ARGUMENT" (or a bare "NAME") as a request of that kind; nothing for another name or an
// argument the request refuses.
template <class Request>
std::optional<Request> requestFrom(std::string_view text) {
    const std::string_view name = text.substr(0, text.find(':'));
    if (name != Request::NAME) return std::nullopt;
    return Request::decode(name.size() == text.size() ? std::string_view() : text.substr(name.size() + 1));
}

// The whole request as text, "NAME" or "NAME:ARGUMENT".
template <class Request>
std::string textOf(const Request& request) {
    const std::string argument = request.encode();
    return argument.empty() ? std::string(Request::NAME) : std::string(Request::NAME) + ":" + argument;
}
