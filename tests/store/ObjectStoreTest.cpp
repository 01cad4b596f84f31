// The same suite on every storage: record operations, query semantics, atomic increments.
#include "store/ObjectStore.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace {

using nlohmann::json;
using store::Condition;
using store::FieldChange;
using store::Query;
using store::StoreErrorCode;
using storetest::StoreHandle;

// An empty condition list puts no restriction on the query, so Where({}) returns every EditStage
// record. Order, limit, skip, count and budget keep the defaults of Query until a test sets them
// on the returned value.
Query Where(std::vector<Condition> conditions) {
    Query q;
    q.className = "EditStage";
    q.where = std::move(conditions);
    return q;
}

// GoogleTest makes a new fixture object for each test and each storage kind, so every test asks
// for its own handle. Exact counts further down, such as 5 or 200 records, hold only if that
// handle starts with no EditStage records.
template <class Kind>
class ObjectStoreTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, which is why S() and the bodies dereference
    // _handle without checking it for null.
    void SetUp() override {
        _handle = Kind::Make();
        if (!_handle) GTEST_SKIP() << Kind::NAME << " is not available (set VANTILE_TEST_PG)";
    }
    // The typed tests reach this and the other helpers through this->, because their base class
    // depends on the storage type and its members are not found by plain name.
    store::ObjectStore& S() { return _handle->Store(); }

    // Creates a record and returns its objectId. A function that returns a value cannot use ASSERT
    // macros, so a refused create is recorded as a failure and an empty id comes back, with which
    // the test goes on.
    std::string Stage(const json& fields) {
        auto made = S().Create("EditStage", fields);
        EXPECT_TRUE(made.Ok()) << (made.Ok() ? "" : made.Error().message);
        return made.Ok() ? made.Value()["objectId"].template get<std::string>() : "";
    }

    // Gives the names as a set, so callers compare which records matched and not their order; two
    // matches with the same name would count as one. A failed query records a failure and yields
    // an empty set.
    std::set<std::string> Names(const Query& q) {
        auto found = S().Find(q);
        EXPECT_TRUE(found.Ok()) << (found.Ok() ? "" : found.Error().message);
        std::set<std::string> out;
        if (!found.Ok()) return out;
        for (const auto& r : found.Value().results) out.insert(r.value("stageName", "<none>"));
        return out;
    }

    // Owns the store that S() refers to, so references from S() are good only until the fixture is
    // destroyed at the end of the test.
    std::unique_ptr<StoreHandle> _handle;
};

TYPED_TEST_SUITE(ObjectStoreTest, storetest::StoreKinds, storetest::KindNames);

// Zero, false and a negative number are written on purpose: each is easily confused with a missing
// value or spoiled by a conversion, and each must come back as it was given.
TYPED_TEST(ObjectStoreTest, CreateThenFetchKeepsFieldsTypesAndTimes) {
    auto made = this->S().Create(
        "EditStage",
        {{"account", "acc1234567"}, {"stageName", "日本 AB"}, {"tryNum", 0}, {"isDelete", false}, {"recommend", -7}});
    ASSERT_TRUE(made.Ok()) << made.Error().message;
    const std::string id = made.Value()["objectId"];
    EXPECT_TRUE(std::regex_match(id, std::regex("[A-Za-z0-9]{10}")));
    const std::regex time(R"(2026-12-01T00:00:00\.\d{3}Z)");  // the test clock's first second
    EXPECT_TRUE(std::regex_match(made.Value()["createdAt"].template get<std::string>(), time))
        << made.Value()["createdAt"];

    auto got = this->S().Fetch("EditStage", id);
    ASSERT_TRUE(got.Ok());
    const json& r = got.Value();
    EXPECT_EQ(r["stageName"], "日本 AB");
    EXPECT_EQ(r["tryNum"], 0);
    EXPECT_EQ(r["recommend"], -7);
    EXPECT_EQ(r["isDelete"], false);
    // SQLite keeps booleans in an integer column, so reading has to turn the stored 0 back into
    // false and not hand out the number.
    EXPECT_TRUE(r["isDelete"].is_boolean());
    EXPECT_EQ(r["createdAt"], made.Value()["createdAt"]);
    // A new record starts with both times equal; a later Save moves updatedAt away from createdAt.
    EXPECT_EQ(r["updatedAt"], r["createdAt"]);
    // Fields never written are missing, not null.
    EXPECT_FALSE(r.contains("code"));
}

TYPED_TEST(ObjectStoreTest, RefusesWhatTheSchemaDoesNotAllow) {
    struct Case {
        const char* cls;
        json fields;
        StoreErrorCode code;
    };
    // Each row breaks one rule, so its code can have one cause. 4294967296 is 2^32, one past the
    // unsigned 32-bit range, and would become 0 if it were cut to 32 bits. The number 0 is not
    // taken for a boolean, nor the text "5" for a number, and the caller may not choose the
    // objectId.
    const Case cases[] = {
        {"Player", json::object(), StoreErrorCode::UNKNOWN_CLASS},
        {"EditStage", {{"color", "red"}}, StoreErrorCode::UNKNOWN_FIELD},
        {"EditStage", {{"tryNum", "5"}}, StoreErrorCode::INVALID_TYPE},
        {"EditStage", {{"tryNum", 1.5}}, StoreErrorCode::INVALID_TYPE},
        {"EditStage", {{"tryNum", 4294967296LL}}, StoreErrorCode::INVALID_TYPE},
        {"EditStage", {{"isDelete", 0}}, StoreErrorCode::INVALID_TYPE},
        {"EditStage", {{"objectId", "AAAAAAAAAA"}}, StoreErrorCode::INVALID_TYPE},
        {"EditStage", json::array(), StoreErrorCode::INVALID_TYPE},
    };
    for (const auto& c : cases) {
        auto made = this->S().Create(c.cls, c.fields);
        ASSERT_FALSE(made.Ok()) << c.fields.dump();
        EXPECT_EQ(made.Error().code, c.code) << c.fields.dump();
    }
    // An id of the right form that belongs to no record is an error of its own kind. The save
    // carries no changes at all, and must still report the missing record instead of succeeding
    // with nothing to do.
    EXPECT_EQ(this->S().Fetch("EditStage", "AAAAAAAAAA").Error().code, StoreErrorCode::NOT_FOUND);
    EXPECT_EQ(this->S().Save("EditStage", "AAAAAAAAAA", {}).Error().code, StoreErrorCode::NOT_FOUND);
}

