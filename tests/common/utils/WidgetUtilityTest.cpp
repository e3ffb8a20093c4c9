#include "common/utils/WidgetUtility.h"
#include "common/utils/CustomCursor.h"
#include "tests/support/AssertExpectation.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using vktest::CExpectAssert;

namespace
{
// Counts the polish passes a widget goes through.
class CountingStyle : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override
    {
        ++polished;
        QProxyStyle::polish(widget);
    }
    void unpolish(QWidget* widget) override
    {
        ++unpolished;
        QProxyStyle::unpolish(widget);
    }
    int polished = 0;
    int unpolished = 0;
};

class CountedSpacer : public QSpacerItem
{
public:
    explicit CountedSpacer(int* deleted) : QSpacerItem(10, 10), _Deleted(deleted) {}
    ~CountedSpacer() override { ++*_Deleted; }

private:
    int* _Deleted;
};

// What the form compiler generates for a view.
struct FormForTest
{
    QLabel* label = nullptr;
    void setupUi(QWidget* widget)
    {
        widget->setObjectName(QStringLiteral("FormForTest"));
        label = new QLabel(QStringLiteral("made by the form"), widget);
    }
};

TEST(WidgetUtilityTest, DynamicProperties)
{
    // The style outlives the widget: a widget does not own the style it is given.
    CountingStyle counting_style;
    CountingStyle* style = &counting_style;
    QWidget widget;
    widget.setStyle(style);
    CWidgetUtility* utility = CWidgetUtility::GetInstance();

    // Qt answers false for a property that is not declared.
    EXPECT_FALSE(utility->AddSpecificDynamicProperty(&widget, "_Item_Mute_Status", 1));
    EXPECT_EQ(widget.property("_Item_Mute_Status"), QVariant(1));

    const int polished = style->polished;
    const int unpolished = style->unpolished;
    EXPECT_FALSE(utility->UpdateSpecificDynamicProperty(&widget, "_Item_Mute_Status", 1, true));
    EXPECT_EQ(style->polished, polished);
    EXPECT_TRUE(utility->UpdateSpecificDynamicProperty(&widget, "_Item_Mute_Status", 2, true));
    EXPECT_EQ(style->polished, polished + 1);
    EXPECT_EQ(style->unpolished, unpolished + 1);
    EXPECT_TRUE(utility->UpdateSpecificDynamicProperty(&widget, "_Item_Mute_Status", 3, false));
    EXPECT_EQ(style->polished, polished + 1);
    EXPECT_EQ(widget.property("_Item_Mute_Status"), QVariant(3));
    EXPECT_TRUE(utility->UpdateSpecificDynamicProperty(&widget, "_Layout", "first", false));

    utility->RemoveSpecificDynamicProperty(&widget, "_Item_Mute_Status");
    EXPECT_FALSE(widget.property("_Item_Mute_Status").isValid());
    EXPECT_FALSE(widget.dynamicPropertyNames().contains("_Item_Mute_Status"));

    CExpectAssert no_view("view != NULL", 2);
    CExpectAssert no_name("name != NULL");
    EXPECT_FALSE(utility->AddSpecificDynamicProperty(nullptr, "_Layout", 1));
    EXPECT_FALSE(utility->UpdateSpecificDynamicProperty(nullptr, "_Layout", 1, true));
    EXPECT_FALSE(utility->UpdateSpecificDynamicProperty(&widget, nullptr, 1, true));
}

TEST(WidgetUtilityTest, ClearLayoutDeletesEverythingOnce)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QPointer<QLabel> single = new QLabel;
    layout->addWidget(single);
    int spacers_deleted = 0;
    layout->addItem(new CountedSpacer(&spacers_deleted));
    auto* nested = new QHBoxLayout;
    QPointer<QHBoxLayout> nested_guard = nested;
    QPointer<QLabel> left = new QLabel;
    QPointer<QLabel> right = new QLabel;
    nested->addWidget(left);
    nested->addWidget(right);
    layout->addLayout(nested);
    ASSERT_EQ(layout->count(), 3);

    CWidgetUtility::GetInstance()->ClearLayout(layout);
    EXPECT_EQ(layout->count(), 0);
    EXPECT_TRUE(single.isNull());
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(right.isNull());
    EXPECT_TRUE(nested_guard.isNull());
    EXPECT_EQ(spacers_deleted, 1);

    CExpectAssert no_layout("layout != NULL");
    CWidgetUtility::GetInstance()->ClearLayout(nullptr);
}

TEST(WidgetUtilityTest, CreateUiSetsTheFormUpOnTheWidget)
{
    QWidget view;
    const QSharedPointer<FormForTest> form = CWidgetUtility::GetInstance()->CreateUi<FormForTest>(&view);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(view.objectName(), "FormForTest");
    ASSERT_NE(form->label, nullptr);
    EXPECT_EQ(form->label->parentWidget(), &view);
}

// The shape on top of the override stack, or -1 when the stack is empty.
int TopShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

TEST(CustomCursorTest, NestedCursorsRestoreInOrder)
{
    ASSERT_EQ(TopShape(), -1);
    {
        CCustomCursor wait(Qt::WaitCursor);
        EXPECT_EQ(TopShape(), Qt::WaitCursor);
        {
            CCustomCursor arrow(Qt::ArrowCursor);
            EXPECT_EQ(TopShape(), Qt::ArrowCursor);
        }
        EXPECT_EQ(TopShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(TopShape(), -1);
}

TEST(CustomCursorTest, RestoreThenEndPopsOnce)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        CCustomCursor wait(Qt::WaitCursor);
        wait.Restore();
        EXPECT_EQ(TopShape(), Qt::CrossCursor);
        wait.Restore();
        EXPECT_EQ(TopShape(), Qt::CrossCursor);
    }
    // The cursor pushed before the object is still there.
    EXPECT_EQ(TopShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(TopShape(), -1);
}

// Lower layers' busy cursor: nothing until the widget layer registers its cursor, then Qt's
// override cursor with the wait shape, nested, and the one shown is the one restored.
TEST(CustomCursorTest, WaitCursorShowsTheRegisteredCursorOnly)
{
    ASSERT_EQ(CWaitCursorInterface::Registered(), nullptr);
    {
        CWaitCursor busy;
        EXPECT_EQ(TopShape(), -1);
    }
    COverrideWaitCursor cursor;
    CWaitCursorInterface::Register(&cursor);
    {
        CWaitCursor busy;
        EXPECT_EQ(TopShape(), Qt::WaitCursor);
        {
            CCustomCursor arrow(Qt::ArrowCursor);
            CWaitCursor nested;
            EXPECT_EQ(TopShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(TopShape(), Qt::WaitCursor);
        CWaitCursorInterface::Register(nullptr);
    }
    EXPECT_EQ(TopShape(), -1);
}
}
