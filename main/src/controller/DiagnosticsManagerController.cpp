#include "main/src/controller/DiagnosticsManagerController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/model/DataObjectTypes.h"
#include "global/SynopticItemsInformations.h"
#include "synoptic_items/controller/DiagnosticsController.h"

#include <QDateTime>

#include <algorithm>

namespace
{
// The two product ranges that must not share a project.
const qint32 FIRST_RANGE[] = {0x800000, 0x800001, 0x800002, 0x800003};
const qint32 SECOND_RANGE[] = {0x800006, 0x800007, 0x800008, 0x800009};
constexpr qint32 UNDEFINED_PRODUCT_KEY = -1;

int MajorValue(const QString& major)
{
    bool ok = false;
    const int value = major.toInt(&ok, 10);
    return ok ? value : 0;
}
}

const char* const CDiagnosticsManagerController::FIRMWARE_UPDATE_NEEDED =
    "firmware update needed, please update your devices";
const char* const CDiagnosticsManagerController::FIRMWARE_SYNC = "firmware sync";
const char* const CDiagnosticsManagerController::UNKNOWN_FIRMWARE = "Unknown";

bool CompareAwakeDatabase(const CDiagRecordModel& first, const CDiagRecordModel& second)
{
    if (first.GetPriority() != second.GetPriority())
        return first.GetPriority() > second.GetPriority();
    return first.GetTimeStamp() > second.GetTimeStamp();
}

CDiagnosticsManagerController::CDiagnosticsManagerController()
{
    _Analysis_Timer.setSingleShot(false);
    _Compatibility_Timer.setSingleShot(false);
}

CDiagnosticsManagerController* CDiagnosticsManagerController::GetInstance()
{
    static CDiagnosticsManagerController instance;
    return &instance;
}

void CDiagnosticsManagerController::Initialize()
{
    connect(&_Analysis_Timer, &QTimer::timeout, this, &CDiagnosticsManagerController::ManageStartAnalisys,
            Qt::UniqueConnection);
    connect(&_Compatibility_Timer, &QTimer::timeout, this,
            &CDiagnosticsManagerController::ManageStartCompatibilityAnalisys, Qt::UniqueConnection);
}

void CDiagnosticsManagerController::StartAnalisys(int delay_ms)
{
    _Analysis_Timer.stop();
    _Analysis_Timer.start(delay_ms);
}

void CDiagnosticsManagerController::ManageDiagnosticItemChanged(SYNOPTIC_ITEM_UID uid, DIAG_UID,
                                                                CDiagRecordModel::DIAG_TYPE type,
                                                                CDiagRecordModel::DIAG_CRITICAL_LEVEL level)
{
    if (CDiagRecordModel::IsTypeCritical(type, level) &&
        std::find(_Critical_Items.begin(), _Critical_Items.end(), uid) == _Critical_Items.end())
        _Critical_Items.push_back(uid);
    StartAnalisys(ANALYSIS_DELAY_MS);
}

void CDiagnosticsManagerController::ManageAllDiagnosticsItemAsOldChanged(SYNOPTIC_ITEM_UID uid)
{
    auto found = std::find(_Critical_Items.begin(), _Critical_Items.end(), uid);
    if (found == _Critical_Items.end())
        return;
    _Critical_Items.erase(found);
    StartAnalisys(ANALYSIS_DELAY_MS);
}

void CDiagnosticsManagerController::ManageDiagnosticsItemAwakeStatusChanged()
{
    StartAnalisys(ANALYSIS_DELAY_MS);
}

void CDiagnosticsManagerController::ManageDeleteSynopticItemsChanging(bool clear_all,
                                                                      QList<SYNOPTIC_ITEM_UID>* items_uid)
{
    if (clear_all)
    {
        _Critical_Items.clear();
    }
    else
    {
        CASSERT_OR(items_uid != NULL)
        {
            return;
        }
        _Critical_Items.erase(std::remove_if(_Critical_Items.begin(), _Critical_Items.end(),
                                             [items_uid](SYNOPTIC_ITEM_UID uid) { return items_uid->contains(uid); }),
                              _Critical_Items.end());
    }
    StartAnalisys(ANALYSIS_DELAY_MS);
}