// A SET carries its value in the third member and leaves the amount at 0; an INCREMENT carries
// nullptr there and its amount in the fourth. Here tryNum goes from 3 to 5, and likeNum, which was
// never written, from nothing to -1.
TYPED_TEST(ObjectStoreTest, SaveSetsAndIncrementsInOneStep) {
    const std::string id = this->Stage({{"stageName", "a"}, {"tryNum", 3}});
    auto saved = this->S().Save("EditStage", id,
                                {{FieldChange::Kind::SET, "isDelete", true, 0},
                                 {FieldChange::Kind::INCREMENT, "tryNum", nullptr, 2},
                                 {FieldChange::Kind::INCREMENT, "likeNum", nullptr, -1}});
    ASSERT_TRUE(saved.Ok()) << saved.Error().message;
    EXPECT_EQ(saved.Value()["tryNum"], 5);
    EXPECT_EQ(saved.Value()["likeNum"], -1) << "a missing counter starts at 0";
    EXPECT_EQ(saved.Value()["isDelete"], true);
    // The times are fixed-width text with the year first, so comparing them as strings compares
    // them in time. Strictly greater also requires the clock to have moved between the create and
    // the save.
    EXPECT_GT(saved.Value()["updatedAt"].template get<std::string>(),
              saved.Value()["createdAt"].template get<std::string>());
    auto got = this->S().Fetch("EditStage", id);
    EXPECT_EQ(got.Value()["tryNum"], 5);

    // stageName holds text, so adding to it is a type error. The fetch that follows shows that the
    // earlier result of 5 still stands.
    auto bad = this->S().Save("EditStage", id, {{FieldChange::Kind::INCREMENT, "stageName", nullptr, 1}});
    EXPECT_EQ(bad.Error().code, StoreErrorCode::INVALID_TYPE);
    EXPECT_EQ(this->S().Fetch("EditStage", id).Value()["tryNum"], 5) << "a refused save changes nothing";
}

// Three records that differ in one respect each: a has isDelete false, b has it true, and c lacks
// it. That separates "equal to false" from "not true", which would let c in as well.
TYPED_TEST(ObjectStoreTest, EqualityInListCountAndMissingFields) {
    const std::string a = this->Stage({{"stageName", "a"}, {"isDelete", false}, {"stageData", "X"}});
    this->Stage({{"stageName", "b"}, {"isDelete", true}, {"stageData", "X"}});
    const std::string c = this->Stage({{"stageName", "c"}});  // no isDelete at all

    Query q = Where({{Condition::Kind::EQUALS, "isDelete", false, {}, {}}});
    EXPECT_EQ(this->Names(q), (std::set<std::string>{"a"})) << "a record lacking the field does not match";

    // Conditions are joined by AND: a and b share the stageData "X", but only a also has isDelete
    // false, so the count is 1. With limit 0 no records come back, yet the count is still worked
    // out.
    Query dup = Where(
        {{Condition::Kind::EQUALS, "stageData", "X", {}, {}}, {Condition::Kind::EQUALS, "isDelete", false, {}, {}}});
    dup.count = true;
    dup.limit = 0;
    auto counted = this->S().Find(dup);
    ASSERT_TRUE(counted.Ok());
    EXPECT_TRUE(counted.Value().results.empty());
    EXPECT_EQ(counted.Value().count, 1);

    Query in = Where({{Condition::Kind::IN, "objectId", {}, {a, c, "ZZZZZZZZZZ"}, {}}});
    EXPECT_EQ(this->Names(in), (std::set<std::string>{"a", "c"})) << "unknown ids are just missing";
    // An empty list matches no record. If the condition were dropped because it has no values, the
    // query would return all three.
    Query none = Where({{Condition::Kind::IN, "objectId", {}, {}, {}}});
    EXPECT_TRUE(this->Names(none).empty());

    // The value of a condition must have the field's type. The text "1" is refused for an integer
    // field and not converted, and the error is INVALID_QUERY, where a create with the same
    // mistake gives INVALID_TYPE.
    Query wrongType = Where({{Condition::Kind::EQUALS, "tryNum", "1", {}, {}}});
    EXPECT_EQ(this->S().Find(wrongType).Error().code, StoreErrorCode::INVALID_QUERY);
}

TYPED_TEST(ObjectStoreTest, OrderAndLimit) {
    // The values are inserted out of order, so a result in insertion order cannot pass for a
    // sorted one. The record added afterwards has no recommend value and shows where missing
    // values go.
    for (int r : {5, 1, 9, 3}) this->Stage({{"stageName", std::to_string(r)}, {"recommend", r}, {"isDelete", false}});
    this->Stage({{"stageName", "none"}, {"isDelete", false}});
    // pattern: a name pattern beyond the literal form, matched by the server on PostgreSQL.
    auto names = [&](bool desc, int64_t limit, int64_t skip = 0, const char* pattern = nullptr) {
        Query q = Where({{Condition::Kind::EQUALS, "isDelete", false, {}, {}}});
        if (pattern) q.where.push_back({Condition::Kind::REGEX, "stageName", {}, {}, pattern});
        q.orderField = "recommend";
        q.descending = desc;
        q.limit = limit;
        q.skip = skip;
        q.count = true;
        auto found = this->S().Find(q);
        std::vector<std::string> out;
        for (const auto& rec : found.Value().results) out.push_back(rec["stageName"]);
        EXPECT_EQ(found.Value().count, pattern ? 4 : 5) << "the count ignores limit and skip";
        return out;
    };
    // Missing values come last when descending and first when ascending, on every storage.
    EXPECT_EQ(names(true, 100), (std::vector<std::string>{"9", "5", "3", "1", "none"}));
    EXPECT_EQ(names(false, 100), (std::vector<std::string>{"none", "1", "3", "5", "9"}));
    EXPECT_EQ(names(true, 2), (std::vector<std::string>{"9", "5"}));
    EXPECT_EQ(names(true, 2, 1), (std::vector<std::string>{"5", "3"}));
    // Skipping 4 of 5 leaves the last record, and skipping 9 goes past the end, which gives an
    // empty list and not an error.
    EXPECT_EQ(names(true, 100, 4), (std::vector<std::string>{"none"}));
    EXPECT_EQ(names(true, 100, 9), (std::vector<std::string>{}));
    // Skip and limit apply to the records that match the pattern. Descending, the matches are 9,
    // 5, 3, 1; skipping one and taking two gives 5, 3. Ascending they are 1, 3, 5, 9, and skipping
    // three leaves 9.
    EXPECT_EQ(names(true, 2, 1, "^[0-9]$"), (std::vector<std::string>{"5", "3"}));
    EXPECT_EQ(names(false, 100, 3, "^[0-9]$"), (std::vector<std::string>{"9"}));

    // createdAt is filled in by the store and can still be used for ordering. The expected answer
    // depends on the last create having a later time than the ones before it.
    Query byTime = Where({});
    byTime.orderField = "createdAt";
    byTime.descending = true;
    byTime.limit = 1;
    auto newest = this->S().Find(byTime);
    ASSERT_TRUE(newest.Ok());
    ASSERT_EQ(newest.Value().results.size(), 1u);
    EXPECT_EQ(newest.Value().results[0]["stageName"], "none") << "the last one made";
}

