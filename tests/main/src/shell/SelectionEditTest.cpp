// The inspector over the real main window's scene and the real project registry: what a selection
// of loudspeakers offers, the aggregated values, when the database is rebuilt, and the edits.
#include "tests/main/src/shell/SelectionEditSpeaker.h"
#include "tests/main/src/shell/ShellFixture.h"

#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/controller/SelectionEditController.h"
#include "main/src/controller/SelectionEditManagerController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/EventLoopWait.h"

#include <QSignalSpy>

#include <algorithm>
#include <set>

using namespace InspectorConfiguration;
using inspectortest::CInspectorSpeaker;
using shelltest::CTestItemView;

namespace
{
constexpr SYNOPTIC_ITEM_PRODUCT AMPLIFIER = static_cast<SYNOPTIC_ITEM_PRODUCT>(0x29);

// The registry's items as the scene sees them: every loudspeaker as device kind 1.

std::set<int> Offered(const CInspectorController& inspector)
{
    std::set<int> offered;
    for (int object = 0; object < MAX_INSPECTOR_OBJECT; ++object)
        if (inspector.IsSpecificInspectorObjectManaged(static_cast<INSPECTOR_OBJECTS>(object)))
            offered.insert(object);
    return offered;
}

// The scene reports a selection in its own order.
QList<int> Sorted(QList<int> uids)
{
    std::sort(uids.begin(), uids.end());
    return uids;
}

class InspectorTest : public shelltest::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
        ASSERT_EQ(_Registry.Initialize(), 1);
        _Scene = Controller()->GetMainSceneController();
        _Manager = Controller()->GetInspectorManagerController();
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
        CSceneItemViewFactory::GetInstance()->Register(
            1, CSceneItemViewFactory::ANY_PRODUCT,
            [](SYNOPTIC_ITEM_UID uid)
            { return new CTestItemView(ITEM_TYPE::SYNOPTIC, uid, GROUPAGE_UNDEF, QRectF(100 * uid, 100, 50, 50)); });
        _Scene->GetSceneItemsController()->SetItemsSource(&_Source);
    }
    void TearDown() override
    {
        CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(false);
        _Scene->GetSceneItemsController()->SetItemsSource(nullptr);
        _Scene->GetSceneItemsController()->ClearAllSynopticItems();
        CSceneItemViewFactory::GetInstance()->Unregister(1, CSceneItemViewFactory::ANY_PRODUCT);
        _Registry.Clear();
        _Registry.Terminate();
        ShellFixture::TearDown();
    }

    QSharedPointer<CInspectorSpeaker> Add(int uid, SYNOPTIC_ITEM_PRODUCT product, bool coupled = false)
    {
        auto item = QSharedPointer<CInspectorSpeaker>::create(uid, product, coupled);
        EXPECT_TRUE(_Registry.AddSynopticItem(item));
        return item;
    }
    // Selects exactly these items on the scene, in this order, and lets the queued rebuild run.
    void Select(const QList<int>& uids) { inspectortest::Select(_Scene, uids); }
    void Open() { CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(true); }

    CSynopticItemsController _Registry;
    inspectortest::CRegistrySource _Source{&_Registry};
    CMainSceneController* _Scene = nullptr;
    CInspectorManagerController* _Manager = nullptr;
};
}

TEST_F(InspectorTest, ASelectionOffersWhatEveryProductOffersWithTheSameVariant)
{
    Add(1, ZYO_S463);
    Add(2, ZYO_S942);
    Add(3, HALVORI_HV6, true);
    Add(4, HALVORI_HV6R, true);
    Add(5, HALVORI_HV6, true);
    Add(6, HALVORI_HV6, false);
    Add(7, AMPLIFIER);
    const std::set<int> s463_s942{0, 1, 2, 3, 7, 9, 11, 12, 13, 14};
    const std::set<int> hv6{0, 1, 3, 4, 13, 14, 15};
    const std::set<int> hv6_no_steering{0, 1, 3, 4, 13, 14};
    struct CASE
    {
        QList<int> selection;
        std::set<int> offered;
    };
    const CASE cases[] = {
        {{1, 2}, s463_s942}, {{2, 1}, s463_s942}, {{3, 4}, hv6_no_steering}, {{3, 5}, hv6}, {{3, 6}, hv6_no_steering},
        {{1, 7}, {}},        {{7}, {}},
    };
    CInspectorController inspector;
    Open();
    for (const CASE& c : cases)
    {
        Select(c.selection);
        EXPECT_EQ(Offered(inspector), c.offered) << c.selection.first() << "," << c.selection.last();
        QList<int> uids;
        CInspectorManagerController::INSPECTOR_OBJECT_MAP objects;
        EXPECT_EQ(_Manager->GetDatabase(uids, objects), !c.offered.empty());
        EXPECT_EQ(Sorted(inspector.GetItemUidList()), c.offered.empty() ? QList<int>() : Sorted(c.selection));
    }
}

