#pragma once

#include "items/controller/ItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "synoptic_items/controller/VisualizationController.h"
#include "synoptic_items/model/SynopticItemModel.h"

#include <QSharedPointer>

// The root controller of every device item on the scene: uid and synoptic type in the model, the
// identity, the two visualization states, and the item's keys of the project file. Created,
// initialised, saved and read on the event-loop thread; other threads read only the uid and the
// type, which change only while a project is read (the communication tasks are stopped then).
class CSynopticItemController : public CItemController
{
public:
    explicit CSynopticItemController(QSharedPointer<CSynopticItemModel> model);
    ~CSynopticItemController() override;

    SYNOPTIC_ITEM_UID GetUID() const;
    SYNOPTIC_ITEM_TYPE GetSynopticItemType() const;
    void SetUID(int uid);
    void SetSynopticType(SYNOPTIC_ITEM_TYPE type);

    QSharedPointer<CSynopticItemIdentityController> GetIdentityController() const { return _Identity_Controller; }
    void SetIdentityController(QSharedPointer<CSynopticItemIdentityController> controller);

    CVisualizationController& GetVisualizationController() { return _Visualization_Controller; }
    CGeneralVisualizationController& GetExtendedDetailVisualizationController()
    {
        return _Extended_Detail_Visualization_Controller;
    }
    // Compact in the group environment, else the item's own size.
    ITEM_VISUALIZATION_STATUS GetVisualizationStatusByEnvironmentMode() const;

    // Asks the main window to show this item in the fit-to-view panel.
    void ManageDoubleClickOnItem() override;
    void SaveData(QJsonObject& json, bool full) override;
    void ReadData(QJsonObject& json) override;
    ITEM_TYPE DefineItemType() override;
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    virtual void InitializeCustomName(const QString& name, int counter);
    virtual void SetProductRevision(unsigned long revision);
    virtual void InitializeDevice(int uid, SYNOPTIC_ITEM_CATEGORY category);
    virtual QSharedPointer<CSynopticItemIdentityController> CreateIdentityController();

protected:
    // The model, or null after reporting it missing.
    CSynopticItemModel* SynopticModel() const;

private:
    QSharedPointer<CSynopticItemModel> _Model;
    QSharedPointer<CSynopticItemIdentityController> _Identity_Controller;
    CVisualizationController _Visualization_Controller;
    CGeneralVisualizationController _Extended_Detail_Visualization_Controller{0, 1};
};
