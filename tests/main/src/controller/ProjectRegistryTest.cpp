// The project registry: membership and lookups, the creators table, project files of every version
// (real files in the test's folder), recovery snapshots, global mute and solo.
#include "tests/main/src/controller/RegistryTestItems.h"

#include "common/utils/MessageService.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/controller/GUXS2746NSynopticItemController.h"
#include "synoptic_items/controller/GUXT47SynopticItemController.h"
#include "synoptic_items/controller/GUXT5SynopticItemController.h"
#include "utility/JSonHelper.h"

#include "tests/support/AssertExpectation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vktest;

namespace
{
// Answers every question as told and records what was shown.

QJsonObject Json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

class ProjectRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_Dir.isValid());
        RegisterTestBuilders();
        _Registry.reset(new CSynopticItemsController());
        ASSERT_EQ(_Registry->Initialize(), 1);
        CMessageServiceInterface::Register(&_Messages);
        MuteCalls().clear();
        SoloCalls().clear();
    }
    void TearDown() override
    {
        CMessageServiceInterface::Register(nullptr);
        _Registry->Terminate();
        _Registry.reset();
        UnregisterTestBuilders();
    }

    QString Path(const QString& name) const { return _Dir.filePath(name); }
    void WriteProject(const QString& name, const QJsonObject& project)
    {
        CJSonHelper json;
        ASSERT_EQ(json.SaveJsonToFile(Path(name), project), CJSonHelper::JSON_OPERATION_OK);
    }
    QJsonObject ReadBack(const QString& name)
    {
        QJsonObject project;
        CJSonHelper json;
        EXPECT_EQ(json.ReadJsonFromFile(Path(name), project), CJSonHelper::JSON_OPERATION_OK);
        return project;
    }
    QSharedPointer<CRegistryTestSpeaker> Speaker(int uid) const
    {
        return _Registry->GetSynopticItemControllerByUid(uid).dynamicCast<CRegistryTestSpeaker>();
    }
    CSynopticItemsController::ITEM_LIST AddSpeakers(int count, SYNOPTIC_ITEM_PRODUCT product = SPEAKER_PRODUCT)
    {
        QPointF place(100.0, 100.0);
        return _Registry->AddDevices(product, static_cast<unsigned long>(count), QString(), &place, -1);
    }

    QTemporaryDir _Dir;
    CScriptedMessages _Messages;
    std::unique_ptr<CSynopticItemsController> _Registry;
};
}

// ---- the creators table

class ProductCreatorRow : public ::testing::TestWithParam<PRODUCT_ITEM_CREATOR>
{
};

void PrintTo(const PRODUCT_ITEM_CREATOR& row, std::ostream* out)
{
    *out << row.catalogue_key << " " << row.controller_class;
}

TEST_P(ProductCreatorRow, NamesACatalogueProductAClassAndAKind)
{
    const PRODUCT_ITEM_CREATOR& row = GetParam();
    // The catalogue knows the product under the row's key (hidden products included).
    bool known = false;
    for (const auto& record : CSynopticItemsInformations::GetInstance()->GetAvailableDevices())
        known = known || (record.Product == row.product && record.Enum_Name == row.catalogue_key);
    EXPECT_TRUE(known) << row.catalogue_key;
    EXPECT_TRUE(QString(row.controller_class).startsWith('C'));
    EXPECT_TRUE(QString(row.controller_class).endsWith("SynopticItemController"));
    EXPECT_GE(row.kind, SPEAKER_COMM_DEVICE);
    EXPECT_LE(row.kind, Y4LOR_CONTROL);
    ASSERT_NE(ProductItemCreators::Find(row.product), nullptr);
    EXPECT_STREQ(ProductItemCreators::Find(row.product)->controller_class, row.controller_class);
    const bool control = row.kind >= KIVON_CONTROL;
    EXPECT_EQ(control,
              row.made_by == PRODUCT_ITEM_CREATOR::CONTROL_MODEL || row.made_by == PRODUCT_ITEM_CREATOR::DANTE_CONTROL);
    if (row.made_by == PRODUCT_ITEM_CREATOR::CONTROL_MODEL)
        EXPECT_EQ(ProductItemCreators::ProductOfControlModel(row.control_model), row.product);
    else
        EXPECT_EQ(row.control_model, -1);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, ProductCreatorRow, ::testing::ValuesIn(ProductItemCreators::Table()),
                         [](const ::testing::TestParamInfo<PRODUCT_ITEM_CREATOR>& info)
                         { return QStringLiteral("p%1").arg(info.param.product, 0, 16).toStdString(); });

TEST(ProductCreatorTable, HoldsTheProductsThatBecomeItemsAndNoOther)
{
    EXPECT_EQ(ProductItemCreators::Table().size(), 95);
    for (const quint32 none : {6u, 9u, 36u, 56u, 82u, 83u, 87u, 0x800005u, 0u, 0xFFFFFFFFu})
        EXPECT_EQ(ProductItemCreators::Find(static_cast<SYNOPTIC_ITEM_PRODUCT>(none)), nullptr) << none;
    const int models[7] = {CONTROL_5,    CONTROL_3,       CONTROL_5,      CONTROL_57_C,
                           CONTROL_57_C, ZKAVO_CONTROL_9, ZKAVO_CONTROL_9};
    for (int model = 0; model < 7; ++model)
        EXPECT_EQ(ProductItemCreators::ProductOfControlModel(model), static_cast<SYNOPTIC_ITEM_PRODUCT>(models[model]));
    EXPECT_EQ(ProductItemCreators::ProductOfControlModel(7), UNDEF_PRODUCT);
}