TYPED_TEST(ObjectStoreTest, RegularExpressionsAreCaseSensitiveRe2) {
    // The names come in near pairs: "1a0" would match "1_0" if the underscore were treated as an
    // SQL LIKE wildcard, "ab" would match "AB" if case were ignored, and "line\nAB" shows how line
    // breaks are treated.
    for (const char* n : {"xABy", "AB", "ab", "A.B", "AxB", "1_0", "1a0", "100%", "a+b", "line\nAB", "日本語"}) {
        this->Stage({{"stageName", n}});
    }
    this->Stage({{"code", "nostagename"}});
    struct Case {
        const char* pattern;
        std::set<std::string> expected;
    };
    // The dot also matches a line break, so "^.*AB" finds "line\nAB", while ^ and $ stand for the
    // ends of the whole text and not of a line, so "^AB" does not. Unescaped, "a+b" means one or
    // more a's followed by b: it finds "ab" but not the text "a+b". Between \Q and \E every
    // character is literal.
    const Case cases[] = {
        {"^.*AB", {"xABy", "AB", "line\nAB"}},
        {"AB", {"xABy", "AB", "line\nAB"}},
        {"^AB", {"AB"}},
        {"AB$", {"AB", "line\nAB"}},
        {"^AB$", {"AB"}},
        {"^.*A\\.B", {"A.B"}},
        {"A.B", {"A.B", "AxB"}},
        {"^.*\\Q1_0\\E", {"1_0"}},
        {"1_0", {"1_0"}},
        {"0%", {"100%"}},
        {"^a\\+b$", {"a+b"}},
        {"a+b", {"ab"}},
        {"^.*本", {"日本語"}},
        {"^(A|a)[Bb]$", {"AB", "ab"}},
        {"(?i)^.*ab", {"xABy", "AB", "ab", "line\nAB"}},
        {"(?i)^ab$", {"AB", "ab"}},
        {"^.*$", {"xABy", "AB", "ab", "A.B", "AxB", "1_0", "1a0", "100%", "a+b", "line\nAB", "日本語"}},
    };
    // Each pattern runs twice, once for the names and once for the total, so a count worked out
    // separately from the rows must still agree with them.
    for (const auto& c : cases) {
        Query q = Where({{Condition::Kind::REGEX, "stageName", {}, {}, c.pattern}});
        q.count = true;
        EXPECT_EQ(this->Names(q), c.expected) << c.pattern;
        EXPECT_EQ(this->S().Find(q).Value().count, int64_t(c.expected.size())) << c.pattern;
    }
    // A pattern that does not compile is reported as the caller's error. So is a pattern on an
    // integer field, even one like "1" that would match the number's digits.
    Query bad = Where({{Condition::Kind::REGEX, "stageName", {}, {}, "(unclosed"}});
    EXPECT_EQ(this->S().Find(bad).Error().code, StoreErrorCode::INVALID_QUERY);
    Query onNumber = Where({{Condition::Kind::REGEX, "tryNum", {}, {}, "1"}});
    EXPECT_EQ(this->S().Find(onNumber).Error().code, StoreErrorCode::INVALID_QUERY);
}

// Word searches run on a trigram index; it must follow every change of the texts.
TYPED_TEST(ObjectStoreTest, WordSearchesFollowTheTextsThroughTheirIndex) {
    // Only stageName is changed later, so the code and editorName of this record must stay
    // searchable after its index entry is updated.
    const std::string renamed =
        this->Stage({{"stageName", "OLD MAZE"}, {"code", "AbC123"}, {"editorName", "EDITOR-ONE"}});
    // Double quotes delimit strings in the FTS5 query language, so a search word that contains
    // them has to be escaped before it reaches the index.
    this->Stage({{"stageName", "say \"hi\" now"}, {"code", "ZZZ999"}, {"editorName", "SECOND"}});
    this->Stage({{"stageName", "日本語の面"}, {"code", "QQQ111"}, {"editorName", "日本"}});
    this->Stage({{"stageName", "maze in lower case"}});
    // The old text must leave the index and the new one enter it: "OLD MAZE" and "MAZE" then find
    // nothing, and "NEW GATE" finds the record.
    auto saved = this->S().Save("EditStage", renamed, {{FieldChange::Kind::SET, "stageName", "NEW GATE", 0}});
    ASSERT_TRUE(saved.Ok());
    struct Case {
        const char* field;
        const char* word;
        std::set<std::string> expected;  // stage names
    };
    // "本語" and "日本" are two characters long, shorter than a trigram, and must be found all the
    // same. "c12" finds nothing because case counts. "NEW" in editorName finds nothing although
    // the same record's stageName has it, so a match must come from the field that was asked for.
    const Case cases[] = {
        {"stageName", "NEW GATE", {"NEW GATE"}},
        {"stageName", "EW G", {"NEW GATE"}},
        {"stageName", "OLD MAZE", {}},
        {"stageName", "MAZE", {}},
        {"stageName", "maze", {"maze in lower case"}},
        {"stageName", "\"hi\"", {"say \"hi\" now"}},
        {"stageName", "本語の", {"日本語の面"}},
        {"stageName", "本語", {"日本語の面"}},
        {"code", "C12", {"NEW GATE"}},
        {"code", "c12", {}},
        {"editorName", "OR-O", {"NEW GATE"}},
        {"editorName", "日本", {"日本語の面"}},
        {"editorName", "NEW", {}},
    };
    for (const auto& c : cases) {
        // The words hold no characters with a meaning in a pattern, so they can be appended as
        // they are. The leading "^.*" makes it a search for the word anywhere in the text.
        Query q = Where({{Condition::Kind::REGEX, c.field, {}, {}, std::string("^.*") + c.word}});
        EXPECT_EQ(this->Names(q), c.expected) << c.field << " " << c.word;
    }
}