TEST_F(InspectorTest, AggregatesHoldTheCommonValueOrTheMarkThatTheyDiffer)
{
    const auto a = Add(1, ZYO_L3952);
    const auto b = Add(2, ZYO_L3952);
    CInspectorController inspector;
    Open();
    Select({1, 2});

    struct CASE
    {
        const char* name;
        int mute_a, mute_b, way_b;
        double delay_a_us, delay_b_us;
        int mute;
        double delay;
    };
    const CASE cases[] = {
        {"both muted, same delay", 1, 1, 0, 10000, 10000, 1, 10.0},
        {"mute 0 and 1, delays 10.0 and 10.5", 0, 1, 0, 10000, 10500, -1, UNDEFINED_REAL_DATA_OBJECT},
        {"unmuted, one partly muted", 0, 0, 1, 10000, 10000, -1, 10.0},
        {"unmuted", 0, 0, 0, 10000, 10000, 0, 10.0},
    };
    for (const CASE& c : cases)
    {
        a->SetStatus(MUTE_OBJ_TYPE_ID, 2, c.mute_a);
        b->SetStatus(MUTE_OBJ_TYPE_ID, 2, c.mute_b);
        b->SetStatus(MUTE_OBJ_TYPE_ID, 9, c.way_b);
        a->SetMicroseconds(5, c.delay_a_us);
        b->SetMicroseconds(5, c.delay_b_us);
        _Manager->ManageDatabaseCreation();
        EXPECT_EQ(inspector.GetSpecificInspectorObjectStatusValue(MAIN_MUTE_INSPECTOR_OBJECT), c.mute) << c.name;
    }
    // The delay is not offered for this product: its aggregate is read through CreateRealObject.
    const struct
    {
        double a, b, expected;
    } delays[] = {{10000, 10000, 10.0}, {10000, 10500, UNDEFINED_REAL_DATA_OBJECT}};
    for (const auto& d : delays)
    {
        a->SetMicroseconds(5, d.a);
        b->SetMicroseconds(5, d.b);
        const auto delay = _Manager->CreateRealObject({1, 2}, DELAY_INSPECTOR_OBJECT);
        EXPECT_EQ(delay->GetObjectValue(), d.expected);
        EXPECT_EQ(delay->GetMaxTh(), a->GetLocalDelayMaxThMs()) << "the first device's thresholds";
    }
    // Input attenuation is shown in dB; the range and aliases come from the first device.
    const int gain = a->Block(4);
    a->SetGainValueLinear(0.5, gain);
    b->SetGainValueLinear(0.5, b->Block(4));
    _Manager->ManageDatabaseCreation();
    EXPECT_NEAR(inspector.GetSpecificInspectorObjectRealValue(INPUT_ATTENUATION_INSPECTOR_OBJECT), -6.0206, 1e-3);
    int min = 7, max = 7;
    inspector.GetSpecificInspectorObjectMinMax(MAIN_SOLO_INSPECTOR_OBJECT, min, max);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(0, 1));
}

