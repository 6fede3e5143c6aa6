/*
 * Toggles one reservation against the save: a press takes a unit of stock or else the price in
 * gold, and the next press undoes it. m_reserved is set only once something has been taken.
 */
#include "game/screens/prep/PropReservation.h"

#include <string>

#include "game/player/Userdata.h"

PropReservation::Press PropReservation::press(Userdata& save) {
    if (m_reserved) {
        giveBack(save);
        return Press::Returned;
    }
    if (save.prop[m_prop] >= 1) {
        changeStock(save, -1);
        m_paidWithGold = false;
    } else if (save.money >= m_price && save.updateMoney(-m_price)) {
        m_paidWithGold = true;
    } else {
        return Press::TooPoor;
    }
    m_reserved = true;
    return Press::Reserved;
}

void PropReservation::giveBack(Userdata& save) {
    // Calling this again after a return changes nothing.
    if (!m_reserved) return;
    if (m_paidWithGold) {
        save.updateMoney(m_price);
    } else {
        changeStock(save, 1);
    }
    m_reserved = false;
    m_paidWithGold = false;
}

void PropReservation::changeStock(Userdata& save, int delta) const {
    save.prop[m_prop] += delta;
    save.storeField(save.prop[m_prop]);
}
