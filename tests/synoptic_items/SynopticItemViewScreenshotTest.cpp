// Pictures of the loudspeaker cards in both skins, compact and intermediate, in the four item
// states, for a look by eye (CI keeps the folder): frame gradients and borders, the LED, the group
// ticks and the checked buttons show only in pixels.
#include "common/utils/ApplicationAppearanceHelper.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "synoptic_items/view/ButtonsDetailViews.h"
#include "synoptic_items/view/CompactSynopticItemView.h"
#include "synoptic_items/view/IntermediateSynopticItemView.h"
#include "tests/support/GroupTableDouble.h"
#include "tests/synoptic_items/SpeakerTestModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGridLayout>
#include <QTest>

#include <vector>

namespace
{
using Model = CGlobalSettingsModel;

struct STATE
{
    const char* name;
    SYNOPTIC_ITEM_STATUS status;
    DIAGNOSTIC_STATUS diagnostic;
};
const STATE STATES[] = {
    {"disconnected", SYNOPTIC_ITEM_DISCONNECTED, DIAGNOSTIC_DISCONNECTED},
    {"off line", SYNOPTIC_ITEM_OFFLINE, DIAGNOSTIC_CONNECTED},
    {"on line", SYNOPTIC_ITEM_ONLINE, DIAGNOSTIC_OK},
    {"error", SYNOPTIC_ITEM_ONLINE, DIAGNOSTIC_ERROR},
};
}

TEST(SynopticItemViewScreenshotTest, BothSkinsBothSizesEveryState)
{
    const QString folder = QStringLiteral(VK_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetEnvironmentMode(Model::ITEMS_ENVIRONMENT);
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
    CSkinSettings::Install();
    vktest::CGroupTableDouble groups;
    groups.Add({AUDIO_SPEAKER_GROUPAGE, 1, QColor(Qt::red), {1, 2, 3, 4, 5, 6, 7, 8}});
    groups.Add({AUDIO_SPEAKER_GROUPAGE, 2, QColor(Qt::cyan), {1, 2, 5, 6}});
    CSynopticItemsController::GetInstance()->GetGroupagesController().SetGroupTable(&groups);
    int written = 0;
    for (const Model::APPLICATION_SKIN skin : {Model::DARK_APPLICATION_SKIN, Model::LIGHT_APPLICATION_SKIN})
    {
        settings->SetApplicationSkin(skin);
        const QColor background =
            CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(main_background)"));
        ASSERT_TRUE(background.isValid());
        for (const ITEM_VISUALIZATION_STATUS size :
             {ITEM_VISUALIZATION_STATUS_COMPACT, ITEM_VISUALIZATION_STATUS_INTERMEDIATE})
        {
            QWidget host;
            host.setObjectName("_Shot_Host");
            host.setAttribute(Qt::WA_StyledBackground);
            host.setStyleSheet(QStringLiteral("QWidget#_Shot_Host { background: %1; }").arg(background.name()));
            auto* grid = new QGridLayout(&host);
            grid->setSpacing(8);
            std::vector<QSharedPointer<vktest::CTestSpeaker>> speakers;
            int column = 0;
            int uid = 1;
            for (const STATE& state : STATES)
            {
                int row = 0;
                for (const SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail :
                     {DETAIL_VISUALIZATION_BUTTONS, DETAIL_VISUALIZATION_OUTPUT_METER})
                {
                    auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(uid++);
                    speaker->SetCustomName(QStringLiteral("Fill %1").arg(uid));
                    speaker->GetVisualizationController().SetVisualizationStatus(size, true);
                    speaker->GetVisualizationController().SetDetailVisualizationStatus(detail, true);
                    speaker->SetSynopticItemStatus(state.status);
                    speaker->SetDiagnosticItemStatus(state.diagnostic);
                    // Muted main block: the checked look of the mute button.
                    speaker->SetGeneralMuteValue(column % 2 == 1,
                                                 speaker->GetBlockID(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID),
                                                 INTERACTION_TYPE::DEVICE);
                    QWidget* card = nullptr;
                    if (size == ITEM_VISUALIZATION_STATUS_COMPACT)
                        card = new CCompactSynopticItemView(speaker, &host);
                    else
                        card = new CIntermediateSynopticItemView(speaker, &host);
                    auto* child = qobject_cast<CChildItemView*>(card);
                    ASSERT_NE(child, nullptr);
                    child->Initialize();
                    child->ManageRefreshRealTimeData();
                    grid->addWidget(card, row++, column);
                    speakers.push_back(speaker);
                }
                ++column;
            }
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000));
            QCoreApplication::processEvents();
            const QPixmap picture = host.grab();
            ASSERT_FALSE(picture.isNull());
            const QString file = QStringLiteral("%1/%2_loudspeaker_cards_%3.png")
                                     .arg(folder, skin == Model::DARK_APPLICATION_SKIN ? "dark" : "light",
                                          size == ITEM_VISUALIZATION_STATUS_COMPACT ? "compact" : "intermediate");
            ASSERT_TRUE(picture.save(file, "PNG")) << file.toStdString();
            ++written;
        }
    }
    CSynopticItemsController::GetInstance()->GetGroupagesController().SetGroupTable(nullptr);
    CSkinSettings::Uninstall();
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
    EXPECT_EQ(written, 4);
}
