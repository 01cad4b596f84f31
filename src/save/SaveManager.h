// The save store: every value that outlives a run, held in memory and written key by key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "save/SaveFile.h"
#include "save/WorldPage.h"

namespace base {
class Random;
}

class SaveManager {
public:
    // One edit slot of the stage editor.
    class SlotData {
    public:
        std::string editStageObjId;
        std::string code;
        std::string stageName;
        std::string editorName;
        std::string stageData;
        int32_t clearStep = 0;
        // The actions of the test play that set clearStep (L U R D swipes, S plus/minus, B undo):
        // the upload sends them so the backend can replay the clear. Empty while not cleared.
        std::string clearMoves;
    };

    // What the player has done with one world stage.
    class WorldPlayData {
    public:
        std::string stageObjectId;
        bool isTry = false;
        bool isMark = false;
        bool isLike = false;
        int32_t clearStep = 0;
    };

    using SlotDataArray = std::vector<SlotData>;
    using TemplateListType = std::vector<StageDataModel::MapData>;
    // Enumerates in id order, which is also the order of the stored list.
    using WorldPlayDictionary = std::map<std::string, WorldPlayData>;

    static constexpr int32_t PROGRESS_UNLOCK_WORLD = 1;
    static constexpr int32_t PROGRESS_UNLOCK_EDIT = 2;
    static constexpr int32_t PROGRESS_READ_UNLOCK_WORLD = 4;
    static constexpr int32_t PROGRESS_READ_UNLOCK_EDIT = 8;
    static constexpr int32_t PROGRESS_READ_EDIT_TUTORIAL = 16;
    static constexpr int32_t PROGRESS_READ_REVIEW_BASE = 32;
    static constexpr int32_t PROGRESS_READ_REVIEW_WORLD = 64;
    static constexpr int32_t PROGRESS_READ_REVIEW_EDIT = 128;
    static constexpr int32_t PROGRESS_REVIEW_WORLD = 256;
    static constexpr int32_t PROGRESS_REVIEW_EDIT = 512;

    static constexpr const char* SAVE_FILE_NAME = "SaveFile.sqlite";

    // `folder`: where Init opens the save (empty: DataFolder::Resolve()); `random` draws the codes
    // of fresh slots; `defaultLanguageCode` gives the language of a save that has none stored.
    SaveManager(std::string folder, base::Random& random, std::function<int32_t()> defaultLanguageCode);
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // Opens the save in the folder given at construction and loads every value.
    void Init();
    // Same, for the save in `folder` (tests, tools).
    void InitAt(const std::string& folder);
    void DeleteAllData();
    // The name of a damaged save file that was moved aside at start, once; then nothing.
    std::optional<std::string> TakeDamagedNotice();

    // Whether progress reaches the save file, and if not, why. NEWER_VERSION, READ_ONLY and an
    // UNWRITABLE path leave the file exactly as it is: setters change only the values in memory.
    // After a failed write (UNWRITABLE, DISK_FULL) the changes wait in memory and are written on
    // the next write or retry that succeeds.
    enum class SAVE_STATE : int {
        SAVING = 0,
        NEWER_VERSION = 1,  // a save of a newer version of the game: read, never written
        READ_ONLY = 2,      // the save or its folder is read-only: read, never written
        UNWRITABLE = 3,     // no file can be kept where the save belongs, or a write failed otherwise
        DISK_FULL = 4,      // no space on the disk: read as it is, written once there is space
    };
    SAVE_STATE SaveState() const { return _saveState; }
    // The state once after it stopped being SAVING, for the next screen to tell the player; then
    // nothing until it changes again.
    std::optional<SAVE_STATE> TakeSaveStateNotice();
    // The game's frame time: while changes wait to be written, they are tried again every 5 s of it.
    void Update(float seconds);
    // Tries the waiting changes now (the game leaving the foreground).
    void WriteWaiting();
    // How many changed values the file does not hold yet.
    size_t WaitingCount() const { return _waiting.size(); }
    const std::string& FilePath() const { return _file.Path(); }
    // The player's data folder: where the save was last opened (files beside it, such as the
    // shared screenshot, go here too).
    const std::string& Folder() const { return _folder; }

    const std::string& AccountObjectId() const { return _tempAccountObjectId; }
    void SetAccountObjectId(const std::string& value);
    const std::string& PlayerName() const { return _tempPlayerName; }
    void SetPlayerName(const std::string& value);
    const std::string& SponsorObjectId() const { return _tempSponsorObjectId; }
    void SetSponsorObjectId(const std::string& value);
    const std::string& SponsorName() const { return _tempSponsorName; }
    void SetSponsorName(const std::string& value);
    const std::string& BaseRankingObjectId() const { return _tempBaseRankingObjectId; }
    void SetBaseRankingObjectId(const std::string& value);
    // The backend session; a secret, so it never reaches the log.
    const std::string& SessionToken() const { return _tempSessionToken; }
    void SetSessionToken(const std::string& value);

