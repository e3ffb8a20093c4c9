#include "synoptic_items/view/ChildSynopticItemView.h"

#include "QsLogging/QsLog.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"
#include "synoptic_items/view/ButtonsDetailViews.h"
#include "synoptic_items/view/ChecksDetailViews.h"
#include "synoptic_items/view/GroupSummaryDetailSynopticItemView.h"
#include "synoptic_items/view/IdentityDetailViews.h"
#include "synoptic_items/view/MeterSignalDetailSynopticItemView.h"
#include "synoptic_items/view/PresetDetailSynopticItemView.h"
#include "synoptic_items/view/StandbyDetailSynopticItemView.h"
#include "synoptic_items/view/SynopticItemViewUtilities.h"
#include "synoptic_items/view/TemperatureDetailViews.h"

#include <QPair>
#include <QSet>

namespace
{
const char* const SYNOPTIC_ITEM_STATUS_PROPERTY = "_Synoptic_Item_Status";
const char* const DIAGNOSTIC_STATUS_PROPERTY = "_Diagnostic_Synoptic_Status";
const char* const SELECTION_STATUS_PROPERTY = "_Item_Selection_Status";

using ENV = CGlobalSettingsModel::ENVIRONMENT_MODE;
constexpr SYNOPTIC_ITEM_TYPE ANY_FAMILY = SYNOPTIC_ITEM_TYPE::UNDEF;
constexpr SYNOPTIC_ITEM_TYPE SPEAKER = SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM;
constexpr ITEM_VISUALIZATION_STATUS ANY_SIZE = ITEM_VISUALIZATION_STATUS_UNDEF;
constexpr ITEM_VISUALIZATION_STATUS COMPACT = ITEM_VISUALIZATION_STATUS_COMPACT;
constexpr ITEM_VISUALIZATION_STATUS INTERMEDIATE = ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
constexpr ENV ANY_ENVIRONMENT = ENV::UNDEF;
constexpr ENV GROUPS = ENV::GROUPS_ENVIRONMENT;

template <class VIEW>
bool Create(QScopedPointer<QWidget>& detail_view, const QSharedPointer<CSynopticItemController>& controller)
{
    return CSynopticItemViewUtilities::GetInstance().CreateSpecificSynopticItemView<VIEW>(detail_view, controller);
}

#define VK_STRIP(status, family, size, environment, VIEW)                                                              \
    {                                                                                                                  \
        status, family, size, environment, #VIEW, &Create<VIEW>                                                        \
    }

// The strips every family shares and the loudspeaker's; the processor, amplifier and control
// unit families register theirs in front.
std::vector<CChildSynopticItemView::STRIP_ROW> BuiltInRows()
{
    return {
        VK_STRIP(DETAIL_VISUALIZATION_MODEL_ROUTING, SPEAKER, ANY_SIZE, GROUPS, CModelRoutingDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_MODEL_ROUTING, SPEAKER, COMPACT, ANY_ENVIRONMENT,
                 CModelRoutingDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_MODEL_ROUTING, SPEAKER, INTERMEDIATE, ANY_ENVIRONMENT,
                 CModelDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_NAME, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT, CNameDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_THIRD, ANY_FAMILY, ANY_SIZE, ANY_ENVIRONMENT,
                 CSystemFirmwareDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_TEMPERATURE, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT,
                 CAudioTemperatureDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_TEMPERATURE, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM, ANY_SIZE,
                 ANY_ENVIRONMENT, CControlTemperatureDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_PRESET, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT, CPresetDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_CHECKS, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT, CAudioChecksDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_INPUT_METER, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT,
                 CMeterSignalDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_OUTPUT_METER, SPEAKER, ANY_SIZE, ANY_ENVIRONMENT,
                 CMeterSignalDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_BUTTONS, SPEAKER, ANY_SIZE, GROUPS, CCompactButtonsDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_BUTTONS, SPEAKER, COMPACT, ANY_ENVIRONMENT,
                 CCompactButtonsDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_BUTTONS, SPEAKER, INTERMEDIATE, ANY_ENVIRONMENT,
                 CIntermediateButtonsDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_GROUP_SUMMARY, ANY_FAMILY, ANY_SIZE, ANY_ENVIRONMENT,
                 CGroupSummaryDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_STANDBY, ANY_FAMILY, ANY_SIZE, ANY_ENVIRONMENT, CStandbyDetailSynopticItemView),
        VK_STRIP(DETAIL_VISUALIZATION_NOT_SUPPORTED, ANY_FAMILY, ANY_SIZE, ANY_ENVIRONMENT,
                 CNotSupportedDetailSynopticItemView),
    };
}
#undef VK_STRIP

bool IsDeviceFamily(SYNOPTIC_ITEM_TYPE family)
{
    return family >= SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM &&
           family <= SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM;
}
}

