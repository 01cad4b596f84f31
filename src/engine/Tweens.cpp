// Value animations and ease curves.
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Turns elapsed time into eased progress and callbacks, for single tweens and nested timelines
// alike. Builders fill a tree of nodes; Play copies it into a root, and Advance adds the frame's
// time to each live root and passes the total to Goto. Goto handles delay, start and completion,
// then hands on to GotoLeaf, which eases and updates, or to GotoSequence, which calls Goto for its
// items with their own local time. A root's killed flag is passed down the whole tree, so a
// callback that kills the animation stops the rest of that step.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    // One more than c1, so that IN_BACK ends at c3 - c1 = 1.
    constexpr float c3 = c1 + 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return 1.0f - (1.0f - t) * (1.0f - t);
        // Both halves meet at t = 0.5: 2 * 0.25 and 1 - 1 / 2 each give 0.5.
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::IN_SINE: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OUT_SINE: return std::sin(t * pi / 2.0f);
        case Ease::IN_OUT_SINE: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::IN_BACK: return c3 * t * t * t - c1 * t * t;
        case Ease::OUT_BACK: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::IN_OUT_BACK:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    }
    return t;
}

namespace {

using detail::TweenNode;

bool Alive(const TweenNode& n) { return !n.hasTarget || !n.targetAlive.expired(); }

// Length of a node including its delay and all loops; endless counts one loop.
double TotalLength(const TweenNode& n) {
    return static_cast<double>(n.delay) + static_cast<double>(n.duration) * std::max(1, n.loops);
}

bool Goto(TweenNode& n, double t, const bool* killed);

// Leaves started set, so onStart isn't run again and a tween in a repeated sequence replays from
// the start value it read the first time.
void Rewind(TweenNode& n) {
    n.completed = false;
    n.loopIndex = 0;
    for (TweenNode::Item& item : n.items) {
        item.fired = false;
        Rewind(item.node);
    }
}

// Runs every item of a sequence up to time t of the current loop, in timeline order.
void RunItems(TweenNode& n, double t, const bool* killed) {
    for (TweenNode::Item& item : n.items) {
        // Checked before each item because the one before may have killed the root.
        if (*killed) return;
        if (t < item.at) continue;
        if (item.callback) {
            if (item.fired) continue;
            // Marked before the call, so a callback that completes its own animation isn't run a
            // second time.
            item.fired = true;
            item.callback();
            continue;
        }
        // Items get time relative to their own start: at 1.0 and t 1.5 the node sees 0.5. One that
        // has already completed returns at once and writes nothing more.
        Goto(item.node, t - item.at, killed);
    }
}

bool GotoLeaf(TweenNode& n, double u, bool alive) {
    auto update = [&](float p) {
        if (alive && n.onUpdate) n.onUpdate(p);
    };
    const double d = n.duration;
    const bool yoyo = n.loopType == LoopType::YOYO;
    // A tween without length goes straight to its end, which also avoids dividing by zero below.
    if (d <= 0.0) {
        update(1.0f);
        return true;
    }
    if (n.loops > 0 && u >= d * n.loops) {
        // The end value bypasses the ease, so it is exact. A yoyo with an even number of loops
        // ends back at its start, hence 0.
        update(yoyo && n.loops % 2 == 0 ? 0.0f : 1.0f);
        return true;
    }
    const double loop = std::floor(u / d);
    float p = static_cast<float>((u - loop * d) / d);
    // Mirrored before easing, so the way back retraces the same curve. With d = 1 and u = 1.25,
    // loop is 1 and p goes from 0.25 to 0.75.
    if (yoyo && std::fmod(loop, 2.0) == 1.0) p = 1.0f - p;
    update(Evaluate(n.ease, p));
    return false;
}

bool GotoSequence(TweenNode& n, double u, const bool* killed) {
    const double d = n.duration;
    if (d <= 0.0) {
        RunItems(n, 0.0, killed);
        return true;
    }
    // Loops that ended since the last step play out to their end first.
    constexpr int MAX_LOOPS_PER_STEP = 1000;
    const bool finished = n.loops > 0 && u >= d * n.loops;
    // When finished, this is the last loop, which the branch below plays without rewinding it.
    // With d = 2, 3 loops and u = 7, loop is 2: two loops play out here, then the third.
    const double loop = finished ? n.loops - 1 : std::floor(u / d);
    for (int guard = 0; n.loopIndex < loop && guard < MAX_LOOPS_PER_STEP && !*killed; ++guard) {
        RunItems(n, d, killed);
        // Saved first because Rewind sets loopIndex to 0.
        const int next = n.loopIndex + 1;
        Rewind(n);
        n.loopIndex = next;
    }
    // Loops beyond the step limit are skipped without running their items; the cap keeps the cast
    // within int range.
    if (n.loopIndex < loop) n.loopIndex = static_cast<int>(std::min(loop, 1e9));
    if (finished) {
        RunItems(n, d, killed);
        return true;
    }
    RunItems(n, u - loop * d, killed);
    return false;
}

bool Goto(TweenNode& n, double t, const bool* killed) {
    // Keeps updates and onComplete from running again after the end.
    if (n.completed) return true;
    if (t < n.delay) return false;
    const double u = t - n.delay;
    // A dead target silences this node's own hooks, but its time still runs out, so a sequence
    // around it carries on.
    const bool alive = Alive(n);
    if (!n.started) {
        n.started = true;
        if (alive && n.onStart) n.onStart();
    }
    const bool done = n.isSequence ? GotoSequence(n, u, killed) : GotoLeaf(n, u, alive);
    if (!done) return false;
    // Set before onComplete, so completing the same animation from inside that callback does
    // nothing further.
    n.completed = true;
    if (alive && n.onComplete && !*killed) n.onComplete();
    return true;
}

// Searches nested items too, since one endless tween inside a finite sequence has no end to jump
// to.
bool IsEndless(const TweenNode& n) {
    if (n.loops < 0) return true;
    for (const TweenNode::Item& item : n.items) {
        if (!item.callback && IsEndless(item.node)) return true;
    }
    return false;
}

}  // namespace

