// The game's one access point to the online backend: the record classes, their conversions and every request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/RecordNames.h"
#include "save/WorldPage.h"

namespace base {
class Random;
}
namespace engine {
class GameObject;
}
namespace online {
class Backend;
}
class SaveManager;
class WorldStageDataManager;

// WorldPage (save/WorldPage.h) tags every world list; WorldPageModel::PAGE names that type.
// The field a world search looks in; SearchWindowModel::MODE names this type.
enum class WorldSearchMode : int32_t { CODE = 0, STAGE_NAME = 1, EDITOR_NAME = 2 };

// Every operation returns at once; exactly one of its callbacks runs per request chain (either may
// be empty), from Backend::Poll() on the main thread, or at once when the operation fails before
// any request. Nothing is retried, and nothing local changes on failure. Every operation takes an
// owner, as timers do: when given, its callbacks are dropped once the owner is destroyed, so an
// asker that goes away before its answer arrives is never called.
class ConnectionManager {
public:
    // Why a slot operation failed.
    enum class ERROR : int32_t { UNKNOWN = 0, IS_SAME = 1, NOTHING = 2 };

    class Account {
    public:
        static constexpr const char* NAME = RecordNames::ACCOUNT;
        static constexpr const char* COLUMN_IS_DELETE = RecordNames::IS_DELETE;
    };

    class Sponsor {
    public:
        static constexpr const char* NAME = RecordNames::SPONSOR;
        static constexpr const char* COLUMN_ACCOUNT = RecordNames::FIELD_ACCOUNT;
        static constexpr const char* COLUMN_SPONSOR_NAME = RecordNames::SPONSOR_NAME;
        static constexpr const char* COLUMN_IS_DELETE = RecordNames::IS_DELETE;

        Sponsor(std::string objectId, std::string account, std::string sponsorName, bool isDelete)
            : _objectId(std::move(objectId)),
              _account(std::move(account)),
              _sponsorName(std::move(sponsorName)),
              _isDelete(isDelete) {}
        const std::string& ObjectId() const { return _objectId; }
        const std::string& Account() const { return _account; }
        const std::string& SponsorName() const { return _sponsorName; }
        bool IsDelete() const { return _isDelete; }

    private:
        std::string _objectId;
        std::string _account;
        std::string _sponsorName;
        bool _isDelete = false;
    };

    class BaseRanking {
    public:
        static constexpr const char* NAME = RecordNames::BASE_RANKING;
        static constexpr const char* COLUMN_ACCOUNT = RecordNames::FIELD_ACCOUNT;
        static constexpr const char* COLUMN_NAME = RecordNames::RANKING_NAME;
        static constexpr const char* COLUMN_SCORE = RecordNames::SCORE;
        static constexpr const char* COLUMN_IS_DELETE = RecordNames::IS_DELETE;
        // Sent, never stored: level "1" ... "100" to the moves of its best clear, which the backend
        // replays to compute the score it keeps.
        static constexpr const char* COLUMN_STAGE_MOVES = RecordNames::STAGE_MOVES;

        BaseRanking(std::string objectId, std::string account, std::string name, int32_t score, bool isDelete)
            : _objectId(std::move(objectId)),
              _account(std::move(account)),
              _name(std::move(name)),
              _score(score),
              _isDelete(isDelete) {}
        const std::string& ObjectId() const { return _objectId; }
        const std::string& Account() const { return _account; }
        const std::string& Name() const { return _name; }
        int32_t Score() const { return _score; }
        bool IsDelete() const { return _isDelete; }

    private:
        std::string _objectId;
        std::string _account;
        std::string _name;
        int32_t _score = 0;
        bool _isDelete = false;
    };

