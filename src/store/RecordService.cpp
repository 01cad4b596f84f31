// Access rules: every record has an owner ("account", or the account itself); only the owner's
// session changes or withdraws it, and other players move a stage's public counters by one step at a time.
#include "store/RecordService.h"

#include <algorithm>
#include <limits>
#include <set>

#include "base/Log.h"
#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "core/rules/MoveReplay.h"
#include "core/rules/RecordNames.h"
#include "core/rules/StageDataModel.h"
#include "store/Await.h"
#include "store/ClearProof.h"
#include "store/RecordIds.h"
#include "store/RegexPattern.h"

namespace store {

namespace {

using nlohmann::json;

ServiceError Error(int code, std::string message) { return ServiceError{code, std::move(message)}; }

// For requests that are well formed but against the access rules; malformed ones get a code of
// their own from Error.
ServiceError Forbidden(const std::string& why) {
    return Error(ServiceCode::OPERATION_FORBIDDEN, "Permission denied: " + why);
}

constexpr std::string_view ACCOUNT = RecordNames::ACCOUNT;
constexpr std::string_view EDIT_STAGE = RecordNames::EDIT_STAGE;
constexpr std::string_view BASE_RANKING = RecordNames::BASE_RANKING;
constexpr std::string_view STAGE_REPORT = RecordNames::STAGE_REPORT;
constexpr std::string_view FIELD_ACCOUNT = RecordNames::FIELD_ACCOUNT;
constexpr std::string_view FIELD_STAGE = RecordNames::REPORTED_STAGE;
constexpr std::string_view FIELD_HIDDEN = RecordNames::HIDDEN;
constexpr std::string_view FIELD_REVIEWED = RecordNames::REVIEWED;
constexpr std::string_view FIELD_CLEAR_MOVES = RecordNames::CLEAR_MOVES;
// Counted tries after which a player who has not cleared a stage may see its maker's clear: 4 are
// refused, the 5th opens it.
constexpr int MAKER_CLEAR_TRIES = 5;

// Fields only the server writes: moderation, the solver's par, the maker's clear.
bool ServerSet(const FieldDef& f) {
    // A create refuses these names through this set. A save does not ask it: there the fields stay
    // out of reach because no class lists them in ownerSettable. A new field of the server's must
    // keep to both.
    static const std::set<std::string> names = {RecordNames::HIDDEN, RecordNames::REVIEWED, RecordNames::PAR,
                                                RecordNames::PAR_STATE, RecordNames::CLEAR_MOVES};
    return f.builtIn || names.count(f.name) > 0;
}

// A record as others may see it: without its secret fields.
void DropSecrets(const ClassDef& def, json& record) {
    // Goes by the schema rather than the record, so a field newly marked secret is dropped here
    // with no further change; erasing one the record lacks does nothing.
    for (const auto& f : def.fields) {
        if (f.secret) record.erase(f.name);
    }
}

// A public counter other players move, each account once (a like may be taken back and given
// again), and what one step of it adds to the class's derived counter.
struct Counter {
    const char* name;
    bool bothWays;  // by -1 as well as +1
    // What a step of +1 adds to the derived counter; a step of -1 takes the same amount away. 0
    // leaves the derived counter where it is.
    int64_t derivedRate;
    // The kind of mark the store is asked to move along with this counter, kept per account.
    PlayMark::Kind mark;
};

// What a save of a class may do beyond the generic field checks.
struct ClassRules {
    std::string_view className;
    // Checked by Save for plain sets only; counters are judged by CounterMark instead.
    std::set<std::string> ownerSettable;  // every other field is fixed at creation
    std::vector<Counter> counters;
    // Moves by exactly the rates of the counters moved with it (empty: none).
    std::string derived;
    // The stored score is the total its replayed moves give (RankingProof).
    bool provenScore = false;
};

const ClassRules& RulesOf(std::string_view className) {
    using namespace RecordNames;
    // One row per class that can change, in the order of ClassRules' members. An EditStage's owner
    // may only withdraw it, so its layout and names stay as they were created, while its counters
    // move through marks.
    static const std::vector<ClassRules> rules = {
        {RecordNames::ACCOUNT, {IS_DELETE}, {}, "", false},
        {SPONSOR, {SPONSOR_NAME, IS_DELETE}, {}, "", false},
        {RecordNames::BASE_RANKING, {RANKING_NAME, SCORE, IS_DELETE}, {}, "", true},
        {RecordNames::EDIT_STAGE,
         {IS_DELETE},
         {{TRY_NUM, false, Define::RECOMMEND_TRY_RATE, PlayMark::Kind::TRIED},
          {CLEAR_NUM, false, 0, PlayMark::Kind::CLEARED},
          {LIKE_NUM, true, Define::RECOMMEND_LIKE_RATE, PlayMark::Kind::LIKED}},
         RECOMMEND,
         false},
    };
    // Any other class (a StageReport) is never changed once made.
    static const ClassRules none;
    // Both the table and the empty rules are static, so callers may keep the reference. The empty
    // rules refuse each increment and each set field.
    for (const auto& r : rules) {
        if (r.className == className) return r;
    }
    return none;
}

// The derived counter is not in the list and gives nullptr; CounterMark relies on that to tell it
// from the counters a player moves.
const Counter* FindCounter(const ClassRules& rules, const std::string& name) {
    for (const auto& c : rules.counters) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

// An object without "__op" is taken as a plain value and then fails CheckValue, since no field
// type accepts an object.
bool IsIncrementOp(const json& v) { return v.is_object() && v.contains("__op"); }

// The answer when a queue of replays or pattern queries takes no more work; nothing was started,
// so the client can send the same request again.
ServiceError Busy(const std::string& what) {
    return Error(ServiceCode::REQUEST_LIMIT_EXCEEDED, "The server is busy with other " + what + "; try again shortly");
}

// A plain value for a field: its type, and for text at most what the game writes.
std::optional<ServiceError> CheckValue(const FieldDef& f, const json& v) {
    // The type goes first: the length test below then only meets text in text fields.
    if (!FitsFieldType(f.type, v)) {
        return Error(ServiceCode::INCORRECT_TYPE,
                     "schema mismatch for " + f.name + "; expected " + FieldTypeName(f.type));
    }
    // The limit counts characters, not bytes, so a name in a script of three bytes a letter may be
    // as long as one in ASCII.
    if (v.is_string() && f.maxLength > 0 && CharacterCount(v.get_ref<const std::string&>()) > f.maxLength) {
        return Error(ServiceCode::INCORRECT_TYPE,
                     f.name + " is longer than " + std::to_string(f.maxLength) + " characters");
    }
    return std::nullopt;
}

// A save's body as changes: the fields set and the fields incremented, each checked against
// the schema.
struct ParsedChanges {
    // The full list goes to the store, while sets and increments index the same changes by name
    // for the access rules. A JSON object holds each key once, so a field is in one of the two,
    // never both.
    Changes changes;
    std::set<std::string> sets;
    std::map<std::string, int64_t> increments;
};

// Judges form only: known names, types and operations. Who may make the changes is decided later
// by Save, and the first bad field ends the whole parse.
ServiceResult<ParsedChanges> ParseChanges(const ClassDef& def, const json& body) {
    ParsedChanges out;
    for (const auto& [name, v] : body.items()) {
        const FieldDef* f = def.FindField(name);
        if (!f) return Error(ServiceCode::INVALID_KEY_NAME, "invalid field name: " + name);
        if (f->builtIn) return Error(ServiceCode::INVALID_KEY_NAME, name + " is set by the server");
        if (!IsIncrementOp(v)) {
            if (auto e = CheckValue(*f, v)) return *e;
            out.changes.push_back({FieldChange::Kind::SET, name, v, 0});
            out.sets.insert(name);
            continue;
        }
        // Any other operation is forbidden outright, whatever the field.
        if (v["__op"] != "Increment") return Forbidden("operation " + v["__op"].dump() + " is not allowed");
        const auto amount = v.find("amount");
        // The amount must fit 32 bits like a stored integer, which also keeps the products with
        // the rates in CounterMark small.
        if (amount == v.end() || !FitsFieldType(FieldType::INTEGER, *amount)) {
            return Error(ServiceCode::INCORRECT_TYPE, "Increment needs an integer amount");
        }
        if (f->type != FieldType::INTEGER) return Error(ServiceCode::INCORRECT_TYPE, name + " cannot be incremented");
        const int64_t n = amount->get<int64_t>();
        out.changes.push_back({FieldChange::Kind::INCREMENT, name, nullptr, n});
        out.increments[name] = n;
    }
    return out;
}

// The mark a counter save moves: one counter by one step, the derived counter by exactly its
// rate, nothing set with them.
ServiceResult<PlayMark> CounterMark(const std::string& className, const ClassRules& rules, const ParsedChanges& c) {
    if (rules.counters.empty()) return Forbidden("no field of " + className + " can be incremented");
    for (const auto& [name, n] : c.increments) {
        if (const Counter* counter = FindCounter(rules, name)) {
            if (counter->bothWays && n != 1 && n != -1) return Forbidden(name + " moves by +1 or -1 only");
            if (!counter->bothWays && n != 1) return Forbidden(name + " moves by +1 only");
        } else if (name != rules.derived) {
            return Forbidden(name + " cannot be incremented");
        }
    }
    int64_t expectedDerived = 0;
    const Counter* moved = nullptr;
    for (const auto& [name, n] : c.increments) {
        if (const Counter* counter = FindCounter(rules, name)) {
            expectedDerived += counter->derivedRate * n;
            moved = counter;
        }
    }
    const auto d = c.increments.find(rules.derived);
    // Leaving the derived counter out counts as moving it by 0, which is right for a counter whose
    // rate is 0, such as the clears.
    const int64_t gotDerived = d == c.increments.end() ? 0 : d->second;
    if (gotDerived != expectedDerived) {
        return Forbidden(rules.derived + " must move by " + std::to_string(expectedDerived) + " with these counters");
    }
    // Exactly one name besides the derived counter: a try with its derived step gives 2 - 1 = 1
    // and passes, two counters with it give 3 - 1 = 2, the derived one alone gives 1 - 1 = 0. This
    // also guarantees that moved is set when it is used below.
    if (c.increments.size() - c.increments.count(rules.derived) != 1) return Forbidden("one counter moves at a time");
    if (!c.sets.empty()) return Forbidden("counters move on their own");
    PlayMark mark;
    mark.kind = moved->mark;
    // True for +1; false for -1, which takes a like back.
    mark.on = c.increments.at(moved->name) > 0;
    return mark;
}

// Other players' games build boards from a stage's layout, so only a layout the game itself
// writes is stored: 40 known cells, magnitudes of at most 100, in the one text Encode gives.
std::optional<ServiceError> CheckLayout(const json& body) {
    const auto it = body.find(RecordNames::STAGE_DATA);
    // A value of the wrong type was already refused by CheckValue, so in practice this lets a body
    // without a layout pass.
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const auto& text = it->get_ref<const std::string&>();
    std::string problem = StageDataModel::ValidateLayout(text);
    // Decoding and encoding again catches a text that is valid in content but spelled differently,
    // so one layout has one stored text.
    if (problem.empty()) {
        StageDataModel layout;
        layout.Decode(text);
        if (layout.Encode() != text) problem = "not written as the game writes it";
    }
    if (problem.empty()) return std::nullopt;
    return Error(ServiceCode::INCORRECT_TYPE, "stageData is not a valid layout: " + problem);
}

// A stage already clear where it starts has nothing to play: its par would be 0 steps.
std::optional<ServiceError> CheckNotClear(const json& body) {
    // Must run after CheckLayout: the result of Decode is not looked at here, so the text has to
    // be known as valid.
    const auto it = body.find("stageData");
    if (it == body.end() || !it->is_string()) return std::nullopt;
    StageDataModel layout;
    layout.Decode(it->get_ref<const std::string&>());
    if (!BoardRules::IsClear(MoveReplay::FromLayout(layout))) return std::nullopt;
    return Error(ServiceCode::VALIDATION_FAILED,
                 "the stage is already clear at its start (par 0 steps): give it a number below 1 to raise");
}

// Turns a client's "where" into the store's conditions. A null "where" means no conditions. On an
// error out may already hold some of them, so the caller must drop the query, as BuildQuery does.
std::optional<ServiceError> ParseWhere(const ClassDef& def, const json& where, std::vector<Condition>& out) {
    if (where.is_null()) return std::nullopt;
    if (!where.is_object()) return Error(ServiceCode::INVALID_JSON, "where must be a JSON object");
    for (const auto& entry : where.items()) {
        // Named references, not a structured binding: clang 14 lambdas cannot capture bindings.
        const std::string& name = entry.key();
        const json& v = entry.value();
        const FieldDef* f = def.FindField(name);
        // A secret field gets the same answer as a name that does not exist. Allowing it would let
        // a client find its value by trying conditions on it.
        if (!f || f->secret) return Error(ServiceCode::INVALID_JSON, "invalid key in where: " + name);
        auto typed = [&](const json& value) -> std::optional<ServiceError> {
            if (!FitsFieldType(f->type, value)) {
                return Error(ServiceCode::INVALID_JSON,
                             "values compared with " + name + " must be of type " + FieldTypeName(f->type));
            }
            return std::nullopt;
        };
        // A bare value means equality. Null lands here too and is refused by the type check.
        if (!v.is_object()) {
            if (auto e = typed(v)) return e;
            out.push_back({Condition::Kind::EQUALS, name, v, {}, {}});
            continue;
        }
        // Without this, an empty object would add no condition and the query would quietly match
        // more than was asked.
        if (v.empty()) return Error(ServiceCode::INVALID_JSON, "empty condition for " + name);
        for (const auto& [op, arg] : v.items()) {
            if (op == "$in") {
                if (!arg.is_array()) return Error(ServiceCode::INVALID_JSON, "$in needs an array");
                // The count is tested before the values are walked and copied.
                if (arg.size() > RecordService::MAX_IN_VALUES) {
                    return Error(ServiceCode::INVALID_JSON,
                                 "$in takes at most " + std::to_string(RecordService::MAX_IN_VALUES) + " values");
                }
                Condition c{Condition::Kind::IN, name, {}, {}, {}};
                for (const auto& item : arg) {
                    if (auto e = typed(item)) return e;
                    c.values.push_back(item);
                }
                out.push_back(std::move(c));
            } else if (op == "$regex") {
                if (!arg.is_string()) return Error(ServiceCode::INVALID_JSON, "$regex needs a string");
                if (f->type != FieldType::TEXT) return Error(ServiceCode::INVALID_JSON, "$regex needs a text field");
                const auto& pattern = arg.get_ref<const std::string&>();
                // Measured in bytes of the pattern as sent, before the "(?i)" prefix is added.
                if (pattern.size() > RecordService::MAX_PATTERN_LENGTH) {
                    return Error(
                        ServiceCode::INVALID_JSON,
                        "$regex is longer than " + std::to_string(RecordService::MAX_PATTERN_LENGTH) + " bytes");
                }
                // "i" (the one option offered) matches without regard to letter case.
                const bool ignoreCase = v.contains("$options") && v["$options"] == "i";
                // With the option, "abc" becomes "(?i)abc". The cost check and the condition use
                // this same text, so what was judged is what the store gets.
                const std::string matched = ignoreCase ? "(?i)" + pattern : pattern;
                if (auto costly = PatternCostError(matched)) return Error(ServiceCode::INVALID_JSON, *costly);
                out.push_back({Condition::Kind::REGEX, name, {}, {}, matched});
            } else if (op == "$options") {
                // The option takes effect in the $regex branch; this one only refuses other values
                // and an option standing alone. The empty text is accepted and means no option.
                if (!arg.is_string() || (arg != "" && arg != "i")) {
                    return Error(ServiceCode::INVALID_JSON, "$options takes only \"i\"");
                }
                if (!v.contains("$regex")) return Error(ServiceCode::INVALID_JSON, "$options without $regex");
            } else {
                return Error(ServiceCode::INVALID_JSON, "unsupported operator in where: " + op);
            }
        }
    }
    return std::nullopt;
}

// What a create answers of the stored record.
json CreatedReply(const Record& rec) {
    // Reads both fields without a fallback, so the record must carry them, as one just stored
    // does.
    return {{RecordNames::OBJECT_ID, rec[std::string(FIELD_OBJECT_ID)]},
            {RecordNames::CREATED_AT, rec[std::string(FIELD_CREATED_AT)]}};
}

}  // namespace

// The one place where store errors become client codes. Messages about the query or its fields are
// passed on because they help the client.
ServiceError RecordService::FromStore(const StoreError& e) const {
    switch (e.code) {
        case StoreErrorCode::NOT_FOUND: return Error(ServiceCode::OBJECT_NOT_FOUND, "Object not found.");
        case StoreErrorCode::INVALID_QUERY: return Error(ServiceCode::INVALID_JSON, e.message);
        case StoreErrorCode::INVALID_TYPE: return Error(ServiceCode::INCORRECT_TYPE, e.message);
        case StoreErrorCode::UNKNOWN_CLASS: return Forbidden("unknown class");
        case StoreErrorCode::UNKNOWN_FIELD: return Error(ServiceCode::INVALID_KEY_NAME, e.message);
        case StoreErrorCode::TIMEOUT:
        case StoreErrorCode::CANCELLED: return Error(ServiceCode::TIMEOUT, e.message);
        case StoreErrorCode::DUPLICATE:
            // The one unique rule beside the ids: the game creates its entry once and then saves it.
            return Error(ServiceCode::DUPLICATE_VALUE,
                         "this account already has a leaderboard entry (BaseRanking) that is not withdrawn: "
                         "save that one instead of creating another");
        // Falls to the lines below: the client gets a fixed text only.
        case StoreErrorCode::FAILURE: break;
    }
    // Database details stay in the server's log.
    base::Log::Error("store: " + e.message);
    return Error(ServiceCode::INTERNAL_SERVER_ERROR, "Internal server error.");
}

// Three outcomes to keep apart: no token is a success with no account, a known token gives the
// account's id, and an unknown one is an error. Callers that need a session must therefore test
// the inner optional as well.
ServiceResult<std::optional<std::string>> RecordService::CallerOf(const std::string& sessionToken) {
    if (sessionToken.empty()) return std::optional<std::string>{};
    const std::string hash = HashToken(sessionToken);
    // The cache is keyed by the token's hash, like the store, and filled only with sessions that
    // were found; an unknown token asks the store each time.
    if (auto account = _sessions.Find(hash)) return account;
    auto found = _store.FindSession(hash);
    if (!found) {
        if (found.Error().code == StoreErrorCode::NOT_FOUND) {
            return Error(ServiceCode::INVALID_SESSION_TOKEN, "Invalid session token");
        }
        return FromStore(found.Error());
    }
    _sessions.Put(hash, found.Value());
    return std::optional<std::string>(found.Value());
}

std::optional<ServiceError> RecordService::ProveRanking(json& body, const std::optional<json>& moves) const {
    // A body with neither moves nor a score, such as a new name alone, has nothing to prove and
    // passes even where no stage list is loaded.
    if (!moves && !body.contains(RankingProof::FIELD_SCORE)) return std::nullopt;
    if (!_limits.rankingProof)
        return Error(ServiceCode::VALIDATION_FAILED, "this backend has no stage list to check totals on");
    return _limits.rankingProof->Apply(body, moves);
}

ServiceResult<json> RecordService::Create(const std::string& sessionToken, const std::string& className,
                                          const json& sent) {
    // Everything is captured by reference because this call waits for the answer. Every path of
    // CreateThen must therefore call done.
    return Await<ServiceResult<json>>([&](Reply done) { CreateThen(sessionToken, className, sent, std::move(done)); });
}

// Where done runs depends on the path: on the caller's thread for early refusals, accounts and
// reports, otherwise possibly on a replay thread or wherever the store reports the create.
void RecordService::CreateThen(const std::string& sessionToken, const std::string& className, const json& sent,
                               Reply done) {
    std::optional<json> moves;
    auto body = CheckedForCreate(sessionToken, className, sent, moves);
    if (!body) return done(body.Error());
    if (className == ACCOUNT) return done(CreateAccount(body.Value()));
    if (className == STAGE_REPORT) return done(CreateReport(body.Value()));
    // A stage's replay is at most one clear's actions, tens of microseconds, less than the
    // hand-off to another thread: it stays here. A leaderboard total replays a hundred of them,
    // on the replay threads, while the caller's thread (an event loop) goes on.
    if (!moves || className != BASE_RANKING) {
        // Must come before the store call, and for a leaderboard entry it may also write the
        // proven score into the body.
        if (auto e = ProveCreate(className, body.Value(), moves)) return done(*e);
        // The maker's clear is kept for the players it unlocks for (MakerClear).
        if (className == EDIT_STAGE && moves) body.Value()[std::string(FIELD_CLEAR_MOVES)] = *moves;
        return StoreCreated(className, body.Value(), done);
    }
    // The body and moves are moved into the task, but done is copied because the refusal below
    // still needs it. The lambda is mutable since ProveCreate writes the score into its body.
    const bool taken =
        _replays.TrySubmit([this, className, done, body = std::move(body.Value()), moves = std::move(moves)]() mutable {
            if (auto e = ProveCreate(className, body, moves)) return done(*e);
            StoreCreated(className, body, done);
        });
    if (!taken) done(Busy("replays of moves"));
}

void RecordService::StoreCreated(const std::string& className, const json& body, const Reply& done) {
    // The callback may run after this function has returned, so it holds className and done by
    // value. The stageCreated hook runs before the client is answered.
    _store.CreateThen(className, body, [this, className, done](StoreResult<Record> made) {
        if (!made) return done(FromStore(made.Error()));
        if (className == EDIT_STAGE && _limits.stageCreated) _limits.stageCreated(made.Value());
        done(CreatedReply(made.Value()));
    });
}

// Takes the body as changeable because ProveRanking puts the replayed total in it. Other classes
// have nothing to prove.
std::optional<ServiceError> RecordService::ProveCreate(const std::string& className, json& body,
                                                       const std::optional<json>& moves) const {
    if (className == BASE_RANKING) return ProveRanking(body, moves);
    if (className == EDIT_STAGE) return ClearProof::Check(body, moves, _limits.acceptUnprovenStages);
    return std::nullopt;
}

std::optional<ServiceError> RecordService::ReplayAndWait(const std::function<std::optional<ServiceError>()>& proof) {
    using Outcome = std::optional<ServiceError>;
    // The proof is captured by reference, which holds only because this call waits for the answer.
    // If the queue takes no more, the waiting ends at once with Busy instead.
    return Await<Outcome>([&](std::function<void(Outcome)> answer) {
        if (!_replays.TrySubmit([&proof, answer] { answer(proof()); })) answer(Busy("replays of moves"));
    });
}

// The account comes first because the session is stored with its new id. The store gets only the
// token's hash; the token itself leaves in this one reply, so it cannot be read back later.
ServiceResult<json> RecordService::CreateAccount(const json& body) {
    auto made = _store.Create(std::string(ACCOUNT), body);
    if (!made) return FromStore(made.Error());
    const Record& rec = made.Value();
    const std::string token = NewSessionToken();
    auto s = _store.CreateSession(HashToken(token), rec[std::string(FIELD_OBJECT_ID)].get<std::string>());
    if (!s) return FromStore(s.Error());
    json reply = CreatedReply(rec);
    reply["sessionToken"] = token;
    return reply;
}

ServiceResult<json> RecordService::CreateReport(const json& body) {
    // A missing stage field becomes null and ends as "no such stage", like an id of the wrong
    // form, without asking the store.
    const json stageId = body.value(std::string(FIELD_STAGE), json());
    const ServiceError noStage = Error(ServiceCode::OBJECT_NOT_FOUND, "no such stage to report");
    if (!stageId.is_string() || !IsObjectId(stageId.get<std::string>())) return noStage;
    auto stage = _store.Fetch(std::string(EDIT_STAGE), stageId.get<std::string>());
    // Only a missing stage is answered as such; another store error keeps its own code.
    if (!stage) return stage.Error().code == StoreErrorCode::NOT_FOUND ? noStage : FromStore(stage.Error());
    // CheckedForCreate has already made sure the body's account is the caller's, so this compares
    // the stage's maker with the one reporting.
    if (stage.Value().value(std::string(FIELD_ACCOUNT), json()) == body[std::string(FIELD_ACCOUNT)]) {
        return Forbidden("a stage's maker cannot report it");
    }
    // Stored before the count below, so the count includes this report.
    auto made = _store.Create(std::string(STAGE_REPORT), body);
    // Translated here because FromStore words a duplicate as a second leaderboard entry.
    if (!made && made.Error().code == StoreErrorCode::DUPLICATE) {
        return Error(ServiceCode::DUPLICATE_VALUE, "this account has already reported this stage");
    }
    if (!made) return FromStore(made.Error());
    // A stage reviewed and kept stays in sight however many report it later.
    const Record& current = stage.Value();
    if (current.value(std::string(FIELD_HIDDEN), false) || current.value(std::string(FIELD_REVIEWED), false)) {
        return CreatedReply(made.Value());
    }
    // The unique index makes the count one of distinct accounts; a failure here loses no report.
    Query reports;
    reports.className = std::string(STAGE_REPORT);
    reports.where = {{Condition::Kind::EQUALS, std::string(FIELD_STAGE), stageId, {}, {}}};
    // No rows are wanted, only the count.
    reports.limit = 0;
    reports.count = true;
    reports.budget = QueryBudget::Of(_limits.queryTimeout);
    auto counted = _store.Find(reports);
    if (!counted) {
        base::Log::Error("store: counting reports: " + counted.Error().message);
    } else if (counted.Value().count.value_or(0) >= _limits.reportsToHide) {
        // With a threshold of 3, the third account's report counts itself and hides the stage.
        // Should two reports arrive together and both reach this line, both set the same value.
        auto hidden = _store.Save(std::string(EDIT_STAGE), stageId.get<std::string>(),
                                  {{FieldChange::Kind::SET, std::string(FIELD_HIDDEN), true, 0}});
        // Only logged: the report is stored already, and an error would make the client send it
        // again and meet the duplicate rule.
        if (!hidden) base::Log::Error("store: hiding a reported stage: " + hidden.Error().message);
    }
    return CreatedReply(made.Value());
}

ServiceResult<json> RecordService::CheckedForCreate(const std::string& sessionToken, const std::string& className,
                                                    const json& sent, std::optional<json>& moves) {
    // The class is looked up first because the field checks need its definition. The checks then
    // run from cheap to dear: field names and types, the session, and last a stage's layout. The
    // moves go back through the out parameter, unproven.
    const ClassDef* def = _store.Schema().FindClass(className);
    if (!def) return Forbidden("unknown class " + className);
    // The clearing moves leave the body before the field checks; a stage's are stored once proven.
    json body = sent;
    if (className == EDIT_STAGE) moves = ClearProof::TakeMoves(body);
    if (className == BASE_RANKING) moves = RankingProof::TakeMoves(body);
    // Can follow the taking of the moves because RankingProof::TakeMoves leaves a body that is no
    // object as it is.
    if (!body.is_object()) return Error(ServiceCode::INVALID_JSON, "the body must be a JSON object");
    for (const auto& [name, v] : body.items()) {
        const FieldDef* f = def->FindField(name);
        if (!f) return Error(ServiceCode::INVALID_KEY_NAME, "invalid field name: " + name);
        if (ServerSet(*f)) {
            return Error(ServiceCode::INVALID_KEY_NAME, name + " is set by the server");
        }
        if (auto e = CheckValue(*f, v)) return *e;
    }
    // An account is created without a session, since its creation is what hands out the first one.
    const bool isAccount = className == ACCOUNT;
    if (!isAccount) {
        auto caller = CallerOf(sessionToken);
        if (!caller) return caller.Error();
        if (!caller.Value()) return Forbidden("creating a " + className + " needs a session");
        const auto owner = body.find(FIELD_ACCOUNT);
        // The owner must be named in the body and be the caller; it is not filled in. Later saves
        // go by this stored field to tell who owns the record.
        if (owner == body.end() || *owner != *caller.Value()) return Forbidden("account must be your own");
        // The replays (ProveCreate) cost far more than these checks, so only a known player gets them.
        if (className == EDIT_STAGE) {
            if (auto e = CheckLayout(body)) return *e;
            if (auto e = CheckNotClear(body)) return *e;
            const ClassRules& rules = RulesOf(className);
            // The derived counter is tested with the others. A counter may be left out or sent as
            // 0, but a stage cannot start with tries, clears or likes of its own.
            std::vector<std::string> counters = {rules.derived};
            for (const auto& counter : rules.counters) counters.emplace_back(counter.name);
            for (const auto& counter : counters) {
                const auto it = body.find(counter);
                if (it != body.end() && *it != 0) return Forbidden(counter + " starts at 0");
            }
        }
    }

    return body;
}

ServiceResult<json> RecordService::Fetch(const std::string& className, const std::string& objectId,
                                         const std::string& sessionToken) {
    if (!_store.Schema().FindClass(className)) return Forbidden("unknown class " + className);
    // An id of the wrong form cannot exist, so it is answered as missing without a store call.
    if (!IsObjectId(objectId)) return Error(ServiceCode::OBJECT_NOT_FOUND, "Object not found.");
    auto rec = _store.Fetch(className, objectId);
    if (!rec) return FromStore(rec.Error());
    // The session is looked up only for a hidden stage; other fetches ignore the token, even an
    // unknown one.
    if (className == EDIT_STAGE && rec.Value().value(std::string(FIELD_HIDDEN), false)) {
        auto caller = CallerOf(sessionToken);
        // An error from CallerOf counts as not being the maker. The answer is then the same as for
        // a stage that does not exist, so it does not tell that the stage is hidden.
        const bool maker =
            caller && caller.Value() && rec.Value().value(std::string(FIELD_ACCOUNT), json()) == *caller.Value();
        if (!maker) return Error(ServiceCode::OBJECT_NOT_FOUND, "Object not found.");
    }
    // The class was found at the top, so the pointer is valid.
    DropSecrets(*_store.Schema().FindClass(className), rec.Value());
    return std::move(rec.Value());
}

// Shows a stage's clearing moves to its maker, to a player who has cleared it and to one with
// enough counted tries. The moves are secret in the schema, so no other read answers them.
ServiceResult<json> RecordService::MakerClear(const std::string& sessionToken, const json& body) {
    const json stageId = body.is_object() ? body.value(std::string(FIELD_STAGE), json()) : json();
    if (!stageId.is_string())
        return Error(ServiceCode::INVALID_JSON, "makerClear needs the stage's object id as stage");
    auto caller = CallerOf(sessionToken);
    if (!caller) return caller.Error();
    if (!caller.Value()) return Forbidden("the maker's clear needs a session");
    const std::string& me = *caller.Value();
    // Goes through this service's Fetch rather than the store's, so a malformed id or another
    // player's hidden stage ends here as not found.
    auto stage = Fetch(std::string(EDIT_STAGE), stageId.get<std::string>(), sessionToken);
    if (!stage) return stage.Error();
    // A withdrawn stage is closed to its maker too.
    if (stage.Value().value("isDelete", false)) return Error(ServiceCode::OBJECT_NOT_FOUND, "Object not found.");
    // The maker skips the test of plays. For others either condition is enough: one clear with a
    // single try opens it, and so do 5 tries without a clear.
    if (stage.Value().value(std::string(FIELD_ACCOUNT), json()) != me) {
        auto play = _store.PlayOf(stageId.get<std::string>(), me);
        if (!play) return FromStore(play.Error());
        if (!play.Value().cleared && play.Value().tries < MAKER_CLEAR_TRIES) {
            return Forbidden("the maker's clear opens once you have cleared this stage or tried it " +
                             std::to_string(MAKER_CLEAR_TRIES) + " times (tried " + std::to_string(play.Value().tries) +
                             ")");
        }
    }
    // Read apart from Fetch, which never answers it.
    auto kept = _store.Fetch(std::string(EDIT_STAGE), stageId.get<std::string>());
    if (!kept) return FromStore(kept.Error());
    const json moves = kept.Value().value(std::string(FIELD_CLEAR_MOVES), json());
    // Stages may lack the moves, and this answers them as not found rather than with null moves.
    if (!moves.is_string()) {
        return Error(ServiceCode::OBJECT_NOT_FOUND, "this stage was uploaded before makers' clears were kept");
    }
    return json{{"result",
                 {{RecordNames::CLEAR_MOVES, moves},
                  {RecordNames::CLEAR_STEP, kept.Value().value(RecordNames::CLEAR_STEP, json())}}}};
}

// Takes one of two paths. A body with any increment is a counter save, open to every account and
// limited by CounterMark and the mark. A body without is an owner's save: each field must be
// settable and the record must be the caller's.
ServiceResult<json> RecordService::Save(const std::string& sessionToken, const std::string& className,
                                        const std::string& objectId, const json& sent) {
    const ClassDef* def = _store.Schema().FindClass(className);
    if (!def) return Forbidden("unknown class " + className);
    const ClassRules& rules = RulesOf(className);
    json body = sent;
    // Only a class with a proven score has its moves taken out here; in other classes the name
    // stays in the body and is judged like any other field.
    const std::optional<json> moves = rules.provenScore ? RankingProof::TakeMoves(body) : std::nullopt;
    if (!body.is_object()) return Error(ServiceCode::INVALID_JSON, "the body must be a JSON object");
    auto parsed = ParseChanges(*def, body);
    if (!parsed) return parsed.Error();
    ParsedChanges& c = parsed.Value();

    if (!IsObjectId(objectId)) return Error(ServiceCode::OBJECT_NOT_FOUND, "Object not found.");
    auto caller = CallerOf(sessionToken);
    if (!caller) return caller.Error();
    if (!caller.Value()) return Forbidden("changing a record needs a session");
    const std::string& me = *caller.Value();

    // Filled by exactly one of the two branches below, each of which returns on an error before
    // that, so it can be read without a test afterwards.
    std::optional<StoreResult<Record>> saved;
    if (!c.increments.empty()) {
        // Fields set beside an increment do not reach the other branch: CounterMark refuses the
        // mixture.
        auto mark = CounterMark(className, rules, c);
        if (!mark) return mark.Error();
        // The account comes from the session, not from the body, so a player moves only their own
        // marks.
        mark.Value().account = me;
        // Every try request counts for the maker's clear, though the stage's counter moves once.
        mark.Value().countsTry = mark.Value().kind == PlayMark::Kind::TRIED;
        // A repeat is answered as a success with the counters as they stand, so an honest
        // client's own records stay in step with the backend's.
        auto marked = _store.SaveMarked(className, objectId, mark.Value(), c.changes);
        if (!marked) return FromStore(marked.Error());
        saved = std::move(marked.Value().record);
    } else {
        // A save that changes nothing still touches "updatedAt": the owner's right, as for any set.
        for (const auto& name : c.sets) {
            if (!rules.ownerSettable.count(name)) return Forbidden(name + " cannot be changed");
        }
        // Read to learn who owns the record. It happens after the field checks, which need no
        // store call.
        auto current = _store.Fetch(className, objectId);
        if (!current) return FromStore(current.Error());
        const Record& rec = current.Value();
        // An Account has no owner field: it belongs to itself, so its object id stands in.
        const json owner = className == ACCOUNT ? rec.value(std::string(FIELD_OBJECT_ID), json())
                                                : rec.value(std::string(FIELD_ACCOUNT), json());
        if (owner != me) return Forbidden("only the owner may change this record");
        // Moves sent without a score are proven too, and their total is then added to the changes.
        // A save of the name alone skips the proof.
        if (rules.provenScore && (moves || c.sets.count(RankingProof::FIELD_SCORE))) {
            if (auto e = ProveScore(body, moves, c.changes)) return *e;
        }
        saved = _store.Save(className, objectId, c.changes);
    }
    if (!*saved) return FromStore(saved->Error());
    const Record& rec = saved->Value();
    json reply = {{RecordNames::UPDATED_AT, rec[std::string(FIELD_UPDATED_AT)]}};
    // Reports the counters from the saved record, not from the amounts sent, so a repeated try or
    // like shows the values that stand.
    for (const auto& [name, n] : c.increments) reply[name] = rec.value(name, json(0));
    return reply;
}

std::optional<ServiceError> RecordService::ProveScore(json& body, const std::optional<json>& moves, Changes& changes) {
    // The score stored is the one the replayed moves give.
    const auto proof = [&] { return ProveRanking(body, moves); };
    // Without moves nothing is replayed and the proof can only refuse, so it runs on this thread;
    // with moves it goes to the replay threads while this one waits.
    if (auto e = moves ? ReplayAndWait(proof) : proof()) return e;
    const json& score = body[RankingProof::FIELD_SCORE];
    // The changes were parsed before the score was proven, so they have to be brought in line with
    // the body: a sent score is overwritten, and a missing one is added.
    auto it = std::find_if(changes.begin(), changes.end(),
                           [](const FieldChange& c) { return c.field == RankingProof::FIELD_SCORE; });
    if (it == changes.end()) {
        changes.push_back({FieldChange::Kind::SET, RankingProof::FIELD_SCORE, score, 0});
    } else {
        it->value = score;
    }
    return std::nullopt;
}

// Answers the caller's id only if their answers may differ from everyone's, that is if they made a
// stage now hidden. For nearly all other cases nullopt lets callers share one cached answer.
ServiceResult<std::optional<std::string>> RecordService::MakerAsking(const FindRequest& request,
                                                                     const StoreResult<std::string>& version) {
    const std::optional<std::string> nobody;
    if (request.className != EDIT_STAGE || request.sessionToken.empty()) return nobody;
    auto caller = CallerOf(request.sessionToken);
    if (!caller) {
        // A read needs no session: one the store does not know sees what everyone sees.
        if (caller.Error().code == ServiceCode::INVALID_SESSION_TOKEN) return nobody;
        return caller.Error();
    }
    // Without a version there is nothing to compare the remembered makers with, so any known
    // caller is treated as a possible maker. That costs only the sharing of answers, since the
    // query itself shows hidden stages to their own maker alone.
    if (!caller.Value() || !version) return caller;
    const std::string& me = *caller.Value();
    {
        std::lock_guard lock(_hiddenMutex);
        // The remembered set is used only at exactly the version asked for. The lock ends with
        // this block, so no thread holds it during the store read below.
        if (_hiddenVersion == version.Value()) return _hiddenMakers.count(me) ? caller.Value() : nobody;
    }
    // Every reader after a write finds the version moved at once: one of them reads the makers
    // (through the answer cache, as one line each), the others wait for its answer.
    std::optional<ServiceError> refused;
    // The key begins with a line break, while the keys made in Answer begin with a class name, so
    // the two kinds cannot meet in the shared cache.
    const auto listed = _answers.FindOrRead(
        "\nhidden makers", version.Value(), _limits.queryTimeout,
        [&]() -> std::optional<AnswerCache::Reading> {
            Query hidden;
            hidden.className = std::string(EDIT_STAGE);
            hidden.where = {{Condition::Kind::EQUALS, std::string(FIELD_HIDDEN), true, {}, {}}};
            // The default limit would cut the list, and a maker left out of it would not see their
            // own hidden stage.
            hidden.limit = std::numeric_limits<int32_t>::max();
            hidden.budget = QueryBudget::Of(_limits.queryTimeout);
            auto found = _store.Find(hidden);
            if (!found) {
                refused = FromStore(found.Error());
                return std::nullopt;
            }
            auto facts = std::make_shared<AnswerFacts>(FactsOf(hidden));
            // The lines below are built from the account field, though the query only filters on
            // the hidden one, so a change of either must make the kept list stale.
            facts->fieldsRead.insert(std::string(FIELD_ACCOUNT));
            std::string lines;
            for (const auto& stage : found.Value().results) {
                // One line per hidden stage, so a maker of two appears twice; the set built below
                // makes them one.
                lines += stage.value(std::string(FIELD_ACCOUNT), "") + '\n';
                facts->ids.push_back(stage.value(std::string(FIELD_OBJECT_ID), ""));
            }
            // Sorted as in Answer, so AnswerFacts gets its ids in the same order from both.
            std::sort(facts->ids.begin(), facts->ids.end());
            return AnswerCache::Reading(std::move(lines), std::move(facts));
        },
        HoldsAt(version.Value()));
    if (!listed) return *refused;
    std::set<std::string> makers;
    // Each name ends with a line break, the last one too: "ab\ncd\n" gives "ab" from 0 to 2, "cd"
    // from 3 to 5, and the search from 6 finds no more. An empty list gives no makers.
    for (size_t at = 0, end; (end = listed->find('\n', at)) != std::string::npos; at = end + 1)
        makers.insert(listed->substr(at, end - at));
    // Looked up before the set is moved away below.
    const bool maker = makers.count(me) > 0;
    // Version and set change under one lock so that they match. A slower thread may put an older
    // pair back; the test for equality then fails and the next reader asks the answer cache again.
    std::lock_guard lock(_hiddenMutex);
    _hiddenVersion = version.Value();
    _hiddenMakers = std::move(makers);
    return maker ? caller.Value() : nobody;
}

// Collects what an answer depends on, so that a later change can be judged against it without
// running the query again. The fields of the conditions are named here; the record ids are added
// by the caller once the result is known.
AnswerFacts RecordService::FactsOf(const Query& q) {
    AnswerFacts facts;
    facts.className = q.className;
    for (const Condition& c : q.where) {
        facts.fieldsRead.insert(c.field);
        // The maker's own hidden stages show to them.
        if (c.kind == Condition::Kind::VISIBLE) facts.fieldsRead.insert(std::string(FIELD_ACCOUNT));
    }
    facts.orderField = q.orderField;
    facts.descending = q.descending;
    facts.limit = q.limit;
    facts.skip = q.skip;
    return facts;
}

AnswerCache::StillHolds RecordService::HoldsAt(const std::string& version) {
    // An answer kept under an older version still holds if every change since leaves it untouched.
    // No changes at all means it holds; a span the store cannot account for means it does not. The
    // version is captured by value because the function outlives this call.
    return [this, version](const std::string& kept, const AnswerFacts& facts) {
        const auto changes = _store.ChangesBetween(kept, version);
        return changes &&
               std::all_of(changes->begin(), changes->end(), [&](const StoreChange& c) { return facts.Unchanged(c); });
    };
}

// Builds the checked query from a client's request. The viewer is the account whose own hidden
// stages may show, or nullopt for nobody.
ServiceResult<Query> RecordService::BuildQuery(const FindRequest& request, const std::optional<std::string>& viewer) {
    const ClassDef* def = _store.Schema().FindClass(request.className);
    if (!def) return Forbidden("unknown class " + request.className);
    Query q;
    q.className = request.className;
    if (auto e = ParseWhere(*def, request.where, q.where)) return *e;
    // Hidden stages are left out of every answer but their maker's.
    if (request.className == EDIT_STAGE) {
        // Added after the client's own conditions and whatever they are, so asking for hidden
        // stages by field does not get around it. A null value stands for no viewer.
        q.where.push_back(
            {Condition::Kind::VISIBLE, std::string(FIELD_HIDDEN), viewer ? json(*viewer) : json(), {}, {}});
    }
    if (!request.order.empty()) {
        // A leading '-' means descending: "-score" orders by score from the highest. A lone "-"
        // leaves an empty name, which no field has, and is refused.
        const bool desc = request.order[0] == '-';
        const std::string field = desc ? request.order.substr(1) : request.order;
        const FieldDef* f = def->FindField(field);
        if (!f || f->secret) return Error(ServiceCode::INVALID_QUERY, "cannot order by " + field);
        q.orderField = field;
        q.descending = desc;
    }
    q.limit = request.limit.value_or(DEFAULT_LIMIT);
    if (q.limit < 0) return Error(ServiceCode::INVALID_QUERY, "limit must not be negative");
    // Too large a limit is lowered without an error, while a negative one is refused. Answer
    // builds its cache key from the lowered value.
    if (q.limit > MAX_LIMIT) q.limit = MAX_LIMIT;
    q.skip = request.skip.value_or(0);
    if (q.skip < 0) return Error(ServiceCode::INVALID_QUERY, "skip must not be negative");
    q.count = request.count;
    // Handed to the budget as the test for giving up: the service is stopping or the client no
    // longer waits. The request's function is copied since the query may outlive the request.
    // Relaxed order is enough for a flag that guards no other data.
    q.budget = QueryBudget::Of(_limits.queryTimeout, [this, cancelled = request.cancelled] {
        return _stopping.load(std::memory_order_relaxed) || (cancelled && cancelled());
    });
    // Only a request that waited in the queue carries an arrival time. Its deadline then counts
    // from there: with a budget of 2 s and 1.5 s spent waiting, 0.5 s remain. With a timeout of 0
    // the deadline stays as QueryBudget::Of gave it.
    if (request.arrived != std::chrono::steady_clock::time_point{} && _limits.queryTimeout.count() > 0) {
        q.budget.deadline = std::min(q.budget.deadline, request.arrived + _limits.queryTimeout);
    }
    return q;
}

ServiceResult<json> RecordService::Find(const FindRequest& request) {
    // The StoreError stands for an unknown version: this path keeps no answers, so it has no use
    // for the list of makers.
    auto viewer = MakerAsking(request, StoreError{});
    if (!viewer) return viewer.Error();
    auto q = BuildQuery(request, viewer.Value());
    if (!q) return q.Error();
    auto found = _store.Find(q.Value());
    if (!found) return FromStore(found.Error());
    json reply = {{"results", json::array()}};
    const ClassDef& def = *_store.Schema().FindClass(request.className);
    for (auto& r : found.Value().results) {
        // Records are cleaned one by one before they enter the reply, because this path answers
        // whole records from the store.
        DropSecrets(def, r);
        reply["results"].push_back(std::move(r));
    }
    if (found.Value().count) reply["count"] = *found.Value().count;
    return reply;
}

// Looks only where ParseWhere accepts the operator, directly under a field's name. It runs on the
// raw request, so a "where" of the wrong shape just gives false and is refused later.
bool RecordService::HasPattern(const FindRequest& request) {
    if (!request.where.is_object()) return false;
    for (const auto& condition : request.where) {
        if (condition.is_object() && condition.contains("$regex")) return true;
    }
    return false;
}

std::optional<ServiceResult<std::string>> RecordService::FindTextAtOnce(const FindRequest& request) {
    // A query without a pattern runs here. One with a pattern is answered only if a kept answer
    // still holds; nullopt tells the caller to go through FindPatternThen.
    return Answer(request, !HasPattern(request));
}

void RecordService::FindPatternThen(const FindRequest& request, std::function<void(ServiceResult<std::string>)> done) {
    // Its time budget runs while it waits, so a full queue empties within one budget.
    FindRequest waiting = request;
    waiting.arrived = std::chrono::steady_clock::now();
    // The task gets copies of the request and of done, since it outlives this call; done is still
    // needed here if the queue refuses.
    if (!_patterns.TrySubmit([this, waiting, done] { done(FindText(waiting)); })) done(Busy("pattern queries"));
}

// The dereference is valid because Answer gives nullopt only when it may not run the query.
ServiceResult<std::string> RecordService::FindText(const FindRequest& request) { return *Answer(request, true); }

std::optional<ServiceResult<std::string>> RecordService::Answer(const FindRequest& request, bool mayRun) {
    // Read before the query runs: an answer is kept under a version no later than what it saw.
    const auto version = _store.ReadVersion();
    // Only a hidden stage's maker gets answers of their own; everyone else shares them.
    auto viewer = MakerAsking(request, version);
    if (!viewer) return viewer.Error();
    auto q = BuildQuery(request, viewer.Value());
    if (!q) return q.Error();
    std::shared_ptr<AnswerFacts> facts;
    // Runs the query and wraps the store's text as JSON. It also fills facts on the side, so facts
    // may be read only after it has run.
    const auto run = [&]() -> ServiceResult<std::string> {
        auto found = _store.FindText(q.Value());
        if (!found) return FromStore(found.Error());
        std::string body;
        // The wrapping takes 11 + 9 + 1 = 21 bytes, which leaves 19 for the digits of the count,
        // enough for any positive 64-bit number.
        body.reserve(found.Value().results.size() + 40);
        body += "{\"results\":";
        body += found.Value().results;
        if (found.Value().count) body += ",\"count\":" + std::to_string(*found.Value().count);
        body += "}";
        // Without ids from the store the facts stay empty and the answer is kept without them.
        if (found.Value().ids) {
            facts = std::make_shared<AnswerFacts>(FactsOf(q.Value()));
            facts->ids = std::move(*found.Value().ids);
            std::sort(facts->ids.begin(), facts->ids.end());
            facts->lastOrder = std::move(found.Value().lastOrder);
        }
        return body;
    };
    // With no version an answer could not be told fresh from stale, so the cache is left out.
    if (!version) return mayRun ? std::optional(run()) : std::nullopt;
    // Uses the limit and skip of the built query, so a request that leaves them out shares its
    // answer with one that sends the defaults. The JSON dump escapes line breaks inside texts,
    // which keeps the separators clear.
    std::string key = request.className + '\n' + request.where.dump() + '\n' + request.order + '\n' +
                      std::to_string(q.Value().limit) + '\n' + std::to_string(q.Value().skip) +
                      (request.count ? "\nc" : "");
    // Gives a hidden stage's maker an entry of their own; without it their hidden stages could
    // reach other players through the cache.
    if (viewer.Value()) key += "\nv" + *viewer.Value();
    if (!mayRun) {
        auto kept = _answers.Find(key, version.Value(), HoldsAt(version.Value()));
        if (!kept) return std::nullopt;
        return ServiceResult<std::string>(std::move(*kept));
    }
    std::optional<ServiceError> refused;
    auto answer = _answers.FindOrRead(
        key, version.Value(), _limits.queryTimeout,
        [&]() -> std::optional<AnswerCache::Reading> {
            auto ran = run();
            if (!ran) {
                // An error is carried out through this variable, and nullopt keeps it from being
                // stored as an answer.
                refused = ran.Error();
                return std::nullopt;
            }
            return AnswerCache::Reading(std::move(ran.Value()), std::move(facts));
        },
        HoldsAt(version.Value()));
    if (!answer) return ServiceResult<std::string>(*refused);
    return ServiceResult<std::string>(std::move(*answer));
}

}  // namespace store
