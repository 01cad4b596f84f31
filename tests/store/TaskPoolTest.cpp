// The pool for costly work: beyond its threads and its queue it refuses at once, and it runs
// everything it took.
#include "store/TaskPool.h"

#include <atomic>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TaskPoolTest, RefusesBeyondItsThreadsAndQueueAndRunsAllItTook) {
    std::atomic<int> ran{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    {
        store::TaskPool pool(1, 1);
        ASSERT_TRUE(pool.TrySubmit([&] {
            started.set_value();
            released.wait();
            ++ran;
        }));
        ASSERT_EQ(started.get_future().wait_for(10s), std::future_status::ready);
        EXPECT_TRUE(pool.TrySubmit([&] { ++ran; })) << "one may wait";
        EXPECT_FALSE(pool.TrySubmit([&] { ++ran; })) << "a second may not";
        release.set_value();
    }
    EXPECT_EQ(ran.load(), 2) << "the pool ends only after running what it took";

    store::TaskPool onCaller(0, 0);
    EXPECT_TRUE(onCaller.TrySubmit([&] { ++ran; }));
    EXPECT_EQ(ran.load(), 3) << "without threads a task runs on the caller's thread";
}

}  // namespace
