#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "main/src/view/CustomControl/ValueEditors.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include <QLabel>

namespace Ui
{
class CModelRoutingDetailSynopticItemView;
}

// The device's editable name.
class CNameDetailSynopticItemView : public CEditStringValue, public CItemViewInterface
{
    Q_OBJECT

public:
    CNameDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);

    void Initialize() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;
    void SetCustomName(const QString& name);
    QString GetCustomName() const;

public slots:
    void ManageNameSetting();
    void ManageShowModeStatusChange();

private:
    void ManageSignalsToSlotsConnections();
    void ManageNameEditInitialization();
    void ManageNameEditEnabling();

    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
};

// The product name; not refreshed after creation.
class CModelDetailSynopticItemView : public QLabel, public CItemViewInterface
{
    Q_OBJECT

public:
    CModelDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent,
                                 Qt::WindowFlags flags = Qt::WindowFlags());
    void Initialize() override;
    QString GetModelName() const;
    void SetModelName(const QString& name) { setText(name); }

private:
    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
};

// Where the device sits on the device network: control.subnet.slave, its Dante address, or the
// USB text.
class CRoutingIdDetailSynopticItemView : public CStaticLabel, public CItemViewInterface
{
    Q_OBJECT

public:
    CRoutingIdDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    void Initialize() override;
    void ManageValueSetting() { setText(GetRoutingIdValue()); }
    QString GetRoutingIdValue() const;
    QString GetDeviceRoutingIdValue() const;
    QString GetControlRoutingIdValue() const;
    QString GetEmptyRoutingIdValue() const;
    QString GetEmptyDeviceRoutingIdValue() const;
    static QString GetEmptyControlRoutingIdValue() { return QStringLiteral("%1").arg(QStringLiteral("0")); }

public slots:
    void ManageRefreshEventTimeData() override { ManageValueSetting(); }

private:
    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
};

// The routing id above the model name.
class CModelRoutingDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CModelRoutingDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);

private:
    void ManageControlModelRoutingIdViewPartCreation();

    QSharedPointer<CSynopticItemController> _Controller;
    QSharedPointer<Ui::CModelRoutingDetailSynopticItemView> _Ui;
};

// The system firmware version text.
class CSystemFirmwareDetailSynopticItemView : public QLabel, public CItemViewInterface
{
    Q_OBJECT

public:
    CSystemFirmwareDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent,
                                          Qt::WindowFlags flags = Qt::WindowFlags());
    void Initialize() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;

private:
    void ManageFirmwareVersionDataUpdating();

    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
};

// Shown where the device does not offer the chosen strip.
class CNotSupportedDetailSynopticItemView : public QLabel, public CItemViewInterface
{
    Q_OBJECT

public:
    CNotSupportedDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent,
                                        Qt::WindowFlags flags = Qt::WindowFlags());
    void Initialize() override;

private:
    QSharedPointer<CSynopticItemController> _Controller;
};
