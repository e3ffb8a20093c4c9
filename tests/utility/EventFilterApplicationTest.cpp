#include "utility/EventFilterApplication.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

// Stands for the table view of the list panels: the filter knows it only by its class name.
class CPanelListView : public QTableWidget
{
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
};

class CDerivedPanelListView : public CPanelListView
{
    Q_OBJECT
public:
    using CPanelListView::CPanelListView;
};

namespace
{
class EventFilterApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&_Window);
        _Button = new QPushButton("button", &_Window);
        _List = new CPanelListView(3, 2, &_Window);
        _Derived = new CDerivedPanelListView(3, 2, &_Window);
        layout->addWidget(_Button);
        layout->addWidget(_List);
        layout->addWidget(_Derived);
        _Window.resize(300, 400);
        _Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&_Window));
        CEventFilterApplication::GetInstance()->InstallEventFilterOnApplication();
    }

    void TearDown() override { qApp->removeEventFilter(CEventFilterApplication::GetInstance()); }

    // A click as the window system delivers it: to the window first, then to the widget.
    void ClickOn(QWidget* widget)
    {
        const QPoint local = widget->mapTo(&_Window, widget->rect().center());
        QTest::mouseClick(_Window.windowHandle(), Qt::LeftButton, Qt::NoModifier, local);
    }

    QWidget _Window;
    QPushButton* _Button = nullptr;
    CPanelListView* _List = nullptr;
    CDerivedPanelListView* _Derived = nullptr;
};

TEST_F(EventFilterApplicationTest, OnePressSignalPerClickOutsidePanelLists)
{
    QSignalSpy pressed(CEventFilterApplication::GetInstance(),
                       &CEventFilterApplication::MouseButtonPressedOnApplicationChanged);
    QSignalSpy clicked(_Button, &QPushButton::clicked);

    ClickOn(_Button);
    ASSERT_EQ(pressed.count(), 1);
    const QPoint global = _Button->mapToGlobal(_Button->rect().center());
    EXPECT_EQ(pressed.at(0).at(0).toPoint(), global);
    EXPECT_TRUE(pressed.at(0).at(1).value<Qt::MouseButtons>().testFlag(Qt::LeftButton));
    // The filter consumes nothing: the button still sees its click.
    EXPECT_EQ(clicked.count(), 1);

    ClickOn(_List->viewport());
    ClickOn(_Derived->viewport());
    EXPECT_EQ(pressed.count(), 1);

    ClickOn(_Button);
    EXPECT_EQ(pressed.count(), 2);
}

TEST_F(EventFilterApplicationTest, OneSignalPerKeyPressAndRelease)
{
    QSignalSpy pressed(CEventFilterApplication::GetInstance(),
                       &CEventFilterApplication::KeyPressedOnApplicationChanged);
    QSignalSpy released(CEventFilterApplication::GetInstance(),
                        &CEventFilterApplication::KeyReleasedOnApplicationChanged);
    _Button->setFocus();

    QTest::keyClick(_Window.windowHandle(), Qt::Key_Escape);
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), int(Qt::Key_Escape));
    EXPECT_EQ(released.at(0).at(0).toInt(), int(Qt::Key_Escape));

    // Events sent straight to a widget do not pass the window: nothing is published.
    QTest::keyClick(_Button, Qt::Key_A);
    EXPECT_EQ(pressed.count(), 1);
}
}

#include "EventFilterApplicationTest.moc"
