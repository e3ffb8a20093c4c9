// The registry as the tool buttons' operation status.
#include "main/src/controller/ProjectOperationStatus.h"
#include "tests/main/src/controller/RegistryTestItems.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vktest;

TEST(ProjectOperationStatus, AnswersForTheRegistryAndRelaysItsRefresh)
{
    RegisterTestBuilders();
    {
        CSynopticItemsController registry;
        CProjectOperationStatus provider(&registry);
        provider.Install();
        CControlOperationStatus* status = CControlOperationStatus::GetInstance();
        EXPECT_EQ(status->GetSynopticItemsNumber(), 0);
        QPointF place(10, 10);
        registry.AddDevices(SPEAKER_PRODUCT, 2, QString(), &place, -1);
        const auto control =
            registry.AddKivonControlDevices(0, CONTROL_5, 1, QString(), QString(), QString(), 4, &place);
        ASSERT_EQ(control.size(), 1);
        EXPECT_EQ(status->GetSynopticItemsNumber(), 3);
        EXPECT_EQ(status->GetSynopticItemsNumberByItemProduct(SPEAKER_PRODUCT), 2);
        EXPECT_TRUE(status->HasSynopticItemOfType(static_cast<int>(SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)));
        EXPECT_FALSE(status->HasSynopticItemOfType(static_cast<int>(SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM)));
        EXPECT_TRUE(status->HasLoudspeakerWithBlockType(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID));
        EXPECT_FALSE(status->IsKivonControlOperationInProgress());
        control[0].dynamicCast<CRegistryTestControl>()->operation = true;
        EXPECT_TRUE(status->IsKivonControlOperationInProgress());

        QSignalSpy relayed(status, &CControlOperationStatus::RefreshEventTimeDataChanged);
        emit registry.RefreshEventTimeDataChanged(2);
        ASSERT_EQ(relayed.count(), 1);
        EXPECT_EQ(relayed.at(0).at(0).toInt(), 2);
        provider.Uninstall();
        EXPECT_EQ(status->GetSynopticItemsNumber(), 0);
    }
    UnregisterTestBuilders();
}
