#include "items/controller/ItemController.h"
#include "main/src/controller/GlobalSettingsController.h"

#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class CTestItem : public CItemController
{
public:
    CTestItem() : CItemController(QSharedPointer<CItemModel>::create()) {}
    ITEM_TYPE DefineItemType() override { return ITEM_TYPE::GROUPAGE; }
};

struct ZOOM_CASE
{
    double zoom;
    CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality;
    double scale;
};

class ItemZoom : public ::testing::TestWithParam<ZOOM_CASE>
{
};
}

TEST(ItemControllerTest, InitialisationSetsFlagsScaleSnapAndTheTwoStyles)
{
    CTestItem item;
    EXPECT_FALSE(item.GetMovable());
    EXPECT_EQ(item.GetScaleFactor(), 0.0);
    QSignalSpy movable(&item, &CItemController::MovableChanged);
    item.InitializeItem();
    EXPECT_EQ(item.GetItemType(), ITEM_TYPE::GROUPAGE);
    EXPECT_TRUE(item.GetSelectable() && item.GetMovable() && item.GetFocusable() && item.GetIsEnabled());
    EXPECT_FALSE(item.GetIsSelected());
    EXPECT_EQ(item.GetSelectionStatus(), 2);
    EXPECT_EQ(item.GetScaleFactor(), 0.75);
    EXPECT_TRUE(item.GetIgnoreTransformation());
    EXPECT_EQ(item.GetSnapStep(), QPointF(3.0, 4.0));
    EXPECT_EQ(movable.count(), 1);

    const auto& styles = item.GetGeometryController().GetStyleControllerContainer();
    ASSERT_EQ(styles.size(), 2);
    const auto selection = item.GetGeometryController().GetSingleStyleControllerFromContainer(ITEM_STYLE::SELECTION);
    EXPECT_EQ(selection->GetEdgeWidth(), 1.0);
    EXPECT_EQ(selection->GetEdgeColor(), QColor(38, 160, 218));
    EXPECT_EQ(selection->GetFillingColor().alpha(), 0);
    EXPECT_EQ(styles.value(ITEM_STYLE::BACKGROUND)->GetEdgeWidth(), 0.0);

    // A style already present stays as it was.
    vktest::CExpectAssert duplicate("false");
    EXPECT_FALSE(
        item.GetGeometryController().AddSingleStyleControllerToContainer(ITEM_STYLE::SELECTION, 5.0, Qt::red, Qt::red));
    EXPECT_EQ(item.GetGeometryController().GetSingleStyleControllerFromContainer(ITEM_STYLE::SELECTION), selection);
}

TEST(ItemControllerTest, SettersSignalEveryTimeCornerRadiiOnlyOnAChange)
{
    CTestItem item;
    QSignalSpy selected(&item, &CItemController::IsSelectedChanged);
    item.SetIsSelected(true);
    item.SetIsSelected(true);
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(item.GetSelectionStatus(), 1);

    CGeometryController& geometry = item.GetGeometryController();
    QSignalSpy width(&geometry, &CGeometryController::WidthChanged);
    QSignalSpy radius(&geometry, &CGeometryController::XCornerRadiusChanged);
    geometry.SetWidth(0.0);
    geometry.SetXCornerRadius(0.0);
    geometry.SetXCornerRadius(2.0);
    geometry.SetXCornerRadius(std::numeric_limits<double>::quiet_NaN());
    geometry.SetXCornerRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(radius.count(), 3) << "unchanged gives nothing; a NaN always counts as a change";

    struct POSITION
    {
        QPointF point;
        bool invalid;
    };
    for (const POSITION& p : {POSITION{{-1, 10}, true}, POSITION{{10, -1}, true}, POSITION{{-1.5, 0}, false}})
    {
        geometry.SetPosition(p.point);
        EXPECT_EQ(geometry.GetInvalidPosition(), p.invalid) << p.point.x() << "," << p.point.y();
    }

    vktest::CExpectAssert undefined("item_type != ITEM_TYPE::UNDEF");
    item.SetItemType(ITEM_TYPE::UNDEF);
}

TEST_P(ItemZoom, ScaleFollowsTheZoomBands)
{
    CTestItem item;
    QSignalSpy scaled(&item, &CItemController::ScaleFactorChanged);
    item.ManageSceneZoomChanged(GetParam().zoom, GetParam().modality);
    EXPECT_DOUBLE_EQ(item.GetScaleFactor(), GetParam().scale);
    EXPECT_EQ(scaled.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, ItemZoom,
                         ::testing::Values(ZOOM_CASE{2.0, CGlobalSettingsModel::MODALITY_AUTOMATIC, 1.0},
                                           ZOOM_CASE{6.0, CGlobalSettingsModel::MODALITY_AUTOMATIC, 1.0},
                                           ZOOM_CASE{5.9, CGlobalSettingsModel::MODALITY_AUTOMATIC, 2.95},
                                           ZOOM_CASE{12.0, CGlobalSettingsModel::MODALITY_AUTOMATIC, 2.0},
                                           ZOOM_CASE{1.9, CGlobalSettingsModel::MODALITY_AUTOMATIC, 1.9},
                                           ZOOM_CASE{6.0, CGlobalSettingsModel::MODALITY_COMPACT, 6.0}),
                         [](const ::testing::TestParamInfo<ZOOM_CASE>& info) { return std::to_string(info.index); });

TEST(ItemControllerTest, PositionInTheProjectFile)
{
    CTestItem item;
    item.SetPosition(QPointF(12.5, 40.0));
    QJsonObject partial;
    item.SaveData(partial, false);
    EXPECT_TRUE(partial.isEmpty()) << "an item's own settings file carries no position";
    QJsonObject full;
    item.SaveData(full, true);
    EXPECT_EQ(full.value("x_pos").toDouble(), 12.5);
    EXPECT_EQ(full.value("y_pos").toDouble(), 40.0);

    struct READ_CASE
    {
        QJsonObject json;
        bool moves;
        QPointF position;
    };
    const READ_CASE cases[] = {
        {QJsonObject{{"x_pos", 3.0}}, false, QPointF(12.5, 40.0)},
        {QJsonObject{{"x_pos", "abc"}, {"y_pos", 5}}, true, QPointF(0.0, 5.0)},
        {QJsonObject{{"x_pos", 7.0}, {"y_pos", 8.0}}, true, QPointF(7.0, 8.0)},
    };
    for (const READ_CASE& c : cases)
    {
        QSignalSpy moved(&item.GetGeometryController(), &CGeometryController::PositionChanged);
        QJsonObject json = c.json;
        item.ReadData(json);
        EXPECT_EQ(moved.count(), c.moves ? 1 : 0);
        EXPECT_EQ(QPointF(item.GetGeometryController().GetX(), item.GetGeometryController().GetY()), c.position);
    }
}

TEST(ItemControllerTest, ShowModeLocksItemsInPlaceAndReleasesThem)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetShowModeStatus(false);
    CTestItem item;
    item.InitializeItem();
    for (int round = 0; round < 2; ++round)
    {
        settings->SetShowModeStatus(true);
        EXPECT_FALSE(item.GetMovable());
        EXPECT_TRUE(item.GetSelectable()) << "only the movable flag follows the show mode";
        settings->SetShowModeStatus(false);
        EXPECT_TRUE(item.GetMovable());
    }
}
