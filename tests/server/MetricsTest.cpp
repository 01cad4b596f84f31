// vantile-server's /metrics: only on the admin address, and every line of a scrape as the
// Prometheus text format has it.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

constexpr const char* APP_ID = "metrics-app-id";
constexpr const char* REST_KEY = "metrics-rest-key-3d1f";

// One sample line of a scrape. The labels are in a map, so two samples compare equal whatever
// order their labels were written in.
struct Sample {
    std::string name;
    std::map<std::string, std::string> labels;
    double value = 0;
};

// A scrape parsed by the format's rules; every broken rule is one entry of `faults`.
struct Scrape {
    std::map<std::string, std::string> types;  // family name to its TYPE
    std::vector<Sample> samples;
    std::vector<std::string> faults;

    // Finds a sample by its name and its complete label set; a partial set does not match. A
    // missing sample gives -1, which keeps it apart from one that is exposed with the value 0.
    double Value(const std::string& name, const std::map<std::string, std::string>& labels) const {
        for (const auto& s : samples) {
            if (s.name == name && s.labels == labels) return s.value;
        }
        return -1;
    }
};

// Handles the format's three special words first and leaves other numbers to strtod, which must
// consume the whole text: "12x" stops at the x and is refused. An empty text needs its own test,
// since strtod would stop right at its end. `out` is written even when the result is false.
bool ParseValue(const std::string& text, double& out) {
    if (text == "+Inf") return out = HUGE_VAL, true;
    if (text == "-Inf") return out = -HUGE_VAL, true;
    if (text == "NaN") return out = NAN, true;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// The family a sample belongs to: a histogram's _bucket, _sum and _count are its own.
std::string FamilyOf(const std::string& name, const std::map<std::string, std::string>& types) {
    for (const char* suffix : {"_bucket", "_sum", "_count"}) {
        const std::string s = suffix;
        // The name must be longer than the suffix, so a metric called just "_sum" is not cut down
        // to an empty family.
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            const std::string base = name.substr(0, name.size() - s.size());
            // "x_count" becomes "x" only if "x" was already declared a histogram, so a counter
            // whose own name ends in _count keeps it. The result therefore depends on the TYPE
            // lines read so far.
            if (auto t = types.find(base); t != types.end() && t->second == "histogram") return base;
        }
    }
    return name;
}

