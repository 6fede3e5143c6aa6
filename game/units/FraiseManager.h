#pragma once

#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/units/FieldLinks.h"

class Fraise;

// The layer of the obstacles of the level's layout: it creates them, keeps the list of field cells
// they occupy (a cell twice when two overlap), and pays energy for each one fire breaks. Obstacles
// are its children at z 1 under the tags 0 .. tag count − 1.
class FraiseManager : public ke::Layer {
  public:
    static FraiseManager* create();
    bool init() override;

    virtual int getTagCount() const { return tagCount; }
    virtual void setTagCount(int count) { tagCount = count; }
    virtual int getFraiseCount() const { return FraiseCount; }

    void addFraise(int type, int location);
    void addFraiseLocation(int type, int location);
    void removeFraiseLocation(int type, int location);
    void removeVectValue(int cell);
    bool isFraiseLoaction(int cell) const;

    // Obstacles not broken yet.
    int getRemaining() const { return remaining; }
    const std::vector<int>& getOccupiedCells() const { return occupied; }
    // The obstacles in tag order.
    std::vector<Fraise*> getFraises() const;

    // The battle around the obstacles; they reach the battle through it.
    void setLinks(const FieldLinks& links) { m_links = links; }
    const FieldLinks& links() const { return m_links; }

    void update(float dt) override;

  private:
    FraiseManager() = default;

    // Cells of the field below this are counted as well as listed: enemies ask about them every frame.
    static constexpr int INDEXED_CELLS = 128;

    int tagCount = 0;
    std::vector<int> occupied;
    std::array<int, INDEXED_CELLS> occupiedCount{};
    int FraiseCount = 0;
    int remaining = 0;
    FieldLinks m_links;
};
