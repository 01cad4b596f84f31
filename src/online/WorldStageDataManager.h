// The world stages fetched in this run and the player's play records of them; the only sender of tries, clears and
// likes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "online/ConnectionManager.h"
#include "save/SaveManager.h"

class IWorldStageDataReceiver;

// Told when the player clears a world stage for the first time; the menu canvas marks the world page.
class IWorldFirstClearReceiver {
public:
    virtual ~IWorldFirstClearReceiver() = default;
    virtual void FirstClearedWorldStage() = 0;
};

class WorldStageDataManager {
public:
    // Seconds of game time since the start of the run.
    using Clock = std::function<double()>;

    // One world stage: its latest record, the player's play record and the views that show it.
    class WorldStageData {
    public:
        WorldStageData(WorldStageDataManager& manager, ConnectionManager::EditStage es)
            : _manager(manager), _es(std::move(es)) {}
        WorldStageData(const WorldStageData&) = delete;
        WorldStageData& operator=(const WorldStageData&) = delete;

        const ConnectionManager::EditStage& Es() const { return _es; }
        // Replaces the record, tells the receivers, then restarts the reload interval.
        void SetEs(ConnectionManager::EditStage es);

        const std::string& ObjectId() const { return _es.ObjectId(); }
        const std::string& StageName() const { return _es.StageName(); }
        const std::string& Code() const { return _es.Code(); }
        const std::string& EditorName() const { return _es.EditorName(); }
        const std::string& StageData() const { return _es.StageData(); }
        int32_t TryNum() const { return _es.TryNum(); }
        int32_t ClearNum() const { return _es.ClearNum(); }
        int32_t LikeNum() const { return _es.LikeNum(); }
        bool IsDelete() const { return _es.IsDelete(); }
        std::string ClearRate() const { return _es.GetClearRate(); }

        // The play record's flags; false (0) while the player has none for this stage.
        bool IsTry() const;
        bool IsMark() const;
        bool IsLike() const;
        int32_t ClearStep() const;

        // Setting true sends a try on every start: the backend moves the stage's counter once per
        // player and counts every start towards watching the maker's clear. The flag stays set
        // whatever the answer.
        void SetTry(bool isTry);
        // Records the step count; the first clear sends the stage's one clear and counts it in the save.
        void SetClearStep(int32_t step);

        // Fetches the record again when it is older than _INTERVAL_UPDATE_TIME, or at once if isForce.
        void ReloadEditStage(bool isForce);
        bool IsReloading() const { return _isReloading; }

        // Receivers are told in registration order; a receiver removes itself before it goes away.
        void AddChangedCbList(IWorldStageDataReceiver* obj);
        void RemoveChangedCbList(IWorldStageDataReceiver* obj);

        // Local only. False, changing nothing, when marking while WORLD_MARK_MAX_NUM stages are marked.
        bool SetMarkState(bool isMarked);
        // Sends +1 or -1 when the state changes; cb runs after the answer, on failure too.
        void SetLikeState(bool isLiked, std::function<void()> cb);

    private:
        void _DoChangedCallback();
        SaveManager::WorldPlayData& _PlayData();

        static constexpr double _INTERVAL_UPDATE_TIME = 180.0;

        WorldStageDataManager& _manager;
        ConnectionManager::EditStage _es;
        std::vector<IWorldStageDataReceiver*> _ChangedCbList;
        double _lastUpdateTime = 0.0;
        bool _isReloading = false;
    };

    // Play records live in `save`; tries, clears, likes and reloads go through `connection`.
    WorldStageDataManager(SaveManager& save, ConnectionManager& connection);
    WorldStageDataManager(const WorldStageDataManager&) = delete;
    WorldStageDataManager& operator=(const WorldStageDataManager&) = delete;

    // Where game time comes from (the scene's clock); without one it stands at 0.
    void SetClock(Clock clock) { _clock = std::move(clock); }
    double Now() const { return _clock ? _clock() : 0.0; }
    void SetFirstClearReceiver(IWorldFirstClearReceiver* receiver) { _firstClearReceiver = receiver; }

    // A fetched record: replaces the entry's record (receivers told) or adds a new entry.
    void AddWorldStageData(const ConnectionManager::EditStage& es);
    WorldStageData* GetWorldStageData(const std::string& objectId);
    SaveManager::WorldPlayData* GetWorldPlayData(const std::string& objectId);
    // A new record with every flag clear, stored at once; an existing record is kept and returned.
    SaveManager::WorldPlayData& AddWorldPlayData(const std::string& objectId);
    std::vector<std::string> GetMarkList() const;
    int32_t GetMarkCount() const;
    void SaveWorldPlayData();

    // RECOMMEND, NEW or MARK (no marks: answers at once with an empty list); SEARCH does nothing.
    // The owner as ConnectionManager's: its answers are dropped once it is destroyed.
    void GetWorldStageList(WorldPage page, ConnectionManager::ListCallback success,
                           ConnectionManager::ListErrorCallback error, engine::GameObject* owner = nullptr);
    void SearchWorldStageList(WorldSearchMode mode, const std::string& word, ConnectionManager::ListCallback success,
                              ConnectionManager::ListErrorCallback error, engine::GameObject* owner = nullptr);

private:
    void _FirstClear();

    SaveManager& _save;
    ConnectionManager& _connection;
    std::map<std::string, WorldStageData> _worldStageDataDic;
    // The save store's own map: a reload of the save is seen here at once.
    SaveManager::WorldPlayDictionary& _worldPlayDic;
    Clock _clock;
    IWorldFirstClearReceiver* _firstClearReceiver = nullptr;
};

// A view of a world stage (list row, information window), told of every change of its entry.
class IWorldStageDataReceiver {
public:
    virtual ~IWorldStageDataReceiver() = default;
    virtual void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) = 0;
};
