// Value animations on real time with the usual ease curves: single tweens, sequences (append,
// join, insert at a time, intervals, callbacks), delays and endless loops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_BACK,
    OUT_BACK,
    IN_OUT_BACK,
};

// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

// RESTART plays each loop from the start value again; YOYO plays every second loop backwards
// (single tweens only; a sequence always restarts).
enum class LoopType { RESTART, YOYO };

namespace detail {
struct TweenNode {
    struct Item;
    float duration = 0.0f;  // one loop: the tween's length, or the sequence's timeline
    float delay = 0.0f;
    Ease ease = Ease::LINEAR;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::RESTART;
    std::function<void()> onStart;        // when it first starts: tweens read their start value
    std::function<void(float)> onUpdate;  // the eased progress, 0 to 1 (back curves overshoot)
    std::function<void()> onComplete;
    bool hasTarget = false;
    GameObject* target = nullptr;
    std::weak_ptr<bool> targetAlive;
    bool isSequence = false;
    std::vector<Item> items;
    float lastInsert = 0.0f;  // where Join places the next item
    // Play state.
    bool started = false;
    bool completed = false;
    int loopIndex = 0;
};
struct TweenNode::Item {
    float at = 0.0f;
    TweenNode node;                  // a tween or a nested sequence
    std::function<void()> callback;  // or a callback
    bool fired = false;
};
}  // namespace detail

// A description of one animation step; Tweens::Play starts a copy of it.
class Tween {
public:
    // Calls update with the eased progress each frame over `duration` seconds (the last call
    // gets the progress at the end, 1); start runs when it starts, after any delay.
    static Tween Custom(float duration, std::function<void(float)> update, std::function<void()> start = {});
    // Calls apply with values from `from` to `to` (the last call gets exactly `to`).
    static Tween Value(float from, float to, float duration, std::function<void(float)> apply);
    // Calls fn once after `seconds`.
    static Tween DelayedCall(float seconds, std::function<void()> fn);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times it plays; -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::RESTART);
    Tween& OnComplete(std::function<void()> fn);
    // Killed when target is destroyed (a tween inside a sequence is skipped instead).
    Tween& SetTarget(GameObject* target);
    // One loop, without the delay.
    float Duration() const { return _node.duration; }

private:
    friend class Sequence;
    friend class Tweens;
    detail::TweenNode _node;
};

// A timeline of tweens and callbacks played as one.
class Sequence {
public:
    Sequence();
    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the start of the item appended or inserted last.
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert(float at, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    // Shifts everything later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
    Sequence& SetLoops(int loops);
    Sequence& SetDelay(float seconds);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& SetTarget(GameObject* target);
    float Duration() const { return _tween._node.duration; }
    const Tween& AsTween() const { return _tween; }

private:
    Sequence& _Add(float at, const detail::TweenNode& node);
    Tween _tween;
};

class Tweens {
public:
    using Id = uint64_t;

    // Animates a value from `from` to `to` over `duration` seconds of real time, calling apply
    // with each value (the last call is exactly `to`); killed when target is destroyed.
    Id To(GameObject* target, float from, float to, float duration, Ease ease, std::function<void(float)> apply,
          std::function<void()> onComplete = {});
    // Starts a copy; it first moves in the next Advance (the frame's tween step).
    Id Play(const Tween& tween);
    Id Play(const Sequence& sequence) { return Play(sequence.AsTween()); }
    // Stops without completing.
    void Kill(Id id);
    // Jumps to the end, running the remaining callbacks and the completion (an endless one is
    // only killed).
    void Complete(Id id);
    void KillAll(GameObject* target);
    bool IsPlaying(Id id) const;
    void Advance(float unscaledDelta);
    size_t Active() const;

private:
    struct Root {
        Id id;
        detail::TweenNode node;
        double time = 0.0;
        bool killed = false;
    };
    std::vector<std::unique_ptr<Root>> _roots;
    Id _nextId = 1;
};

}  // namespace engine
