// Scroll views (drag, inertia, elastic edges, clipping) and text fields (focus, filter, events)
// through the real event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::UiScene::RowList list = ui.Rows(20);
        scroll = list.scroll;
        content = list.content;
        for (int i = 0; i < 20; ++i) list.buttons[size_t(i)]->onClick.Add([this, i] { clicks.push_back(i); });
        scroll->onValueChanged.Add([this](Vec2 p) { positions.push_back(p.y); });
        ui.Frame();
    }
    // Drags the pointer by dy units over n frames starting at `from`.
    void Drag(Vec2 from, float dy, int frames) {
        ui.Press(from);
        for (int i = 1; i <= frames; ++i) ui.MoveTo({from.x, from.y + dy * i / frames});
    }

    uitest::UiScene ui;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<int> clicks;
    std::vector<float> positions;
};

TEST_F(ScrollTest, StartsAtTheTopAndRowsClick) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    ui.Tap({0, 200});   // row 0: the view's top is at 250
    ui.Tap({0, -100});  // row 3
    EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
}

TEST_F(ScrollTest, DragMovesTheContentAndCancelsThePress) {
    Drag({0, 0}, 300, 10);
    EXPECT_TRUE(scroll->IsDragging());
    // The drag began at the first move past the threshold (30 units), and the content has
    // followed the pointer since.
    EXPECT_NEAR(content->anchoredPosition().y, 270.0f, 0.5f);
    ui.Release({0, 300});
    EXPECT_TRUE(clicks.empty());  // the row under the press lost it to the drag
    EXPECT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 1.0f);
}

TEST_F(ScrollTest, ReleaseKeepsMovingAndSlowsDown) {
    Drag({0, -200}, 400, 8);  // fast: 50 units a frame
    ui.Release({0, 200});
    const float atRelease = content->anchoredPosition().y;
    const float speedAtRelease = scroll->velocity.y;
    EXPECT_GT(speedAtRelease, 1000.0f);
    ui.Frame();
    ui.Frame();
    EXPECT_GT(content->anchoredPosition().y, atRelease);
    EXPECT_LT(scroll->velocity.y, speedAtRelease);
    for (int i = 0; i < 600 && scroll->velocity.y != 0.0f; ++i) ui.Frame();
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    // Within the content's range (1500 is the bottom end).
    EXPECT_GT(content->anchoredPosition().y, atRelease);
    EXPECT_LE(content->anchoredPosition().y, 1500.5f);
}

TEST_F(ScrollTest, ElasticEdgeSpringsBack) {
    Drag({0, 0}, -300, 6);  // pull down past the top
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -300.0f);  // rubber band: less than the pointer travelled
    ui.Release({0, -300});
    for (int i = 0; i < 120; ++i) ui.Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollTest, NormalisedPositionAndClipping) {
    scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom end
    EXPECT_NEAR(content->anchoredPosition().y, 1500.0f, 0.01f);
    ui.Frame();
    // Row 0 now lies far above the view: a press where it would be (still on screen) finds
    // nothing of the list, and the rows under the view still click.
    const float row19 = -50.0f - 100.0f * 19 + 1500.0f + 250.0f;  // its centre in canvas units
    ui.Tap({0, row19});
    EXPECT_EQ(clicks, (std::vector<int>{19}));
    engine::GameObject* hit = ui.events->Raycast(ui.At({0, 300}));  // above the view
    EXPECT_EQ(hit, nullptr);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 750.0f, 0.01f);
}

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Image& box = ui.Panel("field", nullptr, {0, 0}, {600, 100});
        field = &box.gameObject().AddComponent<engine::InputField>();
        engine::RectTransform& label = ui.Rect("text", &box.gameObject(), {0, 0}, {580, 90});
        field->SetTextComponent(&label.gameObject().AddComponent<engine::Text>());
        placeholder = &ui.Rect("placeholder", &box.gameObject(), {0, 0}, {580, 90}).gameObject();
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ends.push_back(t); });
        ui.Panel("elsewhere", nullptr, {0, 500}, {300, 100});
    }
    void Type(const std::string& text, uint32_t editKeys = 0) {
        ui.scene.input().text = text;
        ui.scene.input().editKeysDown = editKeys;
        ui.Frame();
    }

    uitest::UiScene ui;
    engine::InputField* field = nullptr;
    engine::GameObject* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, PressFocusesAndTypingPassesTheFilter) {
    EXPECT_FALSE(field->isFocused());
    Type("ignored");  // not focused: nothing happens
    EXPECT_EQ(field->text(), "");
    ui.Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.scene.input().textInputActive);

    // Digits dropped; the filter sees the text so far and the insertion index.
    std::vector<size_t> indices;
    field->onValidateInput = [&](const std::string&, size_t index, char32_t c) -> char32_t {
        indices.push_back(index);
        return (c >= U'0' && c <= U'9') ? 0 : c;
    };
    Type("a1b");
    Type("ステ\x01ージ");  // a control character never gets in
    EXPECT_EQ(field->text(), "abステージ");
    EXPECT_EQ(field->textComponent()->text, "abステージ");
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_EQ(indices, (std::vector<size_t>{0, 1, 1, 2, 3, 4, 5}));
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abステージ"}));
}

