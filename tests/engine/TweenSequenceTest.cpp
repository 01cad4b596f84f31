// Sequences, loops, delays and the ready-made tweens, stepped through the scene on real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenHelpers.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;

// Plays tweens and sequences in a scene and compares values and callback times at chosen moments.
// The fixture owns the scene, one object and a clock; RunTo moves clock and scene together in STEP
// frames, so its targets are absolute times that must not decrease within a test. Anything played
// later starts at the time the clock has reached. The moments checked fall on whole frames, where
// the expected values can be worked out by hand.
constexpr float STEP = 0.05f;

class TweenSequenceTest : public ::testing::Test {
protected:
    // Advances to `seconds` since the start in STEP frames; `now` is the time the frame reaches.
    void RunTo(double seconds) {
        // The half step absorbs rounding in the summed clock: for 0.25, a clock of about 0.2 still
        // runs a frame and one of about 0.25 stops, whichever side of the exact value it lies on.
        while (now + STEP / 2 < seconds) {
            // Moves first, so that a callback run inside Tick reads the time of its own frame.
            now += STEP;
            scene.Tick(STEP);
        }
    }
    engine::Scene scene;
    // Must stay below the scene, since members are initialised in the order they are declared.
    engine::GameObject& object = scene.CreateObject("object");
    double now = 0.0;
};

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> log;
    auto mark = [&](const char* what) {
        // The label pointer is captured by value because the parameter is gone by the time the
        // callback runs.
        return [&log, this, what] {
            // Adding 0.5 rounds to the nearest hundredth, so a clock slightly under 0.7 still
            // gives 70.
            log.push_back(what + std::string("@") + std::to_string(static_cast<int>(now * 100 + 0.5)));
        };
    };
    Sequence s;
    s.Append(Tween::Value(0, 10, 0.5f, [&](float v) { a = v; }))     // 0.0 - 0.5
        .Join(Tween::Value(0, 20, 0.25f, [&](float v) { b = v; }))   // 0.0 - 0.25
        .AppendInterval(0.2f)                                        // until 0.7
        .AppendCallback(mark("cb"))                                  // at 0.7
        .Append(Tween::Value(0, 30, 0.3f, [&](float v) { c = v; }))  // 0.7 - 1.0
        .InsertCallback(0.1f, mark("early"))
        .OnComplete(mark("done"));
    // Only the appended parts add up: 0.5 + 0.2 + 0.3. The join and the inserted callback lie
    // within that span.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    scene.tweens().Play(s);

    struct Check {
        double t;
        float a, b, c;
    };
    // The values are linear: at 0.1 a has run a fifth of its 0.5 s (2 of 10) and b two fifths of
    // its 0.25 s (8 of 20). The rows must ascend in time, since RunTo cannot go back.
    const Check checks[] = {
        {0.1, 2, 8, 0}, {0.25, 5, 20, 0}, {0.5, 10, 20, 0}, {0.7, 10, 20, 0}, {0.85, 10, 20, 15}, {1.0, 10, 20, 30},
    };
    for (const Check& k : checks) {
        RunTo(k.t);
        SCOPED_TRACE(k.t);
        EXPECT_NEAR(a, k.a, 1e-3f);
        EXPECT_NEAR(b, k.b, 1e-3f);
        EXPECT_NEAR(c, k.c, 1e-3f);
    }
    // The early callback was added last but comes first: time decides, not the order of the calls.
    EXPECT_EQ(log, (std::vector<std::string>{"early@10", "cb@70", "done@100"}));
    EXPECT_EQ(scene.tweens().Active(), 0u);
}

