/*
 * Writes the screen requests as short colon-separated text and reads them back. Each decode()
 * takes its argument whole or splits it with fieldsOf(), checks the pieces through the helpers at
 * the top, and hands out a request only when everything fits, so a half-read one never reaches a
 * screen. Some encoders use a shorter form for default values, which the matching decode() fills
 * in again. Field order and field count are therefore shared between the two and have to change
 * together.
 */
#include "game/navigation/ScreenRequests.h"

#include <charconv>
#include <limits>
#include <vector>

#include "game/data/LevelCount.h"

namespace {

// The result has at least one field, so callers may read fields[0] unchecked: "" gives one empty
// field and "3:" gives "3" and "". The views point into the argument's text and are valid only as
// long as it is.
std::vector<std::string_view> fieldsOf(std::string_view argument) {
    std::vector<std::string_view> fields;
    while (true) {
        const size_t colon = argument.find(':');
        fields.push_back(argument.substr(0, colon));
        if (colon == std::string_view::npos) return fields;
        argument.remove_prefix(colon + 1);
    }
}

// The whole text as a number within [low, high].
std::optional<int> numberIn(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and is caught
    // only by `rest != end`. A number too big for int comes back as an error, and a leading space
    // or plus sign is refused too.
    if (text.empty() || error != std::errc() || rest != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> anyNumber(std::string_view text) {
    return numberIn(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::optional<int> levelIn(std::string_view text) {
    // Zero is out of range here, so the map's "level played last" cannot be written as "0", only
    // as an empty argument.
    return numberIn(text, 1, LevelCount::ALL);
}

std::optional<bool> flagIn(std::string_view text) {
    // Only these two spellings count; "true" or "01" is refused, not read as false.
    if (text != "0" && text != "1") return std::nullopt;
    return text == "1";
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

// An origin back to the map, a level's preparation pop-up or the result screen; nothing is the map.
std::optional<int> originIn(std::string_view text) {
    if (text.empty()) return Origin::FROM_MAP;
    // One range covers all origins because the result screen is -1 and the map 0, directly below
    // level 1: "-1", "0" and "12" pass, "-2" does not.
    return numberIn(text, Origin::FROM_RESULT, LevelCount::ALL);
}

}  // namespace

std::string TitleRequest::encode() const {
    return "";
}

// The other screens come back to the title without an argument.
std::optional<TitleRequest> TitleRequest::decode(std::string_view argument) {
    // There is nothing to read, so text such as "title:1" is refused and not quietly accepted.
    if (!argument.empty()) return std::nullopt;
    return TitleRequest{};
}

std::string LevelMapRequest::encode() const {
    // levelIn() refuses 0, so level 0 is written as the empty argument, which decode() turns into
    // a default request.
    if (level == 0) return "";
    // Level 12 with the preparation pop-up gives "12:1:0"; with the unlock pack as well it gives
    // "12:1:0:1".
    return std::to_string(level) + ":" + flag(openPreparation) + ":" + flag(fromResult) +
           (openUnlockPack ? ":1" : "");
}

// "LEVEL", "LEVEL:PREP:FROMRESULT", the same with ":1" for the unlock pack, or nothing.
std::optional<LevelMapRequest> LevelMapRequest::decode(std::string_view argument) {
    LevelMapRequest request;
    if (argument.empty()) return request;
    const std::vector<std::string_view> fields = fieldsOf(argument);
    // Two fields are refused because the preparation and result flags are written as a pair.
    if (fields.size() != 1 && fields.size() != 3 && fields.size() != 4) return std::nullopt;
    const std::optional<int> level = levelIn(fields[0]);
    if (!level) return std::nullopt;
    request.level = *level;
    if (fields.size() == 1) return request;
    const std::optional<bool> preparation = flagIn(fields[1]);
    const std::optional<bool> fromResult = flagIn(fields[2]);
    // A missing fourth field counts as a valid false, so the check below can treat all three flags
    // alike.
    const std::optional<bool> unlock = fields.size() == 4 ? flagIn(fields[3]) : std::optional<bool>(false);
    if (!preparation || !fromResult || !unlock) return std::nullopt;
    request.openPreparation = *preparation;
    request.fromResult = *fromResult;
    request.openUnlockPack = *unlock;
    return request;
}

std::string BattleRequest::encode() const {
    const std::string text = std::to_string(level);
    // One reserved item is enough to write all four flags, as decode() takes one field or five:
    // level 7 with only addEnergy becomes "7:0:1:0:0".
    if (!addTime && !addEnergy && !addEnergyUp && !addCrystal) return text;
    return text + ":" + flag(addTime) + ":" + flag(addEnergy) + ":" + flag(addEnergyUp) + ":" +
           flag(addCrystal);
}

// "LEVEL", or "LEVEL:TIME:ENERGY:ENERGYUP:CRYSTAL" with the reserved items.
std::optional<BattleRequest> BattleRequest::decode(std::string_view argument) {
    const std::vector<std::string_view> fields = fieldsOf(argument);
    if (fields.size() != 1 && fields.size() != 5) return std::nullopt;
    const std::optional<int> level = levelIn(fields[0]);
    if (!level) return std::nullopt;
    BattleRequest request;
    request.level = *level;
    if (fields.size() == 1) return request;
    // The order has to match encode(), since a flag is known only by its place. Field 0 is the
    // level, hence the i + 1 below.
    bool* items[] = {&request.addTime, &request.addEnergy, &request.addEnergyUp, &request.addCrystal};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<bool> reserved = flagIn(fields[i + 1]);
        if (!reserved) return std::nullopt;
        *items[i] = *reserved;
    }
    return request;
}

std::string ShopRequest::encode() const {
    // The map is written out as "0", although decode() also reads an empty argument as the map.
    return std::to_string(origin);
}

std::optional<ShopRequest> ShopRequest::decode(std::string_view argument) {
    const std::optional<int> origin = originIn(argument);
    if (!origin) return std::nullopt;
    return ShopRequest{*origin};
}

std::string StrengthenRequest::encode() const {
    return std::to_string(origin);
}

std::optional<StrengthenRequest> StrengthenRequest::decode(std::string_view argument) {
    const std::optional<int> origin = originIn(argument);
    if (!origin) return std::nullopt;
    return StrengthenRequest{*origin};
}

std::string CardDrawRequest::encode() const {
    return std::to_string(Origin::FROM_MAP);
}

std::optional<CardDrawRequest> CardDrawRequest::decode(std::string_view argument) {
    // The number is checked and then dropped, so "draw", "draw:0" and "draw:12" all give the same
    // request.
    if (!argument.empty() && !anyNumber(argument)) return std::nullopt;
    return CardDrawRequest{};
}

std::string PreparationRequest::encode() const {
    return std::to_string(level);
}

std::optional<PreparationRequest> PreparationRequest::decode(std::string_view argument) {
    // An empty argument fails here, since this pop-up has no default level to fall back on.
    const std::optional<int> level = levelIn(argument);
    if (!level) return std::nullopt;
    return PreparationRequest{*level};
}

std::string PurchaseRequest::encode() const {
    // SHOP_PRICE is a marker and stays out of the text: kind 3 is "3" at the shop's price and
    // "3:0" at price 0.
    return price == SHOP_PRICE ? std::to_string(kind) : std::to_string(kind) + ":" + std::to_string(price);
}

// "KIND" at the shop's price, or "KIND:PRICE". Whether the kind is sold is the pop-up's to say.
std::optional<PurchaseRequest> PurchaseRequest::decode(std::string_view argument) {
    const std::vector<std::string_view> fields = fieldsOf(argument);
    if (fields.size() > 2) return std::nullopt;
    const std::optional<int> kind = anyNumber(fields[0]);
    // Prices start at 0, so the marker -1 cannot be passed in as text; leaving the field out is
    // the way to ask for the shop's price.
    const std::optional<int> price = fields.size() == 2
                                         ? numberIn(fields[1], 0, std::numeric_limits<int>::max())
                                         : std::optional<int>(SHOP_PRICE);
    if (!kind || !price) return std::nullopt;
    return PurchaseRequest{*kind, *price};
}

std::string NoticeBoardRequest::encode() const {
    return "";
}

std::optional<NoticeBoardRequest> NoticeBoardRequest::decode(std::string_view argument) {
    if (!argument.empty()) return std::nullopt;
    return NoticeBoardRequest{};
}

std::string PauseListRequest::encode() const {
    return "";
}

std::optional<PauseListRequest> PauseListRequest::decode(std::string_view argument) {
    if (!argument.empty()) return std::nullopt;
    return PauseListRequest{};
}

std::string PackRequest::encode() const {
    return std::to_string(kind);
}

std::optional<PackRequest> PackRequest::decode(std::string_view argument) {
    // Any int passes, negative ones included, but empty text does not, so the kind must be given
    // although the struct has a default.
    const std::optional<int> kind = anyNumber(argument);
    if (!kind) return std::nullopt;
    return PackRequest{*kind};
}

std::string ResultRequest::encode() const {
    return std::to_string(endType);
}

std::optional<ResultRequest> ResultRequest::decode(std::string_view argument) {
    // Only the form is checked, as with the pack's kind; what the number means is left to whoever
    // uses the request.
    const std::optional<int> endType = anyNumber(argument);
    if (!endType) return std::nullopt;
    return ResultRequest{*endType};
}
