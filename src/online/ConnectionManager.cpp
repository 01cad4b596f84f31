// Requests to the online backend as chains of asynchronous record operations, and the records they read.
#include "online/ConnectionManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "base/Random.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "online/WorldStageDataManager.h"
#include "online/backend/Backend.h"
#include "save/SaveManager.h"
#include "text_rules/TextRules.h"

namespace {

using nlohmann::json;
using online::BackendError;
using online::BackendQuery;
using online::BackendQueryResult;

// The characters with a meaning in a regular expression; _SearchPattern puts a backslash before
// them so that a search word is matched as typed.
constexpr std::string_view REGEX_META = "\\.^$|?*+()[]{}";

// Callbacks may be left empty, so the requests go through this helper instead of testing them one
// by one.
void Call(const ConnectionManager::Callback& cb) {
    if (cb) cb();
}

// Binds each callback to the owner's life, as timers are: an answer that arrives once the owner
// is destroyed is dropped. Without an owner, or for an empty callback, nothing changes.
template <class... Args>
void Tie(engine::GameObject* owner, std::function<void(Args...)>& cb) {
    if (!owner || !cb) return;
    // The token is held weakly, so a pending request does not make the owner look alive, and it is
    // checked when the answer comes, not when the request is sent. Just the callback is dropped:
    // what the request itself writes to the save or the cache still happens.
    cb = [alive = std::weak_ptr<bool>(owner->AliveToken()), fn = std::move(cb)](Args... args) {
        if (!alive.expired()) fn(args...);
    };
}

// Replaces the callbacks in place. It has to run before they are copied or moved into a request,
// which is why the public methods start with it; a copy taken earlier would stay untied.
template <class... Callbacks>
void TieTo(engine::GameObject* owner, Callbacks&... callbacks) {
    (Tie(owner, callbacks), ...);
}

void CallError(const ConnectionManager::ErrorCallback& cb, ConnectionManager::ERROR reason) {
    if (cb) cb(reason);
}

// The page is handed back so that one handler can serve several lists and still know which one
// failed.
void CallListError(const ConnectionManager::ListErrorCallback& cb, WorldPage page) {
    if (cb) cb(page);
}

// Backend failures are the player's network or the server's refusal; the callers show the message,
// the log keeps the reason for whoever looks into it.
void LogFailure(const char* what, const BackendError& e) {
    base::Log::Warning(std::string("online: ") + what + " failed (" + std::to_string(e.code) + "): " + e.message);
}

// A missing or null field reads as empty text. A value that is not a string comes back as its JSON
// text, so the number 12 gives "12" and an object its compact form.
std::string ReadText(const json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Reads a whole number whatever type the record stores it in. Numbers outside the 32-bit range are
// held at its ends instead of wrapping, and a missing, null or unusable value gives 0.
int32_t ReadInt(const json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return 0;
    // Unsigned values are tested first because the JSON library also counts them as integers, and
    // a very large one would turn negative as a signed 64-bit number. 3000000000 becomes
    // 2147483647 here.
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        return u > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int32_t>(u);
    }
    if (it->is_number_integer()) return ClampToInt32(it->get<int64_t>());
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // NaN is the one value that differs from itself. It has to be caught here, because
        // clamping does not remove it and converting it to an integer is undefined. The clamp
        // below comes before the cast for the same reason.
        if (!(d == d)) return 0;
        return ClampToInt32(static_cast<int64_t>(std::clamp(d, -2147483648.0, 2147483647.0)));
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        int64_t v = 0;
        // Parsing stops at the first character that does not fit, so "12abc" gives 12. Text
        // without leading digits gives 0, and so does a number too long for 64 bits, which is not
        // clamped.
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        return r.ec == std::errc() ? ClampToInt32(v) : 0;
    }
    return 0;
}

// A missing field is false, so a record without a delete flag counts as live. Of strings, just the
// exact "true" is true: the number 1 is true, but the text "1" is not.
bool ReadBool(const json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0.0;
    if (it->is_string()) return it->get_ref<const std::string&>() == "true";
    return false;
}

// A fresh uniformly random order.
void Shuffle(std::vector<json>& records, base::Random& random) {
    // Walks from the back and swaps position i with one drawn from 0 to i, which makes every order
    // equally likely if the draws are uniform. Range's upper bound is taken as exclusive;
    // otherwise j could pass the end of the list. Lists of zero or one record are left alone.
    for (int i = static_cast<int>(records.size()) - 1; i > 0; --i) {
        const int j = random.Range(0, i + 1);
        std::swap(records[static_cast<size_t>(i)], records[static_cast<size_t>(j)]);
    }
}

}  // namespace

std::string ConnectionManager::EditStage::GetClearRate() const {
    // Without this test a stage nobody has tried would divide by zero. Otherwise the percentage is
    // cut, not rounded, and has no sign after it: 2 clears in 3 tries give "66".
    if (_tryNum <= 0) return "-";
    // Single precision, as the clear rate has always been shown.
    const float r = static_cast<float>(ClearNum()) * 100.0f / static_cast<float>(_tryNum);
    return std::to_string(static_cast<int32_t>(r));
}

// Conversions ----------------------------------------------------------------------------------

