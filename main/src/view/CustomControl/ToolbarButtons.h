#pragma once

#include "main/src/view/CustomControl/BaseControls.h"

// The buttons of the main and tools toolbars. Their icons come from the style sheet; each
// button's rule decides when it is usable.
class CDiscoveryToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CDiscoveryToolbarButton(QWidget* parent = nullptr) : CBaseToolButton(parent) {}

public slots:
    void UpdateStatus();
};

class CDiscoveryDanteToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    // The Dante control product, whose presence in the project disables the Dante discovery.
    static constexpr quint32 DANTE_CONTROL_PRODUCT = 0x800004;

    explicit CDiscoveryDanteToolbarButton(QWidget* parent = nullptr) : CBaseToolButton(parent) {}

public slots:
    void UpdateStatus();
};

class CEyeToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CEyeToolbarButton(QWidget* parent = nullptr);

public slots:
    void ManageSynopticItemsProjectChanged();
};

class CFullZoomToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CFullZoomToolbarButton(QWidget* parent = nullptr);

public slots:
    void ManageButtonStatus();
};

class CInspectorToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CInspectorToolbarButton(QWidget* parent = nullptr);

public slots:
    void UpdateStatus();
};

class CStoreAllToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    // The storage memory bay block that user-equaliser saving and factory restore address.
    static constexpr int STORAGE_MEMORY_BAY_BLOCK_TYPE = 94;

    explicit CStoreAllToolbarButton(QWidget* parent = nullptr);

public slots:
    void UpdateStatus();
};

class CGlobalMuteToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    static constexpr const char* STATUS_PROPERTY = "global_mute_button_status";

    explicit CGlobalMuteToolbarButton(QWidget* parent = nullptr) : CBaseToolButton(parent) {}
    void Initialize();
    void ManageIconUpdate();

public slots:
    void ManageButtonStatus();
    void ManageNotifyGlobalMuteChanged(bool status);
};

class CPadlockToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    static constexpr const char* STATUS_PROPERTY = "show_mode_status";

    explicit CPadlockToolbarButton(QWidget* parent = nullptr) : CBaseToolButton(parent) {}
    void Initialize();

public slots:
    void ManageIconUpdate();
};

class CPopUpToolbarButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CPopUpToolbarButton(QWidget* parent = nullptr) : CBaseToolButton(parent)
    {
        SetCustomDrawCheckedStatus(true);
    }
};

// The logo as a flat grey silhouette.
class CLogoButton : public CBaseToolButton
{
    Q_OBJECT

public:
    explicit CLogoButton(QWidget* parent = nullptr);
};
