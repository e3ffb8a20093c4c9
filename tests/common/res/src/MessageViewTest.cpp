#include "common/res/src/MessageView.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/PanelBaseView.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/CustomCursor.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
class MessageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Window.resize(800, 600);
        _Window.show();
        CMessageView::GetInstance()->Initialize(&_Window);
    }
    void TearDown() override { CMessageView::GetInstance()->SetMainFrame(nullptr); }

    QMainWindow _Window;
};

CPanelMessageView* ContentOf(QWidget* panel)
{
    return panel->findChild<CPanelMessageView*>();
}
}

TEST_F(MessageViewTest, PredefinedKindsChooseIconButtonsAndDefault)
{
    struct KIND_CASE
    {
        CMessageView::MESSAGETYPE type;
        QString icon;
        bool cancel_visible;
        bool cancel_default;
    };
    const std::vector<KIND_CASE> cases{
        {CMessageView::MSG_INFO, ":/icons/info.png", false, false},
        {CMessageView::MSG_ALERT, ":/icons/alert.png", false, false},
        {CMessageView::MSG_ERROR, ":/icons/error.png", false, false},
        {CMessageView::MSG_QUESTION, ":/icons/question.png", true, true},
    };
    for (const KIND_CASE& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CMessageView::IconOf(c.type), c.icon);
        bool apply_visible = false;
        bool cancel_visible = false;
        bool cancel_default = false;
        QString title;
        vktest::CModalAnswer answer(
            [&](QWidget* panel)
            {
                CPanelMessageView* content = ContentOf(panel);
                ASSERT_NE(content, nullptr);
                apply_visible = content->GetUi()->_Msg_Button_1->isVisible();
                cancel_visible = content->GetUi()->_Msg_Button_2->isVisible();
                cancel_default = content->GetUi()->_Msg_Button_2->isDefault();
                title = content->GetUi()->_Msg_Title->text();
                QTest::mouseClick(content->GetUi()->_Msg_Button_1, Qt::LeftButton);
            });
        EXPECT_EQ(CMessageView::GetInstance()->ShowPredefinitedMessage(c.type, "Text", false),
                  CPanelMessageView::APPLY_BUTTON);
        EXPECT_TRUE(answer.Answered());
        EXPECT_TRUE(apply_visible);
        EXPECT_EQ(cancel_visible, c.cancel_visible);
        EXPECT_EQ(cancel_default, c.cancel_default);
        EXPECT_EQ(title, "Varkel Net");
    }
}

TEST_F(MessageViewTest, EnterAndEscapeResults)
{
    struct RESULT_CASE
    {
        CMessageView::MESSAGETYPE type;
        Qt::Key key;
        CPanelMessageView::MESSAGE_BUTTON result;
    };
    // A question's default is its cancel button: Enter answers no.
    const std::vector<RESULT_CASE> cases{
        {CMessageView::MSG_QUESTION, Qt::Key_Return, CPanelMessageView::CANCEL_BUTTON},
        {CMessageView::MSG_QUESTION, Qt::Key_Escape, CPanelMessageView::CANCEL_BUTTON},
        {CMessageView::MSG_INFO, Qt::Key_Escape, CPanelMessageView::CANCEL_BUTTON},
    };
    for (const RESULT_CASE& c : cases)
    {
        vktest::CModalAnswer answer(c.key);
        EXPECT_EQ(CMessageView::GetInstance()->ShowPredefinitedMessage(c.type, "Text", false), c.result)
            << c.type << " key " << c.key;
        EXPECT_TRUE(answer.Answered());
    }
}

TEST_F(MessageViewTest, KeepCaseAndPlainText)
{
    QString style;
    Qt::TextFormat format = Qt::RichText;
    vktest::CModalAnswer answer(
        [&](QWidget* panel)
        {
            style = ContentOf(panel)->GetUi()->_Msg_Text->styleSheet();
            format = ContentOf(panel)->GetUi()->_Msg_Text->textFormat();
            QTest::keyClick(panel, Qt::Key_Escape);
        });
    CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_INFO, "<b>Device</b> name", true);
    EXPECT_EQ(style, "text-transform: none;");
    EXPECT_EQ(format, Qt::PlainText) << "device names are never markup";
}

TEST_F(MessageViewTest, CustomWidgetSitsAboveTheButtonsAndDiesWithThePanel)
{
    QPointer<QLabel> custom = new QLabel("custom");
    custom->setMinimumSize(500, 300);
    int index = -1;
    QSize panel_size;
    vktest::CModalAnswer answer(
        [&](QWidget* panel)
        {
            auto* content = panel->findChild<CPanelMessageViewEmpty*>();
            index = content->GetUi()->_Main_Layout->indexOf(custom);
            panel_size = panel->size();
            QTest::mouseClick(content->GetUi()->_Msg_Button_2, Qt::LeftButton);
        });
    EXPECT_EQ(CMessageView::GetInstance()->ShowMessage("Title", custom), CPanelMessageView::CANCEL_BUTTON);
    EXPECT_EQ(index, 1);
    EXPECT_GE(panel_size.width(), 500);
    EXPECT_TRUE(custom.isNull());
}

TEST_F(MessageViewTest, ArrowCursorDuringAMessage)
{
    CCustomCursor wait(Qt::WaitCursor);
    Qt::CursorShape during = Qt::BlankCursor;
    vktest::CModalAnswer answer(
        [&](QWidget* panel)
        {
            during = QApplication::overrideCursor()->shape();
            QTest::keyClick(panel, Qt::Key_Escape);
        });
    CMessageView::GetInstance()->ShowSmartMessage("Done");
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(MessageViewTest, TheRegisteredServiceShowsMessagesOfLowerLayers)
{
    ASSERT_EQ(CMessageServiceInterface::Registered(), CMessageView::GetInstance());
    vktest::CModalAnswer answer(Qt::Key_Escape);
    EXPECT_EQ(CMessageServiceInterface::Registered()->ShowPredefinitedMessage(
                  CMessageServiceInterface::MESSAGE_QUESTION, "Go on?", false),
              CPanelMessageView::CANCEL_BUTTON);
    EXPECT_TRUE(answer.Answered());
}

TEST_F(MessageViewTest, UnknownKindShowsNoIcon)
{
    bool icon_hidden = false;
    vktest::CModalAnswer answer(
        [&](QWidget* panel)
        {
            icon_hidden = ContentOf(panel)->GetUi()->_Msg_Icon->isHidden();
            QTest::keyClick(panel, Qt::Key_Escape);
        });
    vktest::CExpectAssert expected("false");
    CMessageView::GetInstance()->ShowPredefinitedMessage(static_cast<CMessageView::MESSAGETYPE>(9), "Text", false);
    EXPECT_TRUE(icon_hidden);
}