ConnectionManager::Sponsor ConnectionManager::_ConvertToSponsor(const json& record) {
    // The constructor takes its values by position, so the order here must match it. The name goes
    // through Proc's conversion before anything else sees it, as in the other conversions.
    return Sponsor(ReadText(record, _COLUMN_OBJECT_ID), ReadText(record, Sponsor::COLUMN_ACCOUNT),
                   Proc::ConvertPlayerName(ReadText(record, Sponsor::COLUMN_SPONSOR_NAME)),
                   ReadBool(record, Sponsor::COLUMN_IS_DELETE));
}

ConnectionManager::BaseRanking ConnectionManager::_ConvertToBaseRanking(const json& record) {
    return BaseRanking(ReadText(record, _COLUMN_OBJECT_ID), ReadText(record, BaseRanking::COLUMN_ACCOUNT),
                       Proc::ConvertPlayerName(ReadText(record, BaseRanking::COLUMN_NAME)),
                       ReadInt(record, BaseRanking::COLUMN_SCORE), ReadBool(record, BaseRanking::COLUMN_IS_DELETE));
}

// The cache is optional. Without one, lists still report their ids, but the stage data behind them
// is not kept.
void ConnectionManager::_AddToCache(const EditStage& es) {
    if (_cache) _cache->AddWorldStageData(es);
}

// Builds a stage from a record, reading absent fields as empty, 0 or false, so a partial record
// still gives a stage. The solution's moves are not among the fields; they are fetched separately
// by GetMakerClear. The code's conversion needs the random generator, so this cannot be a plain
// function of the record.
ConnectionManager::EditStage ConnectionManager::_ConvertToEditStage(const json& record) {
    EditStage::Fields f;
    f.objectId = ReadText(record, _COLUMN_OBJECT_ID);
    f.account = ReadText(record, EditStage::COLUMN_ACCOUNT);
    f.code = Proc::ConvertCode(ReadText(record, EditStage::COLUMN_CODE), _random);
    f.stageName = Proc::ConvertStageName(ReadText(record, EditStage::COLUMN_STAGE_NAME));
    f.editorName = Proc::ConvertPlayerName(ReadText(record, EditStage::COLUMN_EDITOR_NAME));
    f.stageData = ReadText(record, EditStage::COLUMN_STAGE_DATA);
    f.tryNum = ReadInt(record, EditStage::COLUMN_TRY_NUM);
    f.clearNum = ReadInt(record, EditStage::COLUMN_CLEAR_NUM);
    f.likeNum = ReadInt(record, EditStage::COLUMN_LIKE_NUM);
    f.recommend = ReadInt(record, EditStage::COLUMN_RECOMMEND);
    f.isDelete = ReadBool(record, EditStage::COLUMN_IS_DELETE);
    f.clearStep = ReadInt(record, EditStage::COLUMN_CLEAR_STEP);
    f.par = ReadInt(record, EditStage::COLUMN_PAR);
    return EditStage(std::move(f));
}

std::string ConnectionManager::_SearchPattern(const std::string& word) {
    // The leading "^.*" lets the word stand anywhere in the field: "a.b" becomes "^.*a\.b", which
    // finds "xa.by" but not "xaxb". An empty word gives a pattern that matches everything.
    // Ignoring case is left to the query's options.
    std::string pattern = "^.*";
    for (char c : word) {
        if (REGEX_META.find(c) != std::string_view::npos) pattern.push_back('\\');
        pattern.push_back(c);
    }
    return pattern;
}

// Accounts -------------------------------------------------------------------------------------

void ConnectionManager::CreateAccount(Callback success, Callback error, Callback unreachable,
                                      engine::GameObject* owner) {
    TieTo(owner, success, error, unreachable);
    // A caller that does not care why the backend is out of reach leaves unreachable empty and
    // gets error instead. The same choice is made below for a failed connection.
    if (!_backend) return Call(unreachable ? unreachable : error);
    online::Backend* backend = _backend;
    // The manager itself is captured by plain pointer, here and in the other requests, so it has
    // to live until their answers have come.
    _backend->Create(
        Account::NAME, {{Account::COLUMN_IS_DELETE, false}},
        [this, backend, success, error](const json& r) {
            const std::string id = ReadText(r, _COLUMN_OBJECT_ID);
            // An answer without an id cannot be used by later requests, so it counts as a failure
            // and nothing is saved.
            if (id.empty()) {
                base::Log::Warning("online: the new account came without an id");
                return Call(error);
            }
            auto& save = _save;
            // The id and the session token are stored before success is called, because the
            // success handler usually goes on to a request that needs them.
            save.SetAccountObjectId(id);
            // The session proves the account is ours on every later write, across starts.
            const std::string token = ReadText(r, _COLUMN_SESSION_TOKEN);
            save.SetSessionToken(token);
            backend->SetSessionToken(token);
            Call(success);
        },
        [error, unreachable](const BackendError& e) {
            LogFailure("creating the account", e);
            Call(unreachable && e.code == online::BackendErrorCode::CONNECTION_FAILED ? unreachable : error);
        });
}

// Runs a step that needs an account, making the account first if there is none. With an id in the
// save the step runs at once, before this returns; otherwise it is queued. The error callback is
// called if the account cannot be made.
void ConnectionManager::_WithAccount(Callback then, Callback error) {
    if (!_save.AccountObjectId().empty()) return then();
    _waitingForAccount.emplace_back(std::move(then), std::move(error));
    // More than one entry means that a creation is already under way. Three requests made before
    // the answer thus lead to one new account and three queued steps, not three accounts.
    if (_waitingForAccount.size() > 1) return;
    const auto finish = [this](bool made) {
        // The queue is taken out before any step runs, since a step may come back into
        // _WithAccount and add to it. The clear is there because a moved-from vector has no
        // guaranteed content.
        auto waiting = std::move(_waitingForAccount);
        _waitingForAccount.clear();
        for (auto& [done, failed] : waiting) Call(made ? done : failed);
    };
    // No owner is passed: the queued callbacks were tied to their own owners earlier, and dropping
    // this answer for one of them would leave the others waiting. Without an unreachable callback,
    // a failed connection also ends in finish(false).
    CreateAccount([finish] { finish(true); }, [finish] { finish(false); });
}