Tween Tween::Custom(float duration, std::function<void(float)> update, std::function<void()> start) {
    Tween t;
    t._node.duration = std::max(0.0f, duration);
    t._node.onUpdate = std::move(update);
    t._node.onStart = std::move(start);
    return t;
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> apply) {
    return Custom(duration, [from, to, apply = std::move(apply)](float p) {
        if (apply) apply(p == 1.0f ? to : from + (to - from) * p);
    });
}

Tween Tween::DelayedCall(float seconds, std::function<void()> fn) {
    Tween t;
    // With no duration, the node starts and completes in the same step, once the delay has passed.
    t._node.delay = std::max(0.0f, seconds);
    t._node.onStart = std::move(fn);
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    _node.ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _node.delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, and 0 plays once.
    _node.loops = loops < 0 ? -1 : std::max(1, loops);
    _node.loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    _node.onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    // Kept apart from the token, since an empty token alone couldn't tell "no target" from "target
    // destroyed".
    _node.hasTarget = target != nullptr;
    _node.target = target;
    _node.targetAlive = target ? target->AliveToken() : std::weak_ptr<bool>{};
    return *this;
}

Sequence::Sequence() { _tween._node.isSequence = true; }

Sequence& Sequence::_Add(float at, const detail::TweenNode& node) {
    TweenNode& n = _tween._node;
    at = std::max(0.0f, at);
    TweenNode::Item item;
    item.at = at;
    item.node = node;
    // Timeline order; equal times keep the order they were added in.
    auto pos = std::upper_bound(n.items.begin(), n.items.end(), at,
                                [](float a, const TweenNode::Item& i) { return a < i.at; });
    n.items.insert(pos, std::move(item));
    // The item's delay and loops count towards the timeline: at 1.0, a 0.5 s tween with a 0.2 s
    // delay stretches it to at least 1.7.
    n.duration = std::max(n.duration, static_cast<float>(at + TotalLength(node)));
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    const float at = _tween._node.duration;
    // Lets Join start beside this item: after appending 1 s and then 2 s, a joined tween starts at
    // 1.
    _tween._node.lastInsert = at;
    return _Add(at, tween._node);
}
Sequence& Sequence::Append(const Sequence& sequence) { return Append(sequence._tween); }

Sequence& Sequence::Join(const Tween& tween) { return _Add(_tween._node.lastInsert, tween._node); }
Sequence& Sequence::Join(const Sequence& sequence) { return Join(sequence._tween); }

