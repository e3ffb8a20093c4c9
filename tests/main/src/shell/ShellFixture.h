#pragma once

// A main view controller built and initialised as at start-up, in the test process, with test
// doubles for the later services. Every line the application logs is captured in order, and the
// doubles log their calls too, so a test reads one sequence of what happened.

#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ShellServices.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace shelltest
{
// A selectable view on the scene that tells its kind and uid.
class CTestItemView : public QGraphicsRectItem, public CSceneItemViewInterface
{
public:
    CTestItemView(ITEM_TYPE type, int uid, GROUPAGE_ITEM_TYPE group_type, const QRectF& rect)
        : QGraphicsRectItem(rect), _Type(type), _Uid(uid), _Group_Type(group_type)
    {
        setFlag(QGraphicsItem::ItemIsSelectable);
    }
    ITEM_TYPE GetItemType() const override { return _Type; }
    SYNOPTIC_ITEM_UID GetUID() const override { return _Uid; }
    GROUPAGE_ITEM_TYPE GetGroupageType() const override { return _Group_Type; }
    GROUPAGE_ITEM_UID GetGroupageUid() const override { return _Uid; }

private:
    ITEM_TYPE _Type;
    int _Uid;
    GROUPAGE_ITEM_TYPE _Group_Type;
};

// The log lines captured since the last Clear, module names and levels removed.
QStringList LogLines();
void ClearLog();
// The lines that contain one of the texts, in order, each reduced to the first text it contains.
QStringList Sequence(const QStringList& texts);
// Waits (bounded) until a line contains the text.
bool WaitForLog(const QString& text, int limit_ms = 10000);
// Waits (bounded) for a condition while the event loop turns and deferred deletions run.
bool WaitFor(const std::function<bool()>& condition, int limit_ms = 10000);

class COscDouble : public COscServerInterface
{
public:
    bool Initialize() override;
    bool Start() override;
    void Stop() override;
};

class CCloudDouble : public CCloudManagerInterface
{
public:
    bool Initialize() override;
    void Terminate() override;
    QString PopLastMessage() override;
    bool GetEnabledStatus() const override { return _Enabled; }

    QStringList _Messages;
    bool _Enabled = true;
};

class CMatchingDouble : public CMatchingControllerInterface
{
public:
    void Initialize(QObject* main_view_controller) override;
    void ManageActionDiscovery() override;
    void ManageActionDanteDiscovery() override;
    void OpenPanelMatchingManually() override;
    int _Panels_Opened = 0;
};

class CUpdaterDouble : public CAutoUpdaterInterface
{
public:
    CUpdaterDouble(QString name, int action, bool waiting, bool launches, bool restart)
        : _Name(std::move(name)), _Action(action), _Waiting(waiting), _Launches(launches), _Restart(restart)
    {
    }
    bool UpdateLocalExists(IOT_AUTO_UPDATE& update, bool store) override;
    QString GetLabelName() override { return _Name; }
    bool CleanFolder(bool keep_first_file) override;
    bool LaunchLocalUpdate() override;
    bool NeedRestartAfterUpdate() override { return _Restart; }
    int GetActionToRunUpdate() override { return _Action; }

private:
    QString _Name;
    int _Action;
    bool _Waiting;
    bool _Launches;
    bool _Restart;
};

class CUpdaterManagerDouble : public CAutoUpdaterManagerInterface
{
public:
    void GetSoftwareList(QList<QSharedPointer<CAutoUpdaterInterface>>& list) override { list = _Entries; }
    QList<QSharedPointer<CAutoUpdaterInterface>> _Entries;
};

class CNotifierDouble : public CCommunicationDriverNotifierInterface
{
public:
    void ManageKivonControlUsbConnectionOnLineCallback(unsigned long) override {}
    void ManageKivonControlUsbConnectionOffLineCallback(unsigned long) override {}
    void ManageKivonControlUsbConnectionCallback(unsigned long, KivonUsbControl::CONTROL_EVENT, KIVON_CONTROL_MODEL,
                                                 ControlInterface::DEVICE_CONFIGURATION) override
    {
    }
    void ManageKivonControlEthConnectionOnLineCallback(unsigned long) override {}
    void ManageKivonControlEthConnectionOffLineCallback(unsigned long) override {}
    bool ManageDeviceUsbConnectedCallback(std::string*, std::string*, boost::shared_ptr<KivonSerial>,
                                          DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR*) override
    {
        return false;
    }
    void ManageDeviceUsbDisconnectedCallback(const std::string*, unsigned long) override {}
    void ManageKivonControlDanteConnectionOnLineCallback(unsigned long) override {}
    void ManageKivonControlDanteConnectionOffLineCallback(unsigned long) override {}
};

// Answers the modal panels that open, one after the other, with the given answers (true: the
// confirm button, false: cancel), and keeps the text of each message. Panels that are not
// messages are cancelled. Polls every few milliseconds, for a bounded time.
class CPanelScript : public QObject
{
public:
    explicit CPanelScript(QList<bool> answers, int limit_ms = 20000);
    const QStringList& Texts() const { return _Texts; }
    int Answered() const { return _Texts.size(); }

private:
    void Poll();

    QList<bool> _Answers;
    QStringList _Texts;
    QTimer _Timer;
    QPointer<QWidget> _Last;
    int _Polls_Left;
};

// The main view controller of a test: constructed, with the doubles registered; Initialize is the
// test's to call (or InitializeShell for the usual start).
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Initialize as the entry does; the assertion panel is not wired (tests expect reports).
    int InitializeShell();
    CMainViewController* Controller() const { return _Controller; }
    CMainWindowView* Window() const { return _Controller->GetMainWindowView(); }

    COscDouble _Osc;
    CCloudDouble _Cloud;
    CMatchingDouble _Matching;
    CUpdaterManagerDouble _Updaters;
    CNotifierDouble _Notifier;
    CMainViewController* _Controller = nullptr;
};
}
