#include "tools/bot/BotStrategy.h"

#include <algorithm>

#include "game/battle/OperatePanelPrices.h"
#include "game/units/Defensive.h"

namespace {

// Upper rows first: a bar there works on an enemy before the lower bars get their turn.
constexpr int ROW_ORDER[] = {1, 2, 3, 4, 0, 5};

bool isEmpty(const BattleView& view, int point) {
    return std::none_of(view.bars.begin(), view.bars.end(),
                        [point](const BattleView::Bar& b) { return b.point == point; });
}

int demand(const BattleView& view, int lane) {
    // Every lane may bring enemies later; the ones walking now count most.
    return 1 + 10 * view.laneEnemies[lane];
}

}  // namespace

int BotStrategy::buildCost(DEFENSIVE_TYPE type) {
    return Defensive::energyCost(type);
}

BotMove BotStrategy::decide(const BattleView& view, BotMode mode) const {
    if (BotMove move = rescue(view); move.kind != BotMove::Kind::None) return move;
    if (!view.isSpeedUp) return {BotMove::Kind::SpeedUp};
    if (mode == BotMode::NoBars) return {};
    std::array<int, BattleView::LANES + 1> cover{};
    for (const BattleView::Bar& bar : view.bars) {
        if (bar.type == DEFENSIVE_TYPE_WOOD && !bar.isIcewood) continue;
        const int column = BattleView::columnOf(bar.point);
        ++cover[column];
        ++cover[column + 1];
    }
    const bool covered = std::all_of(cover.begin() + 1, cover.end(), [](int c) { return c >= COVER; });
    if (!covered) {
        if (BotMove move = build(view, cover); move.kind != BotMove::Kind::None) return move;
    }
    if (BotMove move = upgrade(view); move.kind != BotMove::Kind::None) return move;
    return covered ? build(view, cover) : BotMove{};
}

BotMove BotStrategy::rescue(const BattleView& view) {
    if (view.maxCrystalHp <= 0 || view.crystalHp <= 0) return {};
    const float share = static_cast<float>(view.crystalHp) / static_cast<float>(view.maxCrystalHp);
    int enemies = 0;
    for (int lane = 1; lane <= BattleView::LANES; ++lane) enemies += view.laneEnemies[lane];
    if (share < BOMB_AT && view.bombs > 0 && enemies > 0) return {BotMove::Kind::Bomb};
    if (share < POTION_AT && view.potions > 0) return {BotMove::Kind::Potion};
    return {};
}

DEFENSIVE_TYPE BotStrategy::nextElement(const BattleView& view) {
    int fire = 0, ice = 0;
    for (const BattleView::Bar& bar : view.bars) {
        fire += bar.type == DEFENSIVE_TYPE_FIRE;
        ice += bar.type == DEFENSIVE_TYPE_ICE;
    }
    // Two fire bars to every ice bar: fire kills, ice only holds the enemies in the fire longer.
    const bool fireTurn = !view.allowed[DEFENSIVE_TYPE_ICE] || fire < 2 * (ice + 1);
    if (view.allowed[DEFENSIVE_TYPE_FIRE] && fireTurn) return DEFENSIVE_TYPE_FIRE;
    if (view.allowed[DEFENSIVE_TYPE_ICE]) return DEFENSIVE_TYPE_ICE;
    if (view.allowed[DEFENSIVE_TYPE_FIRE]) return DEFENSIVE_TYPE_FIRE;
    return view.allowed[DEFENSIVE_TYPE_WOOD] ? DEFENSIVE_TYPE_WOOD : DEFENSIVE_TYPE_NONE;
}

BotMove BotStrategy::build(const BattleView& view, const std::array<int, BattleView::LANES + 1>& cover) {
    const DEFENSIVE_TYPE type = nextElement(view);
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

BotMove BotStrategy::upgrade(const BattleView& view) {
    BotMove best;
    int bestScore = -1;
    for (const BattleView::Bar& bar : view.bars) {
        // The ice under an ice-wood wall is hidden and cannot be touched; the wall is upgraded instead.
        const bool underWall = bar.type == DEFENSIVE_TYPE_ICE &&
                               std::any_of(view.bars.begin(), view.bars.end(), [&](const BattleView::Bar& b) {
                                   return b.point == bar.point && b.isIcewood;
                               });
        if (underWall) continue;
        const int cost = OperatePanelPrices::upgradeCost(bar.type, bar.isIcewood, bar.grade);
        if (cost <= 0 || view.energy < cost) continue;
        const int column = BattleView::columnOf(bar.point);
        const int score = (demand(view, column) + demand(view, column + 1)) * 10 - bar.grade;
        if (score > bestScore) {
            bestScore = score;
            best = {BotMove::Kind::Upgrade, bar.point, bar.type};
        }
    }
    return best;
}