// The record is kept and just marked as deleted. The id and the token in the save are not touched
// here.
void ConnectionManager::DeleteAccount(Callback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    const std::string id = _save.AccountObjectId();
    if (id.empty() || !_backend) return Call(error);
    online::Backend* backend = _backend;
    // The mark is saved after the record has been fetched, so an account that cannot be read is
    // reported as an error and no write is sent.
    _backend->Fetch(
        Account::NAME, id,
        [backend, id, success, error](const json&) {
            backend->Save(
                Account::NAME, id, {{Account::COLUMN_IS_DELETE, true}}, [success](const json&) { Call(success); },
                [error](const BackendError& e) {
                    LogFailure("deleting the account", e);
                    Call(error);
                });
        },
        [error](const BackendError& e) {
            LogFailure("fetching the account", e);
            Call(error);
        });
}

// Sponsors -------------------------------------------------------------------------------------

void ConnectionManager::CreateSponsor(Callback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (!_backend) return Call(error);
    // The error callback is given twice because it covers two separate failures: making the
    // account, and creating the sponsor once there is one.
    _WithAccount([this, success, error] { _CreateSponsorRecord(success, error); }, error);
}

void ConnectionManager::_CreateSponsorRecord(Callback success, Callback error) {
    // The backend is tested again because this can run long after CreateSponsor's own test, once
    // the account request has been answered.
    if (!_backend) return Call(error);
    const auto& save = _save;
    // The name is copied so that the one saved on success is the one that was sent, even if the
    // player changes it in the meantime.
    const std::string name = save.PlayerName();
    _backend->Create(
        Sponsor::NAME,
        {{Sponsor::COLUMN_ACCOUNT, save.AccountObjectId()},
         {Sponsor::COLUMN_SPONSOR_NAME, name},
         {Sponsor::COLUMN_IS_DELETE, false}},
        [this, name, success, error](const json& r) {
            const std::string id = ReadText(r, _COLUMN_OBJECT_ID);
            if (id.empty()) return Call(error);
            auto& s = _save;
            s.SetSponsorObjectId(id);
            s.SetSponsorName(name);
            Call(success);
        },
        [error](const BackendError& e) {
            LogFailure("creating the sponsor", e);
            Call(error);
        });
}

// Needs the sponsor id that _CreateSponsorRecord saved; without it the call fails at once. The
// name in the save changes after the backend has accepted the new one, so a failure leaves both
// sides with the old name.
void ConnectionManager::UpdateSponsorName(const std::string& sponsorName, Callback success, Callback error,
                                          engine::GameObject* owner) {
    TieTo(owner, success, error);
    const std::string id = _save.SponsorObjectId();
    if (id.empty() || !_backend) return Call(error);
    online::Backend* backend = _backend;
    _backend->Fetch(
        Sponsor::NAME, id,
        [this, backend, id, sponsorName, success, error](const json&) {
            backend->Save(
                Sponsor::NAME, id, {{Sponsor::COLUMN_SPONSOR_NAME, sponsorName}},
                [this, sponsorName, success](const json&) {
                    _save.SetSponsorName(sponsorName);
                    Call(success);
                },
                [error](const BackendError& e) {
                    LogFailure("renaming the sponsor", e);
                    Call(error);
                });
        },
        [error](const BackendError& e) {
            LogFailure("fetching the sponsor", e);
            Call(error);
        });
}

void ConnectionManager::GetSponsor(SponsorListCallback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    // The list is shared because it has to outlive this call and grow over several answers. The
    // callbacks are tied here once, and the later pages reuse them.
    _GetSponsorPage(std::make_shared<std::vector<Sponsor>>(), std::move(success), std::move(error));
}

// The backend answers a page at a time (100 by default), so every sponsor is fetched page by page
// until a page comes back short.
void ConnectionManager::_GetSponsorPage(std::shared_ptr<std::vector<Sponsor>> list, SponsorListCallback success,
                                        Callback error) {
    if (!_backend) return Call(error);
    BackendQuery q;
    q.className = Sponsor::NAME;
    q.where = {{Sponsor::COLUMN_IS_DELETE, false}};
    // Oldest first, so a sponsor added while the pages are being read lands at the end and does
    // not shift those already counted by skip.
    q.order = _COLUMN_CREATE_DATE;
    q.limit = _SPONSOR_PAGE;
    // The number of sponsors collected so far is where the next page starts.
    q.skip = static_cast<int>(list->size());
    _backend->Find(
        q,
        [this, list, success, error](const BackendQueryResult& r) {
            for (const auto& rec : r.results) list->push_back(_ConvertToSponsor(rec));
            // A full page may have more behind it. If the total is an exact multiple of the page
            // size, one more request returns nothing and ends the chain. The caller hears once,
            // with the whole list; a failure on a later page reports the error and drops what was
            // collected.
            if (static_cast<int>(r.results.size()) == _SPONSOR_PAGE) return _GetSponsorPage(list, success, error);
            if (success) success(*list);
        },
        [error](const BackendError& e) {
            LogFailure("listing the sponsors", e);
            Call(error);
        });
}

