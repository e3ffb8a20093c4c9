#include "main/src/view/LogMessageTreeWidgetItemView.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/LogMessageTreeWidgetItemForm.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include <QTreeWidgetItem>

namespace
{
CSynopticItemsController* g_registry = nullptr;

CSynopticItemsController* Registry()
{
    return g_registry != nullptr ? g_registry : CSynopticItemsController::GetInstance();
}
}

void CLogMessageTreeWidgetItemView::SetProjectRegistry(CSynopticItemsController* registry)
{
    g_registry = registry;
}

CLogMessageTreeWidgetItemView::CLogMessageTreeWidgetItemView(const QString& text, QTreeWidgetItem* tree_item,
                                                             const QList<CDiagRecordModel>& records,
                                                             CDiagRecordModel::DIAG_TYPE type, QWidget* parent)
    : CCustomWidget(parent), _Resolve_Button_Text(QStringLiteral("eq sync")), _Text(text), _Tree_Item_Parent(tree_item),
      _Expandable(true), _Diag_Type(type), _Diag_Record_List(records), _Row_Kind(ROW_SUB_PARENT)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CLogMessageTreeWidgetItemView>(this);
    Initialize();
}

CLogMessageTreeWidgetItemView::CLogMessageTreeWidgetItemView(const QString& text, QTreeWidgetItem* tree_item,
                                                             CDiagRecordModel& record, bool parent_flag,
                                                             QWidget* parent)
    : CCustomWidget(parent), _Resolve_Button_Text(QStringLiteral("eq sync")), _Text(text), _Tree_Item_Parent(tree_item),
      _Expandable(parent_flag), _Diag_Type(record.GetType()), _Row_Kind(parent_flag ? ROW_PARENT : ROW_ITEM)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CLogMessageTreeWidgetItemView>(this);
    _Diag_Record_List.append(record);
    // A context outside the known ones is logged by the evaluation; the row then belongs to no
    // group and offers no resolution.
    _Parent_Diag_Context_Type = EvaluateParentDiagnosticContextType(record);
    ManageDeviceStatusChangedConnection(record);
    Initialize();
}

CLogMessageTreeWidgetItemView::~CLogMessageTreeWidgetItemView()
{
    RemoveDynamicProperties();
}

CLogMessageTreeWidgetItemView::PARENT_DIAG_CONTEXT_TYPE
CLogMessageTreeWidgetItemView::EvaluateParentDiagnosticContextType(CDiagRecordModel& record)
{
    using C = CDiagRecordModel::DIAG_CONTEXT;
    switch (record.GetContext())
    {
    case C::DIAG_CNTX_GENERIC:
    case C::DIAG_CNTX_COMMAND:
    case C::DIAG_CNTX_HARDWARE: return PARENT_DIAG_CONTEXT_TYPE::GENERAL;
    case C::DIAG_CNTX_EQ_SYNC: return PARENT_DIAG_CONTEXT_TYPE::GROUP_SYNCHRONIZATION;
    case C::DIAG_CNTX_ETH_CONNECTION_STATUS:
    case C::DIAG_CNTX_USB_CONNECTION_STATUS:
    case C::DIAG_CNTX_DEVICE_CONNECTION_STATUS:
    case C::DIAG_CNTX_DANTE_CONNECTION_STATUS: return PARENT_DIAG_CONTEXT_TYPE::NETWORK;
    case C::DIAG_CNTX_FIRMWARE_COMPATIBILITY: return PARENT_DIAG_CONTEXT_TYPE::FIRMWARE_COMPATIBILITY;
    case C::DIAG_CNTX_FIRMWARE_FEATURE: return PARENT_DIAG_CONTEXT_TYPE::FIRMWARE_FEATURE;
    default: break;
    }
    // The context comes from a device's record: an unknown one is logged, not a failed check.
    QLOG_WARN() << "Diagnostic record" << record.GetDiagRecordUid() << "of item" << record.GetSynopticItemUid()
                << "has the context" << static_cast<int>(record.GetContext())
                << "outside 1 to 10: it joins no log group";
    return PARENT_DIAG_CONTEXT_TYPE::UNDEF;
}

