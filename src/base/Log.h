// The debug log: local faults go here instead of reaching the player.
#pragma once

#include <functional>
#include <string_view>

namespace base {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Replaces where log lines go (stderr by default); an empty sink silences the log.
void SetSink(Sink sink);
void Write(LogLevel level, std::string_view message);

inline void Debug(std::string_view m) { Write(LogLevel::DEBUG, m); }
inline void Info(std::string_view m) { Write(LogLevel::INFO, m); }
inline void Warning(std::string_view m) { Write(LogLevel::WARNING, m); }
inline void Error(std::string_view m) { Write(LogLevel::ERROR, m); }

}  // namespace Log
}  // namespace base
