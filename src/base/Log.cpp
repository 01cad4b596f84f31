// Debug log with a replaceable sink.
#include "base/Log.h"

#include <cstdio>
#include <utility>

namespace base::Log {
namespace {

// Hands messages to one shared sink, which prints to stderr and drops debug lines until SetSink
// replaces it.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG: return "debug";
        case LogLevel::INFO: return "info";
        case LogLevel::WARNING: return "warning";
        case LogLevel::ERROR: return "error";
    }
    return "?";
}

Sink& CurrentSink() {
    // Built on first use, so logging during another file's static initialisation still finds a
    // sink.
    static Sink sink = [](LogLevel level, std::string_view message) {
        if (level == LogLevel::DEBUG) return;
        // The precision bounds the print, as a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    };
    return sink;
}

}  // namespace

void SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) sink(level, message);
}

}  // namespace base::Log
