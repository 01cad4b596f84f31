// Object ids, session tokens and record times.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace store {

// Ten letters and digits from the operating system's secure random source.
std::string NewObjectId();
// "r:" and 32 hex digits of secure randomness; only its hash is ever stored.
std::string NewSessionToken();
// Hex SHA-256 of a token, the form in which tokens are kept.
std::string HashToken(std::string_view token);
// True for ten ASCII letters or digits.
bool IsObjectId(std::string_view id);

// "2026-12-22T23:08:27.426Z": UTC with exactly three fractional digits.
std::string FormatRecordTime(std::chrono::system_clock::time_point t);

// Where a store reads the time it stamps on records; tests pass one that steps, so no test sleeps
// to tell two records apart. Called from any request thread.
using RecordClock = std::function<std::chrono::system_clock::time_point()>;
RecordClock WallClock();

}  // namespace store
