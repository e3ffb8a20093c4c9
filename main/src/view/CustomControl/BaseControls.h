#pragma once

#include "common/res/src/CommonBaseWidgets.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"

#include <QObject>
#include <QSharedPointer>

#include <atomic>

// A push button under the show-mode lock that brings its scene item forward when focused.
class CBaseButton : public CCommonBaseButton
{
    Q_OBJECT

public:
    explicit CBaseButton(QWidget* parent = nullptr);

    void ExcludeFromShowModeManagement();
    void IncludeInShowModeManagement();
    void SetEnableStatusResponsabilityToParent(bool status);
    CWidgetShowModeManager* GetShowModeManager() const { return _ShowMode_Manager.data(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
};

// A lamp whose look comes entirely from the style sheet (object name and dynamic properties).
class CBaseLed : public QWidget
{
    Q_OBJECT

public:
    explicit CBaseLed(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Whether any control unit of the project has an operation running, and when to look again. The
// project registry installs itself; until then no operation is running.
class CControlOperationStatus : public QObject
{
    Q_OBJECT

public:
    class IProvider
    {
    public:
        virtual ~IProvider() = default;
        virtual bool IsKivonControlOperationInProgress() const = 0;
    };

    static CControlOperationStatus* GetInstance();
    // The provider must outlive its registration; null withdraws it.
    void SetProvider(const IProvider* provider) { _Provider.store(provider); }
    bool IsKivonControlOperationInProgress() const;
    // The registry's refresh: every tool button looks again (queued to the event loop).
    void EmitRefreshEventTimeDataChanged(int uid) { emit RefreshEventTimeDataChanged(uid); }

signals:
    void RefreshEventTimeDataChanged(int uid);

private:
    CControlOperationStatus() = default;
    std::atomic<const IProvider*> _Provider{nullptr};
};

// A toolbar button that greys itself out while a control unit has an operation running.
class CBaseToolButton : public CCommonBaseToolButton
{
    Q_OBJECT

public:
    explicit CBaseToolButton(QWidget* parent = nullptr);

    void SetAutoUpdateStatus(bool status);
    void SetEnabled(bool status);
    void UpdateButton();
    bool GetRequestedEnableStatus() const { return _Enable_Status; }

public slots:
    void ManageRefreshEventTimeDataChanged(int uid);

private:
    bool _Enable_Status = true;
    bool _Auto_Update_Status = true;
};
