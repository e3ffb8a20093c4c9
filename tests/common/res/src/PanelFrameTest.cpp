#include "common/res/src/CommonForms.h"
#include "common/res/src/PanelBaseView.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A content that can refuse to be closed and counts what the frame asked of it.
class CTestContent : public CChildWidgetBaseView
{
public:
    // A window of no size is never shown on screen: a content always has a size.
    explicit CTestContent(bool allow_closure = true) : _Allow_Closure(allow_closure) { setMinimumSize(200, 100); }
    bool CheckClousure() override
    {
        ++_Closure_Checks;
        return _Allow_Closure;
    }
    void ConfirmPanelOperation() override
    {
        ++_Confirms;
        CChildWidgetBaseView::ConfirmPanelOperation();
    }
    void CancelPanelOperation() override
    {
        ++_Cancels;
        CChildWidgetBaseView::CancelPanelOperation();
    }
    bool _Allow_Closure;
    int _Closure_Checks = 0;
    int _Confirms = 0;
    int _Cancels = 0;
};

struct KEY_CASE
{
    CPanelBaseView::PANEL_POP_UP_MODE mode;
    Qt::Key key;
    int confirms;
    int cancels;
    bool closed;
};
}

// Modal modes run their loop; a helper answers with the key. The key goes to the content.
TEST(PanelFrameTest, ModalModesTurnKeysIntoConfirmAndCancel)
{
    const std::vector<KEY_CASE> cases{
        {CPanelBaseView::MODAL, Qt::Key_Return, 1, 0, true},
        {CPanelBaseView::MODAL, Qt::Key_Enter, 1, 0, true},
        {CPanelBaseView::MODAL, Qt::Key_Escape, 0, 1, true},
        {CPanelBaseView::MODAL_NO_ENTER_CONFIRM, Qt::Key_Escape, 0, 1, true},
    };
    for (const KEY_CASE& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " key " + std::to_string(c.key));
        QWidget window;
        window.resize(600, 400);
        window.show();
        CPanelBaseView frame(&window, false);
        auto* content = new CTestContent();
        frame.SetChildWidget(content);
        vktest::CModalAnswer answer([&](QWidget*) { QTest::keyClick(content, c.key); });
        const int result = frame.ShowPanel(c.mode, QPoint(-1, -1), true);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(result, c.confirms == 1 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(content->_Confirms, c.confirms);
        EXPECT_EQ(content->_Cancels, c.cancels);
        ASSERT_NE(frame.GetOverlay(), nullptr);
        EXPECT_EQ(frame.GetOverlay()->geometry(), QRect(0, 0, 600, 400));
    }
}

TEST(PanelFrameTest, EnterIsSwallowedWithoutEnterConfirm)
{
    QWidget window;
    window.show();
    CPanelBaseView frame(&window, false);
    auto* content = new CTestContent();
    frame.SetChildWidget(content);
    vktest::CModalAnswer answer(
        [&](QWidget*)
        {
            QTest::keyClick(content, Qt::Key_Return);
            QTest::keyClick(content, Qt::Key_Escape);
        });
    EXPECT_EQ(frame.ShowPanel(CPanelBaseView::MODAL_NO_ENTER_CONFIRM, QPoint(-1, -1), false), QDialog::Rejected);
    EXPECT_EQ(content->_Confirms, 0);
    EXPECT_EQ(content->_Cancels, 1);
}

TEST(PanelFrameTest, RefusedClosureKeepsTheModalLoopRunning)
{
    QWidget window;
    window.show();
    CPanelBaseView frame(&window, false);
    auto* content = new CTestContent(false);
    frame.SetChildWidget(content);
    vktest::CModalAnswer answer(
        [&](QWidget*)
        {
            QTest::keyClick(content, Qt::Key_Escape);
            EXPECT_TRUE(frame.isVisible()) << "refused: still open";
            content->_Allow_Closure = true;
            QTest::keyClick(content, Qt::Key_Escape);
        });
    EXPECT_EQ(frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), false), QDialog::Rejected);
    EXPECT_EQ(content->_Closure_Checks, 2);
}