// Leaderboard ----------------------------------------------------------------------------------

void ConnectionManager::SendBaseRanking(Callback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (!_backend) return Call(error);
    _WithAccount(
        [this, success, error] {
            // The saved id decides between creating the entry and updating it. It is read inside
            // the step, after the account exists, so it reflects the save at that moment.
            if (_save.BaseRankingObjectId().empty()) return _CreateBaseRanking(success, error);
            _UpdateBaseRanking(success, error);
        },
        error);
}

json ConnectionManager::_RankingFields() const {
    json fields = {{BaseRanking::COLUMN_NAME, _save.PlayerName()}};
    const int32_t total = _save.GetProvenTotalStepScore();
    // Without a proven score the score and moves are left out of the request altogether rather
    // than sent as 0. Lower scores come first on the leaderboard, so a 0 would put the player at
    // the top.
    if (total > 0) {
        fields[BaseRanking::COLUMN_SCORE] = total;
        fields[BaseRanking::COLUMN_STAGE_MOVES] = _save.GetBestStepMovesByLevel();
    }
    return fields;
}

void ConnectionManager::_CreateBaseRanking(Callback success, Callback error) {
    if (!_backend) return Call(error);
    json fields = _RankingFields();
    // Owner and delete flag are written at creation; the later updates send just the fields from
    // _RankingFields.
    fields[BaseRanking::COLUMN_ACCOUNT] = _save.AccountObjectId();
    fields[BaseRanking::COLUMN_IS_DELETE] = false;
    _backend->Create(
        BaseRanking::NAME, fields,
        [this, success, error](const json& r) {
            const std::string id = ReadText(r, _COLUMN_OBJECT_ID);
            if (id.empty()) return Call(error);
            _save.SetBaseRankingObjectId(id);
            Call(success);
        },
        [this, success, error](const BackendError& e) {
            // A duplicate means that the backend already holds an entry whose id the save does not
            // know, so that entry is taken over instead of failing.
            if (e.code == online::BackendErrorCode::DUPLICATE_VALUE) return _AdoptBaseRanking(success, error);
            LogFailure("creating the leaderboard entry", e);
            Call(error);
        });
}

void ConnectionManager::_AdoptBaseRanking(Callback success, Callback error) {
    if (!_backend) return Call(error);
    online::Backend* backend = _backend;
    BackendQuery q;
    q.className = BaseRanking::NAME;
    q.where = {{BaseRanking::COLUMN_ACCOUNT, _save.AccountObjectId()}};
    // The leading minus sorts newest first, so the search below picks the live entry that was
    // changed last if there are several.
    q.order = "-updatedAt";
    _backend->Find(
        q,
        [this, backend, success, error](const BackendQueryResult& r) {
            // Deleted entries are not filtered by the query but skipped here. If no live one is
            // left the request fails; it does not go back to creating, which could go round in
            // circles.
            const auto live = std::find_if(r.results.begin(), r.results.end(), [](const json& rec) {
                return !ReadBool(rec, BaseRanking::COLUMN_IS_DELETE);
            });
            const std::string id = live == r.results.end() ? "" : ReadText(*live, _COLUMN_OBJECT_ID);
            if (id.empty()) return Call(error);
            // The id is saved before the update is sent. Should the update fail, the next call
            // already goes through _UpdateBaseRanking.
            _save.SetBaseRankingObjectId(id);
            backend->Save(
                BaseRanking::NAME, id, _RankingFields(), [success](const json&) { Call(success); },
                [error](const BackendError& e) {
                    LogFailure("updating the leaderboard entry", e);
                    Call(error);
                });
        },
        [error](const BackendError& e) {
            LogFailure("finding the leaderboard entry", e);
            Call(error);
        });
}

void ConnectionManager::_UpdateBaseRanking(Callback success, Callback error) {
    const std::string id = _save.BaseRankingObjectId();
    if (!_backend) return Call(error);
    online::Backend* backend = _backend;
    _backend->Fetch(
        BaseRanking::NAME, id,
        [this, backend, id, success, error](const json&) {
            // The fields are put together when the fetch has been answered, not when the request
            // began, so a score earned in between is sent too.
            backend->Save(
                BaseRanking::NAME, id, _RankingFields(), [success](const json&) { Call(success); },
                [error](const BackendError& e) {
                    LogFailure("updating the leaderboard entry", e);
                    Call(error);
                });
        },
        // An entry that cannot be read any more is replaced by a new one.
        [this, success, error](const BackendError& e) {
            LogFailure("fetching the leaderboard entry", e);
            // The creation may in turn find a duplicate and pass on to _AdoptBaseRanking. The
            // chain ends there, since adopting calls neither of the other two.
            _CreateBaseRanking(success, error);
        });
}

void ConnectionManager::GetBaseRanking(RankingListCallback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (!_backend) return Call(error);
    BackendQuery q;
    q.className = BaseRanking::NAME;
    q.where = {{BaseRanking::COLUMN_IS_DELETE, false}};
    // Ascending order: the list starts with the smallest score.
    q.order = BaseRanking::COLUMN_SCORE;
    q.limit = Define::MAX_RANKING_LIST;
    _backend->Find(
        q,
        [success](const BackendQueryResult& r) {
            std::vector<BaseRanking> list;
            list.reserve(r.results.size());
            for (const auto& rec : r.results) list.push_back(_ConvertToBaseRanking(rec));
            if (success) success(list);
        },
        [error](const BackendError& e) {
            LogFailure("listing the leaderboard", e);
            Call(error);
        });
}

