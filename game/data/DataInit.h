/*
 * Holds the parsed enemy, obstacle and level tables in one shared object, next to small pieces of
 * state that one screen writes and another reads. Callers reach it through sharedData(), since the
 * constructor and init() are private. The table getters hand out copies, while the set methods
 * write a single field with no range check. Values that have an update method can be changed
 * through it, and a few of them offer a plain setter as well. A flag stays as it was set until
 * someone writes it again, because reading never clears it.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "game/data/EnemyInfo.h"
#include "game/data/FraiseInfo.h"
#include "game/data/GuideSteps.h"
#include "game/data/LevelSetting.h"

// A forward declaration is enough because this header only stores and returns a pointer to it.
class Defensive;

// Who opened the revival-stone pack, so the pack knows where to return.
enum OFFER_ORIGIN {
    // Also the starting value of m_OfferOrigin, so it reads as "nobody has opened the pack yet".
    OFFER_NONE = 0,
    OFFER_FROM_BATTLE = 1,
    OFFER_FROM_RESULT = 2,
};

// The game registry: the loaded data tables and the flags the screens hand to each other.
// Lives for the whole run; reset() rebuilds it from the store (after a cloud restore, or in tests).
class DataInit : public ke::Ref {
  public:
    static DataInit* sharedData();
    // Forgets the instance and builds a new one at once.
    static void reset();
    // Forgets the instance; the next sharedData() builds it.
    static void purgeData();

    virtual ~DataInit();

    void setStaticData();
    void setUserData();

    // Returns all 6 x 10 entries by value, so fetch the table once before a loop instead of once
    // per lookup. Changing the copy leaves the registry untouched. Type 3 at level 2 is entry
    // [2][1].
    EnemyTable getEnemyInfoArray() const { return m_enemyInfos; }
    float getEnemyPosX(int column) const;
    ke::Vector<FraiseInfo*> getLevelFraiseArrary(int level) const;
    ke::Vec2 getFraisePosition(int type, int location) const;
    LevelSetting* getSetting(int level) const;
    ke::Vector<LevelSetting*> getLevelSettingArray(int level) const;
    // No field of this class holds the stars, so this is not a plain field read like the inline
    // getters below.
    int getUpLevelStar(int level) const;
    void updateUpLevelStar(int level, int value);
    void updateLastLevel(int level);
    void updateLastUpLevel(int level);
    int getGameGround() const;
    // The ground (1-3) a level is fought on: its background, its obstacles.
    static int groundOf(int level);

    void updateGuide(bool value);
    void updateGuideEnterSelect(bool value);
    void updateGuideStartgame(bool value);
    void updateGuideBomb(bool value);
    void updateGuideTask(bool value);
    void updateGuideGate(bool value);
    void updateGuideYaoshui(bool value);
    void updateSoundEffect(bool value);
    void updateSoundBackground(bool value);
    void updateIsShowTimePop(bool value);

    // Starts at 0, which is no valid level, until setGameLevel() is called.
    virtual int getGameLevel() const { return m_GameLevel; }
    virtual void setGameLevel(int level) { m_GameLevel = level; }
    // The list is copied but its pointers lead to the same records as the registry's own list.
    // FraiseInfo has no setters, so callers cannot alter a shared obstacle through them.
    virtual ke::Vector<FraiseInfo*> getFraiseArray1() const { return m_FraiseArray1; }
    virtual ke::Vector<FraiseInfo*> getFraiseArray2() const { return m_FraiseArray2; }
    virtual ke::Vector<FraiseInfo*> getFraiseArray3() const { return m_FraiseArray3; }
    virtual ke::Vector<FraiseInfo*> getFraiseArray4() const { return m_FraiseArray4; }
    virtual ke::Vector<LevelSetting*> getSettingArray() const { return m_SettingArray; }
    virtual Defensive* getCurrentDefensive() const { return m_CurrentDefensive; }
    // Stores the bare pointer without retaining it. Whoever sets it must replace it or pass
    // nullptr before the object is destroyed, or getCurrentDefensive() returns a dangling pointer.
    virtual void setCurrentDefensive(Defensive* defensive) { m_CurrentDefensive = defensive; }
    virtual bool getIsSoundEffect() const { return m_IsSoundEffect; }
    virtual bool getIsSoundBackground() const { return m_IsSoundBackground; }
    // The four IsAdd flags are plain switches in memory. A reader that wants a flag to count once
    // has to set it back to false itself.
    virtual bool getIsAddtime() const { return m_IsAddtime; }
    virtual void setIsAddtime(bool value) { m_IsAddtime = value; }
    virtual bool getIsAddenergy() const { return m_IsAddenergy; }
    virtual void setIsAddenergy(bool value) { m_IsAddenergy = value; }
    virtual bool getIsAddenergyup() const { return m_IsAddenergyup; }
    virtual void setIsAddenergyup(bool value) { m_IsAddenergyup = value; }
    virtual bool getIsAddcrystal() const { return m_IsAddcrystal; }
    virtual void setIsAddcrystal(bool value) { m_IsAddcrystal = value; }
    // The guide flags and the two sound flags have no plain setter; callers change them through
    // the matching update methods above.
    virtual bool getIsGuide() const { return m_IsGuide; }
    virtual bool getIsGuideEnterSelect() const { return m_IsGuideEnterSelect; }
    virtual bool getIsGuideStartgame() const { return m_IsGuideStartgame; }
    virtual bool getIsGuideBomb() const { return m_IsGuideBomb; }
    virtual bool getIsGuideTask() const { return m_IsGuideTask; }
    virtual bool getIsGuideGate() const { return m_IsGuideGate; }
    virtual bool getIsGuideYaoshui() const { return m_IsGuideYaoshui; }
    virtual GUIDE_STEPS getGuideStep() const { return m_GuideStep; }
    virtual void setGuideStep(GUIDE_STEPS step) { m_GuideStep = step; }
    virtual int getLastLevel() const { return m_LastLevel; }
    // Touches the field alone. LastLevel, LastUpLevel and IsShowTimePop each have such a setter
    // beside an update method of the same name, so check which of the two a caller needs.
    virtual void setLastLevel(int level) { m_LastLevel = level; }
    virtual int getLastUpLevel() const { return m_LastUpLevel; }
    virtual void setLastUpLevel(int level) { m_LastUpLevel = level; }
    // Passed as int, not as OFFER_ORIGIN, so the compiler does not stop other numbers; compare the
    // result with the enum's names.
    virtual int getOfferOrigin() const { return m_OfferOrigin; }
    virtual void setOfferOrigin(int origin) { m_OfferOrigin = origin; }
    virtual bool getIsShowTimePop() const { return m_IsShowTimePop; }
    virtual void setIsShowTimePop(bool value) { m_IsShowTimePop = value; }

  private:
    // Private, so new instances come from the class's own static methods. The initialisers below
    // define the state before any table or flag is loaded.
    DataInit() = default;
    bool init();
    void setFirstRunFlags();

    // The braces zero every entry, so a lookup before loading finds type 0 and HP 0 rather than
    // garbage.
    EnemyTable m_enemyInfos{};
    int m_GameLevel = 0;
    ke::Vector<FraiseInfo*> m_FraiseArray1;
    ke::Vector<FraiseInfo*> m_FraiseArray2;
    ke::Vector<FraiseInfo*> m_FraiseArray3;
    ke::Vector<FraiseInfo*> m_FraiseArray4;
    ke::Vector<LevelSetting*> m_SettingArray;
    // Not owned: a raw pointer, null while no defensive is selected.
    Defensive* m_CurrentDefensive = nullptr;
    bool m_IsSoundEffect = false;
    bool m_IsSoundBackground = false;
    bool m_IsAddtime = false;
    bool m_IsAddenergy = false;
    bool m_IsAddenergyup = false;
    bool m_IsAddcrystal = false;
    bool m_IsGuide = false;
    bool m_IsGuideEnterSelect = false;
    bool m_IsGuideStartgame = false;
    bool m_IsGuideBomb = false;
    bool m_IsGuideTask = false;
    bool m_IsGuideGate = false;
    bool m_IsGuideYaoshui = false;
    GUIDE_STEPS m_GuideStep = GUIDE_BEGIN;
    int m_LastLevel = 0;
    int m_LastUpLevel = 0;
    bool m_IsShowTimePop = false;
    int m_OfferOrigin = OFFER_NONE;
};
