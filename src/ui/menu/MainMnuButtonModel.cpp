// Main menu button lock.
#include "ui/menu/MainMnuButtonModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"

// Holds a lock flag whose setter also switches the lock image; the constructor leaves the image as
// it was.
MainMnuButtonModel::MainMnuButtonModel(const Refs& refs) : _refs(refs) {
    engine::RequireRefs("MainMnuButtonModel", {{"lockImage", _refs.lockImage}});
}

void MainMnuButtonModel::IsLock(bool f) {
    _refs.lockImage->SetActive(f);
    _isLock = f;
}