// Edit slots -----------------------------------------------------------------------------------

void ConnectionManager::UploadEditStage(int slotId, Callback success, ErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    // The slot is tested before _WithAccount, so that an empty slot does not cause an account to
    // be made.
    if (!_save.GetSlotData(slotId) || !_backend) return CallError(error, ERROR::UNKNOWN);
    _WithAccount([this, slotId, success, error] { _UploadEditStage(slotId, success, error); },
                 [error] { CallError(error, ERROR::UNKNOWN); });
}

void ConnectionManager::_UploadEditStage(int slotId, Callback success, ErrorCallback error) {
    // The slot is looked up again at each stage of the upload, because the answers in between take
    // time and the slot may have been changed or emptied. A pointer to its data must not be
    // carried from one request into the next.
    const SaveManager::SlotData* sd = _save.GetSlotData(slotId);
    if (!sd || !_backend) return CallError(error, ERROR::UNKNOWN);
    BackendQuery q;
    q.className = EditStage::NAME;
    q.where = {{EditStage::COLUMN_STAGE_DATA, sd->stageData}, {EditStage::COLUMN_IS_DELETE, false}};
    // A limit of 0 together with count asks for the number of matches without the records
    // themselves.
    q.limit = 0;
    q.count = true;
    _backend->Find(
        q,
        [this, slotId, success, error](const BackendQueryResult& r) {
            // An answer without a count is a failure, not a zero; treating it as zero would skip
            // the test for the same layout.
            if (!r.count) return CallError(error, ERROR::UNKNOWN);
            // The same layout online already, whoever uploaded it.
            if (*r.count > 0) return CallError(error, ERROR::IS_SAME);
            _CreateEditStage(slotId, success, error);
        },
        [error](const BackendError& e) {
            LogFailure("counting stages of the same layout", e);
            CallError(error, ERROR::UNKNOWN);
        });
}

void ConnectionManager::_CreateEditStage(int slotId, Callback success, ErrorCallback error) {
    const SaveManager::SlotData* sd = _save.GetSlotData(slotId);
    if (!sd || !_backend) return CallError(error, ERROR::UNKNOWN);
    // The code and names are copied into the answer's handler so that the slot ends up with what
    // was sent. The editor name in particular may differ from the slot's after its conversion.
    const std::string code = sd->code;
    const std::string stageName = sd->stageName;
    const std::string editorName = Proc::ConvertEditorName(sd->editorName, _save.PlayerName());
    _backend->Create(
        EditStage::NAME,
        {{EditStage::COLUMN_ACCOUNT, _save.AccountObjectId()},
         {EditStage::COLUMN_CODE, code},
         {EditStage::COLUMN_STAGE_NAME, stageName},
         {EditStage::COLUMN_EDITOR_NAME, editorName},
         {EditStage::COLUMN_STAGE_DATA, sd->stageData},
         {EditStage::COLUMN_TRY_NUM, 0},
         {EditStage::COLUMN_CLEAR_NUM, 0},
         {EditStage::COLUMN_LIKE_NUM, 0},
         {EditStage::COLUMN_RECOMMEND, 0},
         {EditStage::COLUMN_IS_DELETE, false},
         {EditStage::COLUMN_CLEAR_MOVES, sd->clearMoves},
         {EditStage::COLUMN_CLEAR_STEP, sd->clearStep}},
        [this, slotId, code, stageName, editorName, success, error](const json& r) {
            const std::string id = ReadText(r, _COLUMN_OBJECT_ID);
            auto& save = _save;
            const SaveManager::SlotData* live = save.GetSlotData(slotId);
            if (id.empty() || !live) return CallError(error, ERROR::UNKNOWN);
            // Starts from the slot as it is now and replaces four fields, so other changes made
            // while the upload ran are kept. If the slot is gone, the test above reports an error
            // although the stage has been created.
            SaveManager::SlotData updated = *live;
            updated.editStageObjId = id;
            updated.code = code;
            updated.stageName = stageName;
            updated.editorName = editorName;
            save.SetSlotData(slotId, updated);
            Call(success);
        },
        [error](const BackendError& e) {
            LogFailure("uploading the stage", e);
            CallError(error, ERROR::UNKNOWN);
        });
}

// Depends on the stage id that a finished upload wrote into the slot. The stage goes straight to
// the callback and is not added to the cache, unlike in the world lists.
void ConnectionManager::GetEditStageBySlotId(int slotId, EditStageCallback success, ErrorCallback error,
                                             engine::GameObject* owner) {
    TieTo(owner, success, error);
    const SaveManager::SlotData* sd = _save.GetSlotData(slotId);
    if (!sd || sd->editStageObjId.empty() || !_backend) return CallError(error, ERROR::UNKNOWN);
    _backend->Fetch(
        EditStage::NAME, sd->editStageObjId,
        [this, success](const json& r) {
            if (success) success(_ConvertToEditStage(r));
        },
        [error](const BackendError& e) {
            LogFailure("fetching the slot's stage", e);
            CallError(error, ERROR::UNKNOWN);
        });
}