TEST_F(ProjectRegistry, CreatesItemsPerProductWithoutRegisteringThem)
{
    const auto item = _Registry->CreateSynopticItem(SPEAKER_PRODUCT, -1);
    ASSERT_FALSE(item.isNull());
    EXPECT_EQ(item->GetUID(), 0);
    EXPECT_EQ(item->GetIdentityController()->GetProduct(), SPEAKER_PRODUCT);
    EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 0);
    {
        CExpectAssert unknown("row != nullptr");
        EXPECT_TRUE(_Registry->CreateSynopticItem(static_cast<SYNOPTIC_ITEM_PRODUCT>(6), -1).isNull());
        EXPECT_TRUE(_Registry->CreateSynopticItem(CONTROL_USB, -1).isNull());
    }
    // A row whose family this build lacks makes nothing and reports no failure.
    EXPECT_TRUE(_Registry->CreateSynopticItem(EK48P, 3).isNull());
    EXPECT_EQ(_Registry->GetCommDeviceTypeByProduct(EK48P), PROCESSOR_COMM_DEVICE);
    EXPECT_EQ(_Registry->GetCommDeviceTypeByProduct(SPEAKER_PRODUCT), SPEAKER_COMM_DEVICE);

    // Control units take the next free control uid; a given one is kept.
    const auto first = _Registry->CreateControlSynopticItem(0, -1, static_cast<unsigned long>(-1));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->GetCommDeviceIdentityController()->GetControlUID(), 0ul);
    EXPECT_EQ(first->GetIdentityController()->GetProduct(), CONTROL_5);
    ASSERT_TRUE(_Registry->AddSynopticItem(first));
    const auto second = _Registry->CreateControlSynopticItem(2, -1, 7);
    EXPECT_EQ(second->GetCommDeviceIdentityController()->GetControlUID(), 7ul);
    ASSERT_TRUE(_Registry->AddSynopticItem(second));
    EXPECT_EQ(_Registry->GetNextControlIDAvailable(), 8ul) << "0 then 7: the larger, plus one per unit";
}

// ---- membership and lookups

TEST_F(ProjectRegistry, KeysTypesAndLookupsFollowTheItemMap)
{
    EXPECT_EQ(_Registry->GetSynopticItemNextAvailableKey(), 0);
    EXPECT_FALSE(_Registry->FindSynopticItem(SYNOPTIC_ITEM_TYPE::BASE_ITEM));
    EXPECT_EQ(_Registry->GetSynopticItemDiscoveryStatus(), 1);
    EXPECT_TRUE(_Registry->CheckItemsType({}, ITEM_TYPE::SYNOPTIC));
    EXPECT_FALSE(_Registry->IsDevicesConnect({}));
    EXPECT_FALSE(_Registry->IsDeviceControlCommandInProgress({}));

    QPointF place(10, 10);
    for (const int uid : {0, 3, 7})
        ASSERT_EQ(_Registry->AddDevices(SPEAKER_PRODUCT, 1, QString(), &place, uid).size(), 1);
    EXPECT_EQ(_Registry->GetSynopticItemNextAvailableKey(), 8);
    EXPECT_FALSE(_Registry->GetSynopticItemControllerByType(3, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM).isNull());
    EXPECT_FALSE(_Registry->GetSynopticItemControllerByType(3, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM).isNull());
    EXPECT_TRUE(_Registry->GetSynopticItemControllerByType(3, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM).isNull());
    CSynopticItemsController::ITEM_LIST twice;
    _Registry->GetSynopticItemsControllerByItemTypes(
        twice, {SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM});
    EXPECT_EQ(twice.size(), 6);
    EXPECT_EQ(_Registry->GetSynopticItemsNumberByItemProduct(SPEAKER_PRODUCT), 3);
    EXPECT_EQ(Speaker(7)->GetIdentityController()->GetDeviceUserCounter(), 3) << "counters 1, 2, 3";

    // A taken uid is refused, nothing is announced.
    QSignalSpy added(_Registry.get(), &CSynopticItemsController::AddSynpticItemChanged);
    {
        CExpectAssert taken("held == _Items.constEnd() || held.value().isNull()");
        EXPECT_FALSE(_Registry->AddSynopticItem(_Registry->CreateSynopticItem(SPEAKER_PRODUCT, 3)));
    }
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 3);

    QSignalSpy changing(_Registry.get(), &CSynopticItemsController::DeleteSynopticItemsChanging);
    _Registry->DeleteSynopticItems({7, 7});
    EXPECT_EQ(_Registry->GetSynopticItemNextAvailableKey(), 4);
    ASSERT_EQ(changing.count(), 1);
    EXPECT_FALSE(changing.at(0).at(0).toBool());
    _Registry->DeleteSynopticItem(3);
    EXPECT_EQ(_Registry->GetSynopticItemNextAvailableKey(), 1);
    EXPECT_FALSE(_Registry->GetGroupagesController().HasUID(3));

    QSignalSpy cleared(_Registry.get(), &CSynopticItemsController::DeleteSynopticItemsChanged);
    _Registry->Clear();
    _Registry->Clear();
    ASSERT_EQ(cleared.count(), 2) << "also on an empty project";
    EXPECT_TRUE(cleared.at(1).at(0).toBool());
    EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 0);
    EXPECT_EQ(_Registry->GetItemsDirectory().GetItemCount(), 0) << "the refresh task's view follows";
}

TEST_F(ProjectRegistry, DeletingAControlUnitDetachesItsDevicesAndRenumbersSlaves)
{
    const auto control = _Registry->AddKivonControlDevices(0, CONTROL_5, 1, QString(), "10.0.0.2", "aa:bb", 5, nullptr);
    ASSERT_EQ(control.size(), 1);
    const auto speakers = AddSpeakers(3);
    const int subnets[3] = {2, 1, 2};
    for (int i = 0; i < 3; ++i)
    {
        auto identity = speakers[i].staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
        identity->SetControlUID(5);
        identity->SetSubNetId(static_cast<unsigned long>(subnets[i]));
    }
    CSynopticItemsController::ITEM_GROUPING by_subnet;
    _Registry->GetSynopticItemsControllerBySubnetByKivonControlUID(5, {SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM},
                                                                   by_subnet);
    EXPECT_EQ(by_subnet.keys(), (QList<unsigned long>{1, 2}));
    EXPECT_EQ(by_subnet.value(2).size(), 2);

    _Registry->DeleteSynopticItem(speakers[0]->GetUID());
    EXPECT_EQ(Speaker(speakers[2]->GetUID())->GetCommDeviceIdentityController()->GetSlaveId(), 1ul)
        << "the remaining device of subnet 2 is numbered afresh";
    _Registry->DeleteSynopticItem(control[0]->GetUID());
    EXPECT_EQ(Speaker(speakers[1]->GetUID())->GetCommDeviceIdentityController()->GetControlUID(),
              static_cast<unsigned long>(-1));
}

