#include "main/src/view/EyeToolbarView.h"

#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/view/ShellForms.h"

CEyeToolbarView::CEyeToolbarView(QWidget* parent) : CToolbarBaseView(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CEyeToolbarView>(this);
    _Button_Group.setObjectName(QStringLiteral("_Button_Group"));
    _Button_Group.setExclusive(true);
}

CEyeToolbarView::~CEyeToolbarView() = default;

QLayout* CEyeToolbarView::GetToolbarLayout()
{
    return _Ui.isNull() ? nullptr : _Ui->_Grid_Layout;
}

void CEyeToolbarView::Initialize()
{
    if (_Ui.isNull())
        return;
    // In the order of the detail visualisations they select.
    ConfigureButton(_Ui->_Device_Model_Routing, DETAIL_VISUALIZATION_MODEL_ROUTING);
    ConfigureButton(_Ui->_Device_Name, DETAIL_VISUALIZATION_NAME);
    ConfigureButton(_Ui->_Device_Firmware, DETAIL_VISUALIZATION_THIRD);
    ConfigureButton(_Ui->_Device_Temperature, DETAIL_VISUALIZATION_TEMPERATURE);
    ConfigureButton(_Ui->_Device_Input_Meter, DETAIL_VISUALIZATION_INPUT_METER);
    ConfigureButton(_Ui->_Device_Output_Meter, DETAIL_VISUALIZATION_OUTPUT_METER);
    ConfigureButton(_Ui->_Device_Minimal_View, DETAIL_VISUALIZATION_BUTTONS);
    ConfigureButton(_Ui->_Device_Checks, DETAIL_VISUALIZATION_CHECKS);
    ConfigureButton(_Ui->_Device_Preset, DETAIL_VISUALIZATION_PRESET);
    ConfigureButton(_Ui->_Device_Group_Summary, DETAIL_VISUALIZATION_GROUP_SUMMARY);
}

void CEyeToolbarView::ConfigureButton(CPopUpToolbarButton* button, int visualization)
{
    if (button == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "button != NULL");
        return;
    }
    button->setProperty(GetVisualizationPropertyName(), visualization);
    button->setChecked(static_cast<int>(CGlobalSettingsController::GetInstance()->GetItemVisualizationDetailStatus()) ==
                       visualization);
    if (CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface())
        connect(button, &QAbstractButton::clicked, controller,
                &CMainViewController::ManageActionChangeDetailVisualization, Qt::QueuedConnection);
    _Button_Group.addButton(button);
}
