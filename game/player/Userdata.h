#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "game/data/CrystalInfo.h"
#include "game/data/EnergyInfo.h"
#include "game/data/LevelCount.h"
#include "game/data/SuggestLv.h"

// The player's save. Every field mirrors a key of the store; screens read and write the fields
// directly and always write the key with the same value. The array fields are indexed the way the
// game counts (props 1..9, chips and grades 1..2, grades 1..21, levels 1..100); index 0 holds nothing.
class Userdata {
  public:
    static constexpr int PROP_SLOTS = 10;
    static constexpr int MAX_GRADE = 21;
    static constexpr int MAX_LEVEL = LevelCount::ALL;
    static constexpr int MAP_LEVELS = LevelCount::PER_SET;

    static Userdata* sharedUserdata();
    // Drops the instance; the next sharedUserdata() builds a fresh one from the store.
    static void purgeUserdata();

    // The cloud copy. UpGameData uploads the whole save as one document; GetGameData asks the service
    // for it. Both answers come back on the main thread through the two completion handlers; a login
    // hands its document to onGetDataComplete directly.
    static void UpGameData();
    static void onUpDataComplete(int result, const std::string& text);
    static void GetGameData();
    static void onGetDataComplete(int result, const std::string& text);
    // Writes a document into the save and the registry's keys. A document that is not an object, or
    // has a member of the wrong type, is refused whole: false, and nothing is written.
    static bool SaveGameData(const nlohmann::json& document);
    // The account the cloud copy belongs to: the id the service logged in, or NetworkHelper::NO_USER.
    static void setSignedInUser(int uid);

    // A stored value and the field that mirrors it.
    template <typename T>
    struct SaveKey {
        const char* key;
        T* field;
        T byDefault;
    };
    // Every key this object holds, "physical_number_of_times" included, with the defaults a read uses.
    std::vector<SaveKey<int>> intKeys();
    std::vector<SaveKey<bool>> boolKeys();
    // Writes one of this save's fields to the store under its key from the table: the one way a
    // screen stores what it changed. False (and a log line) for anything that is not such a field.
    bool storeField(const int& field);
    bool storeField(const bool& field);

    virtual ~Userdata() = default;

    // First run or load; run again after the store has been replaced by a cloud restore.
    void init();
    void Getuserdata();
    void strengthen_data_init();

    // Each adds delta to its count and writes the key; a result below 0 is refused (false, nothing changes).
    bool updateMoney(int delta);
    bool updateStone(int delta);
    bool updateBomb(int delta);
    bool updateYaoshui(int delta);
    bool updateCrystalChip(int delta);
    bool updateEnergyChip(int delta);

    // The once-a-day pass of the title screen. Returns true when pack counter 1 still runs after
    // the pass, which is when the title screen shows that pack's pop-up.
    bool dayPass();

    ke::Vector<CrystalInfo*> getCrystalArray() const { return crystalInfos; }
    ke::Vector<EnergyInfo*> getEnergyArray() const { return energyInfos; }
    ke::Vector<SuggestLv*> getSuggestLvArray() const { return suggestLvs; }

    virtual bool getIsBeginner() const { return m_isBeginner; }
    virtual void setIsBeginner(bool value) { m_isBeginner = value; }

    int money = 0;
    int prop[PROP_SLOTS] = {};
    int propHp = 0;
    int chip[3] = {};
    int num1ResidueNeed1 = 0;
    int num0ResidueNeed2 = 0;
    int num0ResidueNeed3 = 0;
    int strengthenLv[3] = {};
    int agoTime = 0;
    int levelMode = 0;
    bool soundOn = false;
    bool musicOn = false;
    ke::Vec2 levelNodePos[MAP_LEVELS + 1];
    int remainingDays[5] = {};
    bool infinitePhysical = false;
    int doubleTimes = 0;
    int freeStartTimes = 0;
    int perfectTimes = 0;
    int yday = 0;
    bool firstGame = false;
    bool praise = false;
    int tipsNum = 0;
    int caozuoTipNum = 0;
    int returnLevel = 0;

    ke::Vector<CrystalInfo*> crystalInfos;
    ke::Vector<EnergyInfo*> energyInfos;
    ke::Vector<SuggestLv*> suggestLvs;
    int crystalHp[MAX_GRADE + 1] = {};
    int crystalAttack[MAX_GRADE + 1] = {};
    float crystalAttackSpeed[MAX_GRADE + 1] = {};
    int energyValue[MAX_GRADE + 1] = {};
    int upgradeMoney[3][MAX_GRADE + 1] = {};
    int upgradeChip[3][MAX_GRADE + 1] = {};
    int suggestObj1Lv[MAX_LEVEL + 1] = {};
    int suggestObj2Lv[MAX_LEVEL + 1] = {};
    float levelEnergy[MAX_LEVEL + 1] = {};

  private:
    Userdata() = default;
    void setFirstRunValues();
    void loadGradeTables();
    void loadSuggestedLevels();
    void loadLevelEnergy();
    bool updateCount(int& field, const char* key, int delta);
    bool passPackDays(int pack, int elapsed);

    bool m_isBeginner = false;
};
