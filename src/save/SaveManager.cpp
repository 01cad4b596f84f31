// The save store: load order, setters that write at once, slots, templates and world records.
#include "save/SaveManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "save/DataFolder.h"
#include "save/SaveRecordJson.h"
#include "text_rules/TextRules.h"

namespace {

// Takes the part after the last '/', so "/data/save/old.bad" gives "old.bad". A path without a
// slash comes back whole, and one that ends in a slash gives an empty name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pads the index to at least three digits: "unlock_stage_" and 7 give "unlock_stage_007". These
// texts are the keys under which stage values are already stored, so a change of the padding or of
// a prefix would make the old values read as absent. Sixteen characters hold any int with its
// sign.
std::string StageKey(const char* prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", index);
    return std::string(prefix) + digits;
}

}  // namespace

// Only keeps its arguments; nothing is opened or read until Init or InitAt. `random` is held by
// reference and must outlive the store, which draws slot codes from it on loading, deleting and
// normalising slots.
SaveManager::SaveManager(std::string folder, base::Random& random, std::function<int32_t()> defaultLanguageCode)
    : _folder(std::move(folder)), _random(random), _defaultLanguageCode(std::move(defaultLanguageCode)) {}

// An empty folder is resolved here, and InitAt then stores the result in _folder, so a later Init
// opens the same place without resolving again.
void SaveManager::Init() { InitAt(_folder.empty() ? DataFolder::Resolve() : _folder); }

// The file must be opened before _LoadAll, because each loader reads its keys through _file.
// Calling this again switches to another save and replaces all the loaded values.
void SaveManager::InitAt(const std::string& folder) {
    _folder = folder;
    _Open(folder + "/" + SAVE_FILE_NAME);
    _LoadAll();
}

void SaveManager::_Open(const std::string& path) {
    // Set directly and not through _SetSaveState: if the previous save was READ_ONLY and this one
    // is too, the setter would see no change and raise no notice for the new save.
    _saveState = SAVE_STATE::SAVING;
    _saveStateNoticePending = false;
    // Changes still waiting belong to the file opened before; kept, they would be written into the
    // new one.
    _waiting.clear();
    _sinceRetry = 0.0f;
    const SaveFile::OpenResult result = _file.Open(path);
    if (!result.damagedPath.empty()) {
        // The notice carries the bare file name, while the log line below has the full path and
        // the number of entries carried over.
        _damagedNotice = BaseName(result.damagedPath);
        base::Log::Error("save: " + path + " could not be read as a save; kept as " + result.damagedPath + ", " +
                         std::to_string(result.salvagedEntries) + " readable entries carried over");
    }
    if (!result.ok()) base::Log::Error("save: cannot open " + path + ": " + result.error);
    // The access found at opening decides the starting state. A writable file may still wait for
    // disk space: it starts as DISK_FULL, and the first write that succeeds brings it back to
    // SAVING. With the other three kinds of access _Write drops each change before it reaches the
    // file.
    switch (_file.Access()) {
        case SaveFile::ACCESS::READ_WRITE:
            _SetSaveState(_file.WaitsForSpace() ? SAVE_STATE::DISK_FULL : SAVE_STATE::SAVING);
            break;
        case SaveFile::ACCESS::NEWER_VERSION: _SetSaveState(SAVE_STATE::NEWER_VERSION); break;
        case SaveFile::ACCESS::READ_ONLY: _SetSaveState(SAVE_STATE::READ_ONLY); break;
        case SaveFile::ACCESS::UNUSABLE: _SetSaveState(SAVE_STATE::UNWRITABLE); break;
    }
    if (_saveState == SAVE_STATE::DISK_FULL) {
        base::Log::Warning("save: no space on the disk for " + path +
                           "; it is read as it is and written once there is");
    } else if (_saveState != SAVE_STATE::SAVING) {
        base::Log::Warning("save: " + path + " is read but not written this run");
    }
}

void SaveManager::_SetSaveState(SAVE_STATE state) {
    // An unchanged state must not raise the notice again, or each failed retry would tell the
    // player the same thing.
    if (state == _saveState) return;
    _saveState = state;
    // A return to SAVING also withdraws a notice nobody has taken: DISK_FULL followed by a
    // successful retry before the next screen asks leaves nothing to tell.
    _saveStateNoticePending = state != SAVE_STATE::SAVING;
}

