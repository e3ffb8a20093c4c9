#include "main/src/model/GraphicSceneSynopticItemsModel.h"
#include "main/src/model/MeterModel.h"
#include "main/src/model/ScaleModel.h"
#include "main/src/model/ShortcutModel.h"
#include "main/src/model/SliderModel.h"
#include "main/src/model/ToolbarModels.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

TEST(ViewModelsTest, NewModels)
{
    const CScaleModel scale;
    EXPECT_EQ(scale.GetLogicWidth(), -1);
    EXPECT_EQ(scale.GetLogicHeight(), -1);
    EXPECT_TRUE(scale.GetScaleSign());
    EXPECT_FALSE(scale.GetShowScaleStatus());
    EXPECT_TRUE(scale.GetScaleValue().isEmpty());
    const CSliderModel slider;
    EXPECT_EQ(slider.GetLayout(), CSliderModel::UNDEF_LAY);
    EXPECT_EQ(slider.GetLayoutSpacing(), QSize(0, 0));
    EXPECT_EQ(slider.GetValue(), 0);
    const CMeterModel meter;
    EXPECT_FALSE(meter.GetEnabled());
    EXPECT_EQ(meter.GetMeterType(), CMeterModel::UNDEF_METER);
    const CKnobToolbarModel knob;
    EXPECT_TRUE(knob.GetGeometry().isNull());
    CMainToolbarModel toolbar;
    toolbar.SetCommandWidthSpacer(30);
    toolbar.SetMenuPanelYDistance(20);
    EXPECT_EQ(toolbar.GetCommandXSpacer(), 30);
    EXPECT_EQ(toolbar.GetMenuPanelYSpacer(), 20);
}

TEST(ViewModelsTest, ScaleModelKeepsItsSharedList)
{
    CScaleModel scale;
    scale.SetScaleValue({CScaleConfiguration(-20, 0), CScaleConfiguration(0, 0)});
    const QList<CScaleConfiguration>& stored = scale.GetScaleValue();
    const QList<CScaleConfiguration> shared = stored;
    scale.SetScaleValue(shared);
    EXPECT_TRUE(scale.GetScaleValue().isSharedWith(shared));
    EXPECT_EQ(scale.GetScaleValue().size(), 2);
}

TEST(ViewModelsTest, SceneViewRecords)
{
    CGraphicSceneSynopticItemsModel scene;
    EXPECT_EQ(scene.GetCurrentView(), CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX);
    {
        vktest::CExpectAssert none("_Current_View < VIEW_SYNOPTICS_ITEM_MAX");
        EXPECT_TRUE(scene.GetCurrentViewInformation()._Transform.isIdentity());
    }
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION record;
    record._Horizontal_Position = 120;
    record._Vertical_Position = -40;
    record._Transform = QTransform::fromScale(2.0, 2.0);
    scene.SetViewInformation(CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_2, record);
    scene.SetCurrentView(CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_2);
    EXPECT_EQ(scene.GetCurrentViewInformation()._Horizontal_Position, 120);
    EXPECT_EQ(scene.GetViewInformation(CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_2)._Transform,
              QTransform::fromScale(2.0, 2.0));
    for (const auto view : {CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_0,
                            CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_1,
                            CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_3})
    {
        EXPECT_EQ(scene.GetViewInformation(view)._Vertical_Position, 0);
        EXPECT_TRUE(scene.GetViewInformation(view)._Transform.isIdentity());
    }
    vktest::CExpectAssert beyond("view < VIEW_SYNOPTICS_ITEM_MAX", 2);
    scene.SetViewInformation(CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX, record);
    EXPECT_EQ(scene.GetViewInformation(CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX)._Horizontal_Position,
              0);
}

TEST(ViewModelsTest, Shortcuts)
{
    CShortcutModel shortcuts;
    EXPECT_EQ(shortcuts.GetShortcut(CShortcutModel::SHORTCUT_APP_FULL_SCREEN),
              QKeySequence::keyBindings(QKeySequence::FullScreen).value(0));
    EXPECT_EQ(shortcuts.GetShortcut(CShortcutModel::SHORTCUT_APP_CLOSE),
              QKeySequence::keyBindings(QKeySequence::Close).value(0));
    EXPECT_FALSE(shortcuts.GetShortcut(CShortcutModel::SHORTCUT_APP_CLOSE).isEmpty());
    vktest::CExpectAssert beyond("false");
    EXPECT_TRUE(shortcuts.GetShortcut(CShortcutModel::MAX_SHORTCUT_APP_TYPE).isEmpty());
}
