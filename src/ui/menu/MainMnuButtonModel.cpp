// Main menu button lock.
#include "ui/menu/MainMnuButtonModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"

MainMnuButtonModel::MainMnuButtonModel(const Refs& refs) : _refs(refs) {
    engine::RequireSceneRefs("MainMnuButtonModel", {{"lockImage", _refs.lockImage != nullptr}});
}

void MainMnuButtonModel::IsLock(bool f) {
    _refs.lockImage->SetActive(f);
    _isLock = f;
}