    class EditStage {
    public:
        static constexpr const char* NAME = RecordNames::EDIT_STAGE;
        static constexpr const char* COLUMN_ACCOUNT = RecordNames::FIELD_ACCOUNT;
        static constexpr const char* COLUMN_CODE = RecordNames::CODE;
        static constexpr const char* COLUMN_STAGE_NAME = RecordNames::STAGE_NAME;
        static constexpr const char* COLUMN_EDITOR_NAME = RecordNames::EDITOR_NAME;
        static constexpr const char* COLUMN_STAGE_DATA = RecordNames::STAGE_DATA;
        static constexpr const char* COLUMN_TRY_NUM = RecordNames::TRY_NUM;
        static constexpr const char* COLUMN_CLEAR_NUM = RecordNames::CLEAR_NUM;
        static constexpr const char* COLUMN_LIKE_NUM = RecordNames::LIKE_NUM;
        static constexpr const char* COLUMN_RECOMMEND = RecordNames::RECOMMEND;
        static constexpr const char* COLUMN_IS_DELETE = RecordNames::IS_DELETE;
        // The maker's test play: its actions go up with the stage for the backend to replay, and
        // its step count is kept with the stage (0: uploaded by a client that sent none).
        static constexpr const char* COLUMN_CLEAR_MOVES = RecordNames::CLEAR_MOVES;
        static constexpr const char* COLUMN_CLEAR_STEP = RecordNames::CLEAR_STEP;
        // The solver's fewest steps, set by the server (absent while unknown or over its budget).
        static constexpr const char* COLUMN_PAR = RecordNames::PAR;

        struct Fields {
            std::string objectId;
            std::string account;
            std::string code;
            std::string stageName;
            std::string editorName;
            std::string stageData;
            int32_t tryNum = 0;
            int32_t clearNum = 0;
            int32_t likeNum = 0;
            int32_t recommend = 0;
            bool isDelete = false;
            int32_t clearStep = 0;
            int32_t par = 0;  // 0: not known
        };

        explicit EditStage(Fields f)
            : _objectId(std::move(f.objectId)),
              _account(std::move(f.account)),
              _code(std::move(f.code)),
              _stageName(std::move(f.stageName)),
              _editorName(std::move(f.editorName)),
              _stageData(std::move(f.stageData)),
              _tryNum(f.tryNum),
              _clearNum(f.clearNum),
              _likeNum(f.likeNum),
              _recommend(f.recommend),
              _isDelete(f.isDelete),
              _clearStep(f.clearStep),
              _par(f.par) {}

        const std::string& ObjectId() const { return _objectId; }
        const std::string& Account() const { return _account; }
        const std::string& Code() const { return _code; }
        const std::string& StageName() const { return _stageName; }
        const std::string& EditorName() const { return _editorName; }
        const std::string& StageData() const { return _stageData; }
        int32_t TryNum() const { return _tryNum; }
        // A stage never shows more clears than tries.
        int32_t ClearNum() const { return _clearNum < _tryNum ? _clearNum : _tryNum; }
        int32_t LikeNum() const { return _likeNum; }
        int32_t Recommend() const { return _recommend; }
        bool IsDelete() const { return _isDelete; }
        int32_t ClearStep() const { return _clearStep; }
        int32_t Par() const { return _par; }
        // Percent of tries that cleared, truncated, without the sign; "-" before the first try.
        std::string GetClearRate() const;

    private:
        std::string _objectId;
        std::string _account;
        std::string _code;
        std::string _stageName;
        std::string _editorName;
        std::string _stageData;
        int32_t _tryNum = 0;
        int32_t _clearNum = 0;
        int32_t _likeNum = 0;
        int32_t _recommend = 0;
        bool _isDelete = false;
        int32_t _clearStep = 0;
        int32_t _par = 0;
    };