// Taking the notice clears only the pending mark; SaveState() goes on reporting the state itself.
std::optional<SaveManager::SAVE_STATE> SaveManager::TakeSaveStateNotice() {
    if (!_saveStateNoticePending) return std::nullopt;
    _saveStateNoticePending = false;
    return _saveState;
}

std::optional<std::string> SaveManager::TakeDamagedNotice() {
    std::optional<std::string> notice = std::move(_damagedNotice);
    // A moved-from optional still counts as holding a value, so without this reset the next call
    // would return a notice with leftover text instead of nothing.
    _damagedNotice.reset();
    return notice;
}

// Drops the waiting changes, deletes the file's data and then reloads, so that keys now absent put
// their defaults into memory. The reload also runs when the deletion fails; memory then follows
// whatever the file still gives.
void SaveManager::DeleteAllData() {
    _waiting.clear();  // nothing of it is to be kept
    const std::string error = _file.Delete();
    if (!error.empty()) base::Log::Error("save: " + error);
    _LoadAll();
}

// Reading --------------------------------------------------------------------------------------

SaveFile::Value SaveManager::_ReadOrDefault(const std::string& key, const SaveFile::Value& def) {
    // `def` does two jobs: its type is the type asked of the file, and its value is the answer for
    // a key that is absent, of another type or unreadable. Only the last two are logged, since an
    // absent key is normal in a fresh save. The stored value is left as it is.
    SaveFile::ReadResult r = _file.Read(key, def.type);
    switch (r.status) {
        case SaveFile::READ::ABSENT: return def;
        case SaveFile::READ::OK: return std::move(r.value);
        case SaveFile::READ::WRONG_TYPE:
            base::Log::Warning("save: \"" + key + "\" holds a " + SaveFile::TypeName(r.storedType) + ", expected " +
                               SaveFile::TypeName(def.type) + "; using its default");
            return def;
        case SaveFile::READ::UNREADABLE:
            base::Log::Warning("save: \"" + key + "\" holds an unreadable value; using its default");
            return def;
    }
    // Reached only if the status is none of the four cases; it keeps the function returning a
    // value on every path.
    return def;
}

std::string SaveManager::_ReadText(const char* key, const std::string& def) {
    return _ReadOrDefault(key, SaveFile::Value::Text(def)).text;
}
bool SaveManager::_ReadBool(const std::string& key, bool def) {
    return _ReadOrDefault(key, SaveFile::Value::Bool(def)).boolean;
}
int32_t SaveManager::_ReadInt(const std::string& key, int32_t def) {
    return _ReadOrDefault(key, SaveFile::Value::Int(def)).integer;
}
float SaveManager::_ReadFloat(const char* key, float def) {
    return _ReadOrDefault(key, SaveFile::Value::Float(def)).real;
}

// Gives nothing for a missing or faulty list, which callers must tell apart from a stored empty
// one: an empty template list stays empty, while a missing one is filled with the initial
// templates.
std::optional<std::vector<std::string>> SaveManager::_ReadTexts(const char* key, SaveFile::TYPE type) {
    SaveFile::Value absent;
    absent.type = type;
    SaveFile::ReadResult r = _file.Read(key, type);
    if (r.status == SaveFile::READ::OK) return std::move(r.value.texts);
    // Reads the same key a second time just for the warning that _ReadOrDefault writes; the value
    // it returns is dropped.
    if (r.status != SaveFile::READ::ABSENT) _ReadOrDefault(key, absent);  // logs the fault
    return std::nullopt;
}

// Replaces every value held in memory, after opening and after deletion. The player name has to
// come before the sponsor name. The helped-clear flags are not among these values; GetHelpedClear
// reads them from the file.
void SaveManager::_LoadAll() {
    _LoadAccountObjectId();
    _LoadPlayerName();
    _LoadSponsorObjectId();
    _LoadSponsorName();
    _LoadBaseRankingObjectId();
    _LoadSessionToken();
    _LoadUnlockStageList();
    _LoadBestStepScoreList();
    _LoadBestStepMovesList();
    _LoadSettingBgmValue();
    _LoadSettingSeValue();
    _LoadSettingIsVibration();
    _LoadSettingIsNotification();
    _LoadSettingLanguageCode();
    _LoadWorldPlayDic();
    _LoadWorldClearCount();
    _LoadWorldRecommendIsNotCompleted();
    _LoadWorldNewIsNotCompleted();
    _LoadStaminaScore();
    _LoadSlotDataAry();
    _LoadTemplateList();
    _LoadProgressFlags();
}

