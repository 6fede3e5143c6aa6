#include "tools/bot/BotStrategy.h"

#include <algorithm>
#include <tuple>

#include "game/battle/OperatePanelPrices.h"
#include "game/units/Defensive.h"

namespace {

// Upper rows first: a bar there works on an enemy before the lower bars get their turn.
constexpr int ROW_ORDER[] = {1, 2, 3, 4, 0, 5};
// The crystal task's health shares (tasks 17, 18, 19) and the margin the bot keeps above them.
constexpr float CRYSTAL_TASK_SHARE[] = {0.5f, 0.8f, 0.95f};
constexpr float CRYSTAL_TASK_MARGIN = 0.02f;
// Joined pairs the tasks ask for: one (13) or three (14).
constexpr int JOINS_ONE = 1;
constexpr int JOINS_THREE = 3;
// Upgrades the tasks ask for: six (8), ten (7), fifteen to grade 3 (9).
constexpr int UPGRADES_SIX = 6;
constexpr int UPGRADES_TEN = 10;
constexpr int UPGRADES_TO_THREE = 15;

int barsOn(const BattleView& view, int point) {
    return static_cast<int>(std::count_if(view.bars.begin(), view.bars.end(),
                                          [point](const BattleView::Bar& b) { return b.point == point; }));
}

bool isEmpty(const BattleView& view, int point) {
    return barsOn(view, point) == 0;
}

const BattleView::Bar* loneBar(const BattleView& view, int point) {
    if (barsOn(view, point) != 1) return nullptr;
    for (const BattleView::Bar& bar : view.bars)
        if (bar.point == point) return &bar;
    return nullptr;
}

int demand(const BattleView& view, int lane) {
    // Every lane may bring enemies later; the ones walking now count most.
    return 1 + 10 * view.laneEnemies[lane];
}

float crystalShare(const BattleView& view) {
    return view.maxCrystalHp > 0 ? static_cast<float>(view.crystalHp) / static_cast<float>(view.maxCrystalHp) : 0;
}

// Bars standing before the upgrades the tasks count come ahead of more bars.
constexpr int BARS_BEFORE_COUNTED_UPGRADES = 5;

bool upgradesWanted(const BattleView& view) {
    return (view.hasTask(8) && view.upgrades < UPGRADES_SIX) || (view.hasTask(7) && view.upgrades < UPGRADES_TEN) ||
           (view.hasTask(9) && view.upgradesToThree < UPGRADES_TO_THREE);
}

int joinsWanted(const BattleView& view) {
    if (view.hasTask(14)) return JOINS_THREE;
    return view.hasTask(13) ? JOINS_ONE : 0;
}

}  // namespace

int BotStrategy::buildCost(DEFENSIVE_TYPE type) {
    return Defensive::energyCost(type);
}

int BotStrategy::secondsNeeded(const BattleView& view) {
    return (view.waves - view.wave + 1) * SECONDS_PER_WAVE;
}

BotMove BotStrategy::decide(const BattleView& view, BotMode mode) const {
    if (BotMove move = rescue(view, mode); move.kind != BotMove::Kind::None) return move;
    if (!view.isSpeedUp) return {BotMove::Kind::SpeedUp};
    if (BotMove move = forTime(view); move.kind != BotMove::Kind::None) return move;
    if (BotMove move = aim(view); move.kind != BotMove::Kind::None) return move;
    if (mode == BotMode::NoBars) return {};
    if (BotMove move = takeDown(view, mode); move.kind != BotMove::Kind::None) return move;
    if (mode == BotMode::Tasks) {
        if (std::optional<BotMove> move = forTasks(view)) return *move;
    }
    if (BotMove move = blast(view); move.kind != BotMove::Kind::None) return move;
    std::array<int, BattleView::LANES + 1> cover{};
    for (const BattleView::Bar& bar : view.bars) {
        if (bar.type == DEFENSIVE_TYPE_WOOD && !bar.isIcewood) continue;
        const int column = BattleView::columnOf(bar.point);
        ++cover[column];
        ++cover[column + 1];
    }
    const bool covered = std::all_of(cover.begin() + 1, cover.end(), [](int c) { return c >= COVER; });
    if (!covered) {
        if (BotMove move = build(view, cover, mode); move.kind != BotMove::Kind::None) return move;
    }
    if (BotMove move = upgrade(view, mode); move.kind != BotMove::Kind::None) return move;
    return covered ? build(view, cover, mode) : BotMove{};
}