// ---- project files

TEST_F(ProjectRegistry, SaveLoadSaveGivesEqualDocuments)
{
    const auto speakers = AddSpeakers(3);
    Speaker(1)->SetCustomName("Left hang");
    Speaker(2)->GetGeometryController().SetPosition(QPointF(1234.5, 678.0));
    _Registry->SetVenueCloudName("Arena");
    SCENE_VIEW_INFORMATION view;
    view.x = 1500;
    view.y = 2500;
    view.transform = QTransform::fromScale(2.0, 2.0);
    _Registry->GetSceneController()->SetViewInformation(0, view);
    ASSERT_TRUE(_Registry->SaveProject(Path("a.kvx")));
    const QJsonObject first = ReadBack("a.kvx");
    EXPECT_EQ(first.value("file_version").toInt(), 3);
    EXPECT_EQ(first.value("synoptic_cfg").toObject().value("items").toArray().size(), 3);
    EXPECT_TRUE(first.contains("groupages_cfg"));

    _Registry->Clear();
    _Registry->SetVenueCloudName("Other");
    ASSERT_TRUE(_Registry->ReadProject(Path("a.kvx")));
    EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 3);
    EXPECT_EQ(Speaker(1)->GetCustomName(), "Left hang");
    EXPECT_EQ(_Registry->GetVenueCloudName(), "Arena");
    ASSERT_TRUE(_Registry->SaveProject(Path("b.kvx")));
    EXPECT_EQ(ReadBack("b.kvx"), first);
}

TEST_F(ProjectRegistry, RefusedOrBrokenFilesLeaveTheOpenProjectUntouched)
{
    AddSpeakers(2);
    Speaker(0)->SetCustomName("Kept");
    WriteProject("v4.kvx", Json(R"({"file_version": 4, "synoptic_cfg": {"items": []}})"));
    WriteProject("minus.kvx", Json(R"({"file_version": -1, "items": []})"));
    WriteProject("fraction.kvx", Json(R"({"file_version": 2.5, "items": []})"));
    WriteProject("text.kvx", Json(R"({"file_version": "3", "synoptic_cfg": {"items": []}})"));
    WriteProject("eq.kvx", Json(R"({"eq": {"filters": [], "gain": 0, "dly": 0}})"));
    WriteProject("empty_object.kvx", QJsonObject());
    WriteProject("v3_without_items.kvx", Json(R"({"file_version": 3})"));
    WriteProject("good.kvx", Json(R"({"file_version": 3, "synoptic_cfg": {"items": []}})"));
    QFile truncated(Path("good.kvx"));
    ASSERT_TRUE(truncated.open(QIODevice::ReadOnly));
    const QByteArray bytes = truncated.readAll();
    truncated.close();
    const auto write_raw = [this](const QString& name, const QByteArray& data)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    write_raw("truncated.kvx", bytes.left(bytes.size() / 2));
    QByteArray flipped = bytes;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    write_raw("damaged.kvx", flipped);
    write_raw("zero.kvx", QByteArray());

    QSignalSpy opened(_Registry.get(), &CSynopticItemsController::CurrentProjectChanged);
    const char* names[] = {"v4.kvx",      "minus.kvx",        "fraction.kvx",         "text.kvx",
                           "eq.kvx",      "empty_object.kvx", "v3_without_items.kvx", "truncated.kvx",
                           "damaged.kvx", "zero.kvx",         "missing.kvx"};
    for (const char* name : names)
    {
        _Messages.shown.clear();
        EXPECT_FALSE(_Registry->ReadProject(Path(name))) << name;
        EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 2) << name;
        ASSERT_EQ(_Messages.shown.size(), 1) << name;
        EXPECT_EQ(_Messages.shown[0].first, CMessageServiceInterface::MESSAGE_ERROR);
        EXPECT_TRUE(_Messages.shown[0].second.contains(name)) << "the message names the file";
    }
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(Speaker(0)->GetCustomName(), "Kept");
    _Messages.shown.clear();
    _Registry->ReadProject(Path("v4.kvx"));
    EXPECT_TRUE(_Messages.shown[0].second.contains("newer than Varkel Net version"));
    EXPECT_EQ(_Messages.shown[0].second.section('\n', 0, 2).count("Varkel Net"), 2);
}

TEST_F(ProjectRegistry, UnknownAndUncreatableItemsAreReportedAndKeptOnSave)
{
    WriteProject("mixed.kvx", Json(R"({"file_version": 3, "synoptic_cfg": {"items": [
        {"uid": 4, "product": 10, "name": "Known"},
        {"uid": 5, "product": 6, "name": "Unknown product"},
        {"uid": 6, "product": 8, "name": "Processor of another build"},
        {"uid": 4, "product": 10, "name": "Same uid"},
        {"uid": -7, "product": 10},
        {"product": 10},
        7
    ]}})"));
    ASSERT_TRUE(_Registry->ReadProject(Path("mixed.kvx")));
    const auto& report = _Registry->GetLastReadReport();
    EXPECT_EQ(report.unknown_products, 1);
    EXPECT_EQ(report.not_created, 1);
    EXPECT_EQ(report.duplicate_uids, 1);
    EXPECT_EQ(report.invalid_uids, 1);
    EXPECT_EQ(report.malformed_entries, 1);
    EXPECT_EQ(_Registry->GetSynopticItemUIDs(), (QList<int>{4, 7, 8, 9})) << "fresh uids above every uid of the file";
    ASSERT_FALSE(_Messages.shown.isEmpty());
    EXPECT_TRUE(_Messages.shown.last().second.contains("1 item(s) of products this version does not know"));
    EXPECT_EQ(_Registry->GetSynopticItemNextAvailableKey(), 10);

    ASSERT_TRUE(_Registry->SaveProject(Path("saved.kvx")));
    const QJsonArray items = ReadBack("saved.kvx").value("synoptic_cfg").toObject().value("items").toArray();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[1].toObject().value("name").toString(), "Unknown product");
    EXPECT_EQ(items[2].toObject().value("name").toString(), "Processor of another build");
}