    // A player's report of another's stage.
    struct StageReport {
        static constexpr const char* NAME = RecordNames::STAGE_REPORT;
        static constexpr const char* COLUMN_STAGE = RecordNames::REPORTED_STAGE;
        static constexpr const char* COLUMN_ACCOUNT = RecordNames::FIELD_ACCOUNT;
    };

    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(ERROR)>;
    using SponsorListCallback = std::function<void(const std::vector<Sponsor>&)>;
    using RankingListCallback = std::function<void(const std::vector<BaseRanking>&)>;
    using EditStageCallback = std::function<void(const EditStage&)>;
    using ListCallback = std::function<void(WorldPage, const std::vector<std::string>&)>;
    using ListErrorCallback = std::function<void(WorldPage)>;
    // Why a world stage's maker's clear was not given.
    enum class MAKER_CLEAR_ERROR : int32_t {
        LOCKED = 0,    // the player has neither cleared the stage nor tried it five times
        NOT_KEPT = 1,  // the stage is gone, or was uploaded before makers' clears were kept
        FAILED = 2,    // no answer (network, server)
    };
    using MakerClearCallback = std::function<void(const std::string& clearMoves, int32_t clearStep)>;
    using MakerClearErrorCallback = std::function<void(MAKER_CLEAR_ERROR)>;
    // What a stage code names: a stage (its object id comes along), none, or only withdrawn ones.
    enum class STAGE_BY_CODE : int32_t { FOUND = 0, UNKNOWN = 1, WITHDRAWN = 2 };
    using StageByCodeCallback = std::function<void(STAGE_BY_CODE, const std::string& objectId)>;
    using PublicUrlCallback = std::function<void(const std::string& publicUrl)>;

    // Requests read and record the player's ids in `save`; `random` shuffles lists and repairs codes.
    ConnectionManager(SaveManager& save, base::Random& random) : _save(save), _random(random) {}
    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    // The cache every fetched world stage record goes to (not owned).
    void SetWorldStageCache(WorldStageDataManager* cache) { _cache = cache; }

    // The backend every request goes to (not owned; it must outlive the requests). Without one,
    // every operation fails at once.
    void SetBackend(online::Backend* backend) { _backend = backend; }
    online::Backend* GetBackend() const { return _backend; }

    // Accounts. `unreachable`, when given, is called instead of `error` when no record server
    // answered (no backend, no connection, or a host that is not one), so a first start can go
    // on offline. Operations that write under the player's account make it first when the save
    // holds none.
    void CreateAccount(Callback success, Callback error, Callback unreachable = nullptr,
                       engine::GameObject* owner = nullptr);
    void DeleteAccount(Callback success, Callback error, engine::GameObject* owner = nullptr);

    // Sponsors.
    void CreateSponsor(Callback success, Callback error, engine::GameObject* owner = nullptr);
    void UpdateSponsorName(const std::string& sponsorName, Callback success, Callback error,
                           engine::GameObject* owner = nullptr);
    void GetSponsor(SponsorListCallback success, Callback error, engine::GameObject* owner = nullptr);

    // Leaderboard.
    void SendBaseRanking(Callback success, Callback error, engine::GameObject* owner = nullptr);
    void GetBaseRanking(RankingListCallback success, Callback error, engine::GameObject* owner = nullptr);

    // Edit slots and their uploaded stages.
    void UploadEditStage(int slotId, Callback success, ErrorCallback error, engine::GameObject* owner = nullptr);
    void GetEditStageBySlotId(int slotId, EditStageCallback success, ErrorCallback error,
                              engine::GameObject* owner = nullptr);
    void DeleteEditStage(int slotId, Callback success, ErrorCallback error, engine::GameObject* owner = nullptr);

