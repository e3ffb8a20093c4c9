// The registry through its production wiring: start-up recovery after an abnormal end, the
// shut-down question, and the item signals it wires to the shell's controllers.
#include "tests/main/src/controller/RegistryTestItems.h"

#include "common/utils/MessageService.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "utility/ApplicationPathDir.h"
#include "utility/JSonHelper.h"

#include "tests/support/AssertExpectation.h"
#include "tests/support/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vktest;

namespace
{
constexpr int WAIT_MS = 20000;

class CShell : public CProjectShellInterface
{
public:
    bool ManageNotifyVenueName() override { return ++venue_asked > 0; }
    QString AskSaveProjectFileName() override { return chosen; }
    QString chosen;
    int venue_asked = 0;
};

// The diagnostics manager's slots, as the registry reaches them.
class CDiagnosticsReceiver : public QObject
{
    Q_OBJECT

public slots:
    void ManageDiagnosticsItemAwakeStatusChanged() { ++awake; }
    void ManageDiagnosticsFirmwareAnalisys() { ++firmware; }

public:
    int awake = 0;
    int firmware = 0;
};

class RegistryStartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_Dir.isValid());
        RegisterTestBuilders();
        CMessageServiceInterface::Register(&_Answers);
    }
    void TearDown() override
    {
        CMessageServiceInterface::Register(nullptr);
        if (_Registry)
        {
            _Registry->Terminate();
            _Registry.reset();
        }
        UnregisterTestBuilders();
    }
    void Start()
    {
        _Registry.reset(new CSynopticItemsController());
        ASSERT_EQ(_Registry->Initialize(), 1);
        _Registry->SetShell(&_Shell);
    }

    QTemporaryDir _Dir;
    CScriptedMessages _Answers;
    CShell _Shell;
    std::unique_ptr<CSynopticItemsController> _Registry;
};
}

TEST_F(RegistryStartUp, AnAbnormalEndIsRecoveredAtTheNextStart)
{
    CGlobalSettingsController::GetInstance()->SetLoadLastProjectOnStartUp(false);
    CGlobalSettingsController::GetInstance()->SetLastProjectSavedPath(_Dir.path());
    // A session that ends abnormally after its ring was written.
    Start();
    _Registry->ReloadLastSession();
    QPointF place(10, 10);
    _Registry->AddDevices(SPEAKER_PRODUCT, 2, QString(), &place, -1);
    _Registry->GetSynopticItemControllerByUid(1).staticCast<CCommDeviceSynopticItemController>()->SetCustomName(
        "Saved");
    auto& worker = _Registry->GetRecoveryWorker();
    const int before = worker.GetHandledCount();
    ASSERT_TRUE(ServeUntil(
        [&]
        {
            worker.ManageTimeOut();
            return worker.GetHandledCount() > before;
        },
        WAIT_MS));
    ASSERT_FALSE(worker.GetRecoveryFile().isEmpty());
    CAssert::GetInstance()->CloseApplicationAbnormally();
    _Registry->Terminate();
    _Registry.reset();
    ASSERT_FALSE(QDir(CApplicationPathDir::GetInstance()->GetTempDirPath()).entryList({"prj_file_tmp_*"}).isEmpty())
        << "kept after an abnormal end";

    // The next start asks, and recovers on yes.
    Start();
    QSignalSpy changed(_Registry.get(), &CSynopticItemsController::CurrentProjectChanged);
    _Answers.shown.clear();
    _Registry->ReloadLastSession();
    ASSERT_FALSE(_Answers.shown.isEmpty());
    EXPECT_TRUE(_Answers.shown[0].second.startsWith("Varkel Net encountered a problem and was shut down."));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<PROJECT_CHANGED>(), PROJECT_RECOVERED);
    EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 2);
    EXPECT_EQ(
        _Registry->GetSynopticItemControllerByUid(1).staticCast<CCommDeviceSynopticItemController>()->GetCustomName(),
        "Saved");
}

TEST_F(RegistryStartUp, TheShutDownQuestionSavesAnUntitledProjectWhereTheUserChooses)
{
    Start();
    CGlobalSettingsController::GetInstance()->ManageCurrentProjectChanged(PROJECT_OPENED, QString());
    _Registry->CheckProjectChanged();
    EXPECT_TRUE(_Answers.shown.isEmpty()) << "nothing to ask for an empty project";
    QPointF place(10, 10);
    _Registry->AddDevices(SPEAKER_PRODUCT, 1, QString(), &place, -1);
    _Shell.chosen = _Dir.filePath("chosen.kvx");
    _Registry->CheckProjectChanged();
    ASSERT_EQ(_Answers.shown.size(), 1);
    EXPECT_EQ(_Answers.shown[0].second, "The project has changed, do you want to save it?");
    EXPECT_TRUE(QFile::exists(_Shell.chosen));
    EXPECT_EQ(CGlobalSettingsController::GetInstance()->GetCurrentFileProject(), _Shell.chosen);
    // Saved: nothing more to ask.
    _Answers.shown.clear();
    _Registry->CheckProjectChanged();
    EXPECT_TRUE(_Answers.shown.isEmpty());
}