TEST_F(ProjectRegistry, SceneViewAndVenueOfEachVersion)
{
    struct CASE
    {
        const char* document;
        int x;
        int y;
        double zoom;
        const char* venue;
    };
    const CASE cases[] = {
        {R"({"file_version": 3, "synoptic_cfg": {"items": [], "scene_info": {"x_pos": 10, "y_pos": 20, "zoom": 2.5}, "venue_name": "Hall"}})",
         10, 20, 2.5, "Hall"},
        {R"({"file_version": 3, "synoptic_cfg": {"items": []}})", 4000, 4000, 1.0, ""},
        {R"({"file_version": 3, "synoptic_cfg": {"items": [], "scene_info": {"x_pos": 1, "y_pos": 2}}})", 1, 2, 1.0,
         ""},
        {R"({"file_version": 3, "synoptic_cfg": {"items": [], "scene_info": {"x_pos": 1, "y_pos": 2, "zoom": -3}}})", 1,
         2, 1.0, ""},
        {R"({"file_version": 3, "synoptic_cfg": {"items": [], "scene_info": {"x_pos": 1, "y_pos": 2, "zoom": 100}}})",
         1, 2, 8.0, ""},
        {R"({"file_version": 2, "items": [], "synoptic_cfg": {"items": [{"uid": 1, "product": 10}], "venue_name": "No"}})",
         4000, 4000, 1.0, ""},
        {R"({"items": []})", 4000, 4000, 1.0, ""},
    };
    for (const CASE& c : cases)
    {
        // The previous project's view and venue must not survive into the next.
        SCENE_VIEW_INFORMATION previous;
        previous.x = 77;
        previous.transform = QTransform::fromScale(3.0, 3.0);
        _Registry->GetSceneController()->SetViewInformation(0, previous);
        _Registry->SetVenueCloudName("Previous");
        WriteProject("case.kvx", Json(c.document));
        ASSERT_TRUE(_Registry->ReadProject(Path("case.kvx"))) << c.document;
        const SCENE_VIEW_INFORMATION view = _Registry->GetSceneController()->GetViewInformation(0);
        EXPECT_EQ(view.x, c.x) << c.document;
        EXPECT_EQ(view.y, c.y) << c.document;
        EXPECT_DOUBLE_EQ(view.transform.m11(), c.zoom) << c.document;
        EXPECT_EQ(_Registry->GetVenueCloudName(), QString(c.venue)) << c.document;
        EXPECT_EQ(_Registry->GetSynopticItemsNumber(), 0) << "version 2 reads the top-level items only";
    }
    WriteProject("v3.kvx", Json(R"({"file_version": 3, "synoptic_cfg": {"items": []}})"));
    WriteProject("v0.kvx", Json(R"({"items": [{"uid": 2, "product": 10}]})"));
    ASSERT_TRUE(_Registry->ReadProject(Path("v3.kvx")));
    ASSERT_TRUE(_Registry->ReadProject(Path("v0.kvx")));
    EXPECT_EQ(_Registry->GetProjectFileVersion(), 0);
    EXPECT_EQ(_Registry->GetSynopticItemUIDs(), QList<int>{2});
}

TEST_F(ProjectRegistry, OlderFilesHaveTheirEndpointsFixedUp)
{
    struct CASE
    {
        const char* speaker; // the loudspeaker's identity keys
        int type;
        long long control;
        long long subnet;
        long long slave;
    };
    // The control unit: uid 1, control uid 9, endpoint kind 7 with an address.
    const CASE cases[] = {
        {R"("ip_address": "10.0.0.5", "control_id": -1, "subnet_id": 1, "slave_id": 2, "device_info_type": 3)", 3, 9, 1,
         2},
        {R"("ip_address": "", "control_id": 4, "subnet_id": 2, "slave_id": -1, "device_info_type": 2)", 3, 4, -1, -1},
        {R"("ip_address": "10.9.9.9", "control_id": -1, "subnet_id": 1, "slave_id": 1, "device_info_type": 3)", 3, -1,
         1, 1},
        {R"("ip_address": "", "control_id": 4, "subnet_id": 3, "slave_id": 4, "device_info_type": 5)", 5, 4, 3, 4},
    };
    for (const CASE& c : cases)
    {
        const QString text = QStringLiteral(R"({"file_version": 1, "items": [
            {"uid": 1, "product": %1, "ip_address": "10.0.0.5", "control_id": 9, "device_info_type": 7},
            {"uid": 2, "product": 10, %2}]})")
                                 .arg(static_cast<int>(CONTROL_5))
                                 .arg(c.speaker);
        WriteProject("v1.kvx", Json(text.toUtf8().constData()));
        ASSERT_TRUE(_Registry->ReadProject(Path("v1.kvx"))) << c.speaker;
        const auto control =
            _Registry->GetSynopticItemControllerByUid(1).staticCast<CCommDeviceSynopticItemController>();
        EXPECT_EQ(control->GetCommDeviceIdentityController()->GetDeviceInfoType(), DeviceInfoBase::KIVON_ETH_CONTROL);
        const auto identity = Speaker(2)->GetCommDeviceIdentityController();
        EXPECT_EQ(static_cast<int>(identity->GetDeviceInfoType()), c.type) << c.speaker;
        EXPECT_EQ(identity->GetControlUID(), static_cast<unsigned long>(c.control)) << c.speaker;
        EXPECT_EQ(identity->GetSubNetId(), static_cast<unsigned long>(c.subnet)) << c.speaker;
        EXPECT_EQ(identity->GetSlaveId(), static_cast<unsigned long>(c.slave)) << c.speaker;
    }
}