    float BgmValue() const { return _tempSettingBgmValue; }
    void SetBgmValue(float value);
    float SeValue() const { return _tempSettingSeValue; }
    void SetSeValue(float value);
    bool IsVibration() const { return _tempSettingIsVibration; }
    void SetVibration(bool value);
    bool IsNotification() const { return _tempSettingIsNotification; }
    void SetNotification(bool value);
    int32_t LanguageCode() const { return _tempSettingLanguageCode; }
    void SetLanguageCode(int32_t value);

    WorldPlayDictionary& WorldPlayDic() { return _tempWorldPlayDic; }
    void SetWorldPlayDic(const WorldPlayDictionary& value);
    int32_t WorldClearCount() const { return _tempWorldClearCount; }
    void SetWorldClearCount(int32_t value);
    bool WorldRecommendIsNotCompleted() const { return _tempWorldRecommendIsNotCompleted; }
    void SetWorldRecommendIsNotCompleted(bool value);
    bool WorldNewIsNotCompleted() const { return _tempWorldNewIsNotCompleted; }
    void SetWorldNewIsNotCompleted(bool value);
    // Only RECOMMEND and NEW keep a filter; the other pages read false and ignore a write.
    bool GetWorldIsNotCompleted(WorldPage page) const;
    void SetWorldIsNotCompleted(WorldPage page, bool isNotCompleted);

    int32_t StaminaScore() const { return _tempStaminaScore; }
    void SetStaminaScore(int32_t value);

    bool GetUnlockStage(int level) const;
    void SetUnlockStage(int level);
    int32_t GetBestStepScore(int level) const;
    void SetBestStepScore(int level, int32_t value);
    int32_t GetClearStageNum() const;
    int32_t GetTotalStepScore() const;
    // The moves of a stage's fastest clear (L U R D, S, B as the board logs them); empty for a
    // clear made before the game kept them.
    const std::string& GetBestStepMoves(int level) const;
    void SetBestStepMoves(int level, const std::string& moves);
    // A clear made with a hint and no clear of its own: it unlocked what a clear unlocks, and the
    // stage button says it was helped.
    bool GetHelpedClear(int level);
    void SetHelpedClear(int level);
    // The steps a move text counts (its swipes; an undo takes back the board, not the step).
    static int32_t StepsOfMoves(const std::string& moves);
    // The total the leaderboard takes: as GetTotalStepScore, over the steps of the kept moves, so
    // 0 while any stage has no moves kept.
    int32_t GetProvenTotalStepScore() const;
    // The cleared stages whose clear has no moves kept (made before the game kept them): each
    // needs a new clear before the leaderboard takes the total.
    std::vector<int> GetLevelsToClearAgain() const;
    bool IsClearedWithoutMoves(int level) const;
    // Level "1" ... "100" to the kept moves: what a leaderboard send carries.
    std::map<std::string, std::string> GetBestStepMovesByLevel() const;

    bool IsProgressFlag(int32_t progressFlag) const { return (progressFlag & _tempProgressFlags) != 0; }
    void DoneProgressFlag(int32_t progressFlag);

    SlotDataArray& SlotDataAry() { return _tempSlotDataAry; }
    void SetSlotDataAry(const SlotDataArray& value);
    SlotData* GetSlotData(int index);
    void SetSlotData(int index, const SlotData& sd);
    void DeleteSlotData(int index);
    SlotData GetInitSlotData(int slotId) const;
    std::vector<std::string> GetInitSlotDataAry() const;

    TemplateListType& TemplateList() { return _tempTemplateList; }
    void TemplateList(const TemplateListType& value);
    std::vector<std::string> GetInitTemplateList() const;

    // Stage index of a level, and the per-stage keys ("unlock_stage_000" for level 1).
    static int StageIndex(int level);
    static std::string UnlockStageKey(int level);
    static std::string BestStepScoreKey(int level);
    static std::string BestStepMovesKey(int level);

private:
    void _Open(const std::string& path);
    void _LoadAll();
    void _LoadAccountObjectId();
    void _LoadPlayerName();
    void _LoadSponsorObjectId();
    void _LoadSponsorName();
    void _LoadBaseRankingObjectId();
    void _LoadSessionToken();
    void _LoadUnlockStageList();
    void _LoadBestStepScoreList();
    void _LoadBestStepMovesList();
    void _LoadSettingBgmValue();
    void _LoadSettingSeValue();
    void _LoadSettingIsVibration();
    void _LoadSettingIsNotification();
    void _LoadSettingLanguageCode();
    void _LoadWorldPlayDic();
    void _LoadWorldClearCount();
    void _LoadWorldRecommendIsNotCompleted();
    void _LoadWorldNewIsNotCompleted();
    void _LoadStaminaScore();
    void _LoadSlotDataAry();
    void _LoadTemplateList();
    void _LoadProgressFlags();
    void _SaveSlotDataAry();
    void _NormaliseSlot(SlotData& sd) const;

