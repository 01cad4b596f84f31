// Game time, real time, fixed steps, timers and tweens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Tweens.h"

namespace {

// Steps scenes by fixed frame lengths and counts what came due, which pins down the clock each
// mechanism follows: timers keep running while game time stands still, and fixed steps slow down
// with it. The ease curves are checked as plain functions, and a last test runs tweens to their
// end or to the death of their object.
TEST(TimeTest, TimersRunOnRealTimeWhateverTheTimeScale) {
    engine::Scene scene;
    scene.time().timeScale = 0.0f;  // game time stands still
    std::vector<int> fired;
    scene.timers().After(0.23, nullptr, [&] { fired.push_back(1); });
    scene.timers().After(0.1, nullptr, [&] { fired.push_back(2); });
    for (int i = 0; i < 13; ++i) scene.Tick(1.0f / 60.0f);  // 0.2167 s
    EXPECT_EQ(fired, std::vector<int>{2});
    scene.Tick(1.0f / 60.0f);  // 0.2333 s
    // The order is by due time, not by the order of the After calls.
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
    EXPECT_DOUBLE_EQ(scene.time().time, 0.0);
}

TEST(TimeTest, FixedStepsFollowGameTime) {
    engine::Scene scene;
    struct Counter : engine::Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& counter = scene.CreateObject("c").AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    // One second of game time holds 50 steps of 0.02 s; the tolerance of one covers a step that
    // rounding moves across the last frame.
    EXPECT_NEAR(counter.fixed, 50, 1);
    scene.time().timeScale = 0.5f;
    counter.fixed = 0;
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_NEAR(counter.fixed, 25, 1);
}

TEST(TimeTest, CancelledAndOrphanedTimersNeverFire) {
    engine::Scene scene;
    engine::GameObject& owner = scene.CreateObject("owner");
    int fired = 0;
    const auto id = scene.timers().After(0.01, nullptr, [&] { ++fired; });
    scene.timers().Cancel(id);
    scene.timers().After(0.05, &owner, [&] { ++fired; });
    // The owner goes at the end of the first tick, at 0.02 s, before its timer is due at 0.05 s.
    scene.Destroy(&owner);
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene.timers().Pending(), 0u);
}

struct EaseCase {
    engine::Ease ease;
    float mid;  // value at t = 0.5
};

// Runs the test body below once for each EaseCase listed in the instantiation; a curve missing
// there is not checked.
class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndBendsAsNamed) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.mid, 1e-3f);
}

// The back curves leave the 0 to 1 range on purpose: OUT_BACK overshoots to about 1.088 and
// IN_BACK mirrors it, 1 - 1.0876975 = -0.0876975.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    testing::Values(EaseCase{engine::Ease::LINEAR, 0.5f}, EaseCase{engine::Ease::IN_QUAD, 0.25f},
                    EaseCase{engine::Ease::OUT_QUAD, 0.75f}, EaseCase{engine::Ease::IN_OUT_QUAD, 0.5f},
                    EaseCase{engine::Ease::IN_CUBIC, 0.125f}, EaseCase{engine::Ease::OUT_CUBIC, 0.875f},
                    EaseCase{engine::Ease::IN_SINE, 0.29289f}, EaseCase{engine::Ease::OUT_BACK, 1.0876975f},
                    EaseCase{engine::Ease::IN_BACK, -0.0876975f}));

TEST(TweenTest, ReachesTheTargetExactlyAndDiesWithItsObject) {
    engine::Scene scene;
    engine::GameObject& a = scene.CreateObject("a");
    engine::GameObject& b = scene.CreateObject("b");
    float va = 0.0f;
    float vb = 0.0f;
    bool done = false;
    scene.tweens().To(
        &a, 0.9f, 1.0f, 0.1f, engine::Ease::IN_QUAD, [&](float v) { va = v; }, [&] { done = true; });
    scene.tweens().To(&b, 0.0f, 5.0f, 1.0f, engine::Ease::LINEAR, [&](float v) { vb = v; });
    scene.Tick(0.05f);
    // Half the time gives 0.5 * 0.5 = 0.25 of the way: 0.9 + 0.1 * 0.25 = 0.925.
    EXPECT_NEAR(va, 0.925f, 1e-4f);
    scene.Destroy(&b);
    for (int i = 0; i < 5; ++i) scene.Tick(0.05f);
    EXPECT_FLOAT_EQ(va, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_LT(vb, 5.0f);
    // Only 0.3 s have passed, so b's one-second tween would still be active had it not gone with
    // b.
    EXPECT_EQ(scene.tweens().Active(), 0u);
}

}  // namespace
