#pragma once

// What one upgradable object of the battle costs and gives at each grade, and what the player owns
// to pay for it: the crystal (object 1, paid with crystal chips) or the energy supply (object 2, paid
// with energy chips), both also paid with gold. Reads the save's grade tables and writes its keys.
class StrengthenGrades {
  public:
    static constexpr int CRYSTAL = 1;
    static constexpr int ENERGY = 2;
    static constexpr int FIRST_GRADE = 1;
    static constexpr int LAST_GRADE = 20;

    explicit StrengthenGrades(int object) : m_object(object == ENERGY ? ENERGY : CRYSTAL) {}

    int object() const { return m_object; }
    bool isCrystal() const { return m_object == CRYSTAL; }

    // The saved grade, kept within 1..20 so that a damaged save never reads past the tables.
    int savedGrade() const;
    // Hit points of the crystal or energy of the supply at `grade`.
    int mainValue(int grade) const;
    // Attack of the crystal; 0 for the energy supply, which has no second value.
    int attack(int grade) const;
    // The prices of going from `grade` to the next one.
    int moneyPrice(int grade) const;
    int chipPrice(int grade) const;

    int ownedMoney() const;
    int ownedChips() const;

    // Pays for the step from `grade` and raises the saved grade by one, writing "money", the chip
    // key and the grade key in that order. Returns the new grade. The caller has checked the prices.
    int payAndRaise(int grade);

  private:
    // `grade` as an index into the save's tables, which run one past the last grade.
    static int row(int grade);

    int m_object;
};