TEST_F(ProjectRegistry, StartUpWithNothingToReloadWritesAFreshNewProject)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetLoadLastProjectOnStartUp(false);
    settings->SetLastProjectSavedPath(_Dir.path());
    {
        QFile kept(Path("New Project.kvx"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("a project of the user's");
    }
    QSignalSpy changed(_Registry.get(), &CSynopticItemsController::CurrentProjectChanged);
    _Registry->ReloadLastSession();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<PROJECT_CHANGED>(), PROJECT_SAVED);
    EXPECT_EQ(changed.at(1).at(0).value<PROJECT_CHANGED>(), PROJECT_CREATED);
    EXPECT_EQ(changed.at(1).at(1).toString(), Path("New Project (2).kvx"));
    QFile kept(Path("New Project.kvx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("a project of the user's")) << "an existing file is never overwritten";
    EXPECT_EQ(settings->GetCurrentFileProject(), Path("New Project (2).kvx")) << "the settings follow the registry";
    EXPECT_TRUE(_Registry->GetRecoveryWorker().isRunning()) << "the start-up reload starts the recovery worker";
    EXPECT_FALSE(_Registry->IsProjectChanged());
    AddSpeakers(1);
    EXPECT_TRUE(_Registry->IsProjectChanged());
}

// ---- global mute and solo

TEST_F(ProjectRegistry, GlobalMuteAsATable)
{
    AddSpeakers(3);
    Speaker(1)->SetStoredMute(true);
    struct STEP
    {
        bool global;
        QList<MUTE_CALL> expected;
    };
    const STEP steps[] = {
        {true,
         {{0, 0, true, INTERACTION_TYPE::SYSTEM},
          {1, 0, true, INTERACTION_TYPE::SYSTEM},
          {2, 0, true, INTERACTION_TYPE::SYSTEM}}},
        {false,
         {{0, 0, false, INTERACTION_TYPE::SYSTEM},
          {1, 0, true, INTERACTION_TYPE::SYSTEM},
          {2, 0, false, INTERACTION_TYPE::SYSTEM}}},
    };
    // Through the settings, as the global mute button switches it.
    for (const STEP& step : steps)
    {
        MuteCalls().clear();
        CGlobalSettingsController::GetInstance()->SetGlobalMute(step.global);
        EXPECT_EQ(MuteCalls(), step.expected) << step.global;
    }
    EXPECT_TRUE(Speaker(1)->GetMainMute()) << "the stored mute survives the global mute";
    EXPECT_FALSE(Speaker(0)->GetMainMute());
}

TEST_F(ProjectRegistry, MultiMuteRepeatsAUsersMainMuteOnTheOtherSelectedLoudspeakers)
{
    AddSpeakers(4);
    for (const int uid : {0, 1, 3})
        Speaker(uid)->SetIsSelected(true);
    struct CASE
    {
        int uid;
        int block;
        INTERACTION_TYPE interaction;
        QList<MUTE_CALL> expected;
    };
    const CASE cases[] = {
        {0,
         0,
         INTERACTION_TYPE::USER,
         {{1, 0, true, INTERACTION_TYPE::MULTIPLE}, {3, 0, true, INTERACTION_TYPE::MULTIPLE}}},
        {0, 0, INTERACTION_TYPE::SYSTEM, {}},
        {0, 0, INTERACTION_TYPE::MULTIPLE, {}},
        {0, 1, INTERACTION_TYPE::USER, {}},
        {2, 0, INTERACTION_TYPE::USER, {}},
    };
    for (const CASE& c : cases)
    {
        MuteCalls().clear();
        _Registry->ManageMultiMute(c.block, true, c.uid, c.interaction);
        EXPECT_EQ(MuteCalls(), c.expected) << c.uid << " " << c.block;
    }
}

TEST_F(ProjectRegistry, SoloAsATable)
{
    AddSpeakers(3);
    for (int uid = 0; uid < 3; ++uid)
        Speaker(uid)->SetOnLine(true);
    Speaker(2)->SetStoredMute(true);
    auto& solo = _Registry->GetSynopticItemsSoloManagementController();
    struct STEP
    {
        int uid;
        bool solo;
        bool status;
        QList<bool> mutes; // what each loudspeaker was sent, -1 none: as a list of uid 0..2
        QList<int> sent;   // uids that received a mute
    };
    const STEP steps[] = {
        {0, true, true, {false, true, true}, {0, 1, 2}},
        {1, true, true, {true, false, true}, {0, 1, 2}},
        {1, false, false, {false, false, true}, {0, 1, 2}},
    };
    for (const STEP& step : steps)
    {
        MuteCalls().clear();
        Speaker(step.uid)->ManageSetSolo(0, step.solo, INTERACTION_TYPE::USER);
        EXPECT_EQ(solo.GetSoloManagementStatus(), step.status) << step.uid;
        QList<int> sent;
        for (const MUTE_CALL& call : MuteCalls())
        {
            sent.append(call.uid);
            EXPECT_EQ(call.value, step.mutes[call.uid]) << "uid " << call.uid;
            EXPECT_EQ(call.interaction, INTERACTION_TYPE::SYSTEM);
        }
        EXPECT_EQ(sent, step.sent);
    }
    EXPECT_TRUE(Speaker(2)->GetMainMute()) << "the stored mute survives the solo";

    // A refused solo mute rolls everything back with origin 5.
    Speaker(0)->ManageSetSolo(0, true, INTERACTION_TYPE::USER);
    EXPECT_EQ(Speaker(1)->LastOrigin(), 4);
    MuteCalls().clear();
    Speaker(1)->RefuseLastMute();
    EXPECT_FALSE(solo.GetSoloManagementStatus());
    EXPECT_FALSE(solo.GetSoloManagementRollbackStatus());
    EXPECT_EQ(MuteCalls().size(), 3);
    EXPECT_EQ(Speaker(0)->LastOrigin(), 5);
    EXPECT_FALSE(Speaker(0)->GetSoloValue(0));
}

// ---- topology and layout

namespace
{
const QString NONE = QStringLiteral("000000000000000000000000");
}

TEST_F(ProjectRegistry, NfcChainsAndIrColumnsUnderAControlUnit)
{
    const auto devices = AddSpeakers(6, SECOND_SPEAKER_PRODUCT);
    QList<QSharedPointer<CRegistryTestNeighbour>> d;
    for (const auto& item : devices)
    {
        d.append(item.dynamicCast<CRegistryTestNeighbour>());
        d.last()->GetCommDeviceIdentityController()->SetControlUID(3);
        d.last()->SetMcuUidValue(QStringLiteral("mcu%1").arg(d.size()));
    }
    // NFC: A (a, detects b), B (b, detects c), C (c, nothing); D and E detect each other; F detects
    // itself through a loop back to A's tag.
    d[0]->SetNfc("a", "b", "");
    d[1]->SetNfc("b", "c", "");
    d[2]->SetNfc("c", "", "");
    d[3]->SetNfc("d", "e", "");
    d[4]->SetNfc("e", "d", "");
    CSynopticItemsController::ITEM_GROUPING groups;
    _Registry->GetSynopticItemsControllerByNfcGroupByKivonControlUID(3, {SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM},
                                                                     groups);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.value(0), (CSynopticItemsController::ITEM_LIST{devices[1], devices[0]}));

    // IR: three columns, their tops seeing each other left to right; uids in another order.
    // Column tops: mcu3 (left), mcu1 (middle), mcu5 (right); below them mcu4, mcu2, mcu6.
    d[2]->SetIr(NONE, NONE, "mcu1", "mcu4");
    d[3]->SetIr("mcu3", NONE, NONE, NONE);
    d[0]->SetIr(NONE, "mcu3", "mcu5", "mcu2");
    d[1]->SetIr("mcu1", NONE, NONE, "mcu1"); // a link back up ends the column
    d[4]->SetIr(NONE, "mcu1", NONE, "mcu6");
    d[5]->SetIr("mcu5", NONE, NONE, NONE);
    _Registry->GetSynopticItemsControllerByIRGroupByKivonControlUID(3, {SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM},
                                                                    groups);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.value(0), (CSynopticItemsController::ITEM_LIST{devices[2], devices[3]}));
    EXPECT_EQ(groups.value(1), (CSynopticItemsController::ITEM_LIST{devices[0], devices[1]}));
    EXPECT_EQ(groups.value(2), (CSynopticItemsController::ITEM_LIST{devices[4], devices[5]}));
    EXPECT_EQ(_Registry->GetItemByMCU("mcu5"), devices[4]);

    {
        CExpectAssert mode("false");
        groups.insert(9, {});
        EXPECT_FALSE(_Registry->GetSynopticItemsControllerByPositioningByKivonControlUID(
            static_cast<CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE>(4), 3, {}, groups));
        EXPECT_TRUE(groups.contains(9)) << "left as it was";
    }
}

