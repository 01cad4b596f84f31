// Registration of a text component with the language switch.
#include "texts/AbstractLocalizedView.h"

#include "texts/LocalizedManager.h"

AbstractLocalizedView::~AbstractLocalizedView() {
    // A component freed without OnDestroy (an object that never finished its life in a scene).
    if (_isRegistered) LocalizedManager::Instance().RemoveChangedAction(this);
}

void AbstractLocalizedView::OnCreate() {
    LocalizedManager::Instance().AddChangedAction(this);
    _isRegistered = true;
}

void AbstractLocalizedView::Start() { SetupText(); }

void AbstractLocalizedView::OnDestroy() {
    LocalizedManager::Instance().RemoveChangedAction(this);
    _isRegistered = false;
}
