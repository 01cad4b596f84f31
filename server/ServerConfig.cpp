// Parses the start-up settings; a missing key is an error, never a default.
#include "ServerConfig.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace server {

namespace {

// Command-line arguments, environment variables and an optional config file become one
// ServerConfig, or the message for the first problem met. The arguments are read first, because
// one of them names the config file; then the environment, then the file, whose values replace the
// environment's. Lists and the public address are checked only after all sources are in, so a bad
// environment value that the file replaces does no harm. The helpers judge single values and
// report false or a short phrase, which ParseServerConfig turns into the full message.
bool ParseInt(const std::string& s, int min, int max, int& out) {
    // Nine digits always fit an int, so atoi below cannot overflow. Leading zeros count towards
    // the length; signs and spaces fail the digit test.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    // Written before the range check, so a caller must not use the number after a false.
    out = std::atoi(s.c_str());
    return out >= min && out <= max;
}

std::string Trim(const std::string& s) {
    // Trimming the carriage return lets config files with Windows line endings work.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "https://host[:port]" or "*": anything else would never equal a browser's Origin header.
bool ParseOrigins(const std::string& text, std::vector<std::string>& out) {
    // The list is replaced here, while ParseRanges adds to what its caller already has.
    out.clear();
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return true;
        const bool any = cur == "*";
        const bool web = (cur.rfind("http://", 0) == 0 || cur.rfind("https://", 0) == 0) && cur.back() != '/';
        if (!any && !web) return false;
        out.push_back(cur);
        cur.clear();
        return true;
    };
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t') {
            if (!flush()) return false;
        } else {
            cur.push_back(c);
        }
    }
    // The last item has no separator after it, so it is ended here.
    return flush();
}

// Networks separated by commas or spaces, each added to `out`; false at the first that is none.
bool ParseRanges(const std::string& text, std::vector<AddressRange>& out) {
    std::string cur;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The extra pass past the end acts as a comma, so the last network is parsed by the same
        // code as the others.
        const char c = i < text.size() ? text[i] : ',';
        if (c != ',' && c != ' ' && c != '\t') {
            cur.push_back(c);
            continue;
        }
        if (cur.empty()) continue;
        const auto range = AddressRange::Parse(cur);
        // Networks before the bad one stay in the list, so a caller should give up on false.
        if (!range) return false;
        out.push_back(*range);
        cur.clear();
    }
    return true;
}

constexpr const char* PROXY_HELP = "takes networks such as 10.0.0.0/8, 2001:db8::/32 or a single address";

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// "[v6 address]" or a name of letters, digits, dots and hyphens, then an optional ":PORT".
std::string AuthorityProblem(const std::string& authority) {
    // Checked before the split at the colon; otherwise "user:pw@host" would be reported as a bad
    // port.
    if (authority.find('@') != std::string::npos) return "a user name or password in it";
    std::string host = authority;
    std::string port;
    // The bracketed form comes first because the address itself holds colons. "[::1]:8080" gives
    // the host "[::1]" and the port "8080".
    if (!host.empty() && host[0] == '[') {
        const auto close = host.find(']');
        // A closing bracket at index 1 means "[]", with no address inside.
        if (close == std::string::npos || close == 1) return "an IPv6 host without its closing ]";
        for (char c : host.substr(1, close - 1)) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return "a bad IPv6 host";
        }
        const std::string rest = host.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return "something after the IPv6 host";
        if (!rest.empty()) port = rest.substr(1);
        host = host.substr(0, close + 1);
    } else if (const auto colon = host.find(':'); colon != std::string::npos) {
        // The split is at the first colon, so "a:b:80" leaves "b:80" as the port, which the digit
        // test below refuses.
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (port.empty()) return "an empty port";
    }
    if (host.empty()) return "no host";
    // A bracketed host was checked above, and its brackets and colons would fail this test.
    if (host[0] != '[') {
        for (char c : host) {
            if (!IsHostChar(c)) return std::string("the character '") + c + "' in its host";
        }
    }
    int number = 0;
    if (!port.empty() && !ParseInt(port, 1, 65535, number)) return "a port that is not 1 to 65535";
    return "";
}

}  // namespace

// Returns a phrase that fits after "has" in the caller's message, or an empty string when no
// problem was found.
std::string PublicUrlProblem(const std::string& url) {
    for (char c : url) {
        // Without the cast, bytes above 127 would be negative where char is signed and be taken
        // for control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "spaces or control characters in it";
    }
    if (url.find_first_of("?#") != std::string::npos) return "a query or fragment in it (the link adds its own)";
    size_t hostStart = 0;
    if (url.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (url.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return "no http:// or https:// at its start";
    }
    const size_t slash = url.find('/', hostStart);
    return AuthorityProblem(url.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart));
}