TEST_F(ProjectRegistry, NewBlocksStandSideBySideAroundTheSceneCentre)
{
    EXPECT_EQ(_Registry->GetSynopticItemAvailablePosition({}), QPointF(4000, 4000));
    QPointF unplaced(-1, -1);
    QList<QSharedPointer<CCommDeviceSynopticItemController>> units;
    for (const unsigned long control_uid : {1ul, 2ul})
    {
        const auto unit =
            _Registry->AddKivonControlDevices(0, CONTROL_5, 1, QString(), QString(), QString(), control_uid, &unplaced);
        ASSERT_EQ(unit.size(), 1);
        units.append(unit[0].staticCast<CCommDeviceSynopticItemController>());
        units.last()->GetGeometryController().SetGeometry(QRectF(-1, -1, 50, 20));
        const auto speakers =
            _Registry->AddDevices(SPEAKER_PRODUCT, 2, QString(), &unplaced, UNDEFINED_SYNOPTIC_ITEM_UID);
        for (int i = 0; i < 2; ++i)
        {
            const auto speaker = speakers[i].staticCast<CCommDeviceSynopticItemController>();
            speaker->GetCommDeviceIdentityController()->SetControlUID(control_uid);
            speaker->GetCommDeviceIdentityController()->SetSubNetId(static_cast<unsigned long>(i));
            speaker->GetGeometryController().SetGeometry(QRectF(-1, -1, 40, 30));
        }
    }
    // Each block: two columns of one device, 40 + 3 + 40 = 83 wide, 20 + 30 + 4 = 54 high.
    auto* scene = static_cast<CHeadlessProjectScene*>(_Registry->GetSceneController());
    scene->SetTotalZomFactor(3.0);
    CGlobalSettingsController::GetInstance()->SetSynopticItemsPositioningMode(
        static_cast<CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE>(1));
    _Registry->ManageNewItemsPosition();
    EXPECT_EQ(_Registry->NumItemsWithInvalidPosition(), 0);
    EXPECT_DOUBLE_EQ(scene->GetTotalZomFactor(), 1.0);
    const double x0 = 4000 - 83;
    const double y0 = 4000 - 27;
    EXPECT_EQ(units[0]->GetGeometryController().GetGeometry(), QRectF(x0 + 41.5 - 25, y0, 50, 20));
    EXPECT_EQ(units[1]->GetGeometryController().GetGeometry().topLeft(), QPointF(x0 + 95 + 41.5 - 25, y0));
    EXPECT_EQ(Speaker(1)->GetGeometryController().GetGeometry().topLeft(), QPointF(x0, y0 + 24));
    EXPECT_EQ(Speaker(2)->GetGeometryController().GetGeometry().topLeft(), QPointF(x0 + 43, y0 + 24));

    // Nothing unplaced: a pass changes nothing, not even the zoom.
    scene->SetTotalZomFactor(2.0);
    _Registry->ManageNewItemsPosition();
    EXPECT_DOUBLE_EQ(scene->GetTotalZomFactor(), 2.0);

    // A new device under a placed unit goes under its column's last placed device.
    const auto late = _Registry->AddDevices(SPEAKER_PRODUCT, 1, QString(), &unplaced, UNDEFINED_SYNOPTIC_ITEM_UID);
    const auto late_speaker = late[0].staticCast<CCommDeviceSynopticItemController>();
    late_speaker->GetCommDeviceIdentityController()->SetControlUID(1);
    late_speaker->GetCommDeviceIdentityController()->SetSubNetId(0);
    late_speaker->GetGeometryController().SetGeometry(QRectF(-1, -1, 40, 30));
    _Registry->ManageNewItemsPosition();
    EXPECT_EQ(late_speaker->GetGeometryController().GetGeometry().topLeft(), QPointF(x0, y0 + 24 + 34));
}

