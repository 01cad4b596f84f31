// Edit page: its page action.
#include "ui/menu/EditPageModel.h"

#include "flow/ControllerManager.h"
#include "ui/UiController.h"
#include "ui/menu/MenuCanvasModel.h"

void EditPageModel::ChangedPage() {
    if (UiController* ui = _ctx.controllers.Ui()) ui->MenuCanvasAddPageActionList(MenuCanvasModel::PAGE_ACTION::EDIT);
}