void CDiagnosticsManagerController::ManageStartAnalisys()
{
    _Analysis_Timer.stop();
    CDiagRecordModel::DIAG_TYPE awake_type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagRecordModel::DIAG_CONTEXT awake_context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
    CDiagRecordModel::DIAG_TYPE alarm_type = CDiagRecordModel::DIAG_TYPE_NONE;
    int best_priority = 0;
    bool ended = false;
    for (size_t index = 0; index < _Critical_Items.size() && !ended;)
    {
        CDiagnosticsController* diagnostics =
            _Source != nullptr ? _Source->GetItemDiagnostics(_Critical_Items[index]) : nullptr;
        if (diagnostics == nullptr)
        {
            _Critical_Items.erase(_Critical_Items.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_NONE;
        CDiagRecordModel::DIAG_CONTEXT context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
        if (diagnostics->GetDiagnosticsCriticalAwakeResult(&type, &context))
        {
            if (type > awake_type)
            {
                awake_type = type;
                awake_context = context;
                best_priority = CDiagnosticsController::GetDiagnosticPriority(context);
            }
            else if (type == awake_type && context != awake_context)
            {
                if (CDiagnosticsController::GetDiagnosticPriority(context) > best_priority)
                    awake_context = context;
                else
                    awake_context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC;
            }
            if (awake_type == CDiagRecordModel::DIAG_TYPE_ERROR &&
                awake_context == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC)
            {
                ended = true;
                break;
            }
        }
        alarm_type = std::max(alarm_type, diagnostics->GetDiagnosticCriticalAlarmIssues());
        ++index;
    }
    _Awake_Type = awake_type;
    _Awake_Context = awake_context;
    _Alarm_Type = alarm_type;
    emit DiagnosticsDatabaseStatusChanged(_Awake_Type, _Awake_Context, _Alarm_Type);
}

void CDiagnosticsManagerController::GetResult(CDiagRecordModel::DIAG_TYPE& type,
                                              CDiagRecordModel::DIAG_CONTEXT& context,
                                              CDiagRecordModel::DIAG_TYPE& items_type) const
{
    type = _Awake_Type;
    context = _Awake_Context;
    items_type = _Alarm_Type;
}

void CDiagnosticsManagerController::GetDiagnosticAwakeDatabase(QList<CDiagRecordModel>& records,
                                                               CDiagRecordModel::DIAG_TYPE type) const
{
    records.clear();
    for (SYNOPTIC_ITEM_UID uid : _Critical_Items)
    {
        CDiagnosticsController* diagnostics = _Source != nullptr ? _Source->GetItemDiagnostics(uid) : nullptr;
        CASSERT_OR(diagnostics != NULL)
        {
            continue;
        }
        QList<CDiagRecordModel> own;
        diagnostics->GetDiagnosticAwakeDatabase(own, type, CDiagRecordModel::DIAG_LEVEL_CRITICAL);
        records.append(own);
    }
    std::stable_sort(records.begin(), records.end(), CompareAwakeDatabase);
}

void CDiagnosticsManagerController::ManageDiagnosticsFirmwareAnalisys()
{
    _Compatibility_Timer.stop();
    _Compatibility_Timer.start(COMPATIBILITY_DELAY_MS);
}

void CDiagnosticsManagerController::ManageStartCompatibilityAnalisys()
{
    ManageFirmwareCompatibilityAnalisys();
    ManageProductCompatibilityAnalisys();
}

QList<qint32> CDiagnosticsManagerController::GetProducts() const
{
    QList<qint32> products;
    if (_Source == nullptr)
        return products;
    for (SYNOPTIC_ITEM_UID uid : _Source->GetSynopticItemUIDs())
    {
        const qint32 product = _Source->GetItemProduct(uid);
        if (!products.contains(product))
            products.append(product);
    }
    return products;
}

QList<SYNOPTIC_ITEM_UID> CDiagnosticsManagerController::GetItemsOfProduct(qint32 product) const
{
    QList<SYNOPTIC_ITEM_UID> items;
    for (SYNOPTIC_ITEM_UID uid : _Source->GetSynopticItemUIDs())
    {
        if (_Source->GetItemProduct(uid) == product)
            items.append(uid);
    }
    return items;
}

void CDiagnosticsManagerController::AddWarning(SYNOPTIC_ITEM_UID uid, const QString& message, const QString& detail,
                                               CDiagRecordModel::DIAG_CONTEXT context, int object_type)
{
    CDiagnosticsController* diagnostics = _Source->GetItemDiagnostics(uid);
    CASSERT_OR(diagnostics != NULL)
    {
        return;
    }
    diagnostics->AddDiagActivity(message, detail, CDiagRecordModel::DIAG_TYPE_WARNING, context, uid,
                                 QDateTime::currentDateTime(), CDiagRecordModel::DIAG_LEVEL_CRITICAL,
                                 static_cast<OBJECT_TYPE_ID>(object_type), -1, -1, true);
}

void CDiagnosticsManagerController::ManageFirmwareCompatibilityAnalisys()
{
    _Compatibility_Timer.stop();
    if (_Source == nullptr)
        return;
    for (qint32 product : GetProducts())
    {
        if (product == UNDEFINED_PRODUCT_KEY)
        {
            CASSERT_FALSE();
            continue;
        }
        const QList<SYNOPTIC_ITEM_UID> items = GetItemsOfProduct(product);
        QString reference;
        QString reference_major;
        bool all_equal = true;
        bool major_mismatch = false;
        for (SYNOPTIC_ITEM_UID uid : items)
        {
            if (!_Source->IsDeviceConnected(uid))
                continue;
            const QString firmware = _Source->GetSystemFirmware(uid);
            if (firmware.isEmpty())
            {
                // Device data: counts as not known, never a failed check.
                QLOG_WARN() << "Diagnostics: device item" << uid << "reports an empty firmware text";
                continue;
            }
            if (firmware == QLatin1String(UNKNOWN_FIRMWARE))
                continue;
            if (reference.isEmpty())
            {
                reference = firmware;
                reference_major = GetFirmwareVersionValueMajorNumber(reference);
                continue;
            }
            if (firmware != reference)
                all_equal = false;
            if (MajorValue(GetFirmwareVersionValueMajorNumber(firmware)) != MajorValue(reference_major))
            {
                major_mismatch = true;
                break;
            }
        }
        QString message;
        if (major_mismatch)
            message = QString::fromLatin1(FIRMWARE_UPDATE_NEEDED);
        else if (!all_equal)
            message = QString::fromLatin1(FIRMWARE_SYNC);
        if (message.isEmpty())
            continue;
        for (SYNOPTIC_ITEM_UID uid : items)
        {
            if (_Source->IsDeviceConnected(uid))
                AddWarning(uid, message, _Source->GetSystemFirmware(uid),
                           CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_FIRMWARE_COMPATIBILITY, 0);
        }
    }
}

void CDiagnosticsManagerController::ManageProductCompatibilityAnalisys()
{
    if (_Source == nullptr)
        return;
    const QList<qint32> products = GetProducts();
    const auto contains_any = [&products](const qint32* range)
    { return std::any_of(range, range + 4, [&products](qint32 product) { return products.contains(product); }); };
    if (!contains_any(FIRST_RANGE) || !contains_any(SECOND_RANGE))
        return;
    for (qint32 product : FIRST_RANGE)
        SetWarningIncompatibleProducts(product);
    for (qint32 product : SECOND_RANGE)
        SetWarningIncompatibleProducts(product);
}

void CDiagnosticsManagerController::SetWarningIncompatibleProducts(qint32 product)
{
    if (_Source == nullptr)
        return;
    for (SYNOPTIC_ITEM_UID uid : GetItemsOfProduct(product))
    {
        if (_Source->IsDeviceConnected(uid))
            AddWarning(uid, QString::fromLatin1(FIRMWARE_UPDATE_NEEDED), QString(),
                       CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC, MAX_OBJ_TYPE_ID);
    }
}

QString CDiagnosticsManagerController::GetFirmwareVersionValueMajorNumber(QString fw_version)
{
    CASSERT_OR(fw_version.isEmpty() == false)
    {
        return QString();
    }
    CSynopticItemsInformations::GetInstance()->RemoveFirmwareTag(fw_version);
    return fw_version.split(QLatin1Char('.'), Qt::KeepEmptyParts).value(0);
}
