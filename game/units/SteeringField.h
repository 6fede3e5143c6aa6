#pragma once

// What an enemy needs to know of the field to steer: the lattice's walls and the obstacles' cells.
// The battle answers from its lattice and obstacle layers; a field without either answers false.
class SteeringField {
  public:
    virtual ~SteeringField() = default;

    // A wood or ice-wood wall covers lattice cell n − 6: the lane of field cell n, one lattice row up.
    virtual bool isLatticeWoodType(int n) const = 0;
    // An obstacle occupies field cell `cell`.
    virtual bool isFraiseLoaction(int cell) const = 0;
};