void SaveManager::_LoadAccountObjectId() { _tempAccountObjectId = _ReadText(_KEY_ACCOUNT_OBJECT_ID, ""); }
void SaveManager::_LoadPlayerName() { _tempPlayerName = Proc::ConvertPlayerName(_ReadText(_KEY_PLAYER_NAME, "")); }
void SaveManager::_LoadSponsorObjectId() { _tempSponsorObjectId = _ReadText(_KEY_SPONSOR_OBJECT_ID, ""); }
// Falls back to the player name loaded just before.
void SaveManager::_LoadSponsorName() {
    _tempSponsorName = Proc::ConvertSponsorName(_ReadText(_KEY_SPONSOR_NAME, ""), _tempPlayerName);
}
void SaveManager::_LoadBaseRankingObjectId() { _tempBaseRankingObjectId = _ReadText(_KEY_BASE_RANKING_OBJECT_ID, ""); }
void SaveManager::_LoadSessionToken() { _tempSessionToken = _ReadText(_KEY_SESSION_TOKEN, ""); }

void SaveManager::_LoadUnlockStageList() {
    // The list always gets STAGE_MAX_LEVEL entries, whatever the file holds, and the getters and
    // setters take its size as their range. Index 0 is level 1, the one stage that is unlocked
    // when its key is missing.
    std::vector<bool> list;
    list.reserve(Define::STAGE_MAX_LEVEL);
    for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i)
        list.push_back(_ReadBool(StageKey(_KEY_UNLOCK_STAGE_, i), i == 0));
    _tempUnlockStageList = std::move(list);
}

void SaveManager::_LoadBestStepScoreList() {
    std::vector<int32_t> list;
    list.reserve(Define::STAGE_MAX_LEVEL);
    for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i) list.push_back(_ReadInt(StageKey(_KEY_BEST_STEP_SCORE_, i), 0));
    _tempBestStepScoreList = std::move(list);
}

void SaveManager::_LoadBestStepMovesList() {
    std::vector<std::string> list;
    list.reserve(Define::STAGE_MAX_LEVEL);
    for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i) {
        const std::string key = StageKey(_KEY_BEST_STEP_MOVES_, i);
        list.push_back(_ReadText(key.c_str(), ""));
    }
    _tempBestStepMovesList = std::move(list);
}

void SaveManager::_LoadSettingBgmValue() {
    _tempSettingBgmValue = _ReadFloat(_KEY_SETTING_BGM_VALUE, _SETTING_VOLUME_DEFAULT);
}
void SaveManager::_LoadSettingSeValue() {
    _tempSettingSeValue = _ReadFloat(_KEY_SETTING_SE_VALUE, _SETTING_VOLUME_DEFAULT);
}
void SaveManager::_LoadSettingIsVibration() { _tempSettingIsVibration = _ReadBool(_KEY_SETTING_IS_VIBRATION, true); }
void SaveManager::_LoadSettingIsNotification() {
    _tempSettingIsNotification = _ReadBool(_KEY_SETTING_IS_NOTIFICATION, true);
}
void SaveManager::_LoadSettingLanguageCode() {
    // The callback runs on each load, even when a language is stored, because the default is
    // handed to the read. Without a callback the default is 1.
    const int32_t def = _defaultLanguageCode ? _defaultLanguageCode() : 1;
    _tempSettingLanguageCode = _ReadInt(_KEY_SETTING_LANGUAGE_CODE, def);
}

void SaveManager::_LoadWorldPlayDic() {
    // Filled apart and moved in at the end. A record that does not parse costs only itself, and a
    // missing list gives an empty dictionary.
    WorldPlayDictionary dic;
    auto texts = _ReadTexts(_KEY_WORLD_PLAY_LIST, SaveFile::TYPE::TEXT_LIST);
    if (texts) {
        for (size_t i = 0; i < texts->size(); ++i) {
            std::string error;
            auto record = SaveRecordJson::ParseWorldPlayData((*texts)[i], &error);
            if (!record) {
                base::Log::Warning("save: world play record " + std::to_string(i) + " skipped: " + error);
                continue;
            }
            // Copied first because the record is moved in the same call that needs its id as the
            // key.
            const std::string id = record->stageObjectId;
            // emplace does not overwrite: when two records share an id, the later one is dropped
            // and its `second` is false.
            if (!dic.emplace(id, std::move(*record)).second)
                base::Log::Warning("save: world play record " + std::to_string(i) +
                                   " repeats an id; the first is kept");
        }
    }
    _tempWorldPlayDic = std::move(dic);
}