// Find builds records and FindText builds JSON text, and the same query must give the same content
// through both. The first name holds what JSON has to escape: a quote, a backslash, a line break,
// a tab and a control character.
TYPED_TEST(ObjectStoreTest, TextAnswersMatchRecordAnswers) {
    this->Stage({{"stageName", "quote\" back\\ nl\n tab\t ctl\x01 日本"}, {"tryNum", -3}, {"isDelete", false}});
    // PostgreSQL refuses invalid UTF-8 outright; SQLite keeps the bytes, and they must not break answers.
    auto bad = this->S().Create("EditStage", {{"stageName", std::string("bad \xff utf8")}, {"isDelete", true}});
    // Either outcome is accepted, but a refusal must carry this code. Whether the record was
    // stored decides the count of 3 or 2 at the end.
    if (!bad) {
        EXPECT_EQ(bad.Error().code, StoreErrorCode::INVALID_TYPE);
    }
    // With no stageName, tryNum or isDelete here, the text answer has to leave those fields out
    // just as the record answer does, or the comparison fails.
    this->Stage({{"code", "ONLYCODE"}});
    Query q = Where({});
    // The fixed order lets the two answers be compared position by position.
    q.orderField = "createdAt";
    q.count = true;
    auto records = this->S().Find(q);
    auto text = this->S().FindText(q);
    ASSERT_TRUE(records.Ok() && text.Ok());
    // With exceptions turned off, malformed JSON gives a discarded value instead of a throw, so
    // the next check fails and prints the text.
    const json parsed = json::parse(text.Value().results, nullptr, false);
    ASSERT_TRUE(parsed.is_array()) << text.Value().results;
    ASSERT_EQ(parsed.size(), records.Value().results.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        json expected = records.Value().results[i];
        // The byte 0xFF never occurs in valid UTF-8, so finding it singles out the damaged record.
        // Find returns the stored bytes while FindText puts U+FFFD in their place, which is why
        // the expected value is changed for this record only.
        if (expected.value("stageName", "").find('\xff') != std::string::npos) {
            expected["stageName"] = "bad \xEF\xBF\xBD utf8";  // replaced, never sent as invalid bytes
        }
        EXPECT_EQ(parsed[i], expected);
    }
    EXPECT_EQ(text.Value().count, bad.Ok() ? 3 : 2);
    // No match gives an empty JSON array and not an empty string, so the text can always be
    // parsed.
    Query none = Where({{Condition::Kind::EQUALS, "code", "nothing", {}, {}}});
    EXPECT_EQ(this->S().FindText(none).Value().results, "[]");
}

TYPED_TEST(ObjectStoreTest, HostilePatternOnLongInputFinishes) {
    // The final "!" makes the match fail only after all 3000 letters have been read, which is
    // where an engine that backtracks would start trying every way to split them between the two
    // plus signs.
    this->Stage({{"stageName", std::string(3000, 'a') + "!"}});
    this->Stage({{"stageName", std::string(3000, 'a')}});
    // Exponential for a backtracking engine; linear for RE2. The test's time limit is the check.
    Query q = Where({{Condition::Kind::REGEX, "stageName", {}, {}, "^(a+)+$"}});
    // The limit leaves room for both records, so getting one back shows that the pattern turned
    // the other away.
    q.limit = 10;
    auto found = this->S().Find(q);
    ASSERT_TRUE(found.Ok()) << found.Error().message;
    EXPECT_EQ(found.Value().results.size(), 1u);
}

TYPED_TEST(ObjectStoreTest, QueriesStopWhenTheirBudgetIsSpent) {
    // The names hold only the letter a, while each pattern below needs a z or a b. No row can
    // match, so the query cannot end early with enough results and has to go through all the rows
    // unless its budget stops it.
    for (int i = 0; i < 200; ++i) this->Stage({{"stageName", std::string(4000, 'a')}, {"isDelete", false}});
    // The budget is looked at once before the query and then between rows; a case stops it at its nth look.
    struct Case {
        const char* what;
        const char* pattern;
        int stopAtCheck;  // 0: never
        bool pastDeadline;
        std::optional<StoreErrorCode> expected;
    };
    // Stopping at look 1 ends the query before it starts; stopping at look 2 needs a further look
    // while rows are being read. The last case uses the same data with the full minute available
    // and must finish with no matches.
    const Case cases[] = {
        {"a scan through RE2 stopped midway", "(a|aa){0,100}z", 2, false, StoreErrorCode::CANCELLED},
        {"stopped before it starts", "(a|aa){0,100}z", 1, false, StoreErrorCode::CANCELLED},
        {"past its deadline", "^.*b", 0, true, StoreErrorCode::TIMEOUT},
        {"within its budget", "a{3}b", 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        Query q = Where({{Condition::Kind::EQUALS, "isDelete", false, {}, {}},
                         {Condition::Kind::REGEX, "stageName", {}, {}, c.pattern}});
        q.count = true;
        int checks = 0;
        // Called at each look at the budget. Once the chosen look is reached it goes on answering
        // true, so a query that looks again is still told to stop. It refers to the counter and
        // the case of this loop pass, which outlive the call to FindText.
        q.budget = store::QueryBudget::Of(std::chrono::milliseconds(60000), [&checks, &c] {
            ++checks;
            return c.stopAtCheck > 0 && checks >= c.stopAtCheck;
        });
        // Replaces the one-minute deadline with the present moment, which has passed by the time
        // the query looks at it. This has to follow the call to Of, whose result overwrites the
        // whole budget.
        if (c.pastDeadline) q.budget.deadline = store::QueryBudget::Clock::now();
        auto found = this->S().FindText(q);
        if (!c.expected) {
            ASSERT_TRUE(found.Ok()) << c.what << ": " << found.Error().message;
            EXPECT_EQ(found.Value().count, 0) << c.what;
            continue;
        }
        ASSERT_FALSE(found.Ok()) << c.what;
        EXPECT_EQ(found.Error().code, *c.expected) << c.what << ": " << found.Error().message;
        // With stopAtCheck 1 the look before the query is enough, so this would prove nothing.
        // From 2 on, it shows that the query came back to the budget after it had started.
        if (c.stopAtCheck > 1) {
            EXPECT_GE(checks, c.stopAtCheck) << c.what << ": the budget is looked at while it runs";
        }
    }
    // The connections stay usable after a stopped query.
    Query after = Where({{Condition::Kind::EQUALS, "isDelete", false, {}, {}}});
    // The count has to reach all 200 rows, so a limit or stop signal left over from a cancelled
    // query would show up here as an error or a smaller number.
    after.count = true;
    after.limit = 0;
    ASSERT_TRUE(this->S().Find(after).Ok());
    EXPECT_EQ(this->S().Find(after).Value().count, 200);
}

// Sixteen threads with 40 saves each add 1 to likeNum and 5 to recommend in the same save, so the
// record ends at likeNum 640, and after save n the pair must read (n, 5n).
TYPED_TEST(ObjectStoreTest, ConcurrentIncrementsLoseNoCount) {
    const std::string id = this->Stage({{"likeNum", 0}, {"recommend", 0}});
    constexpr int THREADS = 16;
    constexpr int EACH = 40;
    std::atomic<int> failures{0};
    // Each thread tries to create the same session in 4 of its 40 rounds, those where i and t
    // agree modulo 10. That makes 64 attempts on one key, of which exactly one may succeed.
    std::atomic<int> sessions{0};
    std::mutex seenMutex;
    std::set<std::pair<int64_t, int64_t>> seen;  // each caller's (likeNum, recommend) after its own save
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                auto saved = this->S().Save("EditStage", id,
                                            {{FieldChange::Kind::INCREMENT, "likeNum", nullptr, 1},
                                             {FieldChange::Kind::INCREMENT, "recommend", nullptr, 5}});
                if (!saved) {
                    ++failures;
                } else {
                    // The lock covers only the shared set; the saves themselves run without it, so
                    // they really do overlap.
                    std::lock_guard lock(seenMutex);
                    seen.emplace(saved.Value()["likeNum"].template get<int64_t>(),
                                 saved.Value()["recommend"].template get<int64_t>());
                }
                // Writes that fail among others (a taken key) must fail alone and not undo their neighbours.
                if (i % 10 == t % 10 && this->S().CreateSession("same-hash", "acc1234567")) ++sessions;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sessions.load(), 1);
    EXPECT_EQ(this->S().Fetch("EditStage", id).Value()["likeNum"], THREADS * EACH);
    // Combined or not, every caller got its own exact values, as if the saves ran one by one.
    std::set<std::pair<int64_t, int64_t>> expected;
    // The pairs run from (1, 5) to (640, 3200). Two callers given the same values would collapse
    // into one entry and leave the set short, so equality proves that each save got an answer of
    // its own.
    for (int64_t n = 1; n <= THREADS * EACH; ++n) expected.emplace(n, 5 * n);
    EXPECT_EQ(seen, expected);
}

