// The picture of one cell on an interface image: a piece with its number, face, sign and lock,
// a block or a trap. Stage miniatures, lists and the editor's belt use it.
#pragma once

#include <string>
#include <vector>

#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class BaseMapChipUiView : public engine::Component {
public:
    using MAP_TYPE = StageDataModel::MAP_TYPE;
    enum class EYE_TYPE : int { RANDOM = 0, PELLOR = 1, TAVI = 2, ORRIN = 3, DIB = 4, PELLIE = 5, KESH = 6 };

    // Scene references of the chip template: the number, face, sign, infinity sign and lock
    // (the chip's own picture is the engine::Image on its object).
    struct Refs {
        engine::Text* numberText = nullptr;
        engine::Image* eye = nullptr;
        engine::Image* sign = nullptr;
        engine::GameObject* infinity = nullptr;
        engine::GameObject* lock = nullptr;
    };
    // The sprites of the chip's bodies, traps, signs and faces.
    struct Looks {
        std::string characterPlusSp, characterZeroSp, characterNegativeSp, characterBlockSp;
        std::string trapBoltSp, trapSwitchSp, trapZeroSp;
        std::string signPlusSp, signZeroSp, signMinusSp;
        std::vector<std::string> eyeSpAry;
    };
    // Throws naming any reference left unset.
    BaseMapChipUiView(GameContext& ctx, const Refs& refs, Looks looks);

    void OnCreate() override;
    void Setup(const StageDataModel::MapData& md);
    void SetupEye(EYE_TYPE eyeType);
    StageDataModel::MapData GetMapData() const { return {_mapType, _isLock, _number}; }

    MAP_TYPE MapType() const { return _mapType; }
    bool IsLock() const { return _isLock; }
    int Number() const { return _number; }

private:
    void _SetupView();

    Refs _refs;
    Looks _looks;
    EYE_TYPE _eyeType = EYE_TYPE::RANDOM;
    MAP_TYPE _mapType = MAP_TYPE::NUMBER;
    bool _isLock = false;
    int _number = 0;
    GameContext& _ctx;
};
