// Main menu button lock.
#include "ui/menu/MainMenuButtonModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"

// Keeps a button's lock flag and lock image in step through SetLock; until its first call the
// image stays as built.
MainMenuButtonModel::MainMenuButtonModel(const Refs& refs) : _refs(refs) {
    engine::RequireRefs("MainMenuButtonModel", {{"lockImage", _refs.lockImage}});
}

void MainMenuButtonModel::SetLock(bool isLock) {
    _refs.lockImage->SetActive(isLock);
    _isLock = isLock;
}
