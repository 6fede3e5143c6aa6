#pragma once

#include "engine/scene/Node.h"

// A number as a row of rolling digits, place 0 the most significant, each place a Counter
// tagged with its place.
class GoldCounterLayer : public ke::Node {
  public:
    static GoldCounterLayer* create(int digits, int number);
    bool initWithDigits(int digits, int number);

    // Rolls to min(number, max); anything below 1 shows as 0. A number with more digits than
    // places shows its lowest places.
    void setNumber(int number, int max);
    // The same without the roll.
    void first_setNumber(int number, int max);
    virtual int getNumber() const { return m_number; }

  private:
    GoldCounterLayer() = default;
    void showNumber(int number, int max, bool roll);

    int m_number = 0;
    int m_digits = 0;
};