BotMove BotStrategy::rescue(const BattleView& view, BotMode mode) {
    if (view.maxCrystalHp <= 0 || view.crystalHp <= 0) return {};
    const float share = crystalShare(view);
    if (share < BOMB_AT && view.bombs > 0 && view.enemiesAlive() > 0) return {BotMove::Kind::Bomb};
    if (share < POTION_AT && view.potions > 0) return {BotMove::Kind::Potion};
    // Playing for the crystal task: a potion in the last wave lifts the crystal over its share.
    const int crystalTask = view.tasks[2] - 17;
    if (mode == BotMode::Tasks && crystalTask >= 0 && crystalTask < 3 && view.wave == view.waves &&
        view.potions > 0 && share < CRYSTAL_TASK_SHARE[crystalTask] + CRYSTAL_TASK_MARGIN)
        return {BotMove::Kind::Potion};
    return {};
}

// A wave the defence cannot finish in time ends at once under a bomb, and the next one starts.
BotMove BotStrategy::forTime(const BattleView& view) {
    if (view.bombs <= 0 || view.enemiesAlive() < CROWD) return {};
    return view.secondsLeft < secondsNeeded(view) ? BotMove{BotMove::Kind::Bomb} : BotMove{};
}

// Every second at the crystal costs it the enemy's strike, so the crystal should finish first the
// enemy that strikes hardest for the shots it needs (the order that loses least in total).
BotMove BotStrategy::aim(const BattleView& view) {
    if (view.crystalAttack <= 0) return {};
    const auto worth = [&view](const BattleView::Foe& foe) {
        const int shots = std::max(1, (foe.hp + view.crystalAttack - 1) / view.crystalAttack);
        return foe.attack / static_cast<float>(shots);
    };
    const BattleView::Foe* best = nullptr;
    const BattleView::Foe* current = nullptr;
    int inReach = 0;
    for (const BattleView::Foe& foe : view.foes) {
        if (foe.selected) current = &foe;
        if (!view.inCrystalReach(foe)) continue;
        ++inReach;
        if (!best || worth(foe) > worth(*best)) best = &foe;
    }
    if (inReach < 2 || !best || best == current) return {};
    if (current && worth(*best) < RETARGET_GAIN * worth(*current)) return {};
    BotMove move{BotMove::Kind::Target};
    move.enemy = best->id;
    return move;
}

// Ice holds the enemies in the fire longer but also off the crystal's last shot: once the clock is
// short of what the waves need, a lone ice bar comes down and its refund goes to the fire.
BotMove BotStrategy::takeDown(const BattleView& view, BotMode mode) {
    if (view.secondsLeft >= secondsNeeded(view)) return {};
    if (mode == BotMode::Tasks && view.hasTask(4) && view.iceBuilt == 0) return {};
    for (const BattleView::Bar& bar : view.bars) {
        if (bar.type == DEFENSIVE_TYPE_ICE && loneBar(view, bar.point))
            return {BotMove::Kind::Remove, bar.point, DEFENSIVE_TYPE_ICE};
    }
    return {};
}

// Wood joined under a fire bar blows it up over the enemies around it, the harder the higher the
// fire's grade: worth a bar only under a crowd.
BotMove BotStrategy::blast(const BattleView& view) {
    if (!view.allowed[DEFENSIVE_TYPE_WOOD] || view.taskForbids(DEFENSIVE_TYPE_WOOD) ||
        view.energy < buildCost(DEFENSIVE_TYPE_WOOD))
        return {};
    BotMove best;
    int most = CROWD - 1;
    for (const BattleView::Bar& bar : view.bars) {
        if (bar.type != DEFENSIVE_TYPE_FIRE || bar.grade < 2 || !loneBar(view, bar.point)) continue;
        const int reached = view.enemiesInBlast(bar.point);
        if (reached > most) {
            most = reached;
            best = {BotMove::Kind::Join, bar.point, DEFENSIVE_TYPE_WOOD};
        }
    }
    return best;
}

