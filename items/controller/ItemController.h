#pragma once

#include "items/controller/GeometryController.h"
#include "items/model/ItemModel.h"
#include "items/model/SynopticItemTypes.h"
#include "main/src/model/GlobalSettingsModel.h"

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>

// The controller every scene item shares: interaction flags, scale, snap step, full-screen
// state and position, each change announced to the item's views. Event-loop thread only.
class CItemController : public QObject
{
    Q_OBJECT

public:
    explicit CItemController(QSharedPointer<CItemModel> model);
    ~CItemController() override;

    // Once, after construction: settings connection, item type, flags, scale, snap step, styles.
    void InitializeItem();

    bool GetSelectable() const;
    bool GetMovable() const;
    bool GetFocusable() const;
    ITEM_TYPE GetItemType() const;
    bool GetIsSelected() const;
    bool GetIsEnabled() const;
    double GetScaleFactor() const;
    bool GetIgnoreTransformation() const;
    QPointF GetSnapStep() const;

    // Each stores and then signals, also when the value did not change.
    void SetSelectable(bool value);
    void SetMovable(bool value);
    void SetFocusable(bool value);
    void SetIsSelected(bool value);
    void SetIsEnabled(bool value);
    void SetScaleFactor(double value);
    void SetIgnoreTransformation(bool value);
    void SetItemType(ITEM_TYPE item_type);
    void SetSnapStep(const QPointF& step);

    // 1 selected, 2 not: the value views put into their selection style property.
    int GetSelectionStatus() const;

    bool IsFullScreenActived() const { return _Full_Screen_Status; }
    void SetFullScreenStatus(bool status);
    bool IsFullScreenChangingAllowed() const { return _Full_Screen_Changing_Allowed; }
    void SetFullScreenChangingAllowedStatus(bool status) { _Full_Screen_Changing_Allowed = status; }

    CGeometryController& GetGeometryController() { return _Geometry_Controller; }
    const CGeometryController& GetGeometryController() const { return _Geometry_Controller; }

    void ActivateWidget();
    void ManageShowModeStatusChange(bool status);
    void ManageSignalsToSlotsConnections();

    virtual void ManageDoubleClickOnItem();
    virtual void SetPosition(const QPointF& position);
    // The position, only when the whole project is saved.
    virtual void SaveData(QJsonObject& json, bool full);
    virtual void ReadData(QJsonObject& json);
    virtual ITEM_TYPE DefineItemType() = 0;
    virtual SYNOPTIC_ITEM_TYPE DefineSynopticItemType();

public slots:
    virtual void ManageSceneZoomChanged(double zoom_factor,
                                        CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);

signals:
    void SelectableChanged();
    void MovableChanged();
    void FocusableChanged();
    void IsSelectedChanged();
    void IsEnabledChanged();
    void ScaleFactorChanged();
    void IgnoreTransformationChanged();
    void NotifyActivationRequest();
    void FullScreenStatusChanged(bool status);

protected:
    // The model, or null after reporting it missing.
    CItemModel* ItemModel() const;

private:
    QSharedPointer<CItemModel> _Model;
    CGeometryController _Geometry_Controller;
    bool _Full_Screen_Status = false;
    bool _Full_Screen_Changing_Allowed = true;
};
