/*
 * Reads prices, values and holdings for one object straight from the shared save on each call. The
 * object's number, 1 or 2, doubles as the index into the save's arrays, and row() clamps the grade
 * index. Only payAndRaise() changes the save.
 */
#include "game/screens/strengthen/StrengthenGrades.h"

#include <algorithm>

#include "game/player/Userdata.h"

int StrengthenGrades::row(int grade) {
    // Up to 21 is let through because a caller showing an increase asks for grade + 1: at grade 20
    // it reads row 21, while a grade of 0 reads row 1.
    return std::clamp(grade, FIRST_GRADE, LAST_GRADE + 1);
}

int StrengthenGrades::savedGrade() const {
    return std::clamp(Userdata::sharedUserdata()->strengthenLv[m_object], FIRST_GRADE, LAST_GRADE);
}

int StrengthenGrades::mainValue(int grade) const {
    const Userdata* save = Userdata::sharedUserdata();
    return isCrystal() ? save->crystalHp[row(grade)] : save->energyValue[row(grade)];
}

int StrengthenGrades::attack(int grade) const {
    return isCrystal() ? Userdata::sharedUserdata()->crystalAttack[row(grade)] : 0;
}

int StrengthenGrades::moneyPrice(int grade) const {
    return Userdata::sharedUserdata()->upgradeMoney[m_object][row(grade)];
}

int StrengthenGrades::chipPrice(int grade) const {
    return Userdata::sharedUserdata()->upgradeChip[m_object][row(grade)];
}

int StrengthenGrades::ownedMoney() const {
    return Userdata::sharedUserdata()->money;
}

int StrengthenGrades::ownedChips() const {
    return Userdata::sharedUserdata()->chip[m_object];
}

int StrengthenGrades::payAndRaise(int grade) {
    Userdata* save = Userdata::sharedUserdata();
    save->updateMoney(-moneyPrice(grade));
    if (isCrystal()) {
        save->updateCrystalChip(-chipPrice(grade));
    } else {
        save->updateEnergyChip(-chipPrice(grade));
    }
    // The result stays within 2..20: grade 5 gives 6, while 20 becomes 21 and is cut back to 20.
    const int raised = std::min(std::clamp(grade, FIRST_GRADE, LAST_GRADE) + 1, LAST_GRADE);
    save->strengthenLv[m_object] = raised;
    save->storeField(save->strengthenLv[m_object]);
    return raised;
}