// Withdraws the stage by setting its delete flag. The slot keeps its stage id, as nothing in the
// save is changed here. The same layout can be uploaded again afterwards, because _UploadEditStage
// counts just the stages that are not withdrawn.
void ConnectionManager::DeleteEditStage(int slotId, Callback success, ErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    const SaveManager::SlotData* sd = _save.GetSlotData(slotId);
    if (!sd || sd->editStageObjId.empty() || !_backend) return CallError(error, ERROR::UNKNOWN);
    const std::string id = sd->editStageObjId;
    online::Backend* backend = _backend;
    _backend->Fetch(
        EditStage::NAME, id,
        [backend, id, success, error](const json&) {
            backend->Save(
                EditStage::NAME, id, {{EditStage::COLUMN_IS_DELETE, true}}, [success](const json&) { Call(success); },
                [error](const BackendError& e) {
                    LogFailure("withdrawing the stage", e);
                    CallError(error, ERROR::UNKNOWN);
                });
        },
        [error](const BackendError& e) {
            LogFailure("fetching the stage to withdraw", e);
            CallError(error, ERROR::UNKNOWN);
        });
}

// World stages ---------------------------------------------------------------------------------

void ConnectionManager::_GetWorldStageList(WorldPage page, const std::string& order, ListCallback success,
                                           ListErrorCallback error) {
    if (!_backend) return CallListError(error, page);
    BackendQuery q;
    q.className = EditStage::NAME;
    q.where = {{EditStage::COLUMN_IS_DELETE, false}};
    q.order = order;
    q.limit = Define::MAX_WORLD_LIST;
    _backend->Find(
        q,
        [this, page, success](const BackendQueryResult& r) {
            // The answer is read-only, so the records are copied to be shuffled. The shuffle
            // changes the order among the stages that were returned; which stages those are was
            // settled by the query's order and limit.
            std::vector<json> records = r.results;
            // A different selection of the best stages at every reload.
            if (page == WorldPage::RECOMMEND) Shuffle(records, _random);
            std::vector<std::string> ids;
            ids.reserve(records.size());
            for (const auto& rec : records) {
                EditStage es = _ConvertToEditStage(rec);
                ids.push_back(es.ObjectId());
                // The stages are cached before success is called, because the callback receives
                // just the ids and has to find the data by them.
                _AddToCache(es);
            }
            if (success) success(page, ids);
        },
        [page, error](const BackendError& e) {
            LogFailure("listing world stages", e);
            CallListError(error, page);
        });
}

// The minus in front of the column sorts from high to low, so the limit keeps the most recommended
// stages.
void ConnectionManager::GetWorldStageListRecommend(ListCallback success, ListErrorCallback error,
                                                   engine::GameObject* owner) {
    TieTo(owner, success, error);
    _GetWorldStageList(WorldPage::RECOMMEND, std::string("-") + EditStage::COLUMN_RECOMMEND, std::move(success),
                       std::move(error));
}

// Sorted by creation date from new to old; unlike the recommended list, this order is passed on
// unchanged.
void ConnectionManager::GetWorldStageListNew(ListCallback success, ListErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    _GetWorldStageList(WorldPage::NEW, std::string("-") + _COLUMN_CREATE_DATE, std::move(success), std::move(error));
}

void ConnectionManager::GetWorldStageListMark(const std::vector<std::string>& ids, ListCallback success,
                                              ListErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (!_backend) return CallListError(error, WorldPage::MARK);
    BackendQuery q;
    q.className = EditStage::NAME;
    // The query does not ask for live stages alone. The withdrawn ones have to come back too, so
    // that their marks can be found and removed below.
    q.where = {{_COLUMN_OBJECT_ID, {{"$in", ids}}}};
    _backend->Find(
        q,
        [this, success](const BackendQueryResult& r) {
            std::vector<std::string> list;
            // Remembers that a mark was removed, so the play data is saved once after the loop and
            // not for every withdrawn stage.
            bool unmarked = false;
            for (const auto& rec : r.results) {
                EditStage es = _ConvertToEditStage(rec);
                if (es.IsDelete()) {
                    // A withdrawn stage leaves the player's marks.
                    if (SaveManager::WorldPlayData* wp = _cache ? _cache->GetWorldPlayData(es.ObjectId()) : nullptr) {
                        wp->isMark = false;
                        unmarked = true;
                    }
                    continue;
                }
                list.push_back(es.ObjectId());
                _AddToCache(es);
            }
            // The flag is set just where a cache was found, so the cache cannot be null here.
            if (unmarked) _cache->SaveWorldPlayData();
            if (success) success(WorldPage::MARK, list);
        },
        [error](const BackendError& e) {
            LogFailure("listing marked stages", e);
            CallListError(error, WorldPage::MARK);
        });
}

// Success carries no data: the stage is put into the cache first, and the caller reads it from
// there by its id. Withdrawn stages are fetched and cached like live ones.
void ConnectionManager::GetWorldStageData(const std::string& objectId, Callback success, Callback error,
                                          engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (objectId.empty() || !_backend) return Call(error);
    _backend->Fetch(
        EditStage::NAME, objectId,
        [this, success](const json& r) {
            _AddToCache(_ConvertToEditStage(r));
            Call(success);
        },
        [error](const BackendError& e) {
            LogFailure("fetching a world stage", e);
            Call(error);
        });
}

