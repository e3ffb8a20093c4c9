#include "main/src/view/CustomControl/CollapsableWidget.h"
#include "common/res/src/DragSource.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "constants/CollapsableWidgetProperties.h"
#include "constants/FileNames.h"
#include "interface/CollapsableWidgetBoxInterface.h"
#include "main/src/view/CustomControl/CollapsableWidgetCollection.h"
#include "tests/support/AssertExpectation.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
constexpr int CLOSED = 38; // the skin's large header height (32) + 6

// A collapsable widget with a content box of a fixed estimated height.
struct CBoxed
{
    explicit CBoxed(int content_height = 100)
    {
        _Content = new QWidget();
        _Box = new CCollapsableWidgetBoxInterface(_Content);
        _Box->SetCustomWidgetEstimedHeight(content_height);
        _Widget.SetChildWidget(_Box);
        _Widget.resize(300, CLOSED);
    }
    ~CBoxed() { delete _Content; }
    QWidget* _Content;
    CCollapsableWidgetBoxInterface* _Box;
    CCollapsableWidget _Widget;
};

QMimeData* Mime(const QString& format)
{
    auto* mime = new QMimeData();
    mime->setData(format, QByteArray());
    return mime;
}

bool SendEnter(QWidget* target, const QString& format)
{
    QScopedPointer<QMimeData> mime(Mime(format));
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

bool SendDrop(QWidget* target, const QString& format)
{
    QScopedPointer<QMimeData> mime(Mime(format));
    QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime.data(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

void SendLeave(QWidget* target)
{
    QDragLeaveEvent event;
    QCoreApplication::sendEvent(target, &event);
}
}

TEST(CollapsableWidgetTest, ShowingSetsTheHeightAtOnceAndTogglingAnimates)
{
    CBoxed boxed;
    CCollapsableWidget& widget = boxed._Widget;
    EXPECT_EQ(widget.GetClosedHeight(), CLOSED);
    EXPECT_EQ(widget.GetOpenedHeight(), CLOSED + 100);
    widget.SetCollapsedStatus(false, true);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
    EXPECT_EQ(widget.maximumHeight(), CLOSED + 100);
    EXPECT_EQ(widget.GetAnimation()->state(), QAbstractAnimation::Stopped);

    QSignalSpy status(&widget, &CCollapsableWidget::NotifyCollapsedWidgetStatusChanged);
    QSignalSpy geometry(&widget, &CCollapsableWidget::NotifyGeometryChanged);
    widget.ManageCollapsedStatus();
    EXPECT_TRUE(widget.GetCollapsedStatus()) << "the state changes at once";
    EXPECT_EQ(status.count(), 1);
    QPropertyAnimation* animation = widget.GetAnimation();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->duration(), 150);
    EXPECT_EQ(animation->startValue().toInt(), CLOSED + 100);
    EXPECT_EQ(animation->endValue().toInt(), CLOSED);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation->state() == QAbstractAnimation::Stopped; }, 5000));
    EXPECT_EQ(widget.maximumHeight(), CLOSED);
    EXPECT_EQ(widget.minimumHeight(), CLOSED);
    EXPECT_FALSE(boxed._Box->isVisible()) << "hidden once the height is back to the header";
    EXPECT_GT(geometry.count(), 1);

    widget.ManageCollapsedStatus();
    EXPECT_TRUE(boxed._Box->isVisible()) << "shown before it opens";
    EXPECT_EQ(animation->startValue().toInt(), CLOSED);
    EXPECT_EQ(animation->endValue().toInt(), CLOSED + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation->state() == QAbstractAnimation::Stopped; }, 5000));
    EXPECT_EQ(widget.maximumHeight(), CLOSED + 100);

    // The content grows: the owner asks for the new height.
    boxed._Box->SetCustomWidgetEstimedHeight(160);
    widget.UpdateDimension();
    EXPECT_EQ(widget.maximumHeight(), CLOSED + 160);
}