TEST_F(RegistryStartUp, ItemSignalsReachTheRegistryAndTheShellsControllers)
{
    Start();
    CDiagnosticsReceiver diagnostics;
    PROJECT_SIGNAL_RECEIVERS receivers;
    receivers.diagnostics = &diagnostics;
    _Registry->SetSignalReceivers(receivers);
    QPointF place(10, 10);
    const auto control = _Registry->AddKivonControlDevices(0, CONTROL_5, 1, QString(), QString(), QString(), 1, &place);
    auto speaker = _Registry->AddDevices(SPEAKER_PRODUCT, 1, QString(), &place, -1);
    ASSERT_EQ(control.size(), 1);
    ASSERT_EQ(speaker.size(), 1);
    QSignalSpy refresh(_Registry.get(), &CSynopticItemsController::RefreshEventTimeDataChanged);
    QSignalSpy status(_Registry.get(), &CSynopticItemsController::KivonControlStatusChanged);
    const auto control_item = control[0].staticCast<CCommDeviceSynopticItemController>();
    auto speaker_item = speaker[0].staticCast<CCommDeviceSynopticItemController>();
    emit control_item->RefreshEventTimeData(control_item->GetUID());
    emit speaker_item->RefreshEventTimeData(speaker_item->GetUID());
    ASSERT_EQ(refresh.count(), 1) << "control units relay, loudspeakers do not";
    EXPECT_EQ(refresh.at(0).at(0).toInt(), control_item->GetUID());
    emit speaker_item->KivonControlStatusChanged();
    EXPECT_EQ(status.count(), 1);
    emit speaker_item->DiagnosticsItemAwakeStatusChanged();
    emit control_item->FirmwareDeviceChanged();
    EXPECT_EQ(diagnostics.awake, 0) << "queued: after the emitting code returned";
    ASSERT_TRUE(ServeUntil([&] { return diagnostics.awake == 1 && diagnostics.firmware == 1; }, WAIT_MS));

    // The registry lets go of a removed item; it goes with its last holder.
    const int uid = speaker_item->GetUID();
    QPointer<CCommDeviceSynopticItemController> watch(speaker_item.data());
    speaker.clear();
    speaker_item.reset();
    ASSERT_FALSE(watch.isNull());
    _Registry->DeleteSynopticItem(uid);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(RegistryStartUp, AddedDevicesTakeCountersNamesPlacesAndTheirFamilysSettings)
{
    Start();
    QPointF place(100, 200);
    auto first = _Registry->AddHalvoriDevices(HALVORI_HV6, 3, QString(), true, &place);
    ASSERT_EQ(first.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto item = first[i].dynamicCast<CRegistryTestCoupled>();
        ASSERT_FALSE(item.isNull());
        EXPECT_TRUE(item->coupled);
        EXPECT_EQ(item->GetIdentityController()->GetDeviceUserCounter(), i + 1);
        EXPECT_EQ(item->GetIdentityController()->GetProduct(), HALVORI_HV6);
        EXPECT_EQ(item->GetGeometryController().GetGeometry().topLeft(), place) << "one position for the call";
    }
    // Counters are never reused downwards; a null position stacks each under the last item.
    first[1].dynamicCast<CRegistryTestCoupled>()->GetIdentityController()->SetDeviceUserCounter(7);
    const auto later = _Registry->AddDevices(HALVORI_HV6, 2, "Fill", nullptr, UNDEFINED_SYNOPTIC_ITEM_UID);
    ASSERT_EQ(later.size(), 2);
    EXPECT_EQ(later[0]->GetIdentityController()->GetDeviceUserCounter(), 8);
    EXPECT_EQ(later[1]->GetIdentityController()->GetDeviceUserCounter(), 9);
    EXPECT_EQ(later[0].staticCast<CCommDeviceSynopticItemController>()->GetCustomName(), "Fill");
    const QRectF last = first[2]->GetGeometryController().GetGeometry();
    EXPECT_EQ(later[0]->GetGeometryController().GetGeometry().topLeft(),
              QPointF(last.x(), last.y() + last.height() + 4));
    {
        vktest::CExpectAssert none("devices_number > 0");
        EXPECT_TRUE(_Registry->AddDevices(HALVORI_HV6, 0, QString(), &place, -1).isEmpty());
    }
}

#include "RegistryStartUpTest.moc"
