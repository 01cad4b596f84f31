// World stage entries with their receivers, and the play records that guard each player's one try, clear and like.
#include "online/WorldStageDataManager.h"

#include <algorithm>
#include <utility>

#include "core/rules/Define.h"

// Joins two stores under one object id: stage entries fetched in this run, and play records that
// live in the save's own map. Fetched records enter through AddWorldStageData, which creates an
// entry or replaces its record and tells its receivers. Player actions go through an entry, which
// changes the play record, saves it and sends counter changes over the connection; a like is the
// exception, written only after the backend accepts it. Entries and pending like requests hold
// references to the manager, so it must outlive them.
WorldStageDataManager::WorldStageDataManager(SaveManager& save, ConnectionManager& connection)
    : _save(save), _connection(connection), _worldPlayDic(save.WorldPlayDic()) {}

// Entries -------------------------------------------------------------------------------------

void WorldStageDataManager::WorldStageData::SetEs(ConnectionManager::EditStage es) {
    _es = std::move(es);
    _DoChangedCallback();
    // Stamped after the receivers ran, so an unforced ReloadEditStage made from inside a callback
    // is still measured against the previous update.
    _lastUpdateTime = _manager.Now();
}

// Looked up on each call rather than cached, so a reloaded save shows at once. Unlike _PlayData,
// reading never creates a record.
bool WorldStageDataManager::WorldStageData::IsTry() const {
    const auto* wp = _manager.GetWorldPlayData(ObjectId());
    return wp && wp->isTry;
}

bool WorldStageDataManager::WorldStageData::IsMark() const {
    const auto* wp = _manager.GetWorldPlayData(ObjectId());
    return wp && wp->isMark;
}

bool WorldStageDataManager::WorldStageData::IsLike() const {
    const auto* wp = _manager.GetWorldPlayData(ObjectId());
    return wp && wp->isLike;
}

int32_t WorldStageDataManager::WorldStageData::ClearStep() const {
    const auto* wp = _manager.GetWorldPlayData(ObjectId());
    return wp ? wp->clearStep : 0;
}

SaveManager::WorldPlayData& WorldStageDataManager::WorldStageData::_PlayData() {
    return _manager.AddWorldPlayData(ObjectId());
}

// SetTry(false) never clears the flag, but _PlayData still creates and stores a record if there
// was none.
void WorldStageDataManager::WorldStageData::SetTry(bool isTry) {
    SaveManager::WorldPlayData& wp = _PlayData();
    if (!isTry) return;
    if (!wp.isTry) {
        wp.isTry = true;
        _manager.SaveWorldPlayData();
    }
    // Outside the check above on purpose: the flag is saved once, while the counter request goes
    // out on every start.
    _manager._connection.AddEditStageParameter(ObjectId(), ConnectionManager::EditStage::COLUMN_TRY_NUM, 1, nullptr,
                                               nullptr);
}

void WorldStageDataManager::WorldStageData::SetClearStep(int32_t step) {
    WorldStageDataManager& manager = _manager;
    SaveManager::WorldPlayData& wp = _PlayData();
    // Must be read before the overwrite, as it decides whether this is the first clear. From 0 to
    // 12 sends a clear and calls _FirstClear; from 12 to 9 is only saved and shown to the
    // receivers.
    const int32_t old = wp.clearStep;
    wp.clearStep = step;
    manager.SaveWorldPlayData();
    if (step == 0 || old != 0) {
        _DoChangedCallback();
        return;
    }
    // The first clear: the receivers hear of it when the counted record comes back.
    _manager._connection.AddEditStageParameter(ObjectId(), ConnectionManager::EditStage::COLUMN_CLEAR_NUM, 1, nullptr,
                                               nullptr);
    manager._FirstClear();
}