TEST_F(TweenSequenceTest, InsertAtATimeAndChainedStartValues) {
    auto& t = object.transform();
    Sequence s;
    // Two moves of the same value: the second starts where the first ended.
    s.Append(engine::tween::LocalMoveXTo(object, 10, 0.2f))
        .Append(engine::tween::LocalMoveXTo(object, 4, 0.2f).SetEase(Ease::OUT_QUAD))
        .Insert(0.1f, engine::tween::ScaleTo(object, 2.0f, 0.2f))
        .Join(engine::tween::RotateZTo(object, 90, 0.4f));  // joins the insert at 0.1
    scene.tweens().Play(s);
    RunTo(0.2);
    // At 0.2 the first move has ended, the scale is halfway through 0.1 to 0.3, and the turn has
    // done 0.1 of its 0.4 s: 90 / 4 = 22.5.
    EXPECT_NEAR(t.localPosition.x, 10.0f, 1e-4f);
    EXPECT_NEAR(t.localScale.x, 1.5f, 1e-4f);
    EXPECT_NEAR(t.localRotationZ, 22.5f, 1e-3f);
    RunTo(0.3);
    EXPECT_NEAR(t.localPosition.x, 10.0f - 6.0f * 0.75f, 1e-4f);  // out-quad at half time
    EXPECT_FLOAT_EQ(t.localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(t.localScale.z, 1.0f);
    // The turn joined at 0.1 ends last, at 0.5, which is 0.1 s after the second move.
    RunTo(0.5);
    EXPECT_FLOAT_EQ(t.localPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(t.localRotationZ, 90.0f);
}

TEST_F(TweenSequenceTest, EndlessLoopRestartsAndDiesWithItsObject) {
    // A loading icon: one full turn clockwise in 0.75 s, again and again.
    scene.tweens().Play(engine::tween::RotateZTo(object, -360, 0.75f).SetLoops(-1));
    RunTo(0.5);
    // Two thirds of a turn: 0.5 / 0.75 * -360. At 1.0 the second turn is 0.25 s old, a third of
    // the way, hence -120.
    EXPECT_NEAR(object.transform().localRotationZ, -240.0f, 1e-2f);
    RunTo(1.0);
    EXPECT_NEAR(object.transform().localRotationZ, -120.0f, 1e-2f);
    RunTo(30.0);
    EXPECT_EQ(scene.tweens().Active(), 1u);
    scene.Destroy(&object);
    // The destroy is carried out in this frame, and the endless tween goes with the object.
    scene.Tick(STEP);
    EXPECT_EQ(scene.tweens().Active(), 0u);
}

TEST_F(TweenSequenceTest, LoopsYoyoDelayAndRealTime) {
    // Lies outside the tween's 0 to 1 range, so an unchanged -1 proves that the setter was not
    // called during the delay.
    float v = -1.0f;
    int completions = 0;
    scene.time().timeScale = 0.0f;  // paused game time does not stop tweens
    scene.tweens().Play(Tween::Value(0, 1, 0.2f, [&](float x) { v = x; })
                            .SetDelay(0.1f)
                            .SetLoops(2, engine::LoopType::YOYO)
                            .OnComplete([&] { ++completions; }));
    RunTo(0.05);
    EXPECT_FLOAT_EQ(v, -1.0f);  // still waiting
    RunTo(0.2);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    RunTo(0.4);
    // The delay counts once, not per loop: out from 0.1 to 0.3, back from 0.3 to 0.5. A second
    // delay would leave the value at 1 here.
    EXPECT_NEAR(v, 0.5f, 1e-4f);  // on the way back
    RunTo(0.6);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // Once for the whole tween, not once per loop.
    EXPECT_EQ(completions, 1);

    // A looping sequence plays its callbacks once per loop.
    int beats = 0;
    Sequence pulse;
    pulse.AppendInterval(0.2f).AppendCallback([&] { ++beats; }).SetLoops(3);
    scene.tweens().Play(pulse);
    // The pulse starts at 0.6 and its third loop ends at 1.2; a fourth beat would fall at 1.4 and
    // be counted.
    RunTo(1.5);
    EXPECT_EQ(beats, 3);
}

TEST_F(TweenSequenceTest, TargetsKillTweensButNotTheSequenceAroundThem) {
    engine::GameObject& particle = scene.CreateObject("particle");
    engine::GameObject& window = scene.CreateObject("window");
    bool closed = false;
    Sequence s;
    s.Append(engine::tween::LocalMoveYTo(particle, 5, 0.3f))
        .Join(engine::tween::LocalMoveYTo(window, 5, 0.3f))
        .AppendCallback([&] { closed = true; });
    s.SetTarget(&window);
    scene.tweens().Play(s);
    RunTo(0.1);
    // Cuts the particle's move short at 0.1 of 0.3 s; the window's move and the callback at 0.3
    // must still happen.
    scene.Destroy(&particle);
    RunTo(0.4);
    EXPECT_TRUE(closed);  // the sequence went on without the dead particle
    EXPECT_FLOAT_EQ(window.transform().localPosition.y, 5.0f);

    // The sequence itself dies with its own target, callbacks and all.
    bool fired = false;
    Sequence t;
    t.AppendInterval(0.2f).AppendCallback([&] { fired = true; }).SetTarget(&window);
    scene.tweens().Play(t);
    RunTo(0.5);
    // The sequence began at 0.4 with its callback due at 0.6, so the window is gone before that.
    scene.Destroy(&window);
    RunTo(1.0);
    EXPECT_FALSE(fired);
}

TEST_F(TweenSequenceTest, KillAndCompleteFromOutsideAndInside) {
    float v = 0.0f;
    engine::Tweens& tweens = scene.tweens();
    const auto id = tweens.Play(Tween::Value(0, 8, 1.0f, [&](float x) { v = x; }));
    RunTo(0.25);
    // Jumps to the end value at once, without waiting for a tick, and ends the tween.
    tweens.Complete(id);
    EXPECT_FLOAT_EQ(v, 8.0f);
    EXPECT_FALSE(tweens.IsPlaying(id));

    // A callback that kills its own sequence stops what comes after it.
    int after = 0;
    // The id is known only when Play returns, so the callback reads it through a reference.
    engine::Tweens::Id self = 0;
    Sequence s;
    // Both callbacks are due at time 0, in the same frame, so the kill has to take effect between
    // them.
    s.AppendCallback([&] { tweens.Kill(self); }).AppendCallback([&] { ++after; }).AppendInterval(0.1f);
    self = tweens.Play(s);
    RunTo(0.5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(tweens.Active(), 0u);
}

TEST_F(TweenSequenceTest, WindowSlideWithAJoinedSound) {
    // Anchored position, colour and alpha helpers in the shape the windows use.
    engine::GameObject& area = scene.CreateObject("area");
    auto& rt = area.AddComponent<engine::RectTransform>();
    auto& image = area.AddComponent<engine::Image>();
    rt.SetAnchoredPosition({0, 1920});
    std::vector<double> sounds;
    bool shown = false;
    Sequence slide;
    // Both joins start with the slide at 0, so the nested sequence's own interval puts the sound
    // at 0.1.
    slide.Append(engine::tween::AnchorPosYTo(rt, 0, 0.2f).SetEase(Ease::OUT_QUAD))
        .Join(Sequence().AppendInterval(0.1f).AppendCallback([&] { sounds.push_back(now); }))
        .Join(engine::tween::FadeTo(image, 0.0f, 0.2f))
        .OnComplete([&] { shown = true; });
    scene.tweens().Play(slide);
    RunTo(0.1);
    // Out-quad has covered three quarters at half time, leaving a quarter of 1920, or 480.
    EXPECT_NEAR(rt.anchoredPosition().y, 1920.0f * 0.25f, 0.01f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    // Stops the test here if the sound is missing, because the next line indexes the list.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0], 0.1, 1e-6);
    RunTo(0.2);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);

    scene.tweens().Play(engine::tween::ColorTo(image, {1, 0, 0, 1}, 0.1f));
    RunTo(0.3);
    EXPECT_EQ(image.color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
