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

// What the toolbar controls ask of the project: whether a control unit has an operation running,
// and which items the project holds; and when to look again. The project registry installs
// itself as the provider; until then the project is empty and no operation is running.
class CControlOperationStatus : public QObject
{
    Q_OBJECT

public:
    class IProvider
    {
    public:
        virtual ~IProvider() = default;
        virtual bool IsKivonControlOperationInProgress() const = 0;
        virtual int GetSynopticItemsNumber() const = 0;
        virtual int GetSynopticItemsNumberByItemProduct(quint32 product) const = 0;
        // Whether an item of that kind (SYNOPTIC_ITEM_TYPE) is in the project.
        virtual bool HasSynopticItemOfType(int item_type) const = 0;
        // Whether a loudspeaker item's model has a block of that type.
        virtual bool HasLoudspeakerWithBlockType(int block_type) const = 0;
    };

    static CControlOperationStatus* GetInstance();
    // The provider must outlive its registration; null withdraws it.
    void SetProvider(const IProvider* provider) { _Provider.store(provider); }
    bool IsKivonControlOperationInProgress() const;
    int GetSynopticItemsNumber() const;
    int GetSynopticItemsNumberByItemProduct(quint32 product) const;
    bool HasSynopticItemOfType(int item_type) const;
    bool HasLoudspeakerWithBlockType(int block_type) const;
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