void WorldStageDataManager::WorldStageData::ReloadEditStage(bool isForce) {
    // Holds back forced calls too, so an entry has at most one request running. Both callbacks
    // below must reset the flag, or the entry could never reload again.
    if (_isReloading) return;
    // A record updated at 100 is fetched again only after 280, since a difference of exactly 180
    // still returns. A new entry counts from 0, not from when it was added.
    if (!isForce && _manager.Now() - _lastUpdateTime <= _INTERVAL_UPDATE_TIME) return;
    _isReloading = true;
    // Entries are never removed, so the entry outlives the request.
    _manager._connection.GetWorldStageData(
        ObjectId(), [this] { _isReloading = false; }, [this] { _isReloading = false; });
}

// Duplicates are not filtered: a receiver added twice is told twice, and one RemoveChangedCbList
// call drops both.
void WorldStageDataManager::WorldStageData::AddChangedCbList(IWorldStageDataReceiver* obj) {
    if (obj) _ChangedCbList.push_back(obj);
}

void WorldStageDataManager::WorldStageData::RemoveChangedCbList(IWorldStageDataReceiver* obj) {
    _ChangedCbList.erase(std::remove(_ChangedCbList.begin(), _ChangedCbList.end(), obj), _ChangedCbList.end());
}

bool WorldStageDataManager::WorldStageData::SetMarkState(bool isMarked) {
    WorldStageDataManager& manager = _manager;
    // Checked before _PlayData, so a refusal creates no record. The count includes this stage, so
    // marking it again at the limit is refused too; unmarking always passes.
    if (isMarked && manager.GetMarkCount() >= Define::WORLD_MARK_MAX_NUM) return false;
    _PlayData().isMark = isMarked;
    manager.SaveWorldPlayData();
    _DoChangedCallback();
    return true;
}

void WorldStageDataManager::WorldStageData::SetLikeState(bool isLiked, std::function<void()> cb) {
    const SaveManager::WorldPlayData& wp = _PlayData();
    int32_t change = 0;
    if (isLiked && !wp.isLike) change = 1;
    if (!isLiked && wp.isLike) change = -1;
    // Nothing to send, so cb is not called on this path.
    if (change == 0) return;
    const std::string id = ObjectId();
    _manager._connection.AddEditStageParameter(
        id, ConnectionManager::EditStage::COLUMN_LIKE_NUM, change,
        [&manager = _manager, id, change, cb] {
            // Looked up again: the save may have been reloaded while the request ran.
            manager.AddWorldPlayData(id).isLike = change > 0;
            manager.SaveWorldPlayData();
            if (cb) cb();
        },
        [cb] {
            // The stored like stays as it was; cb still runs so the caller can stop waiting.
            if (cb) cb();
        });
}

void WorldStageDataManager::WorldStageData::_DoChangedCallback() {
    // A receiver may unregister itself or another one while being told.
    const std::vector<IWorldStageDataReceiver*> receivers = _ChangedCbList;
    for (IWorldStageDataReceiver* r : receivers) {
        // Compares pointers only, so a receiver removed earlier in this round is skipped without
        // being touched. One added during the round is first told at the next change.
        if (std::find(_ChangedCbList.begin(), _ChangedCbList.end(), r) == _ChangedCbList.end()) continue;
        r->ChangedWorldStageData(*this);
    }
}

// Manager -------------------------------------------------------------------------------------

void WorldStageDataManager::AddWorldStageData(const ConnectionManager::EditStage& es) {
    const auto it = _worldStageDataDic.find(es.ObjectId());
    if (it != _worldStageDataDic.end()) {
        it->second.SetEs(es);
        return;
    }
    // Built in place because an entry can be neither copied nor moved. Map nodes stay put, so
    // pointers from GetWorldStageData and the `this` held by a running reload survive later
    // insertions.
    _worldStageDataDic.emplace(std::piecewise_construct, std::forward_as_tuple(es.ObjectId()),
                               std::forward_as_tuple(*this, es));
}

