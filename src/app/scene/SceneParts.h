// Builders of the game scene's parts. Each builds a subtree with its scene references filled
// before it enters the scene, so the creation hooks see a finished object.
#pragma once

#include "core/NumberCharacterView.h"
#include "core/StageTemplates.h"
#include "session/GameContext.h"
#include "ui/menu/WorldPageModel.h"

namespace engine {
class GameObject;
class Renderer;
class Scene;
}
class SponsorAreaModel;
class UiController;

namespace scene_parts {

// The view-only chip of stage miniatures and lists (carries BaseMapChipUiView).
engine::Template MapChipTemplate(GameContext& ctx);
// A stage miniature at `position` in `parent`: the frame, the board's floor inside it and the
// chips on the floor (carries StageAreaView).
engine::GameObject& StagePicture(GameContext& ctx, engine::GameObject& parent, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Vec2 size);
// The sprite names of a numbered piece's bodies, signs, digits and eyes (board and edit chips).
void UseNumberLooks(NumberCharacterView::Refs& refs);
// Pieces and traps with their looks, for stage construction and the board resources.
StageTemplates BoardTemplates(GameContext& ctx);
// Camera, backdrop squares and the sign column.
void BuildCameraAndBackdrop(GameContext& ctx, engine::Scene& scene);
// The stage controller with its play and edit areas.
void BuildStage(GameContext& ctx, engine::Scene& scene, const StageTemplates& templates);
// A chip dragged in the editor floats over the edit screen (under the transition and windows).
void ConfigureRenderer(engine::Renderer& renderer);
// The seven canvases and the interface controller.
void BuildInterface(GameContext& ctx, engine::Scene& scene);

engine::GameObject& BuildScreenCanvas(GameContext& ctx, engine::Scene& scene);
engine::GameObject& BuildPlayCanvas(GameContext& ctx, engine::Scene& scene);
// The window canvas with one instance of every window; also the stamina controller.
engine::GameObject& BuildWindowCanvas(GameContext& ctx, engine::Scene& scene);
void BuildCreditWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
// The sponsor area (the button that makes the player's entry, then its name and the rename),
// in dark ink for a light backing; shared by the credits window and the clear screen.
SponsorAreaModel& BuildSponsorArea(GameContext& ctx, engine::GameObject& parent, engine::Vec2 position);
// The credits controller (registered as the registry's Credit) with its line template.
void BuildCreditController(GameContext& ctx, engine::Scene& scene);
engine::GameObject& BuildTitleCanvas(GameContext& ctx, engine::Scene& scene);
engine::GameObject& BuildMenuCanvas(GameContext& ctx, engine::Scene& scene);
// The edit screen: its buttons, the template belt and the detail window.
engine::GameObject& BuildEditCanvas(GameContext& ctx, engine::Scene& scene);
// The template window, on the window canvas; its object is stored in `field`.
void BuildTemplateWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
// The world stages' windows and screens (WorldParts.cpp).
void BuildStageInfoWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildUploadWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildUploadSuccessWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
engine::GameObject& BuildClearCanvas(GameContext& ctx, engine::Scene& scene);
// The world page's meter, pager, tab lists, search form and row templates, inside its list well.
void BuildWorldPageLists(GameContext& ctx, engine::GameObject& page, engine::GameObject& well,
                         WorldPageModel::Refs& refs);
// The editor's board object under the edit area: its controller and the chip container.
engine::GameObject& BuildEditStage(GameContext& ctx, engine::GameObject& editArea);

}  // namespace scene_parts