QString CLogMessageTreeWidgetItemView::GetGenericContextTypeName(CDiagRecordModel& record)
{
    switch (EvaluateParentDiagnosticContextType(record))
    {
    case PARENT_DIAG_CONTEXT_TYPE::GENERAL: return QStringLiteral("General");
    case PARENT_DIAG_CONTEXT_TYPE::GROUP_SYNCHRONIZATION: return QStringLiteral("group sync");
    case PARENT_DIAG_CONTEXT_TYPE::NETWORK: return QStringLiteral("Network");
    case PARENT_DIAG_CONTEXT_TYPE::FIRMWARE_COMPATIBILITY:
    case PARENT_DIAG_CONTEXT_TYPE::FIRMWARE_FEATURE: return QStringLiteral("Firmware");
    case PARENT_DIAG_CONTEXT_TYPE::UNDEF: break;
    }
    return QString();
}

void CLogMessageTreeWidgetItemView::ManageParentDiagnosticContextTypeSetting(CDiagRecordModel& record)
{
    _Parent_Diag_Context_Type = EvaluateParentDiagnosticContextType(record);
}

bool CLogMessageTreeWidgetItemView::IsResolveManagementManaged() const
{
    return !IsSubParentType() && _Parent_Diag_Context_Type == PARENT_DIAG_CONTEXT_TYPE::GROUP_SYNCHRONIZATION;
}

void CLogMessageTreeWidgetItemView::Initialize()
{
    _Resolvable = IsResolveManagementManaged() && AllReferencedDevicesConnected();
    _Check_Box = !_Resolvable;
    ManageSignalsToSlotsConnections();
    ManageControlsInitialization();
    AddDynamicProperties();
    UpdateDynamicProperties();
    CASSERT_OR(_Tree_Item_Parent != NULL)
    {
        return;
    }
    _Tree_Item_Parent->setExpanded(true);
    ManageExpansionIconChange();
}

void CLogMessageTreeWidgetItemView::ManageSignalsToSlotsConnections()
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    CASSERT_OR(_Tree_Item_Parent != NULL)
    {
        return;
    }
    connect(_Ui->_Log_Checked_Value, &QAbstractButton::toggled, this,
            &CLogMessageTreeWidgetItemView::ManageCheckBoxToggled);
    connect(_Ui->_Log_Message_Resolve_Value, &QAbstractButton::pressed, this,
            &CLogMessageTreeWidgetItemView::ManageLogMessageResolveValuePressed);
    connect(_Ui->_Log_Message_Expansion_Value, &QAbstractButton::pressed, this,
            qOverload<>(&CLogMessageTreeWidgetItemView::ManageExpansionChange));
}

void CLogMessageTreeWidgetItemView::ManageControlsInitialization()
{
    if (_Ui.isNull())
        return;
    Ui::CLogMessageTreeWidgetItemView* ui = _Ui.data();
    ui->_Log_Checked_Value->setChecked(false);
    ui->_Log_Checked_Value->ExcludeFromShowModeManagement();
    ui->_Log_Checked_Value->setVisible(_Check_Box);
    ui->_Log_Message_Resolve_Value->setText(GetLogMessageResolveButtonText());
    ui->_Log_Message_Resolve_Value->setVisible(_Resolvable);
    // Record texts carry device-supplied names: never markup.
    ui->_Log_Message_Value->setTextFormat(Qt::PlainText);
    ui->_Log_Message_Value->setText(_Text);
    ui->_Log_Message_Expansion_Value->setVisible(_Expandable);
    ui->_Log_Message_Expansion_Value->ExcludeFromShowModeManagement();
    UpdateLogMessagesCountValue();
    ui->_Log_Messages_Count_Value->setVisible(_Expandable);
    if (!_Expandable)
    {
        // The message frames of item rows end where those of the expandable rows end.
        ui->_End_Spacer->changeSize(ui->_Main_HorizontalLayout->spacing() + 20, 40, QSizePolicy::Minimum,
                                    QSizePolicy::Minimum);
        ui->_Main_HorizontalLayout->invalidate();
    }
}

