#pragma once

// The numbers of combat. Every random part is passed in as a fresh non-negative draw of the
// battle's random generator, so a fixed seed gives a fixed battle.
class CombatRules {
  public:
    // Energy paid when an enemy of this ability dies: 60, 150, 300 for abilities 1, 2, 3.
    static int killReward(int ability) { return ability * ability * 30 + 30; }

    // A hit from a bar reaches an enemy only this close in height (points, truncated).
    static bool inRange(float enemyY, float sourceY, int range);

    // One ice-wood strike on a passing enemy by a bar of ice-wood grade g: 6..26 × g.
    static int icewoodDamage(long draw, int grade) { return (static_cast<int>(draw % 11) * 2 + 6) * grade; }
    // The chill of being frozen by ice of grade g: 5..25 × g.
    static int freezeDamage(long draw, int grade) { return (static_cast<int>(draw % 11) * 2 + 5) * grade; }
    // One burn every half second by fire of grade g: 1..11 × g.
    static int burnDamage(long draw, int grade) { return (static_cast<int>(draw % 11) + 1) * grade; }
    // The crystal's shot: its attack ± 20, never below 10.
    static int crystalShotDamage(int attack, long draw);
};
