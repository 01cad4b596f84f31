// Each command finds its records through the store's own queries and changes them with its
// saves, so the servers' answer caches see the change as any other write.
#include "AdminCommand.h"

#include <algorithm>
#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "ServerConfig.h"
#include "core/rules/RecordNames.h"
#include "store/ObjectStore.h"
#include "text_rules/TextRules.h"

namespace server {

namespace {

using nlohmann::json;
using store::Condition;
using store::FieldChange;

// Carries out one moderation command per run. RunAdminCommand checks the arguments and the config,
// opens the store and hands it to the command's function, which looks records up, saves field
// changes and returns the JSON to print. A helper that cannot go on throws Failed, which ends the
// command with status 1; wrong usage or an unusable config gives 2. Saves are made one at a time,
// so those made before a failure stay made.
constexpr const char* USAGE =
    "usage: vantile-server admin --config FILE --db URL reported | hide CODE | restore CODE |\n"
    "       withdraw-account ACCOUNT_ID | default-name CODE";

// Derives from no standard exception, so only the handler in RunAdminCommand that names it turns
// it into a message.
struct Failed {
    std::string message;
};

// Every record of `className` that meets `where`, page by page.
std::vector<store::Record> FindAll(store::ObjectStore& db, const std::string& className, std::vector<Condition> where) {
    constexpr int64_t PAGE = 1000;
    std::vector<store::Record> all;
    // A page shorter than PAGE is the last one: 2,500 records come as 1,000, 1,000 and 500.
    // Exactly 2,000 records cost a third, empty query.
    for (int64_t skip = 0;; skip += PAGE) {
        store::Query q;
        q.className = className;
        q.where = where;
        // Paging by skip needs one fixed order; without it a record could show up on two pages or
        // on none.
        q.orderField = "objectId";
        q.limit = PAGE;
        q.skip = skip;
        auto found = db.Find(q);
        if (!found) throw Failed{"cannot read " + className + ": " + found.Error().message};
        // Moving the records out leaves the vector's size as it was, so the test below still sees
        // the full page count.
        for (auto& r : found.Value().results) all.push_back(std::move(r));
        if (int64_t(found.Value().results.size()) < PAGE) return all;
    }
}

Condition Equals(const std::string& field, json value) {
    return {Condition::Kind::EQUALS, field, std::move(value), {}, {}};
}

// The stages (not withdrawn) with this code; none is an error.
std::vector<store::Record> StagesWithCode(store::ObjectStore& db, const std::string& code) {
    auto stages = FindAll(db, "EditStage", {Equals("code", code)});
    // Several stages may share a code, and all that remain are returned. A record without isDelete
    // counts as not withdrawn.
    stages.erase(
        std::remove_if(stages.begin(), stages.end(), [](const store::Record& s) { return s.value("isDelete", false); }),
        stages.end());
    if (stages.empty()) throw Failed{"no stage has the code " + code};
    return stages;
}

// Writes only the fields named in `changes`; `rec` supplies the objectId and is not updated, so
// callers that report the record afterwards edit their own copy.
void Save(store::ObjectStore& db, const std::string& className, const store::Record& rec,
          const store::Changes& changes) {
    auto saved = db.Save(className, rec["objectId"].get<std::string>(), changes);
    if (!saved)
        throw Failed{"cannot change " + className + " " + rec["objectId"].dump() + ": " + saved.Error().message};
}

// The fields printed for a stage. Those a record may lack get a default, while objectId is read
// directly and has to be there.
json Summary(const store::Record& stage) {
    return {{"objectId", stage["objectId"]},
            {"code", stage.value("code", "")},
            {"stageName", stage.value("stageName", "")},
            {"editorName", stage.value("editorName", "")},
            {"account", stage.value("account", "")},
            {"hidden", stage.value("hidden", false)},
            {"reviewed", stage.value("reviewed", false)}};
}

json Reported(store::ObjectStore& db) {
    std::map<std::string, int64_t> counts;
    // Counts reports by the objectId of the stage they name, so each stage is fetched once however
    // many reports it has.
    for (const auto& report : FindAll(db, "StageReport", {})) ++counts[report.value("stage", "")];
    json stages = json::array();
    for (const auto& [stageId, count] : counts) {
        auto stage = db.Fetch("EditStage", stageId);
        if (!stage) continue;  // a report of a stage that is gone
        json entry = Summary(stage.Value());
        entry["reports"] = count;
        stages.push_back(std::move(entry));
    }
    // The map yields stages in objectId order and a stable sort keeps that order among equals:
    // counts a=2, b=5, c=2 come out as b, a, c.
    std::stable_sort(stages.begin(), stages.end(), [](const json& a, const json& b) {
        return a["reports"].get<int64_t>() > b["reports"].get<int64_t>();
    });
    return {{"reported", stages}};
}

// Hides the stages with `code`, or puts them back in sight as reviewed.
json SetHidden(store::ObjectStore& db, const std::string& code, bool hidden) {
    json changed = json::array();
    // Taken by value, because the copy is edited below for the summary.
    for (auto stage : StagesWithCode(db, code)) {
        store::Changes changes = {{FieldChange::Kind::SET, RecordNames::HIDDEN, hidden, 0}};
        // Only restoring touches the reviewed mark; hiding leaves it as it stands.
        if (!hidden) changes.push_back({FieldChange::Kind::SET, RecordNames::REVIEWED, true, 0});
        Save(db, "EditStage", stage, changes);
        // Repeats the saved change on the copy, so the summary shows the new state without another
        // read.
        stage["hidden"] = hidden;
        if (!hidden) stage["reviewed"] = true;
        changed.push_back(Summary(stage));
    }
    return {{hidden ? "hidden" : "restored", changed}};
}

// Withdraws by setting isDelete, so the records stay in the store. Stages already withdrawn are
// passed over, and a second run for the same account therefore lists nothing.
json WithdrawAccount(store::ObjectStore& db, const std::string& account) {
    auto found = db.Fetch("Account", account);
    if (!found) throw Failed{"no account " + account};
    json withdrawn = json::array();
    for (const auto& stage : FindAll(db, "EditStage", {Equals("account", account)})) {
        if (stage.value("isDelete", false)) continue;
        Save(db, "EditStage", stage, {{FieldChange::Kind::SET, "isDelete", true, 0}});
        withdrawn.push_back(stage.value("code", ""));
    }
    return {{"account", account}, {"withdrawn", withdrawn}};
}

// The stage's name and its maker's name, on the stage and the maker's leaderboard entries,
// become the game's defaults.
json DefaultName(store::ObjectStore& db, const std::string& code) {
    const std::string stageName = Proc::ConvertStageName("");
    const std::string playerName = Proc::ConvertPlayerName("");
    json stages = json::array();
    std::vector<std::string> makers;
    for (auto stage : StagesWithCode(db, code)) {
        // Both names go in one save, so the stage is not left with only one of them replaced by a
        // failure between two saves.
        Save(db, "EditStage", stage,
             {{FieldChange::Kind::SET, "stageName", stageName, 0},
              {FieldChange::Kind::SET, "editorName", playerName, 0}});
        stage["stageName"] = stageName;
        stage["editorName"] = playerName;
        stages.push_back(Summary(stage));
        makers.push_back(stage.value("account", ""));
    }
    int rankings = 0;
    for (const auto& account : makers) {
        for (const auto& entry : FindAll(db, "BaseRanking", {Equals("account", account)})) {
            Save(db, "BaseRanking", entry, {{FieldChange::Kind::SET, "name", playerName, 0}});
            // Counts the saves made, across all the makers.
            ++rankings;
        }
    }
    return {{"renamed", stages}, {"rankingsRenamed", rankings}};
}

}  // namespace

int RunAdminCommand(const std::vector<std::string>& args) {
    std::string configFile;
    std::string databaseUrl;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        // An option in last place has no value to take and falls through to the unknown-option
        // branch. When an option is repeated, its last value holds.
        if ((args[i] == "--config" || args[i] == "--db") && i + 1 < args.size()) {
            std::string& value = args[i] == "--config" ? configFile : databaseUrl;
            // Steps over the value as well, so it is not read as a command word.
            value = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            std::cerr << "vantile-server admin: unknown option " << args[i]
                      << " (the master key comes from the config file alone)\n"
                      << USAGE << "\n";
            return 2;
        } else {
            words.push_back(args[i]);
        }
    }
    // Every word but "reported" is taken to need one argument, even an unknown one; "hide" alone
    // is refused here, while an unknown word with an argument is refused at the dispatch below.
    const bool takesOne = !words.empty() && words[0] != "reported";
    if (configFile.empty() || databaseUrl.empty() || words.empty() || words.size() != (takesOne ? 2u : 1u)) {
        std::cerr << "vantile-server admin: "
                  << (configFile.empty() || databaseUrl.empty()
                          ? "--config FILE and --db URL are required"
                          : "one command, with its one argument where it takes one")
                  << "\n"
                  << USAGE << "\n";
        return 2;
    }
    // The config file is read through the server's own option parser. The --listen value only
    // completes its argument list; this function uses nothing but masterKey from the result.
    auto config = ParseServerConfig({"--listen", "127.0.0.1:0", "--db", databaseUrl, "--config", configFile});
    if (!config) {
        std::cerr << "vantile-server admin: " << config.Error() << "\n";
        return 2;
    }
    if (config.Value().masterKey.empty()) {
        std::cerr << "vantile-server admin: the config file " << configFile
                  << " has no VANTILE_MASTER_KEY line; the admin commands run only with it\n";
        return 2;
    }
    auto opened = store::OpenObjectStore(databaseUrl, 1);
    if (!opened) {
        std::cerr << "vantile-server admin: cannot open the database: " << opened.Error().message << "\n";
        return 1;
    }
    // A reference into what `opened` holds, so `opened` has to outlive every use of it.
    store::ObjectStore& db = *opened.Value();
    const std::string& command = words[0];
    try {
        json out;
        if (command == "reported") {
            out = Reported(db);
        } else if (command == "hide" || command == "restore") {
            out = SetHidden(db, words[1], command == "hide");
        } else if (command == "withdraw-account") {
            out = WithdrawAccount(db, words[1]);
        } else if (command == "default-name") {
            out = DefaultName(db, words[1]);
        } else {
            std::cerr << "vantile-server admin: unknown command " << command << "\n" << USAGE << "\n";
            return 2;
        }
        // Prints on a single line. Stored text that is not valid UTF-8 gets replacement
        // characters; the default handling would throw after the changes were already saved.
        std::cout << out.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
        return 0;
    } catch (const Failed& f) {
        std::cerr << "vantile-server admin: " << f.message << "\n";
        return 1;
    }
}

}  // namespace server
