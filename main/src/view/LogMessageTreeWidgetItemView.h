#pragma once

#include "common/res/src/WidgetBases.h"
#include "synoptic_items/model/DiagRecordModel.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class CSynopticItemsController;
class CAudioCommDeviceSynopticItemController;
class QTreeWidgetItem;
namespace Ui
{
class CLogMessageTreeWidgetItemView;
}

// One row of the diagnostics log tree: a heading per diagnostic type, a group per context kind, or
// one record. It shows its text, how many records it stands for and an expansion button, and
// either a check box to select its records or, for group-synchronisation rows whose devices are
// all on line, a button that sends the group equaliser to those devices again.
class CLogMessageTreeWidgetItemView : public CCustomWidget
{
    Q_OBJECT

public:
    enum class PARENT_DIAG_CONTEXT_TYPE : int
    {
        UNDEF = 0,
        GENERAL = 1,
        GROUP_SYNCHRONIZATION = 2,
        NETWORK = 3,
        FIRMWARE_COMPATIBILITY = 4,
        FIRMWARE_FEATURE = 5
    };
    enum ROW_KIND : int
    {
        ROW_UNDEF = 0,
        ROW_SUB_PARENT = 1,
        ROW_PARENT = 2,
        ROW_ITEM = 3
    };
    static constexpr const char* DIAG_TYPE_PROPERTY = "_Diag_Type";
    static constexpr const char* EXPANSION_OPEN_ICON = ":/icons/selector_image_open_on.png";
    static constexpr const char* EXPANSION_CLOSE_ICON = ":/icons/selector_image_close_on.png";

    // A heading row for one diagnostic type.
    CLogMessageTreeWidgetItemView(const QString& text, QTreeWidgetItem* tree_item,
                                  const QList<CDiagRecordModel>& records, CDiagRecordModel::DIAG_TYPE type,
                                  QWidget* parent = nullptr);
    // A context-group row (parent true) or a record row.
    CLogMessageTreeWidgetItemView(const QString& text, QTreeWidgetItem* tree_item, CDiagRecordModel& record,
                                  bool parent_flag, QWidget* parent = nullptr);
    ~CLogMessageTreeWidgetItemView() override;

    // The registry whose devices the rows look up; null restores the application's.
    static void SetProjectRegistry(CSynopticItemsController* registry);

    void Initialize();
    void AddNewDiagRecord(CDiagRecordModel& record);
    void ManageParentDiagnosticContextTypeSetting(CDiagRecordModel& record);
    static PARENT_DIAG_CONTEXT_TYPE EvaluateParentDiagnosticContextType(CDiagRecordModel& record);
    static QString GetGenericContextTypeName(CDiagRecordModel& record);
    PARENT_DIAG_CONTEXT_TYPE GetParentDiagnosticContextType() const { return _Parent_Diag_Context_Type; }
    bool IsSubParentType() const { return _Row_Kind == ROW_SUB_PARENT; }
    bool IsParentType() const { return _Row_Kind == ROW_PARENT; }
    bool IsItemType() const { return _Row_Kind == ROW_ITEM; }
    bool IsResolveManagementManaged() const;
    void SetChecked(bool checked);
    bool IsChecked() const;
    bool IsChildItem() const;
    QTreeWidgetItem* GetTreeWidgetItem() const { return _Tree_Item_Parent; }
    SYNOPTIC_ITEM_UID GetSynopticItemUID() const;
    DIAG_UID GetDiagRecordUid() const;
    void UpdateLogMessagesCountValue();
    bool AllReferencedDevicesConnected() const;
    QString GetLogMessageResolveButtonText() const;
    bool IsResolvable() const { return _Resolvable; }
    Ui::CLogMessageTreeWidgetItemView* GetUi() const { return _Ui.data(); }

signals:
    void LogMessageChecked(CLogMessageTreeWidgetItemView* row);
    void LogMessageResolveChanged(CLogMessageTreeWidgetItemView* row, SYNOPTIC_ITEM_UID uid);

public slots:
    void ManageCheckBoxToggled(bool checked);
    void ManageLogMessageResolveValuePressed();
    void ManageExpansionChange();
    void ManageExpansionChange(bool expanded);
    void ManageExpansionIconChange();
    void ManageDeviceStatusChange();

private:
    void ManageSignalsToSlotsConnections();
    void ManageControlsInitialization();
    void AddDynamicProperties();
    void UpdateDynamicProperties();
    void RemoveDynamicProperties();
    void ManageDeviceStatusChangedConnection(CDiagRecordModel& record);
    void ManageEqSynchronizationTask();
    void UpdateResolvableControls();
    static QSharedPointer<CAudioCommDeviceSynopticItemController> AudioController(SYNOPTIC_ITEM_UID uid);

    const QString _Resolve_Button_Text;
    QSharedPointer<Ui::CLogMessageTreeWidgetItemView> _Ui;
    QString _Text;
    QTreeWidgetItem* _Tree_Item_Parent = nullptr;
    bool _Expandable = false;
    CDiagRecordModel::DIAG_TYPE _Diag_Type = CDiagRecordModel::DIAG_TYPE_NONE;
    QList<CDiagRecordModel> _Diag_Record_List;
    PARENT_DIAG_CONTEXT_TYPE _Parent_Diag_Context_Type = PARENT_DIAG_CONTEXT_TYPE::UNDEF;
    ROW_KIND _Row_Kind = ROW_UNDEF;
    bool _Resolvable = false;
    bool _Check_Box = true;
};
