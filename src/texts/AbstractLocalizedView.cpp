// Registration of a text component with the language switch.
#include "texts/AbstractLocalizedView.h"

#include "texts/LocalizedManager.h"

AbstractLocalizedView::~AbstractLocalizedView() {
    // A component freed without OnDestroy (an object that never finished its life in a scene).
    if (_isRegistered) _ctx.texts.RemoveChangedAction(this);
}

void AbstractLocalizedView::OnCreate() {
    _ctx.texts.AddChangedAction(this);
    _isRegistered = true;
}

void AbstractLocalizedView::Start() { SetupText(); }

void AbstractLocalizedView::OnDestroy() {
    _ctx.texts.RemoveChangedAction(this);
    _isRegistered = false;
}