void SaveManager::_LoadWorldClearCount() { _tempWorldClearCount = _ReadInt(_KEY_WORLD_CLEAR_COUNT, 0); }
void SaveManager::_LoadWorldRecommendIsNotCompleted() {
    _tempWorldRecommendIsNotCompleted = _ReadBool(_KEY_WORLD_RECOMMEND_IS_NOT_COMPLETED, false);
}
void SaveManager::_LoadWorldNewIsNotCompleted() {
    _tempWorldNewIsNotCompleted = _ReadBool(_KEY_WORLD_NEW_IS_NOT_COMPLETED, false);
}
void SaveManager::_LoadStaminaScore() { _tempStaminaScore = _ReadInt(_KEY_STAMINA_SCORE, _STAMINA_SCORE_DEFAULT); }
void SaveManager::_LoadProgressFlags() { _tempProgressFlags = _ReadInt(_KEY_PROGRESS_FLAGS, 0); }

void SaveManager::_LoadSlotDataAry() {
    auto texts = _ReadTexts(_KEY_EDIT_SLOT_ARY, SaveFile::TYPE::TEXT_ARRAY);
    // Ends with exactly EDIT_SLOT_NUM slots, whatever was stored. With two texts stored, slots 0
    // and 1 are parsed and the rest start as initial records; texts beyond the last slot are
    // ignored. Nothing is written here, so fresh slots reach the file only with the next slot
    // change.
    SlotDataArray slots;
    slots.reserve(Define::EDIT_SLOT_NUM);
    if (texts && texts->size() != static_cast<size_t>(Define::EDIT_SLOT_NUM))
        base::Log::Warning("save: \"edit_slot_ary\" holds " + std::to_string(texts->size()) +
                           " slots; reading slot by slot");
    for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i) {
        // Without a stored array every slot starts as its initial record.
        if (!texts || static_cast<size_t>(i) >= texts->size()) {
            slots.push_back(GetInitSlotData(i));
            continue;
        }
        std::string error;
        auto sd = SaveRecordJson::ParseSlotData((*texts)[static_cast<size_t>(i)], &error);
        if (!sd) {
            // An unreadable slot is replaced and not skipped, since skipping would shift the later
            // slots to other indexes.
            base::Log::Warning("save: slot " + std::to_string(i) + " unreadable (" + error + "); it starts empty");
            sd = GetInitSlotData(i);
        }
        _NormaliseSlot(*sd);
        slots.push_back(std::move(*sd));
    }
    _tempSlotDataAry = std::move(slots);
}

void SaveManager::_LoadTemplateList() {
    auto texts = _ReadTexts(_KEY_EDIT_TEMPLATE_LIST, SaveFile::TYPE::TEXT_LIST);
    // The initial templates come as JSON texts, so they pass through the same parser as stored
    // ones.
    if (!texts) texts = GetInitTemplateList();
    TemplateListType list;
    list.reserve(texts->size());
    for (size_t i = 0; i < texts->size(); ++i) {
        std::string error;
        auto md = SaveRecordJson::ParseMapData((*texts)[i], &error);
        if (!md) {
            base::Log::Warning("save: template " + std::to_string(i) + " skipped: " + error);
            // Templates have no fixed places: when one is skipped, those after it move up.
            continue;
        }
        list.push_back(*md);
    }
    _tempTemplateList = std::move(list);
}

// Writing --------------------------------------------------------------------------------------

void SaveManager::_Write(const std::string& key, const SaveFile::Value& value) {
    // A save that is not written was told once at open; the file is not even tried.
    if (_file.Access() != SaveFile::ACCESS::READ_WRITE) return;
    // Keeps one entry per key, so a value changed three times while the disk is full is written
    // once, with its last content. The attempt that follows covers all waiting changes, so any new
    // change also retries the older ones.
    _waiting.insert_or_assign(key, value);
    WriteWaiting();
}

void SaveManager::Update(float seconds) {
    if (_waiting.empty()) return;
    // Time counts only while something waits. At 60 frames a second a retry comes after about 300
    // frames.
    _sinceRetry += seconds;
    if (_sinceRetry >= _RETRY_SECONDS) WriteWaiting();
}