// When an option is repeated the last value wins, except for --trusted-proxy, which adds its
// networks each time.
store::Result<ServerConfig, std::string> ParseServerConfig(const std::vector<std::string>& args) {
    ServerConfig c;
    std::string listen;
    // The default goes through the same split and port check as a given value.
    std::string adminListen = "127.0.0.1:0";
    std::string configFile;
    std::optional<std::string> publicUrl;  // the command line's, which wins over the others
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as the value, even one that starts with "--", and moves the
        // index on so the loop does not read it as an option.
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--listen") {
            if (!next(listen)) return std::string("--listen needs HOST:PORT");
        } else if (a == "--admin-listen") {
            if (!next(adminListen)) return std::string("--admin-listen needs HOST:PORT or off");
        } else if (a == "--db") {
            if (!next(c.databaseUrl)) return std::string("--db needs a database URL");
        } else if (a == "--config") {
            if (!next(configFile)) return std::string("--config needs a file");
        } else if (a == "--threads") {
            // A missing value and a bad one share a message: ParseInt runs only if next found
            // something.
            if (!next(v) || !ParseInt(v, 1, 1024, c.threads)) return std::string("--threads needs 1 to 1024");
        } else if (a == "--db-connections") {
            if (!next(v) || !ParseInt(v, 1, 1024, c.dbConnections))
                return std::string("--db-connections needs 1 to 1024");
        } else if (a == "--query-timeout-ms") {
            if (!next(v) || !ParseInt(v, 1, 600000, c.queryTimeoutMs)) {
                return std::string("--query-timeout-ms needs 1 to 600000");
            }
        } else if (a == "--web-root") {
            if (!next(c.webRoot) || c.webRoot.empty()) return std::string("--web-root needs a folder");
        } else if (a == "--public-url") {
            if (!next(v)) return std::string("--public-url needs the address players open the page at");
            publicUrl = v;
        } else if (a == "--stages") {
            if (!next(c.stageList) || c.stageList.empty()) return std::string("--stages needs the stage list file");
        } else if (a == "--account-rate") {
            if (!next(v) || !ParseInt(v, 0, 1000000, c.accountsPerMinute)) {
                return std::string("--account-rate needs 0 (no limit) to 1000000 a minute");
            }
        } else if (a == "--network-account-rate") {
            if (!next(v) || !ParseInt(v, 0, 1000000, c.networkAccountsPerMinute)) {
                return std::string("--network-account-rate needs 0 (no limit) to 1000000 a minute");
            }
        } else if (a == "--server-account-rate") {
            if (!next(v) || !ParseInt(v, 0, 1000000, c.serverAccountsPerMinute)) {
                return std::string("--server-account-rate needs 0 (no limit) to 1000000 a minute");
            }
        } else if (a == "--trusted-proxy") {
            // The empty value is tested apart because ParseRanges accepts a text with no networks
            // in it.
            if (!next(v) || v.empty() || !ParseRanges(v, c.trustedProxies)) {
                return std::string("--trusted-proxy ") + PROXY_HELP;
            }
        } else if (a == "--write-rate") {
            if (!next(v) || !ParseInt(v, 0, 1000000, c.writesPerMinute)) {
                return std::string("--write-rate needs 0 (no limit) to 1000000 a minute");
            }
        } else if (a == "--pattern-rate") {
            if (!next(v) || !ParseInt(v, 0, 1000000, c.patternsPerMinute)) {
                return std::string("--pattern-rate needs 0 (no limit) to 1000000 a minute");
            }
        } else if (a == "--max-connections") {
            if (!next(v) || !ParseInt(v, 16, 1000000, c.maxConnections)) {
                return std::string("--max-connections needs 16 to 1000000");
            }
        } else if (a == "--max-connections-per-address") {
            if (!next(v) || !ParseInt(v, 1, 1000000, c.maxConnectionsPerAddress)) {
                return std::string("--max-connections-per-address needs 1 to 1000000");
            }
        } else if (a == "--request-timeout-ms") {
            if (!next(v) || !ParseInt(v, 100, 600000, c.requestTimeoutMs)) {
                return std::string("--request-timeout-ms needs 100 to 600000");
            }
        } else if (a == "--reports-to-hide") {
            if (!next(v) || !ParseInt(v, 1, 1000000, c.reportsToHide)) {
                return std::string("--reports-to-hide needs 1 to 1000000 accounts");
            }
        } else if (a == "--par-seconds") {
            char* end = nullptr;
            // With no value the end pointer stays null. Otherwise it marks the first unread
            // character, so "5s" is refused. The negated range test also refuses NaN, for which
            // every comparison is false.
            const double seconds = next(v) ? std::strtod(v.c_str(), &end) : 0;
            if (!end || *end != '\0' || !(seconds >= 0.001 && seconds <= 600)) {
                return std::string("--par-seconds needs 0.001 to 600");
            }
            // Fractions of a millisecond are cut off; the lower bound of 0.001 keeps the result at
            // 1 or more.
            c.parMs = int(seconds * 1000);
        } else if (a == "--par-states") {
            if (!next(v) || !ParseInt(v, 0, 1000000000, c.parStates)) {
                return std::string("--par-states needs 0 (as many as fit in 64 MB) to 1000000000");
            }
        } else if (a == "--accept-unproven-stages") {
            c.acceptUnprovenStages = true;
        } else if (a == "--access-log") {
            c.accessLog = true;
        } else {
            return "unknown option " + a;
        }
    }
    if (listen.empty()) return std::string("--listen HOST:PORT is required");
    // The last colon separates the port, so "[::1]:8080" keeps its address whole. A colon at index
    // 0 means there is no host.
    const auto colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::string("--listen needs HOST:PORT");
    c.host = listen.substr(0, colon);
    if (!ParseInt(listen.substr(colon + 1), 0, 65535, c.port)) return std::string("--listen has a bad port");
    // Tested before the colon search, which would refuse the word. The port -1 lies outside the
    // accepted 0 to 65535, so it cannot be mistaken for a given one.
    if (adminListen == "off") {
        c.adminPort = -1;
    } else {
        const auto adminColon = adminListen.rfind(':');
        if (adminColon == std::string::npos || adminColon == 0) {
            return std::string("--admin-listen needs HOST:PORT or off");
        }
        c.adminHost = adminListen.substr(0, adminColon);
        if (!ParseInt(adminListen.substr(adminColon + 1), 0, 65535, c.adminPort)) {
            return std::string("--admin-listen has a bad port");
        }
    }
    if (c.databaseUrl.empty()) return std::string("--db sqlite:PATH or --db postgresql://... is required");

    // The app ID and the keys have no command-line option; they come from the environment or the
    // config file.
    if (const char* e = std::getenv("VANTILE_APP_ID")) c.appId = e;
    if (const char* e = std::getenv("VANTILE_REST_KEY")) c.restKey = e;
    std::string origins;
    if (const char* e = std::getenv("VANTILE_CORS_ORIGINS")) origins = e;
    std::string proxies;
    if (const char* e = std::getenv("VANTILE_TRUSTED_PROXIES")) proxies = e;
    if (const char* e = std::getenv("VANTILE_PUBLIC_URL")) c.publicUrl = e;
    if (!configFile.empty()) {
        std::ifstream in(configFile);
        if (!in) return "cannot read config file " + configFile;
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            line = Trim(line);
            // A # starts a comment only at the beginning of a line; later in a line it belongs to
            // the value.
            if (line.empty() || line[0] == '#') continue;
            // Split at the first equals sign, so a value may contain more of them.
            const auto eq = line.find('=');
            if (eq == std::string::npos) return configFile + ":" + std::to_string(lineNo) + ": expected KEY=VALUE";
            const std::string key = Trim(line.substr(0, eq));
            const std::string value = Trim(line.substr(eq + 1));
            if (key == "VANTILE_APP_ID") {
                c.appId = value;
            } else if (key == "VANTILE_REST_KEY") {
                c.restKey = value;
            } else if (key == "VANTILE_CORS_ORIGINS") {
                origins = value;
            } else if (key == "VANTILE_TRUSTED_PROXIES") {
                proxies = value;
            } else if (key == "VANTILE_PUBLIC_URL") {
                c.publicUrl = value;
            } else if (key == "VANTILE_MASTER_KEY") {
                // Read from the config file alone; the environment is not asked for this key.
                c.masterKey = value;
            } else {
                // An unknown key stops the start, so a misspelled name is noticed rather than
                // ignored.
                return configFile + ":" + std::to_string(lineNo) + ": unknown key " + key;
            }
        }
    }
    if (!ParseOrigins(origins, c.corsOrigins)) {
        return std::string("VANTILE_CORS_ORIGINS takes origins such as https://example.org (scheme, host, port) or *");
    }
    // These networks join the ones from --trusted-proxy, but between the environment and the file
    // only the file's list counts.
    if (!ParseRanges(proxies, c.trustedProxies)) return std::string("VANTILE_TRUSTED_PROXIES ") + PROXY_HELP;
    // Applied last so that the command line wins; being optional, even an empty --public-url
    // replaces the other values.
    if (publicUrl) c.publicUrl = *publicUrl;
    if (!c.publicUrl.empty()) {
        // The check comes before the trailing slashes are removed: it guarantees a scheme and a
        // host, so the loop below stops before the text runs out.
        if (const std::string problem = PublicUrlProblem(c.publicUrl); !problem.empty()) {
            return "the public URL '" + c.publicUrl + "' (--public-url or VANTILE_PUBLIC_URL) has " + problem +
                   "; it takes the address players open the page at, such as https://play.example";
        }
        while (c.publicUrl.back() == '/') c.publicUrl.pop_back();
    }
    // Checked after both sources are read, so one value may come from the environment and the
    // other from the file.
    if (c.appId.empty() || c.restKey.empty()) {
        return std::string("VANTILE_APP_ID and VANTILE_REST_KEY must be set (environment or --config file)");
    }
    return c;
}

}  // namespace server
