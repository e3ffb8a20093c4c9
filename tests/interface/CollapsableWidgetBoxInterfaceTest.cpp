#include "interface/CollapsableWidgetBoxInterface.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CollapsableWidgetBoxInterface, EstimatedHeight)
{
    CCollapsableWidgetBoxInterface empty(nullptr);
    EXPECT_EQ(empty.GetWidgetEstimedHeight(), 0);
    EXPECT_EQ(empty.GetCustomWidgetEstimedHeight(), -1);
    EXPECT_EQ(empty.parentWidget(), nullptr);

    auto content = std::make_unique<QWidget>();
    content->setGeometry(0, 0, 120, 80);
    CCollapsableWidgetBoxInterface box(content.get());
    EXPECT_EQ(box.GetWidget(), content.get());
    EXPECT_EQ(content->parentWidget(), nullptr); // the box does not take the content
    EXPECT_EQ(box.GetWidgetEstimedHeight(), 80);

    // A pin smaller than the content wins; 0 is a pin too; only -1 removes it.
    box.SetCustomWidgetEstimedHeight(30);
    EXPECT_EQ(box.GetWidgetEstimedHeight(), 30);
    box.SetCustomWidgetEstimedHeight(0);
    EXPECT_EQ(box.GetWidgetEstimedHeight(), 0);
    box.SetCustomWidgetEstimedHeight(-1);
    content->resize(120, 95);
    EXPECT_EQ(box.GetWidgetEstimedHeight(), 95);
}
