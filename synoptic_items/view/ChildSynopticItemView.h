#pragma once

#include "items/model/ItemVisualizationTypes.h"
#include "items/view/ChildItemView.h"
#include "main/src/model/GlobalSettingsModel.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include <QList>
#include <QMap>

#include <functional>
#include <vector>

// Base of the compact, intermediate and extended children of a device item's scene view: binds
// the widget to the item's communicating controller, chooses and builds the detail strip, keeps
// the style-sheet properties of the device state and draws a tick per group of the item.
class CChildSynopticItemView : public CChildItemView
{
    Q_OBJECT

public:
    using STRIP_CREATOR =
        std::function<bool(QScopedPointer<QWidget>& detail_view, const QSharedPointer<CSynopticItemController>&)>;
    // One row of the strip table: the first row that matches the status, the item's family, its
    // size and the environment builds the strip. UNDEF in a key matches any value (for the size:
    // compact or intermediate; an extended item has no strips).
    struct STRIP_ROW
    {
        SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status;
        SYNOPTIC_ITEM_TYPE family;
        ITEM_VISUALIZATION_STATUS size;
        CGlobalSettingsModel::ENVIRONMENT_MODE environment;
        const char* class_name;
        STRIP_CREATOR create;
    };
    // The families add their rows in front of the built-in ones.
    static void RegisterStripRow(const STRIP_ROW& row);
    // The row that serves the case; null when none does.
    static const STRIP_ROW* FindStripRow(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status, SYNOPTIC_ITEM_TYPE family,
                                         ITEM_VISUALIZATION_STATUS size,
                                         CGlobalSettingsModel::ENVIRONMENT_MODE environment);

    CChildSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    ~CChildSynopticItemView() override;

    void Initialize() override;
    void AddDynamicProperties() override;
    void UpdateDynamicProperties() override;
    void RemoveDynamicProperties();
    bool IsSpecificDetailViewSupported(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status) const
    {
        return _Managed_Detail_Visualization_Status_List.contains(status);
    }
    // The status the strip is built for: the chosen one corrected for the family, the
    // environment and what the device offers.
    virtual SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS ValidateCurrentDetailVisualizationStatus();
    bool ChangeDetailView(QLayout* layout, CItemViewInterface** detail_interface);
    // The group in whose view this child is shown; its own tick is left out.
    void ManageVisualizationGroupageSetting(GROUPAGE_ITEM_TYPE type, GROUPAGE_ITEM_UID uid);
    const QSharedPointer<CCommDeviceSynopticItemController>& GetCommController() const { return _Comm_Controller; }

signals:
    void FullScreenChanged(SYNOPTIC_ITEM_UID item_uid, ITEM_TYPE item_type);

public slots:
    void ManageGroupActionChange() {}
    void ManageFullScreenOperation() override;
    void ManageGroupReferencesUpdating();
    void ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type,
                                       const QList<GROUPAGE_ITEM_UID>& groupage_uid_list,
                                       const QList<SYNOPTIC_ITEM_UID>& item_uid_list);
    void ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type,
                                       const QList<GROUPAGE_ITEM_UID>& groupage_uid_list,
                                       const QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map);
    void ManageGroupageOperationChange(GROUPAGE_ITEM_TYPE groupage_type, GROUPAGE_ITEM_UID groupage_uid);

protected:
    virtual QLayout* GetGroupReferencesLayout() { return nullptr; }
    virtual bool GetGroupReferencesManaged() { return false; }
    void ManageSignalsToSlotsConnections() override;
    void CreateSpecificDetailView(QScopedPointer<QWidget>& detail_view, int status) override;
    void ManageGroupReferencesSignalsToSlotConnections();
    static void ManageGroupOperationChange(const QList<SYNOPTIC_ITEM_UID>& item_uid_list);
    static void ManageGroupOperationChange(const QMap<SYNOPTIC_ITEM_UID, QList<int>>& item_uid_map);

    QList<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS> _Managed_Detail_Visualization_Status_List;
    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
    GROUPAGE_ITEM_TYPE _Visualization_Groupage_Type = GROUPAGE_UNDEF;
    GROUPAGE_ITEM_UID _Visualization_Groupage_Uid = UNDEFINED_GROUPAGE_ITEM_UID;

private slots:
    void ManageRealTimeRefresh() { ManageRefreshRealTimeData(); }
    void ManageEventTimeRefresh(SYNOPTIC_ITEM_UID /*uid*/) { ManageRefreshEventTimeData(); }

private:
    static std::vector<STRIP_ROW>& Rows();
};