std::vector<CChildSynopticItemView::STRIP_ROW>& CChildSynopticItemView::Rows()
{
    static std::vector<STRIP_ROW> rows = BuiltInRows();
    return rows;
}

void CChildSynopticItemView::RegisterStripRow(const STRIP_ROW& row)
{
    Rows().insert(Rows().begin(), row);
}

const CChildSynopticItemView::STRIP_ROW*
CChildSynopticItemView::FindStripRow(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status, SYNOPTIC_ITEM_TYPE family,
                                     ITEM_VISUALIZATION_STATUS size, CGlobalSettingsModel::ENVIRONMENT_MODE environment)
{
    if (!IsDeviceFamily(family) ||
        (size != ITEM_VISUALIZATION_STATUS_COMPACT && size != ITEM_VISUALIZATION_STATUS_INTERMEDIATE))
        return nullptr;
    for (const STRIP_ROW& row : Rows())
    {
        if (row.status == status && (row.family == ANY_FAMILY || row.family == family) &&
            (row.size == ANY_SIZE || row.size == size) &&
            (row.environment == ANY_ENVIRONMENT || row.environment == environment))
            return &row;
    }
    return nullptr;
}

CChildSynopticItemView::CChildSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                               QWidget* parent)
    : CChildItemView(controller, parent), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
}

CChildSynopticItemView::~CChildSynopticItemView()
{
    RemoveDynamicProperties();
    _Comm_Controller.reset();
}

void CChildSynopticItemView::Initialize()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    _Managed_Detail_Visualization_Status_List.clear();
    _Comm_Controller->EvaluateManagedDetailVisualizationStatusList(_Managed_Detail_Visualization_Status_List);
    CChildItemView::Initialize();
    if (GetGroupReferencesManaged())
        ManageGroupReferencesUpdating();
}

void CChildSynopticItemView::ManageSignalsToSlotsConnections()
{
    CChildItemView::ManageSignalsToSlotsConnections();
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    connect(&_Comm_Controller->GetVisualizationController(),
            &CVisualizationController::DetailVisualizationStatusChanged, this,
            &CChildSynopticItemView::ManageDetailViewChange);
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::RefreshRealTimeData, this,
            &CChildSynopticItemView::ManageRealTimeRefresh, Qt::QueuedConnection);
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::RefreshEventTimeData, this,
            &CChildSynopticItemView::ManageEventTimeRefresh, Qt::QueuedConnection);
    if (GetGroupReferencesManaged())
        ManageGroupReferencesSignalsToSlotConnections();
}

void CChildSynopticItemView::ManageGroupReferencesSignalsToSlotConnections()
{
    if (_Comm_Controller->GetUID() == UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller->GetUID() != UNDEFINED_SYNOPTIC_ITEM_UID");
        return;
    }
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::GroupOperationChanged, this,
            &CChildSynopticItemView::ManageGroupReferencesUpdating);
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::GroupAmplifierOperationChanged, this,
            &CChildSynopticItemView::ManageGroupReferencesUpdating);
}

bool CChildSynopticItemView::ChangeDetailView(QLayout* layout, CItemViewInterface** detail_interface)
{
    return CChildItemView::ChangeDetailView(layout, detail_interface, ValidateCurrentDetailVisualizationStatus());
}

SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS CChildSynopticItemView::ValidateCurrentDetailVisualizationStatus()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return DETAIL_VISUALIZATION_NOT_SUPPORTED;
    }
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status =
        _Comm_Controller->GetVisualizationController().GetDetailVisualizationStatus();
    if (_Comm_Controller->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM)
    {
        const ENV environment = CGlobalSettingsController::GetInstance()->GetEnvironmentMode();
        if ((status == DETAIL_VISUALIZATION_INPUT_METER || status == DETAIL_VISUALIZATION_PRESET) &&
            environment == ENV::GROUPS_ENVIRONMENT)
            status = DETAIL_VISUALIZATION_NOT_SUPPORTED;
        else if (status == DETAIL_VISUALIZATION_GROUP_SUMMARY && environment == ENV::ITEMS_ENVIRONMENT)
            status = DETAIL_VISUALIZATION_NOT_SUPPORTED;
    }
    return _Managed_Detail_Visualization_Status_List.contains(status) ? status : DETAIL_VISUALIZATION_NOT_SUPPORTED;
}