TEST(CollapsableWidgetTest, HeaderClicksByExpandMode)
{
    CBoxed boxed;
    CCollapsableWidget& widget = boxed._Widget;
    widget.SetSelectableStatus(true);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
    QWidget* label = widget.GetHeaderPart(0);
    QSignalSpy selection(&widget, &CCollapsableWidget::NotifySelectionChanged);

    QTest::mousePress(label, Qt::LeftButton);
    EXPECT_TRUE(widget.IsSelected());
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(widget.GetCollapsedStatus()) << "a single press only selects";
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_FALSE(widget.GetCollapsedStatus()) << "a double click toggles";

    widget.SetToggleSelectionStatus(true);
    QTest::mousePress(widget.GetHeaderPart(2), Qt::LeftButton);
    EXPECT_FALSE(widget.IsSelected()) << "toggled off";

    widget.SetExpandMode(CCollapsableWidget::EXPAND_ON_CLICK);
    const int selections = selection.count();
    QTest::mousePress(widget.GetHeaderPart(1), Qt::LeftButton);
    EXPECT_TRUE(widget.GetCollapsedStatus()) << "a single press toggles";
    EXPECT_EQ(selection.count(), selections) << "and never selects";

    // The button works in show mode too.
    QTest::mouseClick(widget.GetHeaderPart(3), Qt::LeftButton);
    EXPECT_FALSE(widget.GetCollapsedStatus());

    // Without a content box nothing toggles.
    CCollapsableWidget empty;
    empty.SetExpandMode(CCollapsableWidget::EXPAND_ON_CLICK);
    empty.show();
    QTest::mousePress(empty.GetHeaderPart(0), Qt::LeftButton);
    empty.ManageCollapsedStatus();
    EXPECT_TRUE(empty.GetCollapsedStatus());
    EXPECT_EQ(empty.GetOpenedHeight(), CLOSED);
}

TEST(CollapsableWidgetTest, AListRowHeldOverTheHeaderOpensIt)
{
    CBoxed boxed;
    CCollapsableWidget& widget = boxed._Widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
    QWidget* label = widget.GetHeaderPart(0);
    const QPoint over_header = label->mapToGlobal(label->rect().center());
    const QPoint elsewhere = widget.mapToGlobal(QPoint(-200, -200));

    // A header dragged over it does not open it.
    QCursor::setPos(over_header);
    EXPECT_FALSE(SendEnter(label, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    EXPECT_FALSE(widget.IsExpandingTimerActive());

    // The row leaves before 750 ms: it stays closed.
    EXPECT_FALSE(SendEnter(label, DRAG_DROP_LIST_MIME_TYPE)) << "the enter is passed on";
    EXPECT_TRUE(widget.IsExpandingTimerActive());
    QCursor::setPos(elsewhere);
    SendLeave(label);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.IsExpandingTimerActive(); }, 10000));
    EXPECT_TRUE(widget.GetCollapsedStatus());

    // The row stays: the box opens 750 ms after it came.
    QElapsedTimer clock;
    clock.start();
    QCursor::setPos(over_header);
    SendEnter(widget.GetHeaderPart(2), DRAG_DROP_LIST_MIME_TYPE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widget.GetCollapsedStatus(); }, 10000));
    EXPECT_GE(clock.elapsed(), 750 - 20);
    EXPECT_FALSE(widget.IsExpandingTimerActive());
    // The slot of the time-out opens whatever the pointer.
    widget.SetCollapsedStatus(true, true);
    QCursor::setPos(elsewhere);
    widget.ManageExpandingDragAndDropTO();
    EXPECT_FALSE(widget.GetCollapsedStatus());
}

