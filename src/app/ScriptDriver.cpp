// Headless script commands.
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// Dropping '\r' lets scripts with Windows line ends work. Text of blanks only gives an empty
// string, which _RunLine skips.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool ParseNumber(const std::string& text, double* value) {
    std::istringstream in(text);
    in >> *value;
    // The whole text must be the number: "3x" stops before the end and fails, as do negative and
    // non-finite values. Callers trim the text first, since a trailing blank would fail too.
    return in && in.eof() && std::isfinite(*value) && *value >= 0;
}

}  // namespace

// Walks from the root of the dump along the key's parts, then compares the value found there.
// *actual gets that value as JSON, or "(missing)" when a part leads nowhere, for the error
// message.
bool ScriptDriver::Matches(const nlohmann::ordered_json& dump, const std::string& key, const std::string& value,
                           std::string* actual) {
    std::vector<std::string> parts;
    std::istringstream in(key);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    const nlohmann::ordered_json* node = &dump;
    size_t i = 0;
    while (i < parts.size()) {
        bool stepped = false;
        if (node->is_object()) {
            // Keys may hold '/' themselves (object paths): take the longest one that matches.
            for (size_t end = parts.size(); end > i && !stepped; --end) {
                // For "texts/Root/Menu/Title" the whole key is tried first, then shorter ones down
                // to "texts". From there "Root/Menu/Title" is tried in one piece and fits an
                // object path. A match is final; shorter ones are not tried later.
                std::string joined = parts[i];
                for (size_t k = i + 1; k < end; ++k) joined += "/" + parts[k];
                if (node->contains(joined)) {
                    node = &(*node)[joined];
                    i = end;
                    stepped = true;
                }
            }
        } else if (node->is_array() && !parts[i].empty() &&
                   parts[i].find_first_not_of("0123456789") == std::string::npos &&
                   std::stoul(parts[i]) < node->size()) {
            // Only digits below the array's size get here, so "windows/0" is the first open window
            // and an index past the end is reported as missing.
            node = &(*node)[std::stoul(parts[i])];
            ++i;
            stepped = true;
        }
        if (!stepped) {
            *actual = "(missing)";
            return false;
        }
    }
    *actual = node->dump();
    // Parsing without exceptions: text that is no JSON is discarded and compared as a plain string
    // below. So 3 matches a number, TITLE matches the string "TITLE", and 3 also matches the
    // string "3" through the second test.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(value, nullptr, false);
    if (!expected.is_discarded() && expected == *node) return true;
    return node->is_string() && node->get<std::string>() == value;
}

// Returns 0 when the line succeeded or had nothing to do, 1 when an expectation did not hold, and
// 2 when the command was malformed or could not be carried out. *error is meant for the last two.
int ScriptDriver::_RunLine(const std::string& raw, std::ostream& out, std::string* error) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return 0;
    // Only the first space separates the command, so the rest keeps its inner spaces, as "type"
    // needs. Spaces at its ends are trimmed.
    const size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));

    if (command == "wait" || command == "frames") {
        double amount = 0;
        if (!ParseNumber(rest, &amount)) {
            *error = command + " needs a non-negative number";
            return 2;
        }
        // A wait is rounded up to whole frames. The small subtraction absorbs division error: 1
        // second at 1/60 may come out slightly above 60 and would otherwise take 61 frames. A
        // fractional "frames" count is cut, 2.7 to 2.
        const int frames = command == "wait" ? static_cast<int>(std::ceil(amount / _target.FrameTime() - 1e-6))
                                             : static_cast<int>(amount);
        _target.Frames(frames);
        return 0;
    }
    if (command == "tap") {
        if (rest.empty()) {
            *error = "tap needs a path";
            return 2;
        }
        return _target.Tap(rest, error) ? 0 : 2;
    }
    if (command == "tapxy") {
        std::istringstream in(rest);
        float x = 0, y = 0;
        if (!(in >> x >> y)) {
            *error = "tapxy needs two numbers";
            return 2;
        }
        _target.TapXY(x, y);
        return 0;
    }
    if (command == "press" || command == "move") {
        std::istringstream in(rest);
        float x = 0, y = 0;
        std::string extra;
        if (!(in >> x >> y) || (in >> extra)) {
            *error = command + " needs X Y";
            return 2;
        }
        if (command == "press") {
            _target.Press(x, y);
        } else {
            _target.Move(x, y);
        }
        return 0;
    }
    if (command == "release") {
        if (!rest.empty()) {
            *error = "release takes no arguments";
            return 2;
        }
        _target.Release();
        return 0;
    }
    if (command == "drag") {
        std::istringstream in(rest);
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!(in >> x1 >> y1 >> x2 >> y2)) {
            *error = "drag needs X1 Y1 X2 Y2 [SECONDS]";
            return 2;
        }
        double seconds = 0.3;
        std::string more;
        // Without a fifth word the default of 0.3 seconds stands.
        if (in >> more && !ParseNumber(more, &seconds)) {
            *error = "drag needs a non-negative number of seconds";
            return 2;
        }
        // Press, then one move per frame along the line (at least one), then release at the end.
        const int steps = std::max(1, static_cast<int>(std::ceil(seconds / _target.FrameTime() - 1e-6)));
        _target.Press(x1, y1);
        for (int i = 1; i <= steps; ++i) {
            // Runs from 1/steps to exactly 1, so the last move is at the end point, where the
            // release, which has no position, then happens. At 1/60 second per frame, 0.3 seconds
            // makes 18 moves.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            _target.Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        _target.Release();
        return 0;
    }
    if (command == "swipe") {
        if (rest != "left" && rest != "right" && rest != "up" && rest != "down") {
            *error = "swipe needs left, right, up or down";
            return 2;
        }
        _target.Swipe(rest);
        return 0;
    }
    if (command == "key") return _target.Key(rest, error) ? 0 : 2;
    if (command == "type") {
        _target.Type(rest);
        return 0;
    }
    if (command == "focus") {
        if (rest != "lost" && rest != "gained") {
            *error = "focus needs lost or gained";
            return 2;
        }
        _target.Focus(rest == "gained");
        return 0;
    }
    if (command == "dump") {
        out << _target.Dump().dump() << "\n";
        return 0;
    }
    if (command == "screenshot") {
        if (rest.empty()) {
            *error = "screenshot needs a file name";
            return 2;
        }
        return _target.Screenshot(rest, error) ? 0 : 2;
    }
    if (command == "expect") {
        // The key ends at the first space, so it cannot contain one, while the value can.
        const size_t gap = rest.find(' ');
        if (gap == std::string::npos) {
            *error = "expect needs KEY VALUE";
            return 2;
        }
        const std::string key = rest.substr(0, gap);
        const std::string value = Trim(rest.substr(gap + 1));
        std::string actual;
        // Takes a fresh dump for each expectation, without advancing the game.
        if (Matches(_target.Dump(), key, value, &actual)) return 0;
        *error = "expected " + key + " = " + value + ", got " + actual;
        return 1;
    }
    *error = "unknown command '" + command + "'";
    return 2;
}

// Stops at the first line that fails and returns its status, with the line number, counted from 1
// and including blank lines and comments, in the message. A script that runs to its end gives 0.
int ScriptDriver::Run(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::string error;
        int status = _RunLine(line, out, &error);
        // Checked after every line that succeeded, so a stalled backend ends the script at the
        // command during which it showed. A command's own error takes precedence.
        if (status == 0 && !_target.Fault().empty()) {
            error = _target.Fault();
            status = 2;
        }
        if (status != 0) {
            err << "script line " << number << ": " << error << "\n";
            return status;
        }
    }
    return 0;
}