    // World stages: every fetched record goes to the world stage cache; lists answer with ids.
    void GetWorldStageListRecommend(ListCallback success, ListErrorCallback error, engine::GameObject* owner = nullptr);
    void GetWorldStageListNew(ListCallback success, ListErrorCallback error, engine::GameObject* owner = nullptr);
    void GetWorldStageListMark(const std::vector<std::string>& ids, ListCallback success, ListErrorCallback error,
                               engine::GameObject* owner = nullptr);
    void GetWorldStageData(const std::string& objectId, Callback success, Callback error,
                           engine::GameObject* owner = nullptr);
    void SearchWorldStageList(WorldSearchMode mode, const std::string& word, ListCallback success,
                              ListErrorCallback error, engine::GameObject* owner = nullptr);
    // The stage of exactly this code (the newest, when several share it), as a stage link names
    // it; a found stage enters the cache. A hidden stage is not found.
    void GetWorldStageByCode(const std::string& code, StageByCodeCallback success, Callback error,
                             engine::GameObject* owner = nullptr);
    // columnName "tryNum", "likeNum" or "clearNum"; any other fails at once.
    void AddEditStageParameter(const std::string& objectId, const std::string& columnName, int32_t add,
                               Callback success, Callback error, engine::GameObject* owner = nullptr);
    // Reports another player's stage. The backend keeps one report per account and stage, so a
    // second report succeeds as the first did; a report of one's own stage fails.
    void ReportWorldStage(const std::string& objectId, Callback success, Callback error,
                          engine::GameObject* owner = nullptr);
    // The maker's clear of a world stage (the actions L U R D S B and its step count), which the
    // backend gives to its maker and to a player who cleared it or tried it five times.
    void GetMakerClear(const std::string& objectId, MakerClearCallback success, MakerClearErrorCallback error,
                       engine::GameObject* owner = nullptr);

    // Where players open the game's page, the base of a stage's link ("https://play.example",
    // no trailing "/"): the server's answer to "publicUrl", else the fallback; "" for none. A
    // server's answer is kept for the run; without one the next call asks again.
    void GetPublicUrl(PublicUrlCallback done, engine::GameObject* owner = nullptr);
    // The base when the server names none: the page's own address in a browser; "" (no link)
    // by default.
    void SetPublicUrlFallback(const std::string& url) { _publicUrlFallback = url; }

private:
    // Runs `then` once the save holds an account id, making the account first when it holds none;
    // requests that come while it is being made wait for that one.
    void _WithAccount(Callback then, Callback error);
    std::vector<std::pair<Callback, Callback>> _waitingForAccount;
    void _CreateSponsorRecord(Callback success, Callback error);
    void _SaveCounters(const std::string& objectId, const nlohmann::json& changes, Callback success, Callback error);
    void _CreateBaseRanking(Callback success, Callback error);
    void _GetSponsorPage(std::shared_ptr<std::vector<Sponsor>> list, SponsorListCallback success, Callback error);
    static constexpr int _SPONSOR_PAGE = 100;
    void _UpdateBaseRanking(Callback success, Callback error);
    // The backend keeps one entry per account: when a create is refused for that, the account's
    // entry is found, its id kept in the save, and it is saved instead.
    void _AdoptBaseRanking(Callback success, Callback error);
    // The name, and the total with the moves that prove it once every stage has its moves kept.
    nlohmann::json _RankingFields() const;
    void _UploadEditStage(int slotId, Callback success, ErrorCallback error);
    void _CreateEditStage(int slotId, Callback success, ErrorCallback error);
    void _GetWorldStageList(WorldPage page, const std::string& order, ListCallback success, ListErrorCallback error);

    static Sponsor _ConvertToSponsor(const nlohmann::json& record);
    static BaseRanking _ConvertToBaseRanking(const nlohmann::json& record);
    EditStage _ConvertToEditStage(const nlohmann::json& record);
    void _AddToCache(const EditStage& es);
    // The word found anywhere in the field, taken literally.
    static std::string _SearchPattern(const std::string& word);

    // The protocol's names of the built-in fields; its "createdAt" is the records' "createDate".
    static constexpr const char* _COLUMN_OBJECT_ID = RecordNames::OBJECT_ID;
    static constexpr const char* _COLUMN_CREATE_DATE = RecordNames::CREATED_AT;
    static constexpr const char* _COLUMN_SESSION_TOKEN = "sessionToken";

    online::Backend* _backend = nullptr;
    std::optional<std::string> _publicUrl;
    std::string _publicUrlFallback;

    SaveManager& _save;
    base::Random& _random;
    WorldStageDataManager* _cache = nullptr;
};