void CChildSynopticItemView::CreateSpecificDetailView(QScopedPointer<QWidget>& detail_view, int status)
{
    if (status == DETAIL_VISUALIZATION_UNDEF)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS)detail_visualization_status != "
                       "SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS::UNDEF");
        return;
    }
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    if (_Comm_Controller->HasStandbyOn())
        status = DETAIL_VISUALIZATION_STANDBY;
    const SYNOPTIC_ITEM_TYPE family = _Comm_Controller->GetSynopticItemType();
    ITEM_VISUALIZATION_STATUS size = _Comm_Controller->GetVisualizationController().GetVisualizationStatus();
    // A zoomed-in item shows the intermediate card until the extended one exists.
    if (size == ITEM_VISUALIZATION_STATUS_EXTENDED)
        size = ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
    const ENV environment = CGlobalSettingsController::GetInstance()->GetEnvironmentMode();
    const STRIP_ROW* row =
        FindStripRow(static_cast<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>(status), family, size, environment);
    if (row == nullptr && IsDeviceFamily(family))
    {
        // A strip the device offers but this build has no view for: the card shows
        // not-supported rather than an empty frame, and says so once.
        static QSet<QPair<int, int>> reported;
        if (!reported.contains(qMakePair(status, static_cast<int>(family))))
        {
            reported.insert(qMakePair(status, static_cast<int>(family)));
            QLOG_INFO() << "No detail strip" << status << "for item family" << static_cast<int>(family)
                        << "yet: shown as not supported";
        }
        row = FindStripRow(DETAIL_VISUALIZATION_NOT_SUPPORTED, family, size, environment);
    }
    if (row == nullptr)
    {
        CASSERT_FALSE();
        return;
    }
    row->create(detail_view, _Comm_Controller);
}

void CChildSynopticItemView::AddDynamicProperties()
{
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->AddSpecificDynamicProperty(this, SYNOPTIC_ITEM_STATUS_PROPERTY, 0);
    utility->AddSpecificDynamicProperty(this, DIAGNOSTIC_STATUS_PROPERTY, 0);
    utility->AddSpecificDynamicProperty(this, SELECTION_STATUS_PROPERTY, 0);
}

void CChildSynopticItemView::UpdateDynamicProperties()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->UpdateSpecificDynamicProperty(this, SYNOPTIC_ITEM_STATUS_PROPERTY,
                                           static_cast<int>(_Comm_Controller->GetSynopticItemStatus()), true);
    utility->UpdateSpecificDynamicProperty(this, DIAGNOSTIC_STATUS_PROPERTY,
                                           static_cast<int>(_Comm_Controller->GetDiagnosticItemStatus()), true);
    // While the item is shown full screen the card keeps the look it had.
    if (!_Comm_Controller->IsFullScreenActived())
        utility->UpdateSpecificDynamicProperty(this, SELECTION_STATUS_PROPERTY, _Comm_Controller->GetSelectionStatus(),
                                               true);
}

void CChildSynopticItemView::RemoveDynamicProperties()
{
    CWidgetUtility* utility = CWidgetUtility::GetInstance();
    utility->RemoveSpecificDynamicProperty(this, SYNOPTIC_ITEM_STATUS_PROPERTY);
    utility->RemoveSpecificDynamicProperty(this, DIAGNOSTIC_STATUS_PROPERTY);
    utility->RemoveSpecificDynamicProperty(this, SELECTION_STATUS_PROPERTY);
}

void CChildSynopticItemView::ManageFullScreenOperation()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    // The fit-to-view panel listens to this; until it exists nothing opens.
    emit FullScreenChanged(_Comm_Controller->GetUID(), _Comm_Controller->GetItemType());
}

void CChildSynopticItemView::ManageVisualizationGroupageSetting(GROUPAGE_ITEM_TYPE type, GROUPAGE_ITEM_UID uid)
{
    _Visualization_Groupage_Type = type;
    _Visualization_Groupage_Uid = uid;
}

