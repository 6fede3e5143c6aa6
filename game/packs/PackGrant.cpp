/*
 * Carries out what a confirmed or declined pack means for the player. confirm maps the kind to one
 * grant and returns an outcome that tells the pop-up whether to close, stay, sell a time item or
 * quit. The grants work on the shared Userdata and DataInit objects, either through their update
 * methods or through addCount and storeValue, which write a changed field to its key at once.
 * Nothing here uploads the save or touches the screen; the caller does that from the result.
 */
#include "game/packs/PackGrant.h"

#include <limits>

#include "game/battle/BattleResources.h"
#include "game/data/DataInit.h"
#include "game/host/JavaCall.h"
#include "game/packs/PackKinds.h"
#include "game/player/Userdata.h"

namespace {

constexpr int ITEM_TIME = 4;
constexpr int LAST_LEVEL_OF_SET[] = {0, 50, 100};

Userdata* save() {
    return Userdata::sharedUserdata();
}

// T is deduced from both arguments, so the value must have exactly the field's type. The field has
// to be a reference into the shared save, since storeField is handed that field after the
// assignment.
template <typename T>
void storeValue(T& field, T value) {
    field = value;
    save()->storeField(field);
}

// The save's own rule for counts: a result below zero or past an int is refused.
bool addCount(int& field, int delta) {
    // Widened before adding so that the sum cannot overflow: 2147483640 + 15 is seen as too large
    // and refused, as is 5 - 6. On refusal neither the field nor its key changes.
    const long long result = static_cast<long long>(field) + delta;
    if (result < 0 || result > std::numeric_limits<int>::max()) return false;
    storeValue(field, static_cast<int>(result));
    return true;
}

void sendGranted(int code) {
    JavaCall::send_datapoint(code, 1);
}

// Adds a benefit's days; true when it had none left before.
bool extendBenefit(int benefit) {
    int& days = save()->remainingDays[benefit];
    // Must be read before the days are added. From 0 days the result is 15 and true; from 3 days
    // it is 18 and false.
    const bool first = days == 0;
    addCount(days, PackGrant::BENEFIT_DAYS);
    return first;
}

PackGrantResult closed(int kind) {
    PackGrantResult result;
    result.kind = kind;
    result.outcome = PackOutcome::Close;
    return result;
}

}  // namespace

PackGrantResult PackGrant::confirm(int kind) {
    // Starts out as Close, so a case changes the outcome only when the pack must not simply close.
    // The marks stay 0 here, and the pop-up fills them in.
    PackGrantResult result = closed(kind);
    switch (kind) {
        case PackKinds::PRAISE:
            obtainDianzan();
            break;
        case PackKinds::REVIVAL:
            obtainFuhuoshu();
            break;
        case PackKinds::ADD_TIME:
            if (!obtainJiashi()) result.outcome = PackOutcome::BuyTimeItem;
            break;
        case PackKinds::UNLOCK:
            result.openedLevels = obtainJiesuo();
            break;
        case PackKinds::DAILY:
            obtainDailyBundle();
            break;
        case PackKinds::SPECIAL_OFFER:
            obtainXianshitehui();
            break;
        case PackKinds::STAMINA:
            obtainTililibao();
            break;
        case PackKinds::GOLD:
            obtainJinbilibao();
            break;
        case PackKinds::POTION:
            obtainYaoshui();
            break;
        case PackKinds::BOMB:
            obtainZhadanlaile();
            break;
        case PackKinds::CRYSTAL_CHIPS:
            obtainQianghushuijing();
            break;
        case PackKinds::DAILY_PASS:
            result.firstActivation = obtainShenshuoyaoyou();
            break;
        case PackKinds::DOUBLE_INCOME:
            result.firstActivation = obtainShuangbeishouyi();
            break;
        case PackKinds::PERFECT:
            result.firstActivation = obtainWansheng();
            break;
        case PackKinds::UNLIMITED_STAMINA:
            // Tested again at the moment of the grant, because activateUnlimitedStamina itself
            // checks nothing.
            if (canActivateUnlimitedStamina()) {
                activateUnlimitedStamina();
            } else {
                result.outcome = PackOutcome::Stay;
            }
            break;
        case PackKinds::ENERGY_CHIPS:
            obtainQianghutucao();
            break;
        case PackKinds::GUIDE_OFFER:
            acceptGuide();
            break;
        case PackKinds::EXIT:
            result.outcome = PackOutcome::Quit;
            break;
        default:
            // A kind without a case grants nothing and leaves the pack open.
            result.outcome = PackOutcome::Stay;
            break;
    }
    return result;
}

void PackGrant::decline(int kind) {
    if (kind == PackKinds::GUIDE_OFFER) DataInit::sharedData()->updateGuide(false);
}

void PackGrant::obtainDianzan() {
    sendGranted(9012);
    Userdata* u = save();
    u->updateStone(4);
    u->updateMoney(2000);
    storeValue(u->praise, true);
}