void SaveManager::WriteWaiting() {
    // Each attempt restarts the five seconds, whether it succeeds or fails and whether a setter,
    // Update or an outside caller began it.
    _sinceRetry = 0.0f;
    if (_waiting.empty() || _file.Access() != SaveFile::ACCESS::READ_WRITE) return;
    std::string failure;
    // Writes in key order and stops at the first failure, keeping that entry and those after it.
    // With "a", "b" and "c" waiting and "b" failing, "a" is erased and two changes remain. An
    // entry leaves the map only after its write has succeeded.
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        const std::string error = _file.Write(it->first, it->second);
        if (!error.empty()) {
            failure = "\"" + it->first + "\": " + error;  // only the key and the reason: values may be secrets
            break;
        }
        it = _waiting.erase(it);
    }
    // A failed write is never taken for a kept one: the state says so until every change is written.
    const SAVE_STATE state = _waiting.empty()        ? SAVE_STATE::SAVING
                             : _file.WaitsForSpace() ? SAVE_STATE::DISK_FULL
                                                     : SAVE_STATE::UNWRITABLE;
    // A failure that repeats in the same state is neither logged nor announced again; a change
    // from UNWRITABLE to DISK_FULL is.
    if (state == _saveState) return;
    // The loop ends either with the map empty or with a failure text, so an empty text here means
    // that everything was written.
    if (failure.empty()) {
        base::Log::Info("save: every waiting change is written");
    } else {
        base::Log::Error("save: cannot write " + failure + "; " + std::to_string(_waiting.size()) +
                         " changes wait and are tried again");
    }
    _SetSaveState(state);
}

// The pattern of the setters below: hand the value to _Write, then keep it in memory. _Write
// returns no result, so the value in memory changes even when the file cannot take it; SaveState()
// and WaitingCount() tell whether it was stored.
void SaveManager::SetAccountObjectId(const std::string& value) {
    _Write(_KEY_ACCOUNT_OBJECT_ID, SaveFile::Value::Text(value));
    _tempAccountObjectId = value;
}

void SaveManager::SetPlayerName(const std::string& value) {
    _Write(_KEY_PLAYER_NAME, SaveFile::Value::Text(Proc::ConvertPlayerName(value)));
    _tempPlayerName = value;
}

void SaveManager::SetSponsorObjectId(const std::string& value) {
    _Write(_KEY_SPONSOR_OBJECT_ID, SaveFile::Value::Text(value));
    _tempSponsorObjectId = value;
}

void SaveManager::SetSponsorName(const std::string& value) {
    _Write(_KEY_SPONSOR_NAME, SaveFile::Value::Text(Proc::ConvertSponsorName(value, _tempPlayerName)));
    _tempSponsorName = value;
}

void SaveManager::SetBaseRankingObjectId(const std::string& value) {
    _Write(_KEY_BASE_RANKING_OBJECT_ID, SaveFile::Value::Text(value));
    _tempBaseRankingObjectId = value;
}

void SaveManager::SetSessionToken(const std::string& value) {
    _Write(_KEY_SESSION_TOKEN, SaveFile::Value::Text(value));
    _tempSessionToken = value;
}

void SaveManager::SetBgmValue(float value) {
    _Write(_KEY_SETTING_BGM_VALUE, SaveFile::Value::Float(value));
    _tempSettingBgmValue = value;
}

void SaveManager::SetSeValue(float value) {
    _Write(_KEY_SETTING_SE_VALUE, SaveFile::Value::Float(value));
    _tempSettingSeValue = value;
}

void SaveManager::SetVibration(bool value) {
    _Write(_KEY_SETTING_IS_VIBRATION, SaveFile::Value::Bool(value));
    _tempSettingIsVibration = value;
}

void SaveManager::SetNotification(bool value) {
    _Write(_KEY_SETTING_IS_NOTIFICATION, SaveFile::Value::Bool(value));
    _tempSettingIsNotification = value;
}

void SaveManager::SetLanguageCode(int32_t value) {
    _Write(_KEY_SETTING_LANGUAGE_CODE, SaveFile::Value::Int(value));
    _tempSettingLanguageCode = value;
}