void ConnectionManager::SearchWorldStageList(WorldSearchMode mode, const std::string& word, ListCallback success,
                                             ListErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    // Stays null for a mode the switch does not know, and the request is then refused before
    // anything is sent.
    const char* field = nullptr;
    switch (mode) {
        case WorldSearchMode::CODE: field = EditStage::COLUMN_CODE; break;
        case WorldSearchMode::STAGE_NAME: field = EditStage::COLUMN_STAGE_NAME; break;
        case WorldSearchMode::EDITOR_NAME: field = EditStage::COLUMN_EDITOR_NAME; break;
    }
    if (!field || !_backend) return CallListError(error, WorldPage::SEARCH);
    BackendQuery q;
    q.className = EditStage::NAME;
    // Both conditions must hold: the stage is live and the chosen field contains the word, with
    // "i" making the match ignore case.
    q.where = {{EditStage::COLUMN_IS_DELETE, false}, {field, {{"$regex", _SearchPattern(word)}, {"$options", "i"}}}};
    q.limit = Define::MAX_WORLD_LIST;
    _backend->Find(
        q,
        [this, field, word, success](const BackendQueryResult& r) {
            std::vector<json> records = r.results;
            // Shuffling before the two passes means that, when more stages match than can be
            // shown, a random part of them is kept, with exact matches still first.
            Shuffle(records, _random);
            std::vector<std::string> ids;
            // Exact matches first, then the rest, at most MAX_WORLD_LIST_LOCAL in all.
            for (const bool exact : {true, false}) {
                // Two passes over the same records. For the word "cat" the first takes "cat", and
                // the second takes "Cat" and "catnip", since this comparison minds case and the
                // query did not. Once the list is full, the second pass stops at its first record.
                for (const auto& rec : records) {
                    if (static_cast<int32_t>(ids.size()) >= Define::MAX_WORLD_LIST_LOCAL) break;
                    // Compares the text as stored, before _ConvertToEditStage passes it through
                    // the name and code conversions.
                    if ((ReadText(rec, field) == word) != exact) continue;
                    EditStage es = _ConvertToEditStage(rec);
                    ids.push_back(es.ObjectId());
                    _AddToCache(es);
                }
            }
            if (success) success(WorldPage::SEARCH, ids);
        },
        [error](const BackendError& e) {
            LogFailure("searching world stages", e);
            CallListError(error, WorldPage::SEARCH);
        });
}

void ConnectionManager::GetWorldStageByCode(const std::string& code, StageByCodeCallback success, Callback error,
                                            engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (code.empty() || !_backend) return Call(error);
    BackendQuery q;
    q.className = EditStage::NAME;
    // Withdrawn ones too, so a link to a withdrawn stage can say so.
    q.where = {{EditStage::COLUMN_CODE, code}};
    // Newest first, so if several live stages share the code the latest one is returned.
    q.order = std::string("-") + _COLUMN_CREATE_DATE;
    q.limit = Define::MAX_WORLD_LIST;
    _backend->Find(
        q,
        [this, success](const BackendQueryResult& r) {
            for (const auto& rec : r.results) {
                if (ReadBool(rec, EditStage::COLUMN_IS_DELETE)) continue;
                EditStage es = _ConvertToEditStage(rec);
                _AddToCache(es);
                if (success) success(STAGE_BY_CODE::FOUND, es.ObjectId());
                return;
            }
            // Reached when no live stage was found. No records at all means that the code is
            // unknown, while records that were all skipped mean a withdrawn stage. Both count as
            // answers and come through success with an empty id; error is kept for a request that
            // failed.
            if (success) success(r.results.empty() ? STAGE_BY_CODE::UNKNOWN : STAGE_BY_CODE::WITHDRAWN, "");
        },
        [error](const BackendError& e) {
            LogFailure("finding a world stage by its code", e);
            Call(error);
        });
}

void ConnectionManager::GetPublicUrl(PublicUrlCallback done, engine::GameObject* owner) {
    TieTo(owner, done);
    auto answer = [this, done](const std::string& url) {
        // An empty address stands for "none named" and is replaced by the fallback, so the caller
        // gets the same kind of answer in every case and needs no error callback.
        if (done) done(url.empty() ? _publicUrlFallback : url);
    };
    // A remembered address is used without asking again. This includes a remembered empty one,
    // which differs from not having asked yet.
    if (_publicUrl) return answer(*_publicUrl);
    if (!_backend) return answer("");
    _backend->Call(
        "publicUrl", json::object(),
        [this, answer](const json& result) {
            _publicUrl = ReadText(result, "publicUrl");
            answer(*_publicUrl);
        },
        [this, answer](const BackendError& e) {
            // A backend without the function (the embedded one, an older server) names none.
            if (e.code != online::BackendErrorCode::CONNECTION_FAILED) _publicUrl = "";
            // After a failed connection nothing has been remembered, so the fallback serves this
            // call and the next one asks the backend again.
            answer("");
        });
}

