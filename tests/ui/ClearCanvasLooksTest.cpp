// The clear screens celebrate: a bright backdrop in the game's colours, confetti that can be
// seen, and the credits on a well dark enough for their light lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "WindowFixture.h"
#include "engine/ui/Image.h"
#include "flow/ClearCanvasModel.h"
#include "flow/SpriteParticleView.h"

namespace uiwindows {
namespace {

float Brightness(engine::Color c) { return std::max({c.r, c.g, c.b}); }

class ClearCanvasLooksTest : public WindowFixture {
protected:
    engine::GameObject& ClearObject(const std::string& path) const {
        engine::GameObject* object = scene->FindByPath("ClearCanvas/" + path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    engine::Color ColourOf(const std::string& path) const {
        return ClearObject(path).GetComponent<engine::Image>()->color;
    }
};

TEST_F(ClearCanvasLooksTest, BothClearScreensAreFestiveAndTheCreditsReadable) {
    for (ClearCanvasModel::TYPE type : {ClearCanvasModel::TYPE::BASE, ClearCanvasModel::TYPE::WORLD}) {
        ui->ClearCanvas().gameObject().SetActive(true);  // as the transition shows it
        ui->ClearCanvas().Setup(type);
        Wait(1.0f);
        const engine::Color back = ColourOf("Back");
        EXPECT_GE(Brightness(back), 0.6f) << "not a near-black backdrop";
        EXPECT_GE(back.a, 0.8f) << "the board behind does not dull it";
        // The confetti: several colours, each clearly visible once it has faded in.
        std::set<std::tuple<int, int, int>> colours;
        float strongest = 0.0f;
        for (const auto& child : ClearObject("Back").children()) {
            if (!child->GetComponent<SpriteParticleView>()) continue;
            const engine::Color c = child->GetComponent<engine::Image>()->color;
            colours.insert({static_cast<int>(c.r * 10), static_cast<int>(c.g * 10), static_cast<int>(c.b * 10)});
            strongest = std::max(strongest, c.a);
        }
        EXPECT_GE(colours.size(), 4u) << ClearCanvasModel::TypeName(type);
        EXPECT_GE(strongest, 0.5f) << ClearCanvasModel::TypeName(type);
    }
    // Yellow headings and white names stand on a dark well, whatever the backdrop.
    const engine::Color well = ColourOf("Credits");
    EXPECT_LE(Brightness(well), 0.45f);
    EXPECT_GE(well.a, 0.85f);
}

}  // namespace
}  // namespace uiwindows