std::optional<BotMove> BotStrategy::forTasks(const BattleView& view) {
    if (view.hasTask(16) && view.bombsUsed == 0 && view.bombs > 0 && view.enemiesAlive() >= CROWD)
        return BotMove{BotMove::Kind::Bomb};
    // One wood wall, one ice bar: waited for while the energy is short, given up where no point takes it.
    for (const auto& [task, type, built] : {std::tuple{5, DEFENSIVE_TYPE_WOOD, view.woodBuilt},
                                            std::tuple{4, DEFENSIVE_TYPE_ICE, view.iceBuilt}}) {
        if (!view.hasTask(task) || built != 0 || !allows(view, type, BotMode::Tasks)) continue;
        const BotMove move = buildAnywhere(view, type, false);
        if (move.kind != BotMove::Kind::None || view.energy < buildCost(type)) return move;
    }
    const bool obstacleTask = view.hasTask(1) || view.hasTask(2) || view.hasTask(3);
    if (obstacleTask && !view.obstacleCells.empty() && allows(view, DEFENSIVE_TYPE_FIRE, BotMode::Tasks)) {
        const bool burning = std::any_of(view.bars.begin(), view.bars.end(), [&view](const BattleView::Bar& b) {
            return b.type == DEFENSIVE_TYPE_FIRE && view.burnsObstacle(b.point);
        });
        if (!burning || view.hasTask(3)) {
            if (BotMove move = buildAnywhere(view, DEFENSIVE_TYPE_FIRE, true); move.kind != BotMove::Kind::None)
                return move;
        }
    }
    if (upgradesWanted(view) && static_cast<int>(view.bars.size()) >= BARS_BEFORE_COUNTED_UPGRADES) {
        // Counted upgrades are cheapest on wood walls: one is built whenever none is left to raise.
        if (allows(view, DEFENSIVE_TYPE_WOOD, BotMode::Tasks) &&
            std::none_of(view.bars.begin(), view.bars.end(), [](const BattleView::Bar& b) {
                return b.type == DEFENSIVE_TYPE_WOOD && !b.isIcewood && b.grade < 3;
            })) {
            if (BotMove move = buildAnywhere(view, DEFENSIVE_TYPE_WOOD, false); move.kind != BotMove::Kind::None)
                return move;
        }
        // The energy goes to the counted upgrades: the bot waits for it rather than build more.
        const bool upgradable = std::any_of(view.bars.begin(), view.bars.end(), [](const BattleView::Bar& b) {
            return OperatePanelPrices::upgradeCost(b.type, b.isIcewood, b.grade) > 0;
        });
        if (upgradable) return upgrade(view, BotMode::Tasks);
    }
    if (view.joined < joinsWanted(view)) {
        // Any two elements on one point join: fire with wood or ice blows up, ice on wood makes a wall.
        // A blast costs the fire bar, so blasts wait for the last wave, when the bars matter least.
        const bool lastWave = view.wave >= view.waves;
        for (const BattleView::Bar& bar : view.bars) {
            if (!loneBar(view, bar.point) || bar.isIcewood) continue;
            for (DEFENSIVE_TYPE partner : {DEFENSIVE_TYPE_WOOD, DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_ICE}) {
                const bool blast = bar.type == DEFENSIVE_TYPE_FIRE || partner == DEFENSIVE_TYPE_FIRE;
                if (blast && !lastWave) continue;
                if (partner != bar.type && allows(view, partner, BotMode::Tasks) &&
                    view.energy >= buildCost(partner) && view.suitable(bar.point, partner))
                    return BotMove{BotMove::Kind::Join, bar.point, partner};
            }
        }
    }
    return std::nullopt;
}

bool BotStrategy::allows(const BattleView& view, DEFENSIVE_TYPE type, BotMode mode) {
    return view.allowed[type] && !(mode == BotMode::Tasks && view.taskForbids(type));
}

