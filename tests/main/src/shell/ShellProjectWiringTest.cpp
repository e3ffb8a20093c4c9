// The project registry joined to a real main window as the entry joins them: items added to the
// project get views on the scene and leave with their deletion, project files carry the scene's
// zoom both ways, the diagnostics manager reads the project's items, and a detached registry
// falls back to its own scene.
#include "tests/main/src/shell/ShellFixture.h"

#include "global/SynopticItemsProduct.h"
#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/ShellProjectWiring.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "main/src/controller/SynopticItemsController.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

using namespace shelltest;

namespace
{
constexpr SYNOPTIC_ITEM_PRODUCT SPEAKER = SYNOPTIC_ITEM_PRODUCT::GUX_S2739N;

class ShellProjectWiringTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(_Dir.isValid());
        SpeakerItemBuilders::Register();
        ASSERT_EQ(_Registry.Initialize(), 1);
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        // Every loudspeaker gets a plain view; the item-view families add the real rows.
        _Kind = static_cast<int>(_Registry.GetCommDeviceTypeByProduct(SPEAKER));
        CSceneItemViewFactory::GetInstance()->Register(
            _Kind, CSceneItemViewFactory::ANY_PRODUCT,
            [](SYNOPTIC_ITEM_UID uid)
            { return new CTestItemView(ITEM_TYPE::SYNOPTIC, uid, GROUPAGE_ITEM_TYPE(), QRectF(0, 0, 80, 40)); });
        _Wiring = std::make_unique<CShellProjectWiring>(&_Registry, Controller());
        _Wiring->Attach();
    }
    void TearDown() override
    {
        _Wiring.reset();
        CSceneItemViewFactory::GetInstance()->Unregister(_Kind, CSceneItemViewFactory::ANY_PRODUCT);
        _Registry.Clear();
        _Registry.Terminate();
        SpeakerItemBuilders::Withdraw();
        ShellFixture::TearDown();
    }
    QList<int> ViewedUids() const
    {
        QList<int> uids;
        for (QGraphicsItem* item : Scene()->GetScene()->items())
            if (const auto* view = dynamic_cast<const CSceneItemViewInterface*>(item))
                uids.append(view->GetUID());
        std::sort(uids.begin(), uids.end());
        return uids;
    }
    CGraphicsSceneSynopticItemsController* Scene() const
    {
        return Controller()->GetMainSceneController()->GetSceneItemsController();
    }
    QList<int> Add(int count)
    {
        QPointF place(100, 100);
        QList<int> uids;
        for (const auto& item : _Registry.AddDevices(SPEAKER, static_cast<unsigned long>(count), QString(), &place, -1))
            uids.append(item->GetUID());
        return uids;
    }

    QTemporaryDir _Dir;
    CSynopticItemsController _Registry;
    std::unique_ptr<CShellProjectWiring> _Wiring;
    int _Kind = 0;
};
}

TEST_F(ShellProjectWiringTest, ItemsOfTheProjectComeAndGoOnTheScene)
{
    const QList<int> uids = Add(3);
    ASSERT_EQ(uids.size(), 3);
    EXPECT_EQ(ViewedUids(), uids);

    _Registry.DeleteSynopticItems({uids[1]});
    EXPECT_EQ(ViewedUids(), QList<int>({uids[0], uids[2]}));

    _Registry.Clear();
    EXPECT_TRUE(ViewedUids().isEmpty());

    // Once detached the registry no longer reaches the window.
    _Wiring->Detach();
    Add(1);
    EXPECT_TRUE(ViewedUids().isEmpty());
}

TEST_F(ShellProjectWiringTest, ProjectFilesCarryTheZoomOfTheSceneBothWays)
{
    Add(2);
    Controller()->GetMainSceneController()->SetTotalZomFactor(3.0);
    const QString file = _Dir.filePath(QStringLiteral("zoomed.kvx"));
    ASSERT_TRUE(_Registry.SaveProject(file));

    Controller()->GetMainSceneController()->SetTotalZomFactor(1.0);
    ASSERT_TRUE(_Registry.ReadProject(file));
    // The shell takes the read's announcement on a later turn of the event loop.
    const QDeadlineTimer deadline(10000);
    while (Controller()->GetMainSceneController()->GetTotalZomFactor() != 3.0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_DOUBLE_EQ(Controller()->GetMainSceneController()->GetTotalZomFactor(), 3.0);
    // The items read come back onto the scene.
    EXPECT_EQ(ViewedUids().size(), 2);
}

TEST_F(ShellProjectWiringTest, DiagnosticsManagerReadsTheItemsOfTheProject)
{
    const QList<int> uids = Add(1);
    ASSERT_EQ(uids.size(), 1);
    const CDiagnosticsItemsSourceInterface& source = *_Wiring;
    EXPECT_EQ(source.GetSynopticItemUIDs(), uids);
    EXPECT_EQ(source.GetItemProduct(uids[0]), static_cast<qint32>(SPEAKER));
    EXPECT_NE(source.GetItemDiagnostics(uids[0]), nullptr);
    EXPECT_FALSE(source.IsDeviceConnected(uids[0]));

    int kind = -1;
    qint32 product = 0;
    const CSceneItemsSourceInterface& scene_source = *_Wiring;
    ASSERT_TRUE(scene_source.GetCommDeviceIdentity(uids[0], kind, product));
    EXPECT_EQ(kind, _Kind);
    EXPECT_TRUE(kind == SPEAKER_COMM_DEVICE || kind == SUBWOOFER_COMM_DEVICE);
    EXPECT_EQ(product, static_cast<qint32>(SPEAKER));

    // A uid the project does not hold: nothing, never a failed check.
    EXPECT_EQ(source.GetItemDiagnostics(9999), nullptr);
    EXPECT_EQ(source.GetItemProduct(9999), static_cast<qint32>(UNDEF_PRODUCT));
    EXPECT_FALSE(scene_source.GetCommDeviceIdentity(9999, kind, product));
}