void SaveManager::SetWorldPlayDic(const WorldPlayDictionary& value) {
    std::vector<std::string> texts;
    texts.reserve(value.size());
    // Only the record is stored, not the map key. Loading takes the key from the record's
    // stageObjectId, so an entry whose key differs from it would come back under the other id.
    for (const auto& [id, record] : value) texts.push_back(SaveRecordJson::ToJson(record));
    _Write(_KEY_WORLD_PLAY_LIST, SaveFile::Value::TextList(std::move(texts)));
    // WorldPlayDic() hands out the dictionary itself, so a caller may edit it in place and pass it
    // back to have it written; the copy is then skipped. Edits made in place do not reach the file
    // without this call.
    if (&value != &_tempWorldPlayDic) _tempWorldPlayDic = value;
}

void SaveManager::SetWorldClearCount(int32_t value) {
    _Write(_KEY_WORLD_CLEAR_COUNT, SaveFile::Value::Int(value));
    _tempWorldClearCount = value;
}

void SaveManager::SetWorldRecommendIsNotCompleted(bool value) {
    _Write(_KEY_WORLD_RECOMMEND_IS_NOT_COMPLETED, SaveFile::Value::Bool(value));
    _tempWorldRecommendIsNotCompleted = value;
}

void SaveManager::SetWorldNewIsNotCompleted(bool value) {
    _Write(_KEY_WORLD_NEW_IS_NOT_COMPLETED, SaveFile::Value::Bool(value));
    _tempWorldNewIsNotCompleted = value;
}

bool SaveManager::GetWorldIsNotCompleted(WorldPage page) const {
    if (page == WorldPage::RECOMMEND) return WorldRecommendIsNotCompleted();
    if (page == WorldPage::NEW) return WorldNewIsNotCompleted();
    return false;
}

void SaveManager::SetWorldIsNotCompleted(WorldPage page, bool isNotCompleted) {
    if (page == WorldPage::RECOMMEND) SetWorldRecommendIsNotCompleted(isNotCompleted);
    if (page == WorldPage::NEW) SetWorldNewIsNotCompleted(isNotCompleted);
}

void SaveManager::SetStaminaScore(int32_t value) {
    _Write(_KEY_STAMINA_SCORE, SaveFile::Value::Int(value));
    _tempStaminaScore = value;
}

// Stages ---------------------------------------------------------------------------------------

int SaveManager::StageIndex(int level) { return std::max(0, level - 1); }
// Levels count from 1 and keys from 0, so level 12 uses "unlock_stage_011". StageIndex stops at 0,
// so level 0 and negative levels share the key of level 1.
std::string SaveManager::UnlockStageKey(int level) { return StageKey(_KEY_UNLOCK_STAGE_, StageIndex(level)); }
std::string SaveManager::BestStepScoreKey(int level) { return StageKey(_KEY_BEST_STEP_SCORE_, StageIndex(level)); }
std::string SaveManager::BestStepMovesKey(int level) { return StageKey(_KEY_BEST_STEP_MOVES_, StageIndex(level)); }

// A level past the list reads as locked, and so does every level before the first load, while the
// list is still empty.
bool SaveManager::GetUnlockStage(int level) const {
    const auto index = static_cast<size_t>(StageIndex(level));
    return index < _tempUnlockStageList.size() && _tempUnlockStageList[index];
}

// Unlocks only; there is no call that locks a stage again. The range is checked before writing, so
// no key is made for a level the loader would never read.
void SaveManager::SetUnlockStage(int level) {
    const auto index = static_cast<size_t>(StageIndex(level));
    if (index >= _tempUnlockStageList.size()) return;
    _Write(UnlockStageKey(level), SaveFile::Value::Bool(true));
    _tempUnlockStageList[index] = true;
}

// Asks the file on each call, as no list of these flags is held in memory. A missing key reads as
// false.
bool SaveManager::GetHelpedClear(int level) {
    return _ReadBool(StageKey(_KEY_HELPED_CLEAR_, StageIndex(level)), false);
}

void SaveManager::SetHelpedClear(int level) {
    _Write(StageKey(_KEY_HELPED_CLEAR_, StageIndex(level)), SaveFile::Value::Bool(true));
}

int32_t SaveManager::GetBestStepScore(int level) const {
    const auto index = static_cast<size_t>(StageIndex(level));
    return index < _tempBestStepScoreList.size() ? _tempBestStepScoreList[index] : 0;
}