// Moves one of a stage's three counters by add. The column name must be one of the three tested
// below; another name is logged and refused before any account is made or request sent.
void ConnectionManager::AddEditStageParameter(const std::string& objectId, const std::string& columnName, int32_t add,
                                              Callback success, Callback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    json changes;
    if (columnName == EditStage::COLUMN_TRY_NUM) {
        // "recommend" moves in the same request, so the backend sees both or neither.
        changes = {{EditStage::COLUMN_TRY_NUM, online::Backend::Increment(add)},
                   {EditStage::COLUMN_RECOMMEND, online::Backend::Increment(Define::RECOMMEND_TRY_RATE * add)}};
    } else if (columnName == EditStage::COLUMN_LIKE_NUM) {
        // The counters are sent as increments, not as new totals, so likes from several players
        // add up instead of overwriting each other. An add of 1 raises the like count by 1 and the
        // recommendation by RECOMMEND_LIKE_RATE.
        changes = {{EditStage::COLUMN_LIKE_NUM, online::Backend::Increment(add)},
                   {EditStage::COLUMN_RECOMMEND, online::Backend::Increment(Define::RECOMMEND_LIKE_RATE * add)}};
    } else if (columnName == EditStage::COLUMN_CLEAR_NUM) {
        // A clear does not touch the recommendation; tries and likes do.
        changes = {{EditStage::COLUMN_CLEAR_NUM, online::Backend::Increment(add)}};
    } else {
        base::Log::Warning("online: " + columnName + " is not a counter of a stage");
        return Call(error);
    }
    if (objectId.empty() || !_backend) return Call(error);
    // The changes are complete at this point and are copied into the step, which may have to wait
    // for the account.
    _WithAccount([this, objectId, changes, success, error] { _SaveCounters(objectId, changes, success, error); },
                 error);
}

void ConnectionManager::ReportWorldStage(const std::string& objectId, Callback success, Callback error,
                                         engine::GameObject* owner) {
    TieTo(owner, success, error);
    if (objectId.empty() || !_backend) return Call(error);
    _WithAccount(
        [this, objectId, success, error] {
            if (!_backend) return Call(error);
            _backend->Create(
                StageReport::NAME,
                {{StageReport::COLUMN_STAGE, objectId}, {StageReport::COLUMN_ACCOUNT, _save.AccountObjectId()}},
                [success](const json&) { Call(success); },
                [success, error](const BackendError& e) {
                    // The backend already holds this report, so the player's wish is met and the
                    // call counts as a success, without a log entry.
                    if (e.code == online::BackendErrorCode::DUPLICATE_VALUE) return Call(success);
                    LogFailure("reporting a stage", e);
                    Call(error);
                });
        },
        error);
}

void ConnectionManager::GetMakerClear(const std::string& objectId, MakerClearCallback success,
                                      MakerClearErrorCallback error, engine::GameObject* owner) {
    TieTo(owner, success, error);
    // Wraps the optional error callback so that the steps below can report a reason without
    // testing it each time.
    auto fail = [error](MAKER_CLEAR_ERROR why) {
        if (error) error(why);
    };
    if (objectId.empty() || !_backend) return fail(MAKER_CLEAR_ERROR::FAILED);
    _WithAccount(
        [this, objectId, success, fail] {
            if (!_backend) return fail(MAKER_CLEAR_ERROR::FAILED);
            _backend->Call(
                "makerClear", {{"stage", objectId}},
                [success, fail](const json& result) {
                    // An answer without moves is of no use to the caller and is treated as a
                    // failure. The step count has no such test and reads as 0 if it is absent.
                    const std::string moves = ReadText(result, EditStage::COLUMN_CLEAR_MOVES);
                    if (moves.empty()) return fail(MAKER_CLEAR_ERROR::FAILED);
                    if (success) success(moves, ReadInt(result, EditStage::COLUMN_CLEAR_STEP));
                },
                [fail](const BackendError& e) {
                    LogFailure("fetching a maker's clear", e);
                    // Two refusals have a meaning of their own for the caller: forbidden becomes
                    // LOCKED and a missing object NOT_KEPT. Other codes, a lost connection among
                    // them, become FAILED.
                    if (e.code == online::BackendErrorCode::FORBIDDEN) return fail(MAKER_CLEAR_ERROR::LOCKED);
                    if (e.code == online::BackendErrorCode::OBJECT_NOT_FOUND) return fail(MAKER_CLEAR_ERROR::NOT_KEPT);
                    fail(MAKER_CLEAR_ERROR::FAILED);
                });
        },
        [fail] { fail(MAKER_CLEAR_ERROR::FAILED); });
}

void ConnectionManager::_SaveCounters(const std::string& objectId, const json& changes, Callback success,
                                      Callback error) {
    if (!_backend) return Call(error);
    online::Backend* backend = _backend;
    // The whole record is fetched first because the answer to the save need not contain it, and
    // the cache has to be given a complete stage.
    _backend->Fetch(
        EditStage::NAME, objectId,
        [this, backend, objectId, changes, success, error](const json& fetched) {
            backend->Save(
                EditStage::NAME, objectId, changes,
                [this, fetched, success](const json& saved) {
                    // The answer holds the new value of every counter moved, the fetch the rest.
                    json record = fetched;
                    // Just numbers are taken over, which leaves out other fields the answer may
                    // carry, such as dates. With 7 tries and 2 likes fetched and a saved answer of
                    // 8 tries, the cached stage has 8 tries and 2 likes.
                    for (const auto& [name, value] : saved.items()) {
                        if (value.is_number()) record[name] = value;
                    }
                    // The cache is brought up to date before success, so a screen that redraws in
                    // the callback shows the new counts.
                    _AddToCache(_ConvertToEditStage(record));
                    Call(success);
                },
                [error](const BackendError& e) {
                    LogFailure("counting on a world stage", e);
                    Call(error);
                });
        },
        [error](const BackendError& e) {
            LogFailure("fetching a world stage to count on", e);
            Call(error);
        });
}