TEST(PanelFrameTest, BlockedRejectIgnoresCancelButConfirms)
{
    QWidget window;
    window.show();
    CPanelBaseView frame(&window, true);
    auto* content = new CTestContent();
    frame.SetChildWidget(content);
    vktest::CModalAnswer answer(
        [&](QWidget*)
        {
            QTest::keyClick(content, Qt::Key_Escape);
            content->CancelPanelOperation();
            frame.reject();
            EXPECT_TRUE(frame.isVisible());
            QTest::keyClick(content, Qt::Key_Return);
        });
    EXPECT_EQ(frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), false), QDialog::Accepted);
    EXPECT_EQ(content->_Closure_Checks, 0);
}

TEST(PanelFrameTest, SelfClosingFrameCancelsOnOverlayClickAndDeletesItself)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QPointer<CPanelBaseView> frame = new CPanelBaseView(&window, false);
    auto* content = new CTestContent(false);
    frame->SetChildWidget(content);
    EXPECT_EQ(frame->ShowPanel(CPanelBaseView::MODELESS_SELF_CLOSING, QPoint(100, 200), true), 1);
    EXPECT_EQ(frame->pos(), QPoint(100, 200));
    QPointer<CTransparentPanelView> overlay = frame->GetOverlay();
    ASSERT_FALSE(overlay.isNull());
    QTest::mouseClick(overlay, Qt::LeftButton);
    EXPECT_EQ(content->_Cancels, 1);
    QTRY_VERIFY_WITH_TIMEOUT(frame.isNull(), 5000);
    EXPECT_TRUE(overlay.isNull()) << "the frame took its overlay with it";
}

TEST(PanelFrameTest, ModelessFramePlacementAndGrowth)
{
    QWidget window;
    window.show();
    CPanelBaseView frame(&window, false);
    auto* content = new CTestContent();
    frame.SetChildWidget(content);
    CPanelBaseView reference(&window, false);
    reference.SetChildWidget(new CTestContent());
    EXPECT_EQ(reference.ShowPanel(CPanelBaseView::MODELESS, QPoint(-1, -1), false), 1);
    EXPECT_EQ(frame.ShowPanel(CPanelBaseView::MODELESS, QPoint(-1, 200), false), 1);
    EXPECT_EQ(frame.pos(), reference.pos()) << "a single -1 leaves the placement to Qt";
    CPanelBaseView moved(&window, false);
    moved.SetChildWidget(new CTestContent());
    moved.ShowPanel(CPanelBaseView::MODELESS, QPoint(100, 200), false);
    EXPECT_EQ(moved.pos(), QPoint(100, 200));
    content->resize(420, 310);
    EXPECT_EQ(frame.minimumSize(), QSize(420, 310));
    {
        vktest::CExpectAssert expected("false");
        EXPECT_EQ(frame.ShowPanel(static_cast<CPanelBaseView::PANEL_POP_UP_MODE>(7), QPoint(-1, -1), false), 0);
    }
    QSignalSpy accepted(&frame, &QDialog::accepted);
    content->ConfirmPanelOperation();
    EXPECT_EQ(accepted.count(), 1);
}

TEST(PanelFrameTest, MisuseIsReported)
{
    {
        vktest::CExpectAssert expected("parent != NULL");
        CPanelBaseView frame(nullptr, false);
        frame.SetChildWidget(new CTestContent());
        EXPECT_EQ(frame.ShowPanel(CPanelBaseView::MODELESS, QPoint(-1, -1), true), 1);
        EXPECT_EQ(frame.GetOverlay(), nullptr);
    }
    {
        vktest::CExpectAssert expected("widget != NULL");
        CPanelBaseView frame(nullptr, false);
        frame.SetChildWidget(nullptr);
    }
    {
        vktest::CExpectAssert expected("_Widget != NULL");
        CPanelBaseView frame(nullptr, false);
        frame.reject();
    }
}
