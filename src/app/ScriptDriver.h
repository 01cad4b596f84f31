// Reads a headless script, one command per line, and runs it against the game.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a script can do to the game; the headless host implements it.
class IScriptTarget {
public:
    virtual ~IScriptTarget() = default;
    virtual void Frames(int count) = 0;
    virtual double FrameTime() const = 0;
    // Press and release at the centre of the object at path, routed as a finger's press; false
    // (with error) when there is none, or when that point is off screen, outside the object's
    // scroll view or covered by something that would take the press.
    virtual bool Tap(const std::string& path, std::string* error) = 0;
    virtual void TapXY(float x, float y) = 0;
    // One frame each: the pointer goes down at (x, y), moves there while held, or comes up
    // where it is. Frames between them keep it held.
    virtual void Press(float x, float y) = 0;
    virtual void Move(float x, float y) = 0;
    virtual void Release() = 0;
    virtual void Swipe(const std::string& direction) = 0;
    virtual bool Key(const std::string& name, std::string* error) = 0;
    virtual void Type(const std::string& text) = 0;
    virtual nlohmann::ordered_json Dump() = 0;
    virtual bool Screenshot(const std::string& file, std::string* error) = 0;
    // The application goes to the background (false) or comes back (true).
    virtual void Focus(bool gained) = 0;
    // Why the game cannot go on (its backend stalled); empty while it can.
    virtual std::string Fault() const = 0;
};

class ScriptDriver {
public:
    explicit ScriptDriver(IScriptTarget& target) : _target(target) {}

    // Runs every line; stops at the first failure. Dumps go to out, errors to err.
    // Returns 0 on success, 1 when an expectation failed, 2 for a bad command or path or when the
    // game cannot go on.
    int Run(std::istream& script, std::ostream& out, std::ostream& err);

    // `expect` compares a dump value found by a '/' separated path (e.g. "pieces/0/number")
    // with VALUE read as JSON, or as a plain text when it is not JSON.
    static bool Matches(const nlohmann::ordered_json& dump, const std::string& key, const std::string& value,
                        std::string* actual);

private:
    int _RunLine(const std::string& line, std::ostream& out, std::string* error);

    IScriptTarget& _target;
};