TYPED_TEST(ObjectStoreTest, CreatesInFlightTogetherEachGetTheirOwnAnswer) {
    // Started without waiting, so they share commits; one record PostgreSQL refuses is among them.
    // Their fields differ (some set a counter, some a code), so a batch holds inserts of several
    // kinds, and each answer must be the record as stored.
    constexpr int CREATES = 200;
    // 77 is divisible by neither 3 nor 5, so the bad record has the plainest set of fields, the
    // one it shares with most of the others, and can land in one batch with valid records of the
    // same shape.
    constexpr int BAD = 77;
    std::mutex mutex;
    std::condition_variable allAnswered;
    // Counts the answers for each create, so a callback that is called twice shows up as 2 instead
    // of silently overwriting the first result.
    std::vector<int> answers(CREATES, 0);
    std::vector<std::optional<store::StoreResult<store::Record>>> results(CREATES);
    int answered = 0;
    for (int i = 0; i < CREATES; ++i) {
        const std::string name = i == BAD ? std::string("bad \xff text") : "in flight " + std::to_string(i);
        json fields = {{"stageName", name}, {"isDelete", i % 2 == 0}};
        if (i % 3 == 0) fields["tryNum"] = i;
        if (i % 5 == 0) fields["code"] = "c" + std::to_string(i);
        // The callback may run on another thread, so it takes the mutex before it touches shared
        // data. The index is captured by value because the loop moves on. The rest is captured by
        // reference, so the test must not leave this scope while callbacks are outstanding.
        this->S().CreateThen("EditStage", fields, [&, i](store::StoreResult<store::Record> r) {
            std::lock_guard lock(mutex);
            ++answers[i];
            results[i] = std::move(r);
            // Notifies while the mutex is still held, so the waiting test cannot go on and destroy
            // the condition variable before this call has returned.
            if (++answered == CREATES) allAnswered.notify_one();
        });
    }
    std::unique_lock lock(mutex);
    // The predicate covers the case where all answers arrive before the wait begins. The time
    // limit turns a lost callback into a failure instead of a hang.
    ASSERT_TRUE(allAnswered.wait_for(lock, std::chrono::seconds(30), [&] { return answered == CREATES; }));
    std::set<std::string> ids;
    for (int i = 0; i < CREATES; ++i) {
        EXPECT_EQ(answers[i], 1) << "create " << i << " answered " << answers[i] << " times";
        // Only PostgreSQL is required to refuse this record. On SQLite it may be stored, so its
        // content is not checked, and its id is left out of the set on both.
        if (i == BAD) {
            if (TypeParam::NAME == std::string("PostgreSQL")) {
                ASSERT_FALSE(results[i]->Ok());
                EXPECT_EQ(results[i]->Error().code, StoreErrorCode::INVALID_TYPE);
            }
            continue;
        }
        ASSERT_TRUE(results[i]->Ok()) << i << ": " << results[i]->Error().message;
        const store::Record& rec = results[i]->Value();
        EXPECT_EQ(rec["stageName"], "in flight " + std::to_string(i));
        ids.insert(rec["objectId"].template get<std::string>());
        auto stored = this->S().Fetch("EditStage", rec["objectId"].template get<std::string>());
        ASSERT_TRUE(stored.Ok());
        // The answer given for a create must equal what a separate fetch reads, which fails if
        // answers within a batch were handed to the wrong callers.
        EXPECT_EQ(stored.Value(), rec);
        EXPECT_EQ(rec["isDelete"], i % 2 == 0);
        EXPECT_EQ(rec.contains("tryNum"), i % 3 == 0);
    }
    // The 199 valid records must all have different ids; a repeated id would make the set smaller.
    EXPECT_EQ(ids.size(), size_t(CREATES - 1));
}

