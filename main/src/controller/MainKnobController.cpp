#include "main/src/controller/MainKnobController.h"

#include "common/utils/DbgAssert.h"
#include "constants/IconResources.h"
#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/BaseControls.h"

#include <QPainter>

namespace
{
const char* const ITEM_BUTTON_IMAGE = ":icons/knob_button_item_on.png";
const char* const GROUP_BUTTON_IMAGE = ":icons/knob_button_group_on.png";
}

CMainKnobController::CMainKnobController(CKnobToolbarController* knob_toolbar) : _Knob_Toolbar(knob_toolbar) {}

void CMainKnobController::Initialize()
{
    CCommonMainKnobController::Initialize();
    AddButton(QString::fromLatin1(ITEM_BUTTON_IMAGE), CKnobToolbarController::ITEM_TOOLBAR);
    AddButton(QString::fromLatin1(GROUP_BUTTON_IMAGE), CKnobToolbarController::GROUP_TOOLBAR);
    AddCentralButton(QString(), CKnobToolbarController::CENTRAL_BUTTON);
    connect(CDiagnosticsManagerController::GetInstance(),
            &CDiagnosticsManagerController::DiagnosticsDatabaseStatusChanged, this,
            &CMainKnobController::ManageDiagnosticsStatusChanged, Qt::UniqueConnection);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CMainKnobController::ManageShowModeStatusChange, Qt::UniqueConnection);
}

void CMainKnobController::OpenToolbar()
{
    if (CGlobalSettingsController::GetInstance()->GetShowModeStatus() || GetToolbarViewStatus())
        return;
    QSharedPointer<CMainKnobButtonInfo> main_button = GetMainButton();
    if (main_button.isNull())
        return;
    _Knob_Toolbar->OpenToolbar(static_cast<CKnobToolbarController::KNOB_TOOLBAR_TYPE>(main_button->GetButtonID()));
    SetToolbarViewStatus(true);
    emit Refresh();
}

void CMainKnobController::CloseToolbar(bool animated)
{
    if (!GetToolbarViewStatus())
        return;
    _Knob_Toolbar->CloseToolbar(animated);
    SetToolbarViewStatus(false);
    emit Refresh();
}

void CMainKnobController::ManageButtonPressed(QPoint point, Qt::MouseButtons)
{
    CASSERT_OR(GetButtonsStruct().count() > 0)
    {
        return;
    }
    if (IsRotationRunning() || _Knob_Toolbar->IsClosureRunning() ||
        CControlOperationStatus::GetInstance()->IsKivonControlOperationInProgress())
        return;
    const int index = GetButtonIndex(point);
    const int central = GetCentralButtonIndex(point);
    if (index < 0)
    {
        if (central >= 0)
            emit KnobAction(CKnobToolbarController::CENTRAL_BUTTON);
        else
            CloseToolbar(false);
        return;
    }
    const QSharedPointer<CMainKnobButtonInfo> button = GetButtonsStruct().at(index);
    emit KnobAction(static_cast<CKnobToolbarController::KNOB_TOOLBAR_TYPE>(button->GetButtonID()));
    if (index == GetMainButtonIndex())
    {
        if (GetToolbarViewStatus())
            CloseToolbar(true);
        else
            OpenToolbar();
        return;
    }
    CloseToolbar(false);
    StartRotation(point, index);
}

void CMainKnobController::ManageRotationFinished()
{
    const double amount = GetRotationAmount();
    CASSERT(amount != 0);
    if (GetAngleStep() != 0)
        RotateButtons(static_cast<int>(amount / GetAngleStep()));
    InitializeRect(GetRect());
    LoadSpecificEnvironment();
    OpenToolbar();
    SetRotationRunning(false, 0.0);
}

void CMainKnobController::LoadSpecificEnvironment()
{
    QSharedPointer<CMainKnobButtonInfo> main_button = GetMainButton();
    const int id = main_button.isNull() ? -1 : main_button->GetButtonID();
    if (id < CKnobToolbarController::ITEM_TOOLBAR || id > CKnobToolbarController::MAP_TOOLBAR)
    {
        CASSERT_FALSE();
        return;
    }
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(
        static_cast<CGlobalSettingsModel::ENVIRONMENT_MODE>(id + 1));
}

QString CMainKnobController::ContextIconFile(CDiagRecordModel::DIAG_CONTEXT context)
{
    switch (static_cast<int>(context))
    {
    case 1:
    case 2:
    case 3: return QStringLiteral(":/icons/diag_generic_context.png");
    case 4: return QStringLiteral(":/icons/diag_ethernet_context.png");
    case 5: return QStringLiteral(":/icons/diag_usb_context.png");
    case 6: return QStringLiteral(":/icons/diag_rs_485_context.png");
    case 7: return QStringLiteral(":/icons/diag_dante_context.png");
    case 8: return QStringLiteral(":/icons/diag_eq_not_sync_context.png");
    case 9:
    case 10: return QStringLiteral(":/icons/firmware_not_sync_context.png");
    default: CASSERT_FALSE(); return QString();
    }
}

QPixmap CMainKnobController::BuildDiagnosticImage(CDiagRecordModel::DIAG_TYPE type,
                                                  CDiagRecordModel::DIAG_CONTEXT context)
{
    QString type_file;
    if (type == CDiagRecordModel::DIAG_TYPE_WARNING)
        type_file = QStringLiteral(":/icons/diag_warning_type.png");
    else if (type == CDiagRecordModel::DIAG_TYPE_ERROR)
        type_file = QStringLiteral(":/icons/diag_error_type.png");
    if (type_file.isEmpty())
        return QPixmap();
    QPixmap image(type_file);
    const QString context_file = ContextIconFile(context);
    if (!context_file.isEmpty() && !image.isNull())
    {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, QPixmap(context_file));
    }
    return image;
}

void CMainKnobController::ManageDiagnosticsStatusChanged(CDiagRecordModel::DIAG_TYPE type,
                                                         CDiagRecordModel::DIAG_CONTEXT context)
{
    const QPixmap image = BuildDiagnosticImage(type, context);
    for (const QSharedPointer<CMainKnobButtonInfo>& button : GetCentralButtonsStruct())
    {
        if (button->GetButtonID() != CKnobToolbarController::CENTRAL_BUTTON)
            continue;
        button->SetVisible(true);
        button->SetImage(image);
    }
    emit Refresh();
}

void CMainKnobController::ManageShowModeStatusChange(bool)
{
    CloseToolbar(true);
}