// ---- the loudspeaker family's own items

TEST_F(ProjectRegistry, LoudspeakerFamilyItemsOpenFromAProjectAndFollowTheGlobalMute)
{
    struct BUILDERS
    {
        BUILDERS() { SpeakerItemBuilders::Register(); }
        ~BUILDERS() { SpeakerItemBuilders::Withdraw(); }
    } builders;
    QPointF place(100.0, 100.0);
    ASSERT_EQ(_Registry->AddDevices(GUX_S2739N, 2, QString(), &place, -1).size(), 2);
    ASSERT_EQ(_Registry->AddDevices(GUX_S2746N, 1, QString(), &place, -1).size(), 1);
    ASSERT_TRUE(_Registry->SaveProject(Path("gux.kvx")));
    _Registry->Clear();
    ASSERT_EQ(_Registry->GetSynopticItemsNumber(), 0);
    ASSERT_TRUE(_Registry->ReadProject(Path("gux.kvx")));
    ASSERT_EQ(_Registry->GetSynopticItemsNumber(), 3);

    const auto item = [&](int uid)
    { return _Registry->GetSynopticItemControllerByUid(uid).dynamicCast<CAudioCommDeviceSynopticItemController>(); };
    for (int uid = 0; uid < 3; ++uid)
    {
        ASSERT_FALSE(item(uid).isNull()) << uid;
        EXPECT_EQ(item(uid)->GetSynopticItemType(), SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM) << uid;
    }
    EXPECT_FALSE(item(0).dynamicCast<CGUXS2739NSynopticItemController>().isNull());
    EXPECT_FALSE(item(1).dynamicCast<CGUXS2739NSynopticItemController>().isNull());
    EXPECT_FALSE(item(2).dynamicCast<CGUXS2746NSynopticItemController>().isNull());
    EXPECT_EQ(item(0)->GetIdentityController()->GetProduct(), GUX_S2739N);
    EXPECT_EQ(item(2)->GetIdentityController()->GetProduct(), GUX_S2746N);

    // The user mutes one loudspeaker (stored, no device on line).
    const int main = item(1)->GetMainMuteBlockId();
    ASSERT_NE(main, INVALID_BLOCK_ID);
    item(1)->ManageSetMute(main, true, INTERACTION_TYPE::USER, false);
    ASSERT_TRUE(item(1)->GetMuteValue(main));

    QList<std::shared_ptr<QSignalSpy>> spies;
    for (int uid = 0; uid < 3; ++uid)
        spies.append(std::make_shared<QSignalSpy>(item(uid).data(),
                                                  &CAudioCommDeviceSynopticItemController::ManageSetMuteChanged));
    struct STEP
    {
        bool global;
        bool expected[3];
    };
    const STEP steps[] = {{true, {true, true, true}}, {false, {false, true, false}}};
    for (const STEP& step : steps)
    {
        for (auto& spy : spies)
            spy->clear();
        CGlobalSettingsController::GetInstance()->SetGlobalMute(step.global);
        for (int uid = 0; uid < 3; ++uid)
        {
            ASSERT_EQ(spies[uid]->count(), 1) << step.global << " uid " << uid;
            const QList<QVariant> args = spies[uid]->first();
            EXPECT_EQ(args.at(0).toInt(), main);
            EXPECT_EQ(args.at(1).toBool(), step.expected[uid]) << step.global << " uid " << uid;
            EXPECT_EQ(args.at(2).toInt(), uid);
            EXPECT_EQ(args.at(3).value<INTERACTION_TYPE>(), INTERACTION_TYPE::SYSTEM);
        }
    }
    // The global mute changed no stored mute.
    EXPECT_FALSE(item(0)->GetMuteValue(main));
    EXPECT_TRUE(item(1)->GetMuteValue(main));
    EXPECT_FALSE(item(2)->GetMuteValue(main));
}

// ---- the three-way loudspeakers, whose class serves two products

namespace
{
struct SPEAKER_BUILDERS
{
    SPEAKER_BUILDERS() { SpeakerItemBuilders::Register(); }
    ~SPEAKER_BUILDERS() { SpeakerItemBuilders::Withdraw(); }
};

constexpr auto HPF = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(69);
constexpr auto LF_MUTE = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(46);
constexpr auto MF_MUTE = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(51);
}