TEST_F(InspectorTest, TheDatabaseFollowsTheSelectionAndTheDevicesOnlyWhileTheToolbarIsOpen)
{
    const auto a = Add(1, ZYO_L3952);
    const auto b = Add(2, ZYO_L3952);
    Add(3, AMPLIFIER);
    CInspectorController inspector;
    QSignalSpy changes(_Manager, &CInspectorManagerController::InspectorDatabaseChanged);

    // Closed: a selection change builds nothing.
    Select({1, 2});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(inspector.GetManagedInspectorObjectsCount(), 0);

    // Opening builds at once.
    Open();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Sorted(inspector.GetItemUidList()), (QList<int>{1, 2}));

    // Nothing selected: announced once, however often it is built again. A selection that
    // offers nothing is announced (its uids differ from the stored empty list).
    Select({});
    Select({});
    EXPECT_EQ(changes.count(), 2);
    Select({3});
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(inspector.GetManagedInspectorObjectsCount(), 0);

    // The updates of a group mute rebuild once; a meter update does not rebuild.
    Select({1, 2});
    changes.clear();
    const int rebuilds = _Manager->GetRebuildCount();
    a->SetMainMuteValue(true, a->Block(2), INTERACTION_TYPE::MULTIPLE, {});
    b->SetMainMuteValue(true, b->Block(2), INTERACTION_TYPE::MULTIPLE, {});
    a->SetMeterSignal(-20.0, 1);
    ASSERT_TRUE(vktest::ServeUntil([&] { return changes.count() == 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(_Manager->GetRebuildCount(), rebuilds + 1);
    EXPECT_EQ(inspector.GetSpecificInspectorObjectStatusValue(MAIN_MUTE_INSPECTOR_OBJECT), 1);

    // Closing empties the manager without a signal and stops listening; an update queued
    // before the close rebuilds nothing. The controller keeps its last copy.
    a->SetMainMuteValue(false, a->Block(2), INTERACTION_TYPE::USER, {});
    CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(false);
    b->SetMainMuteValue(false, b->Block(2), INTERACTION_TYPE::USER, {});
    Select({2});
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1);
    QList<int> uids;
    CInspectorManagerController::INSPECTOR_OBJECT_MAP objects;
    EXPECT_FALSE(_Manager->GetDatabase(uids, objects));
    EXPECT_EQ(Sorted(inspector.GetItemUidList()), (QList<int>{1, 2}));
}

TEST_F(InspectorTest, QueriesAndEditsOfWhatIsNotThereReportAndChangeNothing)
{
    const auto a = Add(1, ZYO_L3952);
    CInspectorController inspector;
    // Nothing inspected: a real edit is silent, a status edit and an action report once.
    inspector.ManageSpecificSetOperation(-3.0, INPUT_ATTENUATION_INSPECTOR_OBJECT);
    {
        vktest::CExpectAssert expected("!_Item_Uid_List.isEmpty()");
        inspector.ManageSpecificSetOperation(1, MAIN_MUTE_INSPECTOR_OBJECT);
    }
    Add(2, ZYO_L3952);
    Open();
    Select({1, 2});
    // Not offered: the neutral answers, the list and the range untouched.
    QStringList aliases{"kept"};
    int min = 5, max = 6;
    EXPECT_EQ(inspector.GetSpecificInspectorObjectStatusValue(CARDIOID_INSPECTOR_OBJECT), -1);
    EXPECT_EQ(inspector.GetSpecificInspectorObjectRealValue(DELAY_INSPECTOR_OBJECT), UNDEFINED_REAL_DATA_OBJECT);
    EXPECT_FALSE(inspector.GetSpecificInspectorObjectAliasList(CARDIOID_INSPECTOR_OBJECT, aliases));
    inspector.GetSpecificInspectorObjectMinMax(CARDIOID_INSPECTOR_OBJECT, min, max);
    EXPECT_EQ(aliases, QStringList{"kept"});
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(5, 6));
    // A status edit of a real parameter reports once per device and sets nothing.
    const double gain = a->GetLinearGainValue(a->Block(4));
    {
        vktest::CExpectAssert expected("false", 2);
        inspector.ManageSpecificSetOperation(3, INPUT_ATTENUATION_INSPECTOR_OBJECT);
        EXPECT_EQ(expected.Count(), 2);
    }
    EXPECT_EQ(a->GetLinearGainValue(a->Block(4)), gain);
}