TEST_F(InputFieldTest, LimitCaretAndDeletion) {
    field->characterLimit = 4;
    ui.Tap({0, 0});
    Type("abcdef");
    EXPECT_EQ(field->text(), "abcd");
    using engine::EditKey;
    Type("", static_cast<uint32_t>(EditKey::LEFT));
    Type("", static_cast<uint32_t>(EditKey::LEFT));
    EXPECT_EQ(field->caretPosition(), 2u);
    Type("", static_cast<uint32_t>(EditKey::BACKSPACE));
    EXPECT_EQ(field->text(), "acd");
    Type("X");
    EXPECT_EQ(field->text(), "aXcd");
    Type("", static_cast<uint32_t>(EditKey::DELETE));
    EXPECT_EQ(field->text(), "aXd");
    Type("", static_cast<uint32_t>(EditKey::HOME));
    Type("", static_cast<uint32_t>(EditKey::BACKSPACE));
    EXPECT_EQ(field->text(), "aXd");  // nothing before the caret
}

TEST_F(InputFieldTest, EditEndsOnReturnOrAPressElsewhere) {
    ui.Tap({0, 0});
    Type("name");
    Type("", static_cast<uint32_t>(engine::EditKey::RETURN));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(ui.scene.input().textInputActive);
    EXPECT_EQ(ends, (std::vector<std::string>{"name"}));

    ui.Tap({0, 0});
    Type("s");
    ui.Press({0, 500});  // another object: the edit ends on the press
    EXPECT_EQ(ends, (std::vector<std::string>{"name", "names"}));
    ui.Release({0, 500});

    field->SetText("");
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_EQ(ends.size(), 2u);  // setting the value is not an edit
}

// Two scenes in one process, as two players' sessions: a field belongs to its own scene's
// event system, whichever scene was made first.
TEST(TwoScenesInputFieldTest, AFieldIsSelectedAndEndedOnlyInItsOwnScene) {
    uitest::UiScene first;
    uitest::UiScene second;
    std::vector<std::string> ends;
    engine::InputField* fields[2] = {};
    uitest::UiScene* scenes[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        engine::Image& box = scenes[i]->Panel("field", nullptr, {0, 0}, {600, 100});
        fields[i] = &box.gameObject().AddComponent<engine::InputField>();
        fields[i]->onEndEdit.Add([&ends, i](const std::string&) { ends.push_back(i == 0 ? "first" : "second"); });
        scenes[i]->Panel("elsewhere", nullptr, {0, 500}, {300, 100});
        scenes[i]->Frame();
    }
    engine::InputField& field = *fields[1];

    field.ActivateInputField();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(second.events->Selected(), &field.gameObject()) << "selected in its own scene";
    EXPECT_EQ(first.events->Selected(), nullptr) << "not in the other scene";
    EXPECT_TRUE(second.scene.input().textInputActive);
    EXPECT_FALSE(first.scene.input().textInputActive);

    second.Tap({0, 500});  // elsewhere in its own scene: the edit ends
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"second"});

    field.ActivateInputField();
    first.Tap({0, 500});  // a press in the other scene is not a press elsewhere
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"second"});
    field.DeactivateInputField();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(second.events->Selected(), nullptr);
    EXPECT_FALSE(fields[0]->isFocused());
}

}  // namespace
