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
}

class BaseMapChipUiView : public engine::Component {
public:
    explicit BaseMapChipUiView(GameContext& ctx) : _ctx(ctx) {}

    using MAP_TYPE = StageDataModel::MAP_TYPE;
    enum class EYE_TYPE : int { RANDOM = 0, PELLOR = 1, TAVI = 2, ORRIN = 3, DIB = 4, PELLIE = 5, KESH = 6 };

    // Scene references and sprites of the chip template.
    engine::GameObject* _numberText = nullptr;
    engine::GameObject* _eye = nullptr;
    engine::GameObject* _sign = nullptr;
    engine::GameObject* _infinity = nullptr;
    engine::GameObject* _lock = nullptr;
    std::string _characterPlusSp, _characterZeroSp, _characterNagativeSp, _characterBlockSp;
    std::string _trapBoltSp, _trapSwitchSp, _trapZeroSp;
    std::string _signPlusSp, _signZeroSp, _signMinusSp;
    std::vector<std::string> _eyeSpAry;
    EYE_TYPE _eyeType = EYE_TYPE::RANDOM;

    void OnCreate() override;
    void Setup(const StageDataModel::MapData& md);
    void SetupEye(EYE_TYPE eyeType);
    StageDataModel::MapData GetMapData() const { return {_mapType, _isLock, _number}; }

    MAP_TYPE MapType() const { return _mapType; }
    bool IsLock() const { return _isLock; }
    int Number() const { return _number; }

private:
    void _SetupView();

    MAP_TYPE _mapType = MAP_TYPE::NUMBER;
    bool _isLock = false;
    int _number = 0;
    GameContext& _ctx;
};