DEFENSIVE_TYPE BotStrategy::nextElement(const BattleView& view, BotMode mode) {
    int fire = 0, ice = 0;
    for (const BattleView::Bar& bar : view.bars) {
        fire += bar.type == DEFENSIVE_TYPE_FIRE;
        ice += bar.type == DEFENSIVE_TYPE_ICE;
    }
    const bool fireOk = allows(view, DEFENSIVE_TYPE_FIRE, mode);
    const bool clockSpares = view.secondsLeft > secondsNeeded(view) + ICE_SPARE_SECONDS;
    const bool iceOk = allows(view, DEFENSIVE_TYPE_ICE, mode) && (clockSpares || !fireOk);
    // Two fire bars to every ice bar: fire kills, ice only holds the enemies in the fire longer.
    const bool fireTurn = !iceOk || fire < 2 * (ice + 1);
    if (fireOk && fireTurn) return DEFENSIVE_TYPE_FIRE;
    if (iceOk) return DEFENSIVE_TYPE_ICE;
    return allows(view, DEFENSIVE_TYPE_WOOD, mode) ? DEFENSIVE_TYPE_WOOD : DEFENSIVE_TYPE_NONE;
}

BotMove BotStrategy::build(const BattleView& view, const std::array<int, BattleView::LANES + 1>& cover,
                           BotMode mode) {
    const DEFENSIVE_TYPE type = nextElement(view, mode);
    if (type == DEFENSIVE_TYPE_NONE || view.energy < buildCost(type) || !view.suitable) return {};
    BotMove best;
    int bestScore = 0;
    for (int rank = 0; rank < 6; ++rank) {
        const int row = ROW_ORDER[rank];
        for (int column = 1; column <= 5; ++column) {
            const int point = row * 5 + column;
            if (!isEmpty(view, point) || !view.suitable(point, type)) continue;
            // Lanes with few bars over them weigh most; an earlier row breaks a tie.
            int score = 0;
            for (int lane : {column, column + 1}) score += demand(view, lane) * 100 / (1 + cover[lane]);
            if (score > bestScore) {
                bestScore = score;
                best = {BotMove::Kind::Build, point, type};
            }
        }
    }
    return best;
}

// The first open point, upper rows first; with `nearObstacles` only where a fire bar would burn one.
BotMove BotStrategy::buildAnywhere(const BattleView& view, DEFENSIVE_TYPE type, bool nearObstacles) {
    if (view.energy < buildCost(type) || !view.suitable) return {};
    for (int row : ROW_ORDER) {
        for (int column = 1; column <= 5; ++column) {
            const int point = row * 5 + column;
            if (!isEmpty(view, point) || !view.suitable(point, type)) continue;
            if (nearObstacles && !view.burnsObstacle(point)) continue;
            return {BotMove::Kind::Build, point, type};
        }
    }
    return {};
}

BotMove BotStrategy::upgrade(const BattleView& view, BotMode mode) {
    // Playing for fifteen upgrades to grade 3, the bars already at grade 2 come first.
    const bool towardsThree = mode == BotMode::Tasks && view.hasTask(9) && view.upgradesToThree < UPGRADES_TO_THREE;
    const bool counting = mode == BotMode::Tasks && upgradesWanted(view) && !towardsThree;
    BotMove best;
    int bestScore = 0;
    for (const BattleView::Bar& bar : view.bars) {
        // The ice under an ice-wood wall is hidden and cannot be touched; the wall is upgraded instead.
        const bool underWall = bar.type == DEFENSIVE_TYPE_ICE &&
                               std::any_of(view.bars.begin(), view.bars.end(), [&](const BattleView::Bar& b) {
                                   return b.point == bar.point && b.isIcewood;
                               });
        if (underWall) continue;
        const int cost = OperatePanelPrices::upgradeCost(bar.type, bar.isIcewood, bar.grade);
        if (cost <= 0 || view.energy < cost) continue;
        // Ice-wood upgrades count for no task.
        if ((towardsThree || counting) && bar.isIcewood) continue;
        const int column = BattleView::columnOf(bar.point);
        int score = (demand(view, column) + demand(view, column + 1)) * 10 - bar.grade;
        if (towardsThree) score += 1000 * bar.grade;
        // Counting upgrades, the cheapest count as much as any.
        if (counting) score = 100000 / cost;
        if (best.kind == BotMove::Kind::None || score > bestScore) {
            bestScore = score;
            best = {BotMove::Kind::Upgrade, bar.point, bar.type};
        }
    }
    return best;
}