// Reads the text line by line into types and samples, then checks the histograms once all samples
// are known. Broken rules are collected and not thrown, so one scrape can report several. A line
// too broken to read further is dropped, while one with a lesser fault still yields its sample.
Scrape Parse(const std::string& text) {
    Scrape out;
    // The patterns are static because building a regex is slow and the tests parse scrapes
    // repeatedly while they wait for a gauge.
    static const std::regex metricName("[a-zA-Z_:][a-zA-Z0-9_:]*");
    static const std::regex labelName("[a-zA-Z_][a-zA-Z0-9_]*");
    static const std::regex help("# HELP ([a-zA-Z_:][a-zA-Z0-9_:]*) .*");
    static const std::regex type("# TYPE ([a-zA-Z_:][a-zA-Z0-9_:]*) (counter|gauge|histogram|summary|untyped)");
    std::set<std::string> finished;  // families whose group of lines has ended
    std::string current;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Checked on the whole text, because getline returns a last line the same way with or without
    // its line feed.
    if (text.empty() || text.back() != '\n') out.faults.push_back("the text does not end with a line feed");
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = "line " + std::to_string(number) + " (" + line + "): ";
        std::smatch m;
        std::string family;
        // With position 0, rfind tests just the start of the line and does not search the rest.
        if (line.rfind("#", 0) == 0) {
            if (std::regex_match(line, m, help)) {
                family = m[1];
            } else if (std::regex_match(line, m, type)) {
                family = m[1];
                if (out.types.count(family)) out.faults.push_back(where + "a second TYPE");
                out.types[family] = m[2];
            } else {
                // `current` stays as it is, so a comment between two lines of a family does not
                // split its group. A TYPE line with an unknown kind lands here too, and samples of
                // that undeclared family are then reported as coming before their TYPE.
                continue;  // a comment
            }
        } else {
            if (line.empty()) {
                out.faults.push_back(where + "an empty line");
                continue;
            }
            Sample s;
            // `i` is the reading position for the rest of the line. Each step below leaves it on
            // the first character not yet read.
            size_t i = 0;
            while (i < line.size() && line[i] != '{' && line[i] != ' ') ++i;
            s.name = line.substr(0, i);
            if (!std::regex_match(s.name, metricName)) out.faults.push_back(where + "a bad metric name");
            if (i < line.size() && line[i] == '{') {
                ++i;
                while (i < line.size() && line[i] != '}') {
                    const size_t eq = line.find('=', i);
                    // The length is tested before line[eq + 1] is read, for a line that ends right
                    // after the equals sign.
                    if (eq == std::string::npos || eq + 1 >= line.size() || line[eq + 1] != '"') {
                        out.faults.push_back(where + "a label without a quoted value");
                        // `i` still stands at the start of the label, so the line normally fails
                        // the check for a space below as well and is dropped.
                        break;
                    }
                    const std::string label = line.substr(i, eq - i);
                    if (!std::regex_match(label, labelName)) out.faults.push_back(where + "a bad label name");
                    std::string value;
                    // Skips the equals sign and the opening quote. For a="1" with eq at 1, the
                    // value starts at 3.
                    size_t j = eq + 2;
                    for (; j < line.size() && line[j] != '"'; ++j) {
                        if (line[j] == '\\') {
                            // The format knows three escapes in a label value: backslash, double
                            // quote and n.
                            if (j + 1 >= line.size() || std::string("\\\"n").find(line[j + 1]) == std::string::npos) {
                                out.faults.push_back(where + "a bad escape in a label value");
                            }
                            // Steps onto the escaped character, so an escaped quote is added to
                            // the value and does not end the loop.
                            ++j;
                        }
                        value += line[j];
                    }
                    if (s.labels.count(label)) out.faults.push_back(where + "a repeated label");
                    s.labels[label] = value;
                    // Normally the place after the closing quote. If the quote is missing, `j` has
                    // run to the end of the line and `i` now lies past it.
                    i = j + 1;
                    // The comma is skipped if present, so a trailing comma before the closing
                    // brace is accepted, as the format allows.
                    if (i < line.size() && line[i] == ',') ++i;
                }
                // Tested with >= because an unclosed quote leaves `i` beyond the end and not at
                // it.
                if (i >= line.size()) {
                    out.faults.push_back(where + "labels not closed");
                    continue;
                }
                ++i;
            }
            if (i >= line.size() || line[i] != ' ') {
                out.faults.push_back(where + "no space before the value");
                continue;
            }
            // Splits at white space. The timestamp is optional, and whatever is absent stays an
            // empty string, which ParseValue refuses if it is the value itself.
            std::istringstream rest(line.substr(i + 1));
            std::string value, timestamp, more;
            rest >> value >> timestamp >> more;
            if (!ParseValue(value, s.value)) out.faults.push_back(where + "a bad value");
            if (!timestamp.empty() && timestamp.find_first_not_of("-0123456789") != std::string::npos) {
                out.faults.push_back(where + "a bad timestamp");
            }
            if (!more.empty()) out.faults.push_back(where + "text after the value");
            // Uses the types seen up to this line, so a histogram's bucket placed before its TYPE
            // keeps its full name and fails the next check.
            family = FamilyOf(s.name, out.types);
            if (!out.types.count(family)) out.faults.push_back(where + "a sample before its family's TYPE");
            out.samples.push_back(s);
        }
        // A family's lines come as one group.
        if (family != current) {
            // For lines of the families a, b, a, the change to b puts a into `finished`, and the
            // third line then finds it there. HELP, TYPE and sample lines all count as part of a
            // group.
            if (finished.count(family)) out.faults.push_back(where + "family " + family + " in two groups");
            if (!current.empty()) finished.insert(current);
            current = family;
        }
    }
    // Histograms: per label set, buckets by rising le, cumulative, +Inf last and equal to _count.
    for (const auto& [family, kind] : out.types) {
        if (kind != "histogram") continue;
        // Keyed by the labels without `le`, so the buckets of one route are not compared with
        // those of another. The pairs of bound and count keep the order of the text, because that
        // order is itself under test.
        std::map<std::map<std::string, std::string>, std::vector<std::pair<double, double>>> buckets;
        for (const auto& s : out.samples) {
            if (s.name != family + "_bucket") continue;
            // A copy, since `le` is erased from it below and the stored sample must keep its
            // labels.
            auto labels = s.labels;
            double le = 0;
            if (!labels.count("le") || !ParseValue(labels["le"], le)) {
                out.faults.push_back(family + ": a bucket without a numeric le");
                continue;
            }
            labels.erase("le");
            buckets[labels].push_back({le, s.value});
        }
        if (buckets.empty()) out.faults.push_back(family + ": a histogram without buckets");
        for (const auto& [labels, series] : buckets) {
            for (size_t k = 1; k < series.size(); ++k) {
                // Written as a negated comparison so that a NaN bound, which is not greater than
                // anything, counts as a fault too.
                if (!(series[k].first > series[k - 1].first)) out.faults.push_back(family + ": le not rising");
                if (series[k].second < series[k - 1].second) out.faults.push_back(family + ": buckets not cumulative");
            }
            // back() is valid here: a label set enters the map together with its first bucket.
            if (series.back().first != HUGE_VAL) out.faults.push_back(family + ": no +Inf bucket last");
            // A missing _count reads as -1, which no bucket count equals, so the same comparison
            // reports it.
            const double count = out.Value(family + "_count", labels);
            if (count != series.back().second) out.faults.push_back(family + ": +Inf bucket differs from _count");
            // Relies on the observed values not being negative, as with durations and batch sizes,
            // so a result below zero means that the sample is missing.
            if (out.Value(family + "_sum", labels) < 0) out.faults.push_back(family + ": no _sum");
        }
    }
    return out;
}