void CChildSynopticItemView::ManageGroupReferencesUpdating()
{
    QLayout* layout = GetGroupReferencesLayout();
    if (layout == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "layout != NULL");
        return;
    }
    CWidgetUtility::GetInstance()->ClearLayout(layout);
    if (_Comm_Controller.isNull() || _Comm_Controller->GetUID() == UNDEFINED_SYNOPTIC_ITEM_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller->GetUID() != UNDEFINED_SYNOPTIC_ITEM_UID");
        return;
    }
    const CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    QList<GROUPAGE_ITEM_UID> group_uids;
    // Arc arrays never get ticks; amplifier-channel groups only for an item in no speaker group.
    GROUPAGE_ITEM_TYPE type = AUDIO_SPEAKER_GROUPAGE;
    if (!groups.GetGroupageUID(_Comm_Controller->GetUID(), group_uids, type))
    {
        type = AUDIO_AMPLIFIER_GROUPAGE;
        group_uids.clear();
        groups.GetGroupageUID(_Comm_Controller->GetUID(), group_uids, type);
    }
    for (GROUPAGE_ITEM_UID group_uid : group_uids)
    {
        if (group_uid == UNDEFINED_GROUPAGE_ITEM_UID)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "group_uid != UNDEFINED_GROUPAGE_ITEM_UID");
            continue;
        }
        if (_Visualization_Groupage_Type == type && _Visualization_Groupage_Uid == group_uid)
            continue;
        const CGroupagePropertyController* property = groups.GetGroupagePropertyController(type, group_uid);
        if (property == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "controller != NULL");
            continue;
        }
        try
        {
            auto* tick = new CGroupTick(nullptr);
            tick->SetBackground(property->GetColor());
            layout->addWidget(tick);
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
    }
}

void CChildSynopticItemView::ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type,
                                                           const QList<GROUPAGE_ITEM_UID>& groupage_uid_list,
                                                           const QList<SYNOPTIC_ITEM_UID>& item_uid_list)
{
    if (groupage_type == GROUPAGE_UNDEF || groupage_uid_list.isEmpty() || item_uid_list.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "groupage_type != GROUPAGE_ITEM_TYPE::GROUPAGE_UNDEF");
        return;
    }
    if (groupage_type == AUDIO_SPEAKER_GROUPAGE)
        ManageGroupOperationChange(item_uid_list);
}

void CChildSynopticItemView::ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type,
                                                           const QList<GROUPAGE_ITEM_UID>& groupage_uid_list,
                                                           const QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map)
{
    if (groupage_type == GROUPAGE_UNDEF || groupage_uid_list.isEmpty() || item_uid_map.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!item_uid_map.isEmpty()");
        return;
    }
    if (groupage_type == AUDIO_AMPLIFIER_GROUPAGE)
        ManageGroupOperationChange(item_uid_map);
}

void CChildSynopticItemView::ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type,
                                                           GROUPAGE_ITEM_UID groupage_uid)
{
    if (groupage_type == GROUPAGE_UNDEF || groupage_uid == UNDEFINED_GROUPAGE_ITEM_UID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "groupage_uid != UNDEFINED_GROUPAGE_ITEM_UID");
        return;
    }
    const CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    if (groupage_type == AUDIO_AMPLIFIER_GROUPAGE)
    {
        QMap<SYNOPTIC_ITEM_UID, QList<int>> members;
        if (!groups.GetItemUIDs(groupage_uid, groupage_type, members))
            CASSERT_REPORT(__FILE__, __LINE__,
                           "CSynopticItemsController::GetInstance().GetGroupagesController().GetItemUIDs(groupage_uid, "
                           "groupage_type, item_uid_map)");
        else
            ManageGroupOperationChange(members);
    }
    else if (groupage_type == AUDIO_SPEAKER_GROUPAGE)
    {
        QList<SYNOPTIC_ITEM_UID> members;
        if (!groups.GetItemUIDs(groupage_uid, groupage_type, members))
            CASSERT_REPORT(__FILE__, __LINE__,
                           "CSynopticItemsController::GetInstance().GetGroupagesController().GetItemUIDs(groupage_uid, "
                           "groupage_type, item_uid_list)");
        else
            ManageGroupOperationChange(members);
    }
}

void CChildSynopticItemView::ManageGroupOperationChange(const QList<SYNOPTIC_ITEM_UID>& item_uid_list)
{
    if (item_uid_list.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!item_uid_list.isEmpty()");
        return;
    }
    for (SYNOPTIC_ITEM_UID uid : item_uid_list)
    {
        const auto item = CSynopticItemsController::GetInstance()
                              ->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                              .dynamicCast<CCommDeviceSynopticItemController>();
        if (item.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "audio_controller != NULL");
            continue;
        }
        emit item->GroupOperationChanged();
    }
}

void CChildSynopticItemView::ManageGroupOperationChange(const QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map)
{
    if (item_uid_map.isEmpty())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!item_uid_map.isEmpty()");
        return;
    }
    for (auto it = item_uid_map.cbegin(); it != item_uid_map.cend(); ++it)
    {
        const auto item = CSynopticItemsController::GetInstance()
                              ->GetSynopticItemControllerByType(it.key(), SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                              .dynamicCast<CCommDeviceSynopticItemController>();
        if (item.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "controller != NULL");
            continue;
        }
        emit item->GroupAmplifierOperationChanged();
    }
}