Sequence& Sequence::Insert(float at, const Tween& tween) {
    _tween._node.lastInsert = std::max(0.0f, at);
    return _Add(at, tween._node);
}
Sequence& Sequence::Insert(float at, const Sequence& sequence) { return Insert(at, sequence._tween); }

Sequence& Sequence::AppendInterval(float seconds) {
    _tween._node.duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (TweenNode::Item& item : _tween._node.items) item.at += seconds;
    _tween._node.duration += seconds;
    // Moves the join point along with the items, so a later Join still lines up with the same one.
    _tween._node.lastInsert += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(_tween._node.duration, std::move(fn));
}

// Leaves lastInsert alone, so a Join after a callback still goes with the last tween or sequence
// placed.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    TweenNode& n = _tween._node;
    at = std::max(0.0f, at);
    TweenNode::Item item;
    item.at = at;
    item.callback = std::move(fn);
    auto pos = std::upper_bound(n.items.begin(), n.items.end(), at,
                                [](float a, const TweenNode::Item& i) { return a < i.at; });
    n.items.insert(pos, std::move(item));
    n.duration = std::max(n.duration, at);
    return *this;
}

Sequence& Sequence::SetLoops(int loops) {
    _tween.SetLoops(loops);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    _tween.SetDelay(seconds);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    _tween.OnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::SetTarget(GameObject* target) {
    _tween.SetTarget(target);
    return *this;
}

Tweens::Id Tweens::To(GameObject* target, float from, float to, float duration, Ease ease,
                      std::function<void(float)> apply, std::function<void()> onComplete) {
    Tween t = Tween::Value(from, to, duration, std::move(apply));
    t.SetEase(ease).OnComplete(std::move(onComplete)).SetTarget(target);
    return Play(t);
}

Tweens::Id Tweens::Play(const Tween& tween) {
    // Held by pointer so a root keeps its address when a callback plays another tween and _roots
    // grows; Advance relies on this.
    auto root = std::make_unique<Root>();
    root->id = _nextId++;
    root->node = tween._node;
    _roots.push_back(std::move(root));
    return _roots.back()->id;
}

void Tweens::Kill(Id id) {
    for (auto& r : _roots) {
        // Only marked, as this may be called from a callback during Advance; the sweep there
        // removes it.
        if (r->id == id) r->killed = true;
    }
}

void Tweens::Complete(Id id) {
    for (auto& r : _roots) {
        if (r->id != id || r->killed) continue;
        // The extra second puts the time clearly past the end despite rounding.
        if (!IsEndless(r->node) && Alive(r->node)) Goto(r->node, TotalLength(r->node) + 1.0, &r->killed);
        r->killed = true;
    }
}

void Tweens::KillAll(GameObject* target) {
    for (auto& r : _roots) {
        // Compares the root's own target only, not those of tweens inside a sequence.
        if (r->node.hasTarget && r->node.target == target) r->killed = true;
    }
}

bool Tweens::IsPlaying(Id id) const {
    for (const auto& r : _roots) {
        if (r->id == id) return !r->killed;
    }
    return false;
}

size_t Tweens::Active() const {
    size_t n = 0;
    for (const auto& r : _roots) n += r->killed ? 0 : 1;
    return n;
}

void Tweens::Advance(float unscaledDelta) {
    // Roots are only marked during the step (callbacks may kill or start tweens) and swept after;
    // tweens started during the step first move in the next one.
    std::erase_if(_roots, [](const std::unique_ptr<Root>& r) { return r->killed; });
    std::vector<Root*> step;
    step.reserve(_roots.size());
    for (auto& r : _roots) step.push_back(r.get());
    for (Root* r : step) {
        // A callback of an earlier root in this step may have killed this one.
        if (r->killed) continue;
        if (!Alive(r->node)) {
            r->killed = true;
            continue;
        }
        r->time += unscaledDelta;
        // The root is marked only after Goto returns, so IsPlaying is still true inside its
        // onComplete.
        if (Goto(r->node, r->time, &r->killed)) r->killed = true;
    }
    std::erase_if(_roots, [](const std::unique_ptr<Root>& r) { return r->killed; });
}

}  // namespace engine
