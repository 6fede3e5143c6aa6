#pragma once

class Userdata;

// One prop set aside for the coming battle on the preparation pop-up: taken from the player's stock
// when there is one, else bought with gold, and given back the same way it came.
class PropReservation {
  public:
    enum class Press {
        Reserved,  // taken from stock or paid for
        Returned,  // a second press gave it back
        TooPoor,   // no stock and not enough gold: nothing changed
    };

    PropReservation(int prop, int price) : m_prop(prop), m_price(price) {}

    // Reserves a free slot, gives a reserved one back.
    Press press(Userdata& save);
    // Returns the prop or the gold; nothing for a free slot.
    void giveBack(Userdata& save);

    int getProp() const { return m_prop; }
    int getPrice() const { return m_price; }
    bool isReserved() const { return m_reserved; }
    bool isPaidWithGold() const { return m_reserved && m_paidWithGold; }
    bool isFromStock() const { return m_reserved && !m_paidWithGold; }

  private:
    void changeStock(Userdata& save, int delta) const;

    int m_prop;
    int m_price;
    bool m_reserved = false;
    bool m_paidWithGold = false;
};