TYPED_TEST(ObjectStoreTest, MarkedCountsApplyOncePerAccount) {
    using store::PlayMark;
    using Kind = PlayMark::Kind;
    const std::string id = this->Stage({{"tryNum", 0}, {"clearNum", 0}, {"likeNum", 0}});
    // Builds a change list with a single increment, the counter change that goes along with a
    // mark.
    auto count = [](const char* field, int n) {
        return store::Changes{{FieldChange::Kind::INCREMENT, field, nullptr, n}};
    };
    struct Case {
        const char* what;
        const char* account;
        Kind kind;
        bool on;
        const char* field;
        int amount;
        bool applied;
        int after;  // the field's value after the case
    };
    // The order matters, since each case starts from the marks and counters left by those before
    // it. For likeNum: C is turned away at 0, A gives 1, takes it back to 0 and gives it again for
    // 1, and C, having tried the stage by then, makes it 2.
    const Case cases[] = {
        {"first try", "A", Kind::TRIED, true, "tryNum", 1, true, 1},
        {"the same try again", "A", Kind::TRIED, true, "tryNum", 1, false, 1},
        {"another player's try", "B", Kind::TRIED, true, "tryNum", 1, true, 2},
        {"a like before any try", "C", Kind::LIKED, true, "likeNum", 1, false, 0},
        {"a like", "A", Kind::LIKED, true, "likeNum", 1, true, 1},
        {"the like again", "A", Kind::LIKED, true, "likeNum", 1, false, 1},
        {"taken back", "A", Kind::LIKED, false, "likeNum", -1, true, 0},
        {"taken back again", "A", Kind::LIKED, false, "likeNum", -1, false, 0},
        {"taken back, never given", "B", Kind::LIKED, false, "likeNum", -1, false, 0},
        {"given again", "A", Kind::LIKED, true, "likeNum", 1, true, 1},
        {"the liker's own try", "C", Kind::TRIED, true, "tryNum", 1, true, 3},
        {"its like after the try", "C", Kind::LIKED, true, "likeNum", 1, true, 2},
        {"a clear after the like", "A", Kind::CLEARED, true, "clearNum", 1, true, 1},
        {"the clear again", "A", Kind::CLEARED, true, "clearNum", 1, false, 1},
    };
    for (const auto& c : cases) {
        // A mark that is already in the wanted state is not an error: the call succeeds, applied
        // is false, and the record comes back with its counters as they stand.
        auto r = this->S().SaveMarked("EditStage", id, PlayMark{c.kind, c.account, c.on}, count(c.field, c.amount));
        ASSERT_TRUE(r.Ok()) << c.what << ": " << r.Error().message;
        EXPECT_EQ(r.Value().applied, c.applied) << c.what;
        EXPECT_EQ(r.Value().record[c.field], c.after) << c.what;
        EXPECT_EQ(this->S().Fetch("EditStage", id).Value()[c.field], c.after) << c.what;
    }
    // A stage that does not exist is an error, unlike a mark that merely changes nothing.
    auto missing =
        this->S().SaveMarked("EditStage", "NOSUCHID00", PlayMark{Kind::TRIED, "A", true}, count("tryNum", 1));
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().code, StoreErrorCode::NOT_FOUND);

    // Sixteen players who tried the stage sending their like twenty times at once: sixteen likes.
    const std::string hot = this->Stage({{"tryNum", 0}, {"likeNum", 0}});
    // A like counts only after a try, so every player needs this first mark, or all the likes
    // below would be turned away.
    for (int t = 0; t < 16; ++t) {
        ASSERT_TRUE(this->S().SaveMarked("EditStage", hot, PlayMark{Kind::TRIED, "P" + std::to_string(t), true},
                                         count("tryNum", 1)));
    }
    std::atomic<int> applied{0};
    std::atomic<int> failures{0};
    std::mutex valuesMutex;
    std::set<int64_t> values;  // what each applied like answered: its own exact count
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            // Each thread acts for one player and repeats the same like, 320 requests in all, of
            // which the first to take effect for each player may count.
            for (int i = 0; i < 20; ++i) {
                auto r = this->S().SaveMarked("EditStage", hot, PlayMark{Kind::LIKED, "P" + std::to_string(t), true},
                                              count("likeNum", 1));
                if (!r) ++failures;
                // Only an applied like raises the counter, so only those answers must be distinct;
                // together they have to be exactly 1 to 16.
                if (r && r.Value().applied) {
                    ++applied;
                    std::lock_guard lock(valuesMutex);
                    values.insert(r.Value().record["likeNum"].template get<int64_t>());
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(applied.load(), 16);
    EXPECT_EQ(this->S().Fetch("EditStage", hot).Value()["likeNum"], 16);
    std::set<int64_t> expected;
    for (int64_t n = 1; n <= 16; ++n) expected.insert(n);
    EXPECT_EQ(values, expected);

    // Sixteen clients of four players, each going through the players in an order of its own:
    // saves of one player run in several combined batches at once, and none waits on another forever.
    const std::string shared = this->Stage({{"tryNum", 0}});
    std::atomic<int> tries{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 16; ++t) {
        clients.emplace_back([&, t] {
            for (int i = 0; i < 12; ++i) {
                // Odd clients go up and even ones down: client 1 visits 1, 2, 3, 0 and client 2
                // visits 2, 1, 0, 3. Such opposite orders would deadlock if locks were taken in
                // the order the saves arrive. Adding 4 before subtracting keeps the remainder from
                // going negative.
                const int player = t % 2 ? (t + i) % 4 : (t + 4 - i % 4) % 4;
                auto r = this->S().SaveMarked(
                    "EditStage", shared, PlayMark{Kind::TRIED, "Q" + std::to_string(player), true}, count("tryNum", 1));
                if (!r) ++failures;
                if (r && r.Value().applied) ++tries;
            }
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Of the 192 saves only the first try of each of the four players counts.
    EXPECT_EQ(tries.load(), 4);
    EXPECT_EQ(this->S().Fetch("EditStage", shared).Value()["tryNum"], 4);
}

TYPED_TEST(ObjectStoreTest, AWithdrawnStagesCountersStandStill) {
    using store::PlayMark;
    using Kind = PlayMark::Kind;
    // Tried and liked by A and tried by B before the withdrawal (a like counts only after a try).
    const std::string id = this->Stage({{"tryNum", 0}, {"clearNum", 0}, {"likeNum", 0}, {"isDelete", false}});
    auto count = [](const char* field, int n) {
        return store::Changes{{FieldChange::Kind::INCREMENT, field, nullptr, n}};
    };
    ASSERT_TRUE(this->S().SaveMarked("EditStage", id, PlayMark{Kind::TRIED, "A", true}, count("tryNum", 1)).Ok());
    ASSERT_TRUE(this->S().SaveMarked("EditStage", id, PlayMark{Kind::LIKED, "A", true}, count("likeNum", 1)).Ok());
    ASSERT_TRUE(this->S().SaveMarked("EditStage", id, PlayMark{Kind::TRIED, "B", true}, count("tryNum", 1)).Ok());
    // Withdraws the stage or brings it back through its isDelete field. A failed ASSERT in here
    // leaves only the lambda, not the test.
    auto withdraw = [&](bool withdrawn) {
        ASSERT_TRUE(this->S().Save("EditStage", id, {{FieldChange::Kind::SET, "isDelete", withdrawn, 0}}).Ok());
    };
    withdraw(true);
    struct Case {
        const char* what;
        const char* account;
        Kind kind;
        bool on;
        const char* field;
        int amount;
        int afterReturn;  // the field once the stage is back, and the same save sent again
    };
    // The last column is a running result of the second pass and depends on the order. tryNum
    // starts at 2, C makes it 3, and B's repeated try leaves it there; likeNum starts at 1, B
    // makes it 2, and A taking a like back returns it to 1.
    const Case cases[] = {
        {"a first try", "C", Kind::TRIED, true, "tryNum", 1, 3},
        {"a try already made", "B", Kind::TRIED, true, "tryNum", 1, 3},
        {"a clear", "A", Kind::CLEARED, true, "clearNum", 1, 1},
        {"a like", "B", Kind::LIKED, true, "likeNum", 1, 2},
        {"a like taken back", "A", Kind::LIKED, false, "likeNum", -1, 1},
    };
    // The whole record is compared after each refusal, so even a changed updatedAt would count as
    // a difference.
    const json before = this->S().Fetch("EditStage", id).Value();
    for (const auto& c : cases) {
        auto r = this->S().SaveMarked("EditStage", id, PlayMark{c.kind, c.account, c.on}, count(c.field, c.amount));
        ASSERT_FALSE(r.Ok()) << c.what;
        // While withdrawn, the stage answers as if it did not exist, even to B's repeated try,
        // which would have changed no counter anyway.
        EXPECT_EQ(r.Error().code, StoreErrorCode::NOT_FOUND) << c.what;
        EXPECT_EQ(this->S().Fetch("EditStage", id).Value(), before) << c.what;
    }
    // No mark moved meanwhile: back on show, each save counts as it would have before.
    withdraw(false);
    // If a refused save had left its mark behind, the same save would now count as a repeat and
    // the counter would fall short: C's first try would leave tryNum at 2 instead of 3.
    for (const auto& c : cases) {
        auto r = this->S().SaveMarked("EditStage", id, PlayMark{c.kind, c.account, c.on}, count(c.field, c.amount));
        ASSERT_TRUE(r.Ok()) << c.what << ": " << r.Error().message;
        EXPECT_EQ(r.Value().record[c.field], c.afterReturn) << c.what;
    }
}

// Creates of one account's entry racing on two store processes: one wins, the others are
// told why; a withdrawn entry makes room for a new one but cannot come back beside it.
TYPED_TEST(ObjectStoreTest, AnAccountKeepsOneLiveLeaderboardEntryWhenCreatesRace) {
    // A second store on the same data, so a rule kept only in the memory of one store object would
    // let duplicates through.
    auto second = this->_handle->OpenAgain();
    ASSERT_TRUE(second);
    constexpr int ACCOUNTS = 8;
    constexpr int TRIES = 12;
    std::mutex mutex;
    std::condition_variable allAnswered;
    std::vector<int> made(ACCOUNTS, 0);
    int answered = 0, duplicates = 0, others = 0;
    // The accounts form the inner loop, so the 12 creates of one account are spread out and
    // alternate between the two stores, with 96 in flight and none waited for.
    for (int i = 0; i < TRIES; ++i) {
        for (int a = 0; a < ACCOUNTS; ++a) {
            store::ObjectStore& s = i % 2 ? *second : this->S();
            s.CreateThen("BaseRanking", {{"account", "acc" + std::to_string(a)}, {"score", i}, {"isDelete", false}},
                         [&, a](store::StoreResult<store::Record> r) {
                             std::lock_guard lock(mutex);
                             // Losing the race has its own error code and is counted apart from
                             // other failures, so a conflict reported as something else makes the
                             // test fail.
                             if (r) {
                                 ++made[a];
                             } else if (r.Error().code == StoreErrorCode::DUPLICATE) {
                                 ++duplicates;
                             } else {
                                 ++others;
                             }
                             if (++answered == ACCOUNTS * TRIES) allAnswered.notify_one();
                         });
        }
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(allAnswered.wait_for(lock, std::chrono::seconds(30), [&] { return answered == ACCOUNTS * TRIES; }));
    }
    // By now every callback has run, so the counters can be read without the lock. Each of the 8
    // accounts has one entry, and the other 88 creates were told DUPLICATE.
    EXPECT_EQ(made, std::vector<int>(ACCOUNTS, 1));
    EXPECT_EQ(duplicates, ACCOUNTS * (TRIES - 1));
    EXPECT_EQ(others, 0);

    // The query does not filter on isDelete. It finds the winner because the creates that lost
    // stored nothing.
    Query mine;
    mine.className = "BaseRanking";
    mine.where = {{Condition::Kind::EQUALS, "account", "acc0", {}, {}}};
    const std::string live = this->S().Find(mine).Value().results.at(0)["objectId"];
    auto again = this->S().Create("BaseRanking", {{"account", "acc0"}, {"isDelete", false}});
    ASSERT_FALSE(again.Ok());
    EXPECT_EQ(again.Error().code, StoreErrorCode::DUPLICATE);
    // Withdrawing frees the place for a fresh entry. Restoring the old one would then give the
    // account two live entries, so that save is refused, and the final fetch shows the old entry
    // still withdrawn.
    const store::Changes withdraw = {{FieldChange::Kind::SET, "isDelete", true, 0}};
    ASSERT_TRUE(this->S().Save("BaseRanking", live, withdraw));
    auto fresh = this->S().Create("BaseRanking", {{"account", "acc0"}, {"isDelete", false}});
    ASSERT_TRUE(fresh.Ok()) << fresh.Error().message;
    const store::Changes restore = {{FieldChange::Kind::SET, "isDelete", false, 0}};
    auto back = this->S().Save("BaseRanking", live, restore);
    ASSERT_FALSE(back.Ok());
    EXPECT_EQ(back.Error().code, StoreErrorCode::DUPLICATE);
    EXPECT_EQ(this->S().Fetch("BaseRanking", live).Value()["isDelete"], true);
}

// A database from before the rule, with many live entries of one account: the migration keeps
// the one written last (the one the game saves to) and withdraws the others.
TYPED_TEST(ObjectStoreTest, MigrationKeepsTheNewestEntryOfAnAccountThatHasMany) {
    // Both steps are needed to go back to the earlier state: with the index in place a second live
    // entry would be refused, and with the version still listed, reopening would take migration 6
    // as done.
    ASSERT_TRUE(this->_handle->Exec(R"(DROP INDEX "BaseRanking_account_live")"));
    ASSERT_TRUE(this->_handle->Exec(R"(DELETE FROM "_Migration" WHERE "version" = 6)"));
    auto entry = [&](const char* account, bool withdrawn) {
        auto made = this->S().Create("BaseRanking", {{"account", account}, {"isDelete", withdrawn}});
        EXPECT_TRUE(made.Ok()) << (made.Ok() ? "" : made.Error().message);
        return made.Ok() ? made.Value()["objectId"].template get<std::string>() : "";
    };
    // a1 is created first and a3 last among the live entries of A, so keeping the newest by
    // creation would pick a3. B has a single entry, which the migration must leave alone.
    const std::string a1 = entry("A", false), a2 = entry("A", false), b = entry("B", false);
    const std::string a3 = entry("A", false), aWithdrawn = entry("A", true);
    // The oldest entry written most recently: it is the one kept.
    ASSERT_TRUE(this->S().Save("BaseRanking", a1, {{FieldChange::Kind::SET, "name", "LAST", 0}}));

    // Opening the store runs the migrations that are not yet recorded as done, so this is where
    // the duplicates are dealt with.
    auto migrated = this->_handle->OpenAgain();
    ASSERT_TRUE(migrated) << "the migration must not fail on duplicates";
    auto withdrawn = [&](const std::string& id) {
        return migrated->Fetch("BaseRanking", id).Value().value("isDelete", false);
    };
    EXPECT_FALSE(withdrawn(a1));
    EXPECT_TRUE(withdrawn(a2));
    EXPECT_TRUE(withdrawn(a3));
    EXPECT_TRUE(withdrawn(aWithdrawn));
    EXPECT_FALSE(withdrawn(b));
    // The rule is in force again after the migration: a1 is live, so another live entry for A is
    // refused.
    auto again = migrated->Create("BaseRanking", {{"account", "A"}, {"isDelete", false}});
    ASSERT_FALSE(again.Ok());
    EXPECT_EQ(again.Error().code, StoreErrorCode::DUPLICATE);
}

// Tries before migration 8 counted once each; after it every try request counts. The maker's
// clear is kept with the stage but left out of every answer's text.
TYPED_TEST(ObjectStoreTest, TriesAreCountedAndSecretFieldsStayOutOfAnswers) {
    const std::string id = this->Stage({{"stageName", "played"}, {"isDelete", false}});
    const store::PlayMark tried{store::PlayMark::Kind::TRIED, "accTried01", true};
    // An empty change list records the mark alone and leaves the stage's counters as they are.
    ASSERT_TRUE(this->S().SaveMarked("EditStage", id, tried, {}));
    // Columns that migration 8 brings are taken away first, because adding a column that already
    // exists fails. Each string starts with its table, to go after "ALTER TABLE ".
    const std::string columns[] = {R"("EditStage" DROP COLUMN "par")", R"("EditStage" DROP COLUMN "parState")",
                                   R"("EditStage" DROP COLUMN "clearMoves")", R"("_StagePlay" DROP COLUMN "tries")"};
    for (const auto& column : columns) ASSERT_TRUE(this->_handle->Exec("ALTER TABLE " + column)) << column;
    ASSERT_TRUE(this->_handle->Exec(R"(DELETE FROM "_Migration" WHERE "version" = 8)"));

    auto migrated = this->_handle->OpenAgain();
    ASSERT_TRUE(migrated);
    // The try made before the column existed is taken over as 1. An account that never played gets
    // an answer with 0 tries and not an error.
    EXPECT_EQ(migrated->PlayOf(id, "accTried01").Value().tries, 1);
    EXPECT_EQ(migrated->PlayOf(id, "accNever01").Value().tries, 0);
    // The mark is already set for this account, yet with countsTry each request still adds to
    // tries: 1 from before plus 2 makes 3.
    store::PlayMark counted = tried;
    counted.countsTry = true;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(migrated->SaveMarked("EditStage", id, counted, {}));
    EXPECT_EQ(migrated->PlayOf(id, "accTried01").Value().tries, 3);
    EXPECT_FALSE(migrated->PlayOf(id, "accTried01").Value().cleared);

    // Fetch still returns the field to the code that asks for the record; only the text built by
    // FindText leaves it out.
    ASSERT_TRUE(migrated->Save("EditStage", id, {{FieldChange::Kind::SET, "clearMoves", "DDL", 0}}));
    EXPECT_EQ(migrated->Fetch("EditStage", id).Value()["clearMoves"], "DDL");
    Query all;
    all.className = "EditStage";
    const auto text = migrated->FindText(all);
    ASSERT_TRUE(text);
    // Makes sure the stage is in the answer at all, since an empty answer would also lack
    // clearMoves.
    EXPECT_NE(text.Value().results.find("played"), std::string::npos);
    EXPECT_EQ(text.Value().results.find("clearMoves"), std::string::npos) << text.Value().results;
}

TYPED_TEST(ObjectStoreTest, ReopeningKeepsDataAndSessions) {
    const std::string id = this->Stage({{"stageName", "kept"}});
    // A session leads from a hash to an account; a hash that was never stored gives NOT_FOUND.
    ASSERT_TRUE(this->S().CreateSession("hash-1", "acc1234567"));
    EXPECT_EQ(this->S().FindSession("hash-2").Error().code, StoreErrorCode::NOT_FOUND);
    auto again = this->_handle->OpenAgain();
    ASSERT_TRUE(again) << "migrations must be safe to run again";
    EXPECT_EQ(again->Fetch("EditStage", id).Value()["stageName"], "kept");
    EXPECT_EQ(again->FindSession("hash-1").Value(), "acc1234567");
    EXPECT_TRUE(again->Ping());
}

// Each kind of write must change the version, including a session, which touches no stage record,
// and a write made through a second store object but observed through the first.
TYPED_TEST(ObjectStoreTest, EveryCommittedWriteMovesTheDataVersion) {
    const std::string id = this->Stage({{"stageName", "v"}, {"tryNum", 0}, {"isDelete", false}});
    auto again = this->_handle->OpenAgain();
    ASSERT_TRUE(again);
    // The writes are kept as functions so that each runs between its own two version reads. The
    // last one sets isDelete to false, which it already is: the version must move for the
    // committed write even though the value stays the same.
    const std::pair<const char*, std::function<bool()>> writes[] = {
        {"create",
         [&] {
             return this->S().Create("EditStage", {{"stageName", "w"}}).Ok();
         }},
        {"set",
         [&] {
             return this->S().Save("EditStage", id, {{FieldChange::Kind::SET, "stageName", "v2", 0}}).Ok();
         }},
        {"increment",
         [&] {
             return this->S().Save("EditStage", id, {{FieldChange::Kind::INCREMENT, "tryNum", nullptr, 1}}).Ok();
         }},
        {"marked save",
         [&] {
             return this->S()
                 .SaveMarked("EditStage", id, {store::PlayMark::Kind::TRIED, "acc7654321", true},
                             {{FieldChange::Kind::INCREMENT, "tryNum", nullptr, 1}})
                 .Ok();
         }},
        {"session", [&] { return this->S().CreateSession("hash-v", "acc1234567").Ok(); }},
        // Another process's write on the same data.
        {"other store",
         [&] {
             return again->Save("EditStage", id, {{FieldChange::Kind::SET, "isDelete", false, 0}}).Ok();
         }},
    };
    for (const auto& [name, write] : writes) {
        const auto before = this->S().ReadVersion();
        ASSERT_TRUE(before.Ok()) << before.Error().message;
        ASSERT_TRUE(write()) << name;
        const auto after = this->S().ReadVersion();
        ASSERT_TRUE(after.Ok()) << after.Error().message;
        // Only a difference is required; nothing here relies on versions growing or on the size of
        // the step.
        EXPECT_NE(before.Value(), after.Value()) << name << " left the data version as it was";
    }
}

}  // namespace
