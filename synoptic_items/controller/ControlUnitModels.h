#pragma once

// The control-unit models: each adds its parameter table (static, shared by its items), its
// hardware configuration and, where it has one, the layout of its device channel's status.

#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"
#include "synoptic_items/model/ProductSynopticItemModels.h"

// A model's parameter table as the tests walk it.
struct CONTROL_MODEL_TABLE
{
    const ConfigurationRecord* records;
    int count;
};

class CControl57CSynopticItemController : public CControlCommDeviceSynopticItemController
{
public:
    CControl57CSynopticItemController(QSharedPointer<CControl57CSynopticItemModel> model, int uid);
    ~CControl57CSynopticItemController() override;

    static CONTROL_MODEL_TABLE Table();
    static const STATUS_LAYOUT& BasicLayout();
    static const STATUS_LAYOUT& VerboseLayout();

    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void DeviceItemGoToConnected() override;
    void InitializeObjectData() override;
    void UpdateRealTimeDeviceData() override;
};

class CZKavoControl9SynopticItemController : public CControlCommDeviceSynopticItemController
{
public:
    CZKavoControl9SynopticItemController(QSharedPointer<CZKavoControl9SynopticItemModel> model, int uid);
    ~CZKavoControl9SynopticItemController() override;

    static CONTROL_MODEL_TABLE Table();
    static const STATUS_LAYOUT& BasicLayout();
    static const STATUS_LAYOUT& VerboseLayout();

    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void DeviceItemGoToConnected() override;
    void InitializeObjectData() override;
    void UpdateRealTimeDeviceData() override;
};

class CControl3SynopticItemController : public CControlCommDeviceSynopticItemController
{
public:
    CControl3SynopticItemController(QSharedPointer<CControl3SynopticItemModel> model, int uid);
    ~CControl3SynopticItemController() override;

    static CONTROL_MODEL_TABLE Table();

    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void InitializeObjectData() override;
};

class CControl5SynopticItemController : public CControlCommDeviceSynopticItemController
{
public:
    CControl5SynopticItemController(QSharedPointer<CControl5SynopticItemModel> model, int uid);
    ~CControl5SynopticItemController() override;

    static CONTROL_MODEL_TABLE Table();

    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void InitializeObjectData() override;
};

// The Dante network as a whole: its devices are shown behind it on one line.
class CControlDanteSynopticItemController : public CControlCommDeviceSynopticItemController
{
    Q_OBJECT

public:
    // Name-check results.
    enum NAME_CHECK : int
    {
        NAME_ACCEPTED = 0,
        NAME_NOT_VALID = 1,
        NAME_ALREADY_USED = 2
    };
    // The Dante name field holds 32 bytes.
    static constexpr int DANTE_NAME_MAX_LENGTH = 32;

    CControlDanteSynopticItemController(QSharedPointer<CControlDanteSynopticItemModel> model, int uid);
    ~CControlDanteSynopticItemController() override;

    static CONTROL_MODEL_TABLE Table();

    QString GetSystemFirmware() override;
    void GetParametersFromDevice() override;
    void KivonControlGoToOffLine() override;
    void InitializeObjectData() override;
    void AllocateChnsInfo() override;
    // uid: the item being renamed (skipped), or -1.
    int CheckDanteItemName(const QString& name, int uid) const;
    static int CheckDanteItemNameCongruence(const QString& name);

public slots:
    void ManageControlRefreshTask() override;
    void ManageControlDiscoveryTask() override;
};