// Stores the value as given without comparing it to the old one, so the caller must decide whether
// it is a better result. The moves are a separate key, set by SetBestStepMoves.
void SaveManager::SetBestStepScore(int level, int32_t value) {
    const auto index = static_cast<size_t>(StageIndex(level));
    if (index >= _tempBestStepScoreList.size()) return;
    _Write(BestStepScoreKey(level), SaveFile::Value::Int(value));
    _tempBestStepScoreList[index] = value;
}

const std::string& SaveManager::GetBestStepMoves(int level) const {
    // Static because the result is a reference: a level out of range needs an empty string that
    // outlives the call. A reference to a real entry changes with SetBestStepMoves and ends with
    // the next load, so copy the text to keep it.
    static const std::string none;
    const auto index = static_cast<size_t>(StageIndex(level));
    return index < _tempBestStepMovesList.size() ? _tempBestStepMovesList[index] : none;
}

void SaveManager::SetBestStepMoves(int level, const std::string& moves) {
    const auto index = static_cast<size_t>(StageIndex(level));
    if (index >= _tempBestStepMovesList.size()) return;
    _Write(BestStepMovesKey(level), SaveFile::Value::Text(moves));
    _tempBestStepMovesList[index] = moves;
}

// "LUSRB" gives 3: L, U and R count, while S and B, like any other character, do not.
int32_t SaveManager::StepsOfMoves(const std::string& moves) {
    return static_cast<int32_t>(
        std::count_if(moves.begin(), moves.end(), [](char c) { return c == 'L' || c == 'U' || c == 'R' || c == 'D'; }));
}

int32_t SaveManager::GetProvenTotalStepScore() const {
    int32_t sum = 0;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        // The cap applies to each stage before adding and again to the sum. A single stage without
        // a counted step makes the whole total 0, even if its text is not empty, as with "SB".
        const int32_t steps = std::min(StepsOfMoves(GetBestStepMoves(level)), Define::MAX_STAGE_STEP_SCORE);
        if (steps <= 0) return 0;
        sum += steps;
    }
    return std::min(sum, Define::MAX_TOTAL_STEP_SCORE);
}

// Judges by counted steps and not by an empty text: a score of 9 with the moves "SB" also needs a
// new clear. A stage without a score is not cleared and gives false.
bool SaveManager::IsClearedWithoutMoves(int level) const {
    return GetBestStepScore(level) > 0 && StepsOfMoves(GetBestStepMoves(level)) <= 0;
}

std::vector<int> SaveManager::GetLevelsToClearAgain() const {
    std::vector<int> levels;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        if (IsClearedWithoutMoves(level)) levels.push_back(level);
    }
    return levels;
}

std::map<std::string, std::string> SaveManager::GetBestStepMovesByLevel() const {
    std::map<std::string, std::string> out;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        const std::string& moves = GetBestStepMoves(level);
        // Stages without moves are left out, so the map may have gaps. Its keys are texts and sort
        // as such: "1", "10", "100", "2".
        if (!moves.empty()) out[std::to_string(level)] = moves;
    }
    return out;
}

// A stage counts as cleared when its best score is above 0, the value a missing key gets on
// loading.
int32_t SaveManager::GetClearStageNum() const {
    int32_t count = 0;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        if (GetBestStepScore(level) > 0) ++count;
    }
    return count;
}

int32_t SaveManager::GetTotalStepScore() const {
    // Adds the recorded scores, where GetProvenTotalStepScore counts the kept moves; the two
    // differ when a clear has a score but no moves.
    int32_t sum = 0;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        const int32_t b = std::min(GetBestStepScore(level), Define::MAX_STAGE_STEP_SCORE);
        // The total exists only once every built-in stage is cleared.
        if (b <= 0) return 0;
        sum += b;
    }
    return std::min(sum, Define::MAX_TOTAL_STEP_SCORE);
}

void SaveManager::DoneProgressFlag(int32_t progressFlag) {
    // Adds bits and clears none: flags 5 with 8 done become 13. Doing a flag twice changes nothing
    // but still writes.
    const int32_t flags = _tempProgressFlags | progressFlag;
    _Write(_KEY_PROGRESS_FLAGS, SaveFile::Value::Int(flags));
    _tempProgressFlags = flags;
}

// Slots and templates --------------------------------------------------------------------------

SaveManager::SlotData SaveManager::GetInitSlotData(int /*slotId*/) const {
    SlotData sd;
    // Draws a new code on each call, so two initial records are not interchangeable even for the
    // same slot. The fields not set here keep their empty or zero defaults, which means not
    // cleared.
    sd.code = Proc::GetStageCode(_random);
    sd.stageName = _STAGE_NAME_DEFAULT;
    sd.stageData = StageDataModel::GetNullDataString();
    return sd;
}

