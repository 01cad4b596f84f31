// A record clock for tests: each reading is one millisecond after the one before, from a fixed
// start, so records made one after another have distinct, ordered times without sleeping.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "store/RecordIds.h"

namespace testsupport {

// 2026-12-01T00:00:00.000Z
inline constexpr std::chrono::system_clock::time_point CLOCK_START{std::chrono::seconds(1796083200)};

// Copies share one count, so two stores on one file step together.
inline store::RecordClock SteppingClock() {
    auto readings = std::make_shared<std::atomic<int64_t>>(0);
    return [readings] { return CLOCK_START + std::chrono::milliseconds(readings->fetch_add(1)); };
}

}  // namespace testsupport