WorldStageDataManager::WorldStageData* WorldStageDataManager::GetWorldStageData(const std::string& objectId) {
    const auto it = _worldStageDataDic.find(objectId);
    return it == _worldStageDataDic.end() ? nullptr : &it->second;
}

// Null when the player has no record. The pointer leads into the save's map, so look it up again
// instead of keeping it across a reload of the save.
SaveManager::WorldPlayData* WorldStageDataManager::GetWorldPlayData(const std::string& objectId) {
    const auto it = _worldPlayDic.find(objectId);
    return it == _worldPlayDic.end() ? nullptr : &it->second;
}

SaveManager::WorldPlayData& WorldStageDataManager::AddWorldPlayData(const std::string& objectId) {
    if (SaveManager::WorldPlayData* existing = GetWorldPlayData(objectId)) return *existing;
    SaveManager::WorldPlayData wp;
    wp.stageObjectId = objectId;
    SaveManager::WorldPlayData& added = _worldPlayDic.emplace(objectId, wp).first->second;
    SaveWorldPlayData();
    return added;
}

std::vector<std::string> WorldStageDataManager::GetMarkList() const {
    std::vector<std::string> ids;
    for (const auto& [id, wp] : _worldPlayDic) {
        if (wp.isMark) ids.push_back(id);
    }
    return ids;
}

// Counted afresh each time, so there is no separate total to keep in step when the save is
// reloaded.
int32_t WorldStageDataManager::GetMarkCount() const {
    return static_cast<int32_t>(
        std::count_if(_worldPlayDic.begin(), _worldPlayDic.end(), [](const auto& e) { return e.second.isMark; }));
}

// The map passed is the one the save lent out, so edits are already in it; this call hands them
// over for storing and must follow each change.
void WorldStageDataManager::SaveWorldPlayData() { _save.SetWorldPlayDic(_worldPlayDic); }

void WorldStageDataManager::GetWorldStageList(WorldPage page, ConnectionManager::ListCallback success,
                                              ConnectionManager::ListErrorCallback error, engine::GameObject* owner) {
    ConnectionManager& connection = _connection;
    switch (page) {
        case WorldPage::MARK: {
            const std::vector<std::string> marks = GetMarkList();
            if (marks.empty()) {
                // Runs before GetWorldStageList returns, unlike a backend answer, so the caller
                // must be ready for it beforehand.
                if (success) success(WorldPage::MARK, {});
                return;
            }
            connection.GetWorldStageListMark(marks, std::move(success), std::move(error), owner);
            return;
        }
        case WorldPage::NEW: connection.GetWorldStageListNew(std::move(success), std::move(error), owner); return;
        case WorldPage::RECOMMEND:
            connection.GetWorldStageListRecommend(std::move(success), std::move(error), owner);
            return;
        // Neither callback runs here, so a caller must not wait for an answer.
        case WorldPage::SEARCH:
            // A search needs its word: SearchWorldStageList.
            return;
    }
}

void WorldStageDataManager::SearchWorldStageList(WorldSearchMode mode, const std::string& word,
                                                 ConnectionManager::ListCallback success,
                                                 ConnectionManager::ListErrorCallback error,
                                                 engine::GameObject* owner) {
    _connection.SearchWorldStageList(mode, word, std::move(success), std::move(error), owner);
}

void WorldStageDataManager::_FirstClear() {
    SaveManager& save = _save;
    const int32_t count = save.WorldClearCount() + 1;
    save.SetWorldClearCount(count);
    // The count already includes this clear. Using >= with the flag check sets the flag once, even
    // if the count is already past the threshold.
    if (count >= Define::SHOW_REVIEW_WORLD_CLEAR && !save.IsProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD)) {
        save.DoneProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD);
    }
    // Told on every stage's first clear, whether or not the threshold was reached, and after the
    // new count is set.
    if (_firstClearReceiver) _firstClearReceiver->FirstClearedWorldStage();
}
