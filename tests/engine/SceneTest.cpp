// Scene objects: update order, hooks, deferred destroy, handles and transforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Drives scenes through Tick and checks what their objects hear and where they stand. A Recorder
// writes each hook it overrides as a label into a log that several components can share, so
// comparing the whole log checks the order of calls and the absence of extra ones at once. Tests
// that use it clear the log after setup, which leaves the entries of the steps under test. The
// others read transforms, paths or raycast results straight from the scene.
struct Recorder : engine::Component {
    Recorder(std::vector<std::string>* sharedLog, std::string label, int executionOrder = 0)
        : log(sharedLog), name(std::move(label)), order(executionOrder) {}
    std::vector<std::string>* log;
    std::string name;
    int order;
    int ExecutionOrder() const override { return order; }
    void OnCreate() override { log->push_back(name + ":create"); }
    void Start() override { log->push_back(name + ":start"); }
    void Update() override { log->push_back(name + ":update"); }
    void OnDestroy() override { log->push_back(name + ":destroy"); }
    void OnDisable() override { log->push_back(name + ":disable"); }
    void OnEnable() override { log->push_back(name + ":enable"); }
};

// Both sort keys are in play: input (-200) and main (-100) are created after a but run before it,
// while a and b tie at 0 and keep their creation order.
TEST(SceneTest, UpdatesRunByOrderThenCreationAfterAllStarts) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("a").AddComponent<Recorder>(&log, "a");
    scene.CreateObject("input").AddComponent<Recorder>(&log, "input", -200);
    scene.CreateObject("b").AddComponent<Recorder>(&log, "b");
    scene.CreateObject("main").AddComponent<Recorder>(&log, "main", -100);
    // Drops what adding the components reported, such as the create entries, so that only the
    // tick's calls are compared.
    log.clear();
    scene.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"input:start", "main:start", "a:start", "b:start", "input:update",
                                             "main:update", "a:update", "b:update"}));
}

TEST(SceneTest, TemplateIsPlacedBeforeOnCreate) {
    Scene scene;
    engine::Vec3 seen{};
    // Copies the position that OnCreate sees. Had the hook run inside AddComponent, it would have
    // read the position from before the placement.
    struct Probe : engine::Component {
        explicit Probe(engine::Vec3* out) : seen(out) {}
        engine::Vec3* seen;
        void OnCreate() override { *seen = gameObject().transform().localPosition; }
    };
    // The piece is built detached, which lets Instantiate set its parent and position before
    // OnCreate runs.
    engine::Template source = [&seen](Scene& s) {
        auto object = s.CreateDetached("piece");
        object->AddComponent<Probe>(&seen);
        return object;
    };
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    GameObject& copy = scene.Instantiate(source, &parent, {1.5f, -2.0f, 0.0f});
    EXPECT_EQ(seen, (engine::Vec3{1.5f, -2.0f, 0.0f}));
    // The position given to Instantiate is local to the parent: 10 + 1.5 = 11.5 in x.
    EXPECT_EQ(copy.WorldPosition(), (engine::Vec3{11.5f, -2.0f, 0.0f}));
    EXPECT_EQ(copy.Path(), "parent/piece");
    EXPECT_EQ(scene.FindByPath("parent/piece"), &copy);
}

TEST(SceneTest, DestroyWaitsForTheEndOfTheFrameAndExpiresHandles) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Recorder>(&log, "parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(&log, "child");
    engine::ObjectHandle handle(&child);
    bool timerFired = false;
    // A zero delay is due in the next tick, the same one that carries out the destroy, so it shows
    // which of the two comes first.
    scene.timers().After(0.0, &child, [&] { timerFired = true; });
    scene.Destroy(&parent);
    EXPECT_TRUE(handle);  // still there until the frame ends
    log.clear();
    scene.Tick(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.FindByPath("parent"), nullptr);
    // Destroyed objects do not update in the frame they were destroyed in; children go first.
    EXPECT_EQ(log, (std::vector<std::string>{"child:destroy", "parent:destroy"}));
    EXPECT_TRUE(timerFired) << "due timers run before the destroys of the frame";
}

TEST(SceneTest, InactiveObjectsSkipUpdatesAndHearEnableChanges) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(&log, "child");
    // Uses up the child's Start, which would otherwise land in the log compared below.
    scene.Tick(0.016f);
    log.clear();
    parent.SetActive(false);
    // Adds nothing to the log: the single update expected below belongs to the tick after the
    // parent is active again.
    scene.Tick(0.016f);
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    scene.Tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:enable", "child:update"}));
}

TEST(SceneTest, ReparentingKeepsTheWorldPosition) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    a.transform().localPosition = {1, 2, 0};
    a.transform().localScale = {2, 2, 1};
    GameObject& b = scene.CreateObject("b");
    b.transform().localPosition = {5, 5, 0};
    b.SetParent(&a, true);
    EXPECT_EQ(b.WorldPosition(), (engine::Vec3{5, 5, 0}));
    // The local position undoes the parent's offset and scale: (5 - 1) / 2 = 2 and (5 - 2) / 2 =
    // 1.5.
    EXPECT_EQ(b.transform().localPosition, (engine::Vec3{2, 1.5f, 0}));
}

TEST(SceneTest, RaycastFindsTheFrontMostCollider) {
    Scene scene;
    GameObject& back = scene.CreateObject("back");
    back.transform().localPosition = {0, 0, 10};
    back.AddComponent<engine::Collider2D>().size = {4, 4};
    GameObject& front = scene.CreateObject("front");
    front.transform().localPosition = {0, 0, -5};
    front.AddComponent<engine::Collider2D>().size = {1, 1};
    // Both colliders cover this point; the smaller z, -5 against 10, is in front.
    EXPECT_EQ(&scene.Raycast2D({0.2f, 0.2f})->gameObject(), &front);
    // Sizes are full extents about the centre: 1.5 lies within the back's half size of 2 but
    // beyond the front's 0.5. At 3.0 both are missed, which gives null.
    EXPECT_EQ(&scene.Raycast2D({1.5f, 1.5f})->gameObject(), &back);
    EXPECT_EQ(scene.Raycast2D({3.0f, 0.0f}), nullptr);
    front.SetActive(false);
    EXPECT_EQ(&scene.Raycast2D({0.2f, 0.2f})->gameObject(), &back);
}

}  // namespace