void PackGrant::obtainFuhuoshu() {
    sendGranted(9023);
    // The data point above goes out in either case; only the stored stone depends on where the
    // offer was opened.
    if (DataInit::sharedData()->getOfferOrigin() != OFFER_FROM_BATTLE) save()->updateStone(1);
}

bool PackGrant::obtainJiashi() {
    Userdata* u = save();
    // Leaves before the report, so a data point is sent only for an item that is really used. With
    // at least one in stock, the subtraction below cannot be refused.
    if (u->prop[ITEM_TIME] < 1) return false;
    // The time item is a used item like the battle's own, so it reports as one.
    JavaCall::send_datapoint(BattleResources::itemDataPoint(u->levelMode), ITEM_TIME, 1);
    return addCount(u->prop[ITEM_TIME], -1);
}

std::vector<int> PackGrant::obtainJiesuo() {
    sendGranted(9017);
    DataInit* data = DataInit::sharedData();
    // Any mode other than 2 counts as 1, which also keeps the index into LAST_LEVEL_OF_SET valid.
    // Mode 1 ends at level 50 and mode 2 at level 100.
    const int mode = save()->levelMode == 2 ? 2 : 1;
    const int last = mode == 1 ? data->getLastLevel() : data->getLastUpLevel();
    std::vector<int> opened;
    // Opens up to ten levels but stops at the end of the set: in mode 1 with last = 45, levels 46
    // to 50 are opened and returned.
    for (int level = last + 1; level <= last + LEVELS_UNLOCKED && level <= LAST_LEVEL_OF_SET[mode]; ++level) {
        data->updateUpLevelStar(level, 0);
        opened.push_back(level);
    }
    if (mode == 1) {
        data->updateLastLevel(last + LEVELS_UNLOCKED);
    } else {
        data->updateLastUpLevel(last + LEVELS_UNLOCKED);
    }
    save()->updateCrystalChip(3);
    save()->updateEnergyChip(3);
    return opened;
}

void PackGrant::obtainDailyBundle() {
    // The daily bundle grants what its pop-up shows: 500 gold and one bomb.
    save()->updateBomb(1);
    save()->updateMoney(500);
}

void PackGrant::obtainXianshitehui() {
    sendGranted(9021);
    save()->updateBomb(10);
    save()->updateMoney(10000);
}

void PackGrant::obtainTililibao() {
    sendGranted(9024);
    Userdata* u = save();
    // The 40 is the sum of the 30 and the bonus 10 that the pack shows. With unlimited stamina on,
    // the count is left alone.
    if (!u->infinitePhysical) addCount(u->prop[8], 40);
}

void PackGrant::obtainJinbilibao() {
    sendGranted(9016);
    Userdata* u = save();
    // Sets the days instead of adding to them: with 9 left, a grant gives 15, not 24.
    storeValue(u->remainingDays[3], BENEFIT_DAYS);
    u->updateMoney(10000);
}

void PackGrant::obtainYaoshui() {
    sendGranted(9025);
    save()->updateYaoshui(2);
}

void PackGrant::obtainZhadanlaile() {
    sendGranted(9022);
    save()->updateBomb(5);
}

void PackGrant::obtainQianghushuijing() {
    sendGranted(9014);
    // Covers both entries the pack shows, 3 and the bonus 3.
    save()->updateCrystalChip(6);
}

bool PackGrant::obtainShenshuoyaoyou() {
    sendGranted(9020);
    save()->updateBomb(1);
    return extendBenefit(1);
}

bool PackGrant::obtainShuangbeishouyi() {
    sendGranted(9019);
    const bool first = extendBenefit(2);
    // The counter is refilled only when the benefit starts from no days; extending a running one
    // keeps the times that are left.
    if (first) storeValue(save()->doubleTimes, RENEWED_TIMES);
    return first;
}

bool PackGrant::obtainWansheng() {
    sendGranted(9018);
    const bool first = extendBenefit(4);
    if (first) storeValue(save()->perfectTimes, RENEWED_TIMES);
    return first;
}

void PackGrant::obtainQianghutucao() {
    sendGranted(9015);
    // Covers both entries the pack shows, 4 and the bonus 4.
    save()->updateEnergyChip(8);
}

void PackGrant::activateUnlimitedStamina() {
    storeValue(save()->infinitePhysical, true);
}

void PackGrant::acceptGuide() {
    DataInit::sharedData()->updateGuide(true);
}

bool PackGrant::canActivateUnlimitedStamina() {
    const Userdata* u = save();
    if (u->infinitePhysical) return false;
    // Indexes 1 to 4 are the days that the daily pass, double income, gold and perfect packs fill.
    // One of them at zero is enough to refuse.
    for (int benefit = 1; benefit <= 4; ++benefit) {
        if (u->remainingDays[benefit] <= 0) return false;
    }
    return true;
}