// Gives fresh slots in their stored JSON form; the slots in memory and in the file stay as they
// are.
std::vector<std::string> SaveManager::GetInitSlotDataAry() const {
    std::vector<std::string> texts;
    texts.reserve(Define::EDIT_SLOT_NUM);
    for (int slot = 0; slot < Define::EDIT_SLOT_NUM; ++slot)
        texts.push_back(SaveRecordJson::ToJson(GetInitSlotData(slot)));
    return texts;
}

// Runs on loading and again before each save, so a code or stage name edited directly in a slot is
// converted before it is stored.
void SaveManager::_NormaliseSlot(SlotData& sd) const {
    sd.code = Proc::ConvertCode(sd.code, _random);
    sd.stageName = Proc::ConvertStageName(sd.stageName);
}

void SaveManager::_SaveSlotDataAry() {
    std::vector<std::string> texts;
    texts.reserve(_tempSlotDataAry.size());
    // Taken by reference on purpose: the converted code and name go back into memory, so the slots
    // there match what is written. All slots share one key, so a change to one rewrites the whole
    // array.
    for (SlotData& sd : _tempSlotDataAry) {
        _NormaliseSlot(sd);
        texts.push_back(SaveRecordJson::ToJson(sd));
    }
    _Write(_KEY_EDIT_SLOT_ARY, SaveFile::Value::TextArray(std::move(texts)));
}

void SaveManager::SetSlotDataAry(const SlotDataArray& value) {
    // Slots are addressed by index up to EDIT_SLOT_NUM, so an array of another size is ignored
    // whole, leaving memory and file untouched.
    if (value.size() != static_cast<size_t>(Define::EDIT_SLOT_NUM)) return;
    if (&value != &_tempSlotDataAry) _tempSlotDataAry = value;
    _SaveSlotDataAry();
}

// Points into the live array, or is null for an index out of range. Edits through it stay in
// memory until a slot save, and the pointer must not be kept across Init, InitAt or DeleteAllData,
// which replace the array.
SaveManager::SlotData* SaveManager::GetSlotData(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _tempSlotDataAry.size()) return nullptr;
    return &_tempSlotDataAry[static_cast<size_t>(index)];
}

void SaveManager::SetSlotData(int index, const SlotData& sd) {
    SlotData* slot = GetSlotData(index);
    if (!slot) return;
    // `sd` may be the slot itself, edited through GetSlotData; then only the save is needed.
    if (slot != &sd) *slot = sd;
    _SaveSlotDataAry();
}

void SaveManager::DeleteSlotData(int index) {
    SlotData* slot = GetSlotData(index);
    if (!slot) return;
    *slot = GetInitSlotData(index);
    // The slot now holds an initial record instead of being removed, so the others keep their
    // indexes and the array its size.
    _SaveSlotDataAry();
}

void SaveManager::TemplateList(const TemplateListType& value) {
    // Accepts a list of any length. An empty one is stored as an empty list, so the initial
    // templates do not return on the next load.
    if (&value != &_tempTemplateList) _tempTemplateList = value;
    std::vector<std::string> texts;
    texts.reserve(_tempTemplateList.size());
    for (const StageDataModel::MapData& md : _tempTemplateList) texts.push_back(SaveRecordJson::ToJson(md));
    _Write(_KEY_EDIT_TEMPLATE_LIST, SaveFile::Value::TextList(std::move(texts)));
}

std::vector<std::string> SaveManager::GetInitTemplateList() const {
    using MT = StageDataModel::MAP_TYPE;
    // These eight cells, in this order, are the templates of a save that has no list stored.
    // Changing them does not affect saves that already hold one.
    const StageDataModel::MapData cells[] = {
        {MT::NUMBER, false, -1}, {MT::NUMBER, false, 0}, {MT::NUMBER, false, 1}, {MT::BLOCK, true, 0},
        {MT::BLOCK, false, 0},   {MT::BOLT, false, 0},   {MT::SWITCH, false, 0}, {MT::ZERO, false, 0},
    };
    std::vector<std::string> texts;
    for (const StageDataModel::MapData& md : cells) texts.push_back(SaveRecordJson::ToJson(md));
    return texts;
}