void CLogMessageTreeWidgetItemView::AddDynamicProperties()
{
    if (_Ui.isNull())
        return;
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->AddSpecificDynamicProperty(_Ui->_Log_Message_Value, DIAG_TYPE_PROPERTY, 0);
    utility->AddSpecificDynamicProperty(_Ui->_Log_Messages_Count_Value, DIAG_TYPE_PROPERTY, 0);
}

void CLogMessageTreeWidgetItemView::UpdateDynamicProperties()
{
    if (_Ui.isNull())
        return;
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->UpdateSpecificDynamicProperty(_Ui->_Log_Message_Value, DIAG_TYPE_PROPERTY, int(_Diag_Type), true);
    utility->UpdateSpecificDynamicProperty(_Ui->_Log_Messages_Count_Value, DIAG_TYPE_PROPERTY, int(_Diag_Type), true);
}

void CLogMessageTreeWidgetItemView::RemoveDynamicProperties()
{
    if (_Ui.isNull())
        return;
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->RemoveSpecificDynamicProperty(_Ui->_Log_Message_Value, DIAG_TYPE_PROPERTY);
    utility->RemoveSpecificDynamicProperty(_Ui->_Log_Messages_Count_Value, DIAG_TYPE_PROPERTY);
}

void CLogMessageTreeWidgetItemView::AddNewDiagRecord(CDiagRecordModel& record)
{
    _Diag_Record_List.append(record);
    UpdateLogMessagesCountValue();
    if (IsResolveManagementManaged())
    {
        ManageDeviceStatusChangedConnection(record);
        // The new record's device may be off line: the resolve button follows at once.
        ManageDeviceStatusChange();
    }
}

QSharedPointer<CAudioCommDeviceSynopticItemController>
CLogMessageTreeWidgetItemView::AudioController(SYNOPTIC_ITEM_UID uid)
{
    return qSharedPointerDynamicCast<CAudioCommDeviceSynopticItemController>(
        Registry()->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM));
}

void CLogMessageTreeWidgetItemView::ManageDeviceStatusChangedConnection(CDiagRecordModel& record)
{
    if (!IsResolveManagementManaged())
        return;
    const SYNOPTIC_ITEM_UID synoptic_item_uid = record.GetSynopticItemUid();
    CASSERT_OR(synoptic_item_uid != UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        return;
    }
    const auto audio_controller = AudioController(synoptic_item_uid);
    CASSERT_OR(audio_controller != NULL)
    {
        return;
    }
    connect(audio_controller.data(), &CCommDeviceSynopticItemController::DeviceStatusChanged, this,
            &CLogMessageTreeWidgetItemView::ManageDeviceStatusChange, Qt::UniqueConnection);
}

bool CLogMessageTreeWidgetItemView::AllReferencedDevicesConnected() const
{
    CASSERT_OR(!IsSubParentType())
    {
        return false;
    }
    CASSERT_OR(_Diag_Record_List.count() != 0)
    {
        return false;
    }
    for (const CDiagRecordModel& record : _Diag_Record_List)
    {
        const SYNOPTIC_ITEM_UID synoptic_item_uid = record.GetSynopticItemUid();
        CASSERT_OR(synoptic_item_uid != UNDEFINED_SYNOPTIC_ITEM_UID)
        {
            return false;
        }
        const auto audio_controller = AudioController(synoptic_item_uid);
        CASSERT_OR(audio_controller != NULL)
        {
            return false;
        }
        if (!audio_controller->IsDeviceOnLine())
            return false;
    }
    return true;
}

void CLogMessageTreeWidgetItemView::UpdateResolvableControls()
{
    if (_Ui.isNull())
        return;
    _Ui->_Log_Checked_Value->setVisible(_Check_Box);
    _Ui->_Log_Message_Resolve_Value->setVisible(_Resolvable);
}

void CLogMessageTreeWidgetItemView::ManageDeviceStatusChange()
{
    _Resolvable = IsResolveManagementManaged() && AllReferencedDevicesConnected();
    _Check_Box = !_Resolvable;
    UpdateResolvableControls();
}

void CLogMessageTreeWidgetItemView::SetChecked(bool checked)
{
    if (_Check_Box && !_Ui.isNull())
        _Ui->_Log_Checked_Value->setChecked(checked);
}