// Gives each test a temporary directory of its own, which holds the database of the servers it
// starts and is removed afterwards.
class MetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the X
        // characters in place.
        char tmpl[] = "/tmp/vantile-metrics-test.XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Servers started by one test share a database file, so a test ends one before it starts the
    // next. The result may be a server that failed to start; the caller has to check Started().
    std::unique_ptr<ServerProcess> Start(std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", "sqlite:" + _dir + "/db.sqlite"});
        return std::make_unique<ServerProcess>(args, servertest::KeysEnv(APP_ID, REST_KEY));
    }

    static httplib::Headers Keys(const std::string& session = "") {
        return servertest::ParseKeys(APP_ID, REST_KEY, session);
    }

    std::string _dir;
};

TEST_F(MetricsTest, AScrapeFollowsTheFormatAndCountsWhatHappened) {
    // At this rate the second account created below is refused with 429, which gives the refusal
    // counters something to count.
    auto server = Start({"--account-rate", "1"});
    ASSERT_TRUE(server->Started()) << server->ErrorOutput();
    ASSERT_GT(server->AdminPort(), 0);
    httplib::Client api("127.0.0.1", server->Port());
    api.set_read_timeout(10, 0);
    // Keeps this connection open until the scrape, where the gauge of open connections must show
    // at least one.
    api.set_keep_alive(true);

    auto made = api.Post("/parse/classes/Account", Keys(), "{}", "application/json");
    ASSERT_TRUE(made && made->status == 201);
    const std::string account = json::parse(made->body)["objectId"];
    const std::string session = json::parse(made->body)["sessionToken"];
    auto refused = api.Post("/parse/classes/Account", Keys(), "{}", "application/json");
    ASSERT_TRUE(refused && refused->status == 429);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(api.Get("/parse/classes/EditStage", Keys()));
    auto missing = api.Get("/parse/classes/EditStage/abcdefghij", Keys());
    ASSERT_TRUE(missing && missing->status == 404);
    auto sponsor =
        api.Post("/parse/classes/Sponsor", Keys(session),
                 json{{"account", account}, {"sponsorName", "Ann"}, {"isDelete", false}}.dump(), "application/json");
    ASSERT_TRUE(sponsor && sponsor->status == 201) << (sponsor ? sponsor->body : "");
    const std::string sponsorId = json::parse(sponsor->body)["objectId"];
    auto saved =
        api.Put("/parse/classes/Sponsor/" + sponsorId, Keys(session), R"({"sponsorName":"Bo"})", "application/json");
    ASSERT_TRUE(saved && saved->status == 200);
    // The fourth request counted under "find", after the three plain ones above, and the one that
    // gives the "pattern" work gauge a reason to move.
    auto pattern = api.Get(R"(/parse/classes/EditStage?where={"code":{"$regex":"A"}})", Keys());
    ASSERT_TRUE(pattern && pattern->status == 200);

    // Never on the public address.
    auto publicScrape = api.Get("/metrics");
    ASSERT_TRUE(publicScrape);
    // This refused request is itself counted, as the single 404 of the route "none" checked below.
    EXPECT_EQ(publicScrape->status, 404);
    EXPECT_EQ(publicScrape->body.find("vantile_http_requests_total"), std::string::npos);

    httplib::Client admin("127.0.0.1", server->AdminPort());
    admin.set_read_timeout(10, 0);
    auto scraped = admin.Get("/metrics");
    ASSERT_TRUE(scraped);
    ASSERT_EQ(scraped->status, 200);
    EXPECT_EQ(scraped->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    const Scrape scrape = Parse(scraped->body);
    // Each broken rule becomes a failure of its own, with its line or family in the message.
    for (const auto& fault : scrape.faults) ADD_FAILURE() << fault;

    // The expected counts are exact, so any request added above has to be added to these numbers
    // as well.
    auto requests = [&](const std::string& route, const std::string& status) {
        return scrape.Value("vantile_http_requests_total", {{"route", route}, {"status", status}});
    };
    EXPECT_EQ(requests("create_account", "201"), 1);
    EXPECT_EQ(requests("create_account", "429"), 1);
    EXPECT_EQ(requests("find", "200"), 4);
    EXPECT_EQ(requests("fetch", "404"), 1);
    EXPECT_EQ(requests("create", "201"), 1);
    EXPECT_EQ(requests("save", "200"), 1);
    EXPECT_EQ(requests("none", "404"), 1);
    EXPECT_EQ(scrape.Value("vantile_http_request_duration_seconds_count", {{"route", "find"}}), 4);
    EXPECT_EQ(scrape.Value("vantile_rate_limit_refusals_total", {{"limit", "account"}}), 1);
    // Value() gives -1 for a missing sample, so this also requires the counter to be exposed
    // before its first refusal.
    EXPECT_EQ(scrape.Value("vantile_rate_limit_refusals_total", {{"limit", "write"}}), 0);
    EXPECT_GE(scrape.Value("vantile_open_connections", {}), 1);  // the API client's keep-alive connection
    // The last answer's bytes may reach the client a moment before its loop counts it sent.
    EXPECT_LE(scrape.Value("vantile_answers_waiting", {}), 1);
    // A gauge that the last answer moves a moment after the client has it: read again until it settles.
    auto settled = [&admin](const std::string& name, const std::map<std::string, std::string>& labels) {
        // Starts at a value other than 0 so that at least one scrape is made. The last value read
        // is returned, so a gauge that stays up shows in the failure message, and a missing sample
        // ends as -1 after the ten seconds.
        double value = -1;
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             value != 0 && std::chrono::steady_clock::now() < until;) {
            auto again = admin.Get("/metrics");
            value = again ? Parse(again->body).Value(name, labels) : -1;
            if (value != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return value;
    };
    EXPECT_EQ(settled("vantile_answers_waiting", {}), 0);
    EXPECT_EQ(scrape.Value("vantile_store_write_queue_depth", {}), 0);
    // The creates and the save reached the store's commits.
    EXPECT_GE(scrape.Value("vantile_store_commit_batch_size_sum", {}), 3);
    EXPECT_EQ(settled("vantile_costly_work_running", {{"work", "pattern"}}), 0);
    EXPECT_EQ(scrape.Value("vantile_costly_work_refused_total", {{"work", "replay"}}), 0);
    // Looks for the TYPE lines, which also covers the waiting gauge, a family whose value is not
    // checked above.
    for (const char* family :
         {"vantile_http_requests_total", "vantile_http_request_duration_seconds", "vantile_open_connections",
          "vantile_answers_waiting", "vantile_store_write_queue_depth", "vantile_store_commit_batch_size",
          "vantile_costly_work_running", "vantile_costly_work_waiting", "vantile_costly_work_refused_total",
          "vantile_rate_limit_refusals_total"}) {
        EXPECT_TRUE(scrape.types.count(family)) << family;
    }
    auto other = admin.Get("/parse/classes/EditStage", Keys());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);  // the admin address serves nothing else
}

TEST_F(MetricsTest, TheAdminAddressCanBeSwitchedOffAndRefusesBadValues) {
    auto off = Start({"--admin-listen", "off"});
    ASSERT_TRUE(off->Started()) << off->ErrorOutput();
    EXPECT_EQ(off->AdminPort(), 0);
    // Ends the first server before others are started on the same database file.
    off.reset();
    // In turn: no port, a port above 65535, and no host.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:99999", ":80"}) {
        auto refused = Start({"--admin-listen", bad});
        EXPECT_FALSE(refused->Started()) << bad;
        EXPECT_EQ(refused->WaitExit(), 2) << bad;
        // The message has to name the option, so that the operator can see which argument was
        // refused.
        EXPECT_NE(refused->ErrorOutput().find("--admin-listen"), std::string::npos) << bad;
    }
}

}  // namespace