TEST(CollapsableWidgetTest, HeaderStyleAndDropHighlight)
{
    CBoxed boxed;
    CCollapsableWidget& widget = boxed._Widget;
    CCollapsableWidget::BORDERS_STYLE borders;
    borders.Right = QColor(10, 20, 30);
    widget.SetBorderColor(borders);
    EXPECT_EQ(widget.GetHeaderPart(3)->styleSheet(),
              "border-top-right-radius: 4; border-bottom-right-radius: 4;border-right: 3px solid #0a141e;");
    EXPECT_EQ(widget.GetHeaderPart(0)->styleSheet(),
              "border-top-left-radius: 4; border-bottom-left-radius: 4; text-transform: none;");
    EXPECT_EQ(widget.GetHeaderPart(1)->styleSheet(), "");
    widget.SetBackgroundColor(QColor(255, 0, 0, 128));
    EXPECT_TRUE(widget.GetHeaderPart(1)->styleSheet().startsWith("background: #80ff0000;"));

    // A header from elsewhere highlights the widget while over it; leaving restores the look,
    // also for a widget that cannot be selected.
    widget.setAcceptDrops(true);
    CCollapsableWidget other;
    const CDragSource::CStandIn source(&other);
    EXPECT_TRUE(SendEnter(&widget, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    const QString highlight =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor("var(global_color_33)").name(QColor::HexArgb);
    EXPECT_TRUE(widget.GetHeaderPart(1)->styleSheet().contains(highlight));
    SendLeave(&widget);
    EXPECT_TRUE(widget.GetHeaderPart(1)->styleSheet().startsWith("background: #80ff0000;"));
    EXPECT_FALSE(SendEnter(&widget, DRAG_DROP_LIST_MIME_TYPE));
    {
        const CDragSource::CStandIn itself(&widget);
        EXPECT_FALSE(SendEnter(&widget, DRAG_DROP_COLLAPSABLE_MIME_TYPE)) << "not onto itself";
    }
    EXPECT_TRUE(SendEnter(&widget, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    EXPECT_TRUE(SendDrop(&widget, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    EXPECT_TRUE(widget.GetHeaderPart(1)->styleSheet().startsWith("background: #80ff0000;")) << "restored";
}

TEST(CollapsableWidgetTest, DraggingAHeaderEndsWithANotification)
{
    CBoxed boxed;
    CCollapsableWidget& widget = boxed._Widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
    QSignalSpy finished(&widget, &CCollapsableWidget::NotifyDragAndDropFinished);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), widget.mapToGlobal(QPoint(20, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_EQ(finished.count(), 0) << "dragging is off";
    widget.EnableDragAndDropManagement(true);
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_EQ(finished.count(), 1);
    QMouseEvent right(QEvent::MouseMove, QPointF(20, 10), widget.mapToGlobal(QPoint(20, 10)), Qt::NoButton,
                      Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &right);
    EXPECT_EQ(finished.count(), 1) << "exactly the left button";
}

TEST(CollapsableWidgetCollectionTest, SingleSelectionGeometryAndDrops)
{
    CCollapsableWidgetCollection collection;
    std::vector<std::unique_ptr<CBoxed>> boxes;
    for (int index = 0; index < 3; ++index)
    {
        boxes.emplace_back(new CBoxed(50 + 10 * index));
        CCollapsableWidget* widget = &boxes.back()->_Widget;
        widget->SetSelectableStatus(true);
        widget->SetUID(100 + index);
        widget->setProperty(COLLAPSABLE_WIDGET_PROPERTIES.toLatin1().constData(), QStringLiteral("tag %1").arg(index));
        collection.AddWidget(widget);
    }
    collection.FillCollection();
    ASSERT_EQ(collection.GetWidgets().size(), 3);
    collection.resize(400, 300);
    collection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&collection, 5000));
    EXPECT_EQ(collection.GetBox()->width(), 400 - 15);
    EXPECT_EQ(collection.GetBox()->maximumHeight(), 3 * (CLOSED + 10));
    boxes[1]->_Widget.SetCollapsedStatus(false, true);
    EXPECT_EQ(collection.GetBox()->maximumHeight(), 3 * (CLOSED + 10) + 60);

    QSignalSpy second(&boxes[1]->_Widget, &CCollapsableWidget::NotifySelectionChanged);
    boxes[0]->_Widget.SetSelectedStatus(true, true);
    boxes[2]->_Widget.SetSelectedStatus(true, false);
    QTest::mousePress(boxes[1]->_Widget.GetHeaderPart(0), Qt::LeftButton);
    EXPECT_FALSE(boxes[0]->_Widget.IsSelected());
    EXPECT_TRUE(boxes[1]->_Widget.IsSelected());
    EXPECT_FALSE(boxes[2]->_Widget.IsSelected());
    EXPECT_EQ(second.count(), 1) << "the others are deselected silently";

    // A header of another collection dropped here: reported once, after the drag.
    CBoxed dragged;
    dragged._Widget.SetUID(7);
    dragged._Widget.setProperty(COLLAPSABLE_WIDGET_PROPERTIES.toLatin1().constData(), QStringLiteral("moved"));
    QSignalSpy dropped(&collection, &CCollapsableWidgetCollection::NotifyDropEventFinished);
    {
        const CDragSource::CStandIn source(&dragged._Widget);
        EXPECT_TRUE(SendEnter(&collection, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
        EXPECT_TRUE(SendDrop(&collection, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    }
    EXPECT_EQ(dropped.count(), 0) << "not before the owner asks";
    EXPECT_TRUE(collection.IsDropPending());
    collection.CheckDragAndDropAction();
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).value<size_t>(), 7u);
    EXPECT_EQ(dropped.at(0).at(1).toString(), "moved");
    collection.CheckDragAndDropAction();
    EXPECT_EQ(dropped.count(), 1) << "once";

    // Not from itself, not a list row, and a source that is no collapsable widget is reported.
    {
        const CDragSource::CStandIn itself(&collection);
        EXPECT_FALSE(SendEnter(&collection, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
    }
    EXPECT_FALSE(SendEnter(&collection, DRAG_DROP_LIST_MIME_TYPE));
    {
        QWidget stranger;
        const CDragSource::CStandIn source(&stranger);
        vktest::CExpectAssert not_collapsable("collapsable != NULL");
        ASSERT_TRUE(SendEnter(&collection, DRAG_DROP_COLLAPSABLE_MIME_TYPE));
        SendDrop(&collection, DRAG_DROP_COLLAPSABLE_MIME_TYPE);
    }
    EXPECT_FALSE(collection.IsDropPending());
}