bool CLogMessageTreeWidgetItemView::IsChecked() const
{
    return !_Ui.isNull() && _Ui->_Log_Checked_Value->isChecked();
}

bool CLogMessageTreeWidgetItemView::IsChildItem() const
{
    CASSERT_OR(_Tree_Item_Parent != NULL)
    {
        return false;
    }
    return _Tree_Item_Parent->childCount() == 0;
}

SYNOPTIC_ITEM_UID CLogMessageTreeWidgetItemView::GetSynopticItemUID() const
{
    CASSERT_OR(_Diag_Record_List.count() == 1)
    {
        return UNDEFINED_SYNOPTIC_ITEM_UID;
    }
    return _Diag_Record_List.first().GetSynopticItemUid();
}

DIAG_UID CLogMessageTreeWidgetItemView::GetDiagRecordUid() const
{
    CASSERT_OR(_Diag_Record_List.count() == 1)
    {
        return UNDEFINED_DIAG_UID;
    }
    return _Diag_Record_List.first().GetDiagRecordUid();
}

void CLogMessageTreeWidgetItemView::UpdateLogMessagesCountValue()
{
    if (_Ui.isNull())
        return;
    _Ui->_Log_Messages_Count_Value->setText(
        QStringLiteral("%1%2%3").arg(QStringLiteral("(")).arg(_Diag_Record_List.count()).arg(QStringLiteral(")")));
}

QString CLogMessageTreeWidgetItemView::GetLogMessageResolveButtonText() const
{
    return _Parent_Diag_Context_Type == PARENT_DIAG_CONTEXT_TYPE::GROUP_SYNCHRONIZATION ? _Resolve_Button_Text
                                                                                        : QString();
}

void CLogMessageTreeWidgetItemView::ManageCheckBoxToggled(bool)
{
    emit LogMessageChecked(this);
}

void CLogMessageTreeWidgetItemView::ManageLogMessageResolveValuePressed()
{
    if (_Parent_Diag_Context_Type != PARENT_DIAG_CONTEXT_TYPE::GROUP_SYNCHRONIZATION)
    {
        CASSERT_FALSE();
        return;
    }
    ManageEqSynchronizationTask();
}

void CLogMessageTreeWidgetItemView::ManageEqSynchronizationTask()
{
    CASSERT_OR(_Diag_Record_List.count() != 0)
    {
        return;
    }
    CASSERT_OR(!IsSubParentType())
    {
        return;
    }
    for (const CDiagRecordModel& record : _Diag_Record_List)
    {
        const SYNOPTIC_ITEM_UID synoptic_item_uid = record.GetSynopticItemUid();
        CASSERT_OR(synoptic_item_uid != UNDEFINED_SYNOPTIC_ITEM_UID)
        {
            continue;
        }
        const auto audio_controller = AudioController(synoptic_item_uid);
        CASSERT_OR(audio_controller != NULL)
        {
            continue;
        }
        audio_controller->SyncronizeEqualizerCommand();
    }
    emit LogMessageResolveChanged(this, IsItemType() ? _Diag_Record_List.first().GetSynopticItemUid()
                                                     : UNDEFINED_SYNOPTIC_ITEM_UID);
}

void CLogMessageTreeWidgetItemView::ManageExpansionChange()
{
    if (_Tree_Item_Parent == nullptr)
        return;
    ManageExpansionChange(!_Tree_Item_Parent->isExpanded());
}

void CLogMessageTreeWidgetItemView::ManageExpansionChange(bool expanded)
{
    if (_Tree_Item_Parent == nullptr)
        return;
    _Tree_Item_Parent->setExpanded(expanded);
    ManageExpansionIconChange();
}

void CLogMessageTreeWidgetItemView::ManageExpansionIconChange()
{
    if (_Ui.isNull() || _Tree_Item_Parent == nullptr)
        return;
    _Ui->_Log_Message_Expansion_Value->LoadPixmap(
        QString::fromLatin1(_Tree_Item_Parent->isExpanded() ? EXPANSION_OPEN_ICON : EXPANSION_CLOSE_ICON));
}