TEST_F(ProjectRegistry, ThreeWayLoudspeakersOpenAsTheirClassWithTheirProduct)
{
    SPEAKER_BUILDERS builders;
    struct CASE
    {
        SYNOPTIC_ITEM_PRODUCT product;
        bool t5;
        const char* hpf_text_at_3;
    };
    const CASE cases[] = {
        {GUX_T47, false, "65"}, {GUX_T47_FIR, false, "70"}, {GUX_T5, true, "65"}, {GUX_T5_FIR, true, "80"}};
    QPointF place(100.0, 100.0);
    for (const CASE& c : cases)
    {
        const auto added = _Registry->AddDevices(c.product, 1, QString(), &place, -1);
        ASSERT_EQ(added.size(), 1) << c.product;
        const auto speaker = added.first().dynamicCast<CGUXTSynopticItemController>();
        ASSERT_FALSE(speaker.isNull());
        speaker->SetPresetValue(3, speaker->GetBlockID(HPF));
    }
    ASSERT_TRUE(_Registry->SaveProject(Path("three_way.kvx")));
    _Registry->Clear();
    ASSERT_TRUE(_Registry->ReadProject(Path("three_way.kvx")));
    EXPECT_EQ(_Registry->GetLastReadReport().replaced_values, 0);
    for (int uid = 0; uid < 4; ++uid)
    {
        const CASE& c = cases[uid];
        SCOPED_TRACE(c.product);
        const auto item = _Registry->GetSynopticItemControllerByUid(uid);
        ASSERT_FALSE(item.isNull());
        EXPECT_EQ(item->GetIdentityController()->GetProduct(), c.product);
        EXPECT_EQ(item.dynamicCast<CGUXT5SynopticItemController>().isNull(), !c.t5);
        EXPECT_EQ(item.dynamicCast<CGUXT47SynopticItemController>().isNull(), c.t5);
        const auto speaker = item.staticCast<CGUXTSynopticItemController>();
        EXPECT_EQ(speaker->GetPresetDisplayValue(speaker->GetBlockID(HPF)), c.hpf_text_at_3);
    }
}

TEST_F(ProjectRegistry, StoredValuesTheItemsRefuseAreReplacedAndCounted)
{
    SPEAKER_BUILDERS builders;
    QPointF place(100.0, 100.0);
    ASSERT_EQ(_Registry->AddDevices(GUX_T5_FIR, 1, QString(), &place, -1).size(), 1);
    ASSERT_EQ(_Registry->AddDevices(GUX_T47, 1, QString(), &place, -1).size(), 1);
    const auto speaker = [&](int uid)
    { return _Registry->GetSynopticItemControllerByUid(uid).dynamicCast<CGUXTSynopticItemController>(); };
    ASSERT_FALSE(speaker(0).isNull());
    ASSERT_FALSE(speaker(1).isNull());
    for (int uid : {0, 1})
    {
        speaker(uid)->SetPresetValue(9, speaker(uid)->GetBlockID(HPF));
        speaker(uid)->SetGeneralMuteValue(true, speaker(uid)->GetBlockID(MF_MUTE), INTERACTION_TYPE::DEVICE);
        speaker(uid)->SetLogicId(300 + uid);
    }
    ASSERT_TRUE(_Registry->SaveProject(Path("values.kvx")));

    // The first loudspeaker's file values: a high-pass position beyond its variant's 0..13, a
    // logic id beyond 65535, a mute that is no number, and a custom name over 32 characters.
    QJsonObject project = ReadBack("values.kvx");
    QJsonObject synoptic = project.value("synoptic_cfg").toObject();
    QJsonArray items = synoptic.value("items").toArray();
    QJsonObject first = items[0].toObject();
    QJsonObject values = first.value("data_base_array").toObject();
    ASSERT_TRUE(values.contains("2_1"));
    ASSERT_TRUE(values.contains("37_0"));
    ASSERT_TRUE(values.contains("6_1"));
    values.insert("2_1", 15);
    values.insert("37_0", 70000);
    values.insert("6_1", "muted");
    first.insert("data_base_array", values);
    first.insert("name", QString(40, QChar('n')));
    items[0] = first;
    synoptic.insert("items", items);
    project.insert("synoptic_cfg", synoptic);
    WriteProject("tampered.kvx", project);

    _Registry->Clear();
    ASSERT_TRUE(_Registry->ReadProject(Path("tampered.kvx")));
    const auto& report = _Registry->GetLastReadReport();
    EXPECT_EQ(report.replaced_values, 4);
    EXPECT_EQ(report.unknown_products + report.not_created + report.duplicate_uids + report.invalid_uids +
                  report.malformed_entries,
              0);
    ASSERT_FALSE(_Messages.shown.isEmpty());
    EXPECT_TRUE(_Messages.shown.last().second.contains("4 value(s) out of range"))
        << _Messages.shown.last().second.toStdString();
    ASSERT_EQ(_Registry->GetSynopticItemsNumber(), 2);
    ASSERT_FALSE(speaker(0).isNull());
    ASSERT_FALSE(speaker(1).isNull());
    EXPECT_EQ(speaker(0)->GetPresetValue(speaker(0)->GetBlockID(HPF)), 0) << "the default";
    EXPECT_EQ(speaker(0)->GetLogicId(), 0) << "the default";
    EXPECT_FALSE(speaker(0)->GetMuteValue(speaker(0)->GetBlockID(LF_MUTE))) << "the default";
    // Nothing else is lost.
    EXPECT_TRUE(speaker(0)->GetMuteValue(speaker(0)->GetBlockID(MF_MUTE)));
    EXPECT_EQ(speaker(0)->GetIdentityController()->GetProduct(), GUX_T5_FIR);
    EXPECT_EQ(speaker(1)->GetPresetValue(speaker(1)->GetBlockID(HPF)), 9);
    EXPECT_TRUE(speaker(1)->GetMuteValue(speaker(1)->GetBlockID(MF_MUTE)));
    EXPECT_EQ(speaker(1)->GetLogicId(), 301);
}
