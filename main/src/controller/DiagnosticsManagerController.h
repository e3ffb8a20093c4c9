#pragma once

#include "items/model/SynopticItemTypes.h"
#include "synoptic_items/model/DiagRecordModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

class CDiagnosticsController;

// What the diagnostics manager asks of the project: each communicating device item's diagnostics
// log, product, connection and firmware. The project registry implements it.
class CDiagnosticsItemsSourceInterface
{
public:
    virtual ~CDiagnosticsItemsSourceInterface() = default;
    virtual QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const = 0;
    // Null when the uid is not a communicating device item.
    virtual CDiagnosticsController* GetItemDiagnostics(SYNOPTIC_ITEM_UID uid) const = 0;
    virtual qint32 GetItemProduct(SYNOPTIC_ITEM_UID uid) const = 0;
    virtual bool IsDeviceConnected(SYNOPTIC_ITEM_UID uid) const = 0;
    virtual QString GetSystemFirmware(SYNOPTIC_ITEM_UID uid) const = 0;
};

// Turns the diagnostics of the devices into one application-wide status: the items holding a
// critical diagnostic, the worst awake one over them shortly after any change, and two
// compatibility checks (firmware within a product, incompatible product ranges) one second after
// a firmware change. Event-loop thread only.
class CDiagnosticsManagerController : public QObject
{
    Q_OBJECT

public:
    static constexpr int ANALYSIS_DELAY_MS = 200;
    static constexpr int COMPATIBILITY_DELAY_MS = 1000;
    static const char* const FIRMWARE_UPDATE_NEEDED;
    static const char* const FIRMWARE_SYNC;
    static const char* const UNKNOWN_FIRMWARE;

    CDiagnosticsManagerController();
    static CDiagnosticsManagerController* GetInstance();

    void Initialize();
    void SetItemsSource(const CDiagnosticsItemsSourceInterface* source) { _Source = source; }
    void StartAnalisys(int delay_ms);
    void GetResult(CDiagRecordModel::DIAG_TYPE& type, CDiagRecordModel::DIAG_CONTEXT& context,
                   CDiagRecordModel::DIAG_TYPE& items_type) const;
    void GetDiagnosticAwakeDatabase(QList<CDiagRecordModel>& records, CDiagRecordModel::DIAG_TYPE type) const;
    void ManageFirmwareCompatibilityAnalisys();
    void ManageProductCompatibilityAnalisys();
    void SetWarningIncompatibleProducts(qint32 product);
    static QString GetFirmwareVersionValueMajorNumber(QString fw_version);
    const std::vector<SYNOPTIC_ITEM_UID>& GetCriticalItems() const { return _Critical_Items; }

signals:
    void DiagnosticsDatabaseStatusChanged(CDiagRecordModel::DIAG_TYPE database_type,
                                          CDiagRecordModel::DIAG_CONTEXT database_context,
                                          CDiagRecordModel::DIAG_TYPE synoptic_items_type);

public slots:
    void ManageDiagnosticItemChanged(SYNOPTIC_ITEM_UID uid, DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type,
                                     CDiagRecordModel::DIAG_CRITICAL_LEVEL level);
    void ManageAllDiagnosticsItemAsOldChanged(SYNOPTIC_ITEM_UID uid);
    void ManageDiagnosticsItemAwakeStatusChanged();
    void ManageDiagnosticsFirmwareAnalisys();
    void ManageDeleteSynopticItemsChanging(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void ManageStartAnalisys();
    void ManageStartCompatibilityAnalisys();

private:
    QList<qint32> GetProducts() const;
    QList<SYNOPTIC_ITEM_UID> GetItemsOfProduct(qint32 product) const;
    void AddWarning(SYNOPTIC_ITEM_UID uid, const QString& message, const QString& detail,
                    CDiagRecordModel::DIAG_CONTEXT context, int object_type);

    std::vector<SYNOPTIC_ITEM_UID> _Critical_Items;
    QTimer _Analysis_Timer;
    CDiagRecordModel::DIAG_TYPE _Alarm_Type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagRecordModel::DIAG_TYPE _Awake_Type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagRecordModel::DIAG_CONTEXT _Awake_Context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
    QTimer _Compatibility_Timer;
    const CDiagnosticsItemsSourceInterface* _Source = nullptr;
};

bool CompareAwakeDatabase(const CDiagRecordModel& first, const CDiagRecordModel& second);