    // Reads one key; a missing key, a value of another type or an unreadable value gives `def`.
    std::string _ReadText(const char* key, const std::string& def);
    bool _ReadBool(const std::string& key, bool def);
    int32_t _ReadInt(const std::string& key, int32_t def);
    float _ReadFloat(const char* key, float def);
    std::optional<std::vector<std::string>> _ReadTexts(const char* key, SaveFile::TYPE type);
    SaveFile::Value _ReadOrDefault(const std::string& key, const SaveFile::Value& def);
    void _Write(const std::string& key, const SaveFile::Value& value);

    static constexpr const char* _KEY_ACCOUNT_OBJECT_ID = "account_object_id";
    static constexpr const char* _KEY_PLAYER_NAME = "player_name";
    static constexpr const char* _KEY_SPONSOR_OBJECT_ID = "sponsor_object_id";
    static constexpr const char* _KEY_SPONSOR_NAME = "sponsor_name";
    static constexpr const char* _KEY_BASE_RANKING_OBJECT_ID = "base_ranking_object_id";
    static constexpr const char* _KEY_SESSION_TOKEN = "session_token";
    static constexpr const char* _KEY_UNLOCK_STAGE_ = "unlock_stage_";
    static constexpr const char* _KEY_HELPED_CLEAR_ = "helped_clear_";
    static constexpr const char* _KEY_BEST_STEP_SCORE_ = "best_step_score_";
    static constexpr const char* _KEY_BEST_STEP_MOVES_ = "best_step_moves_";
    static constexpr const char* _KEY_SETTING_BGM_VALUE = "setting_bgm_value";
    static constexpr const char* _KEY_SETTING_SE_VALUE = "setting_se_value";
    static constexpr const char* _KEY_SETTING_IS_VIBRATION = "setting_is_viberation";
    static constexpr const char* _KEY_SETTING_IS_NOTIFICATION = "setting_is_notification";
    static constexpr const char* _KEY_SETTING_LANGUAGE_CODE = "setting_language_code";
    static constexpr const char* _KEY_WORLD_PLAY_LIST = "world_play_list";
    static constexpr const char* _KEY_WORLD_CLEAR_COUNT = "world_clear_count";
    static constexpr const char* _KEY_WORLD_RECOMMEND_IS_NOT_COMPLETED = "world_recommend_is_not_completed";
    static constexpr const char* _KEY_WORLD_NEW_IS_NOT_COMPLETED = "world_new_is_not_completed";
    static constexpr const char* _KEY_STAMINA_SCORE = "stamina_score";
    static constexpr const char* _KEY_EDIT_SLOT_ARY = "edit_slot_ary";
    static constexpr const char* _KEY_EDIT_TEMPLATE_LIST = "edit_template_list";
    static constexpr const char* _KEY_PROGRESS_FLAGS = "progress_flags";

    // StaminaController::STAMINA_MAX, the stamina of a fresh save.
    static constexpr int32_t _STAMINA_SCORE_DEFAULT = 5;
    static constexpr float _SETTING_VOLUME_DEFAULT = 0.8f;
    static constexpr const char* _PLAYER_NAME_DEFAULT = "VANTILE";
    static constexpr const char* _STAGE_NAME_DEFAULT = "MY STAGE";

    std::string _folder;
    base::Random& _random;
    std::function<int32_t()> _defaultLanguageCode;
    SaveFile _file;
    std::optional<std::string> _damagedNotice;
    SAVE_STATE _saveState = SAVE_STATE::SAVING;
    bool _saveStateNoticePending = false;
    void _SetSaveState(SAVE_STATE state);
    // Changed values the file does not hold yet, the last of each key; written in key order.
    std::map<std::string, SaveFile::Value> _waiting;
    float _sinceRetry = 0.0f;
    static constexpr float _RETRY_SECONDS = 5.0f;

    std::string _tempAccountObjectId;
    std::string _tempPlayerName;
    std::string _tempSponsorObjectId;
    std::string _tempSponsorName;
    std::string _tempBaseRankingObjectId;
    std::string _tempSessionToken;
    std::vector<bool> _tempUnlockStageList;
    std::vector<int32_t> _tempBestStepScoreList;
    std::vector<std::string> _tempBestStepMovesList;
    // Until a save is loaded, the settings are those of a fresh save.
    float _tempSettingBgmValue = _SETTING_VOLUME_DEFAULT;
    float _tempSettingSeValue = _SETTING_VOLUME_DEFAULT;
    bool _tempSettingIsVibration = true;
    bool _tempSettingIsNotification = false;
    int32_t _tempSettingLanguageCode = 0;
    WorldPlayDictionary _tempWorldPlayDic;
    int32_t _tempWorldClearCount = 0;
    bool _tempWorldRecommendIsNotCompleted = false;
    bool _tempWorldNewIsNotCompleted = false;
    int32_t _tempStaminaScore = 0;
    SlotDataArray _tempSlotDataAry;
    TemplateListType _tempTemplateList;
    int32_t _tempProgressFlags = 0;
};
