// Main menu button lock.
#include "ui/menu/MainMnuButtonModel.h"

#include "engine/GameObject.h"

void MainMnuButtonModel::IsLock(bool f) {
    if (_lockImage) _lockImage->SetActive(f);
    _isLock = f;
}
