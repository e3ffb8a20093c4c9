#include "common/res/src/CommonForms.h"
#include "common/res/src/CommonValueEditors.h"
#include "common/res/src/MessageView.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <cfloat>
#include <climits>

#include <gtest/gtest.h>

namespace
{
class LineEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Window.show();
        CMessageView::GetInstance()->Initialize(&_Window);
    }
    void TearDown() override { CMessageView::GetInstance()->SetMainFrame(nullptr); }

    QMainWindow _Window;
};

// The warning panel's text, read when the panel shows, then dismissed.
class CWarningReader
{
public:
    CWarningReader()
        : _Answer(
              [this](QWidget* panel)
              {
                  if (auto* content = panel->findChild<CPanelMessageView*>())
                      _Text = content->GetUi()->_Msg_Text->text();
                  QTest::keyClick(panel, Qt::Key_Escape);
              })
    {
    }
    bool Shown() const { return _Answer.Answered(); }
    QString Text() const { return _Text; }

private:
    QString _Text;
    vktest::CModalAnswer _Answer;
};

QKeyEvent Key(Qt::Key key, const QString& text)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
}
}

TEST_F(LineEditTest, CharacterFilterTable)
{
    struct FILTER_CASE
    {
        unsigned int filter;
        QString current;
        Qt::Key key;
        QString typed;
        bool accepted;
    };
    using E = CCommonLineEdit;
    const std::vector<FILTER_CASE> cases{
        {E::FILTER_ANY_CHARACTER, "", Qt::Key_A, "a", true},
        {0, "", Qt::Key_1, "1", false},
        {E::FILTER_INTEGER_NUMBER, "", Qt::Key_5, "5", true},
        {E::FILTER_INTEGER_NUMBER, "", Qt::Key_Period, ".", false},
        {E::FILTER_INTEGER_NUMBER, "", Qt::Key_Backspace, "", true},
        {E::FILTER_INTEGER_NUMBER, "", Qt::Key_Up, "", false},
        {E::FILTER_REAL_NUMBER, "1", Qt::Key_Period, ".", true},
        {E::FILTER_REAL_NUMBER, "1.5", Qt::Key_Period, ".", false},
        {E::FILTER_REAL_NUMBER, "1.5", Qt::Key_Comma, ",", true},
        {E::FILTER_REAL_NUMBER, "-1", Qt::Key_Minus, "-", false},
        {E::FILTER_REAL_NUMBER, "1", Qt::Key_Plus, "+", true},
        {E::FILTER_REAL_NUMBER | E::FILTER_NO_MINUS_SIGN, "", Qt::Key_Minus, "-", false},
        {E::FILTER_REAL_NUMBER | E::FILTER_NO_PLUS_SIGN, "", Qt::Key_Plus, "+", false},
        {E::FILTER_REAL_NUMBER, "", Qt::Key_A, "a", false},
    };
    for (const FILTER_CASE& c : cases)
    {
        CCommonLineEdit edit;
        edit.SetFilter(c.filter);
        edit.setText(c.current);
        const QKeyEvent event = Key(c.key, c.typed);
        EXPECT_EQ(edit.IsCharacterValid(&event), c.accepted)
            << c.filter << " '" << c.current.toStdString() << "' + '" << c.typed.toStdString() << "'";
    }
    // A point over a selection that holds the first point replaces it.
    CCommonLineEdit edit;
    edit.SetFilter(E::FILTER_REAL_NUMBER);
    edit.setText("1.5");
    edit.selectAll();
    const QKeyEvent point = Key(Qt::Key_Period, ".");
    EXPECT_TRUE(edit.IsCharacterValid(&point));
}

TEST_F(LineEditTest, RealEditorCommitCycle)
{
    CCommonEditRealValue edit;
    edit.SetRange(-10, 10, 1);
    edit.SetEditValue(2, false);
    edit.show();
    edit.setFocus();
    QSignalSpy finished(&edit, &CCommonLineEdit::EditFinishedAndValidated);

    struct COMMIT_CASE
    {
        QString typed;
        QString shown;
        bool warned;
        QString warning;
    };
    const std::vector<COMMIT_CASE> cases{
        {"5,5", "5.5", false, ""},
        {"-3", "-3.0", false, ""},
        {"11", "-3.0", true, "Please insert range between\r\n-10.0 and 10.0"},
        {"", "-3.0", true, ""},
        {"+-", "-3.0", true, "Please insert range between\r\n-10.0 and 10.0"},
    };
    int expected_signals = 0;
    for (const COMMIT_CASE& c : cases)
    {
        SCOPED_TRACE(c.typed.toStdString());
        edit.setText(c.typed);
        CWarningReader warning;
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(warning.Shown(), c.warned);
        if (!c.warning.isEmpty())
        {
            EXPECT_EQ(warning.Text(), c.warning);
        }
        if (!c.typed.isEmpty())
            ++expected_signals;
        EXPECT_EQ(finished.count(), expected_signals);
    }
    EXPECT_DOUBLE_EQ(edit.GetEditValue(), -3.0);
}

TEST_F(LineEditTest, FocusLossCommitsAndKeepsFocusOnAFailure)
{
    QWidget window;
    auto* edit = new CCommonEditIntegerValue(&window);
    auto* other = new QLineEdit(&window);
    edit->SetRange(0, 100);
    edit->SetEditValue(7, false);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
    edit->setText("42");
    other->setFocus();
    EXPECT_EQ(edit->GetEditValue(), 42);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 5000));
    edit->setText("abc");
    CWarningReader warning;
    other->setFocus();
    EXPECT_TRUE(warning.Shown()) << "a text that is not a number is refused";
    EXPECT_EQ(edit->text(), "42");
    EXPECT_EQ(edit->GetEditValue(), 42);
}

TEST_F(LineEditTest, RangeWarningsAndEdgeValues)
{
    CCommonEditRealValue unit;
    unit.SetRange(0, 100, 2);
    unit.SetValueMeasureUnit("ms");
    EXPECT_EQ(unit.FormatErrorMessage(), "Please insert range between\r\n0.00 and 100.00 ms");
    EXPECT_EQ(unit.GetFilter(), CCommonLineEdit::FILTER_REAL_NUMBER | CCommonLineEdit::FILTER_NO_MINUS_SIGN);
    EXPECT_EQ(unit.GetEditValue(), DBL_MAX);

    CCommonEditRealValue negative;
    negative.SetRange(-20, 0, 1);
    EXPECT_EQ(negative.GetFilter(), CCommonLineEdit::FILTER_REAL_NUMBER | CCommonLineEdit::FILTER_NO_PLUS_SIGN);
    negative.ShowPlusSymbol(true);
    negative.SetEditValue(0, false);
    EXPECT_EQ(negative.text(), "0.0");

    CCommonEditIntegerValue equal;
    equal.SetRange(5, 5);
    EXPECT_EQ(equal.FormatErrorMessage(), "Max limits reached");
    EXPECT_EQ(equal.GetEditValue(), INT_MAX);

    CCommonEditRealValue unset;
    vktest::CExpectAssert expected("validator != NULL", 2);
    unset.SetEditValue(1, false);
    EXPECT_EQ(unset.GetEditValue(), DBL_MAX);
}

TEST_F(LineEditTest, NotifyDelayGivesOneSignalAfterTheLastCommit)
{
    CCommonEditIntegerValue edit;
    edit.SetRange(0, 100);
    edit.SetTimeOutSendNotifyDelayed(300);
    edit.show();
    QSignalSpy finished(&edit, &CCommonLineEdit::EditFinishedAndValidated);
    QElapsedTimer clock;
    clock.start();
    edit.setText("1");
    QTest::keyClick(&edit, Qt::Key_Return);
    edit.setText("2");
    QTest::keyClick(&edit, Qt::Key_Return);
    const qint64 second_commit = clock.elapsed();
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_GE(clock.elapsed() - second_commit, 290);
    QTest::qWait(0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(edit.GetEditValue(), 2);
}

TEST_F(LineEditTest, DelayedTextShowsOnlyTheLastOfABurst)
{
    CCommonLineEdit edit;
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 10; ++i)
        edit.SetTextOnEditValueDelayed(QString::number(i));
    EXPECT_TRUE(edit.text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit.text().isEmpty(); }, 5000));
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_EQ(edit.text(), "10");
    EXPECT_EQ(changed.count(), 0) << "set with signals blocked";
}

TEST_F(LineEditTest, SpinButtonsStepWithinTheRange)
{
    CCommonEditIntSpinButton spin;
    spin.SetRange(0, 10);
    spin.SetSpinBoxButtonValue(3);
    spin.SetEditValue(9);
    QSignalSpy finished(&spin, &CCommonEditIntSpinButton::EditFinishedAndValidated);
    QTest::mouseClick(spin.GetUi()->_Plus_Button, Qt::LeftButton);
    EXPECT_EQ(spin.GetEditValue(), 10);
    EXPECT_FALSE(spin.GetUi()->_Plus_Button->isEnabled());
    spin.SetEditValue(1);
    QTest::mouseClick(spin.GetUi()->_Minus_Button, Qt::LeftButton);
    EXPECT_EQ(spin.GetEditValue(), 0);
    EXPECT_FALSE(spin.GetUi()->_Minus_Button->isEnabled());
    EXPECT_EQ(finished.count(), 3);

    CCommonEditIntSpinButton no_step;
    no_step.SetRange(0, 10);
    no_step.SetEditValue(5);
    QTest::mouseClick(no_step.GetUi()->_Plus_Button, Qt::LeftButton);
    EXPECT_EQ(no_step.GetEditValue(), 5);
}

TEST_F(LineEditTest, AddressAndTextEditors)
{
    CCommonEditIpValue ip;
    ip.show();
    ip.SetTextOnEdit("10.0.0.1");
    ip.setText("192.168.001.010");
    QTest::keyClick(&ip, Qt::Key_Return);
    EXPECT_EQ(ip.GetLastResultOk(), "192.168.001.010");
    ip.setText("256.1.1.1");
    CWarningReader warning;
    QTest::keyClick(&ip, Qt::Key_Return);
    EXPECT_EQ(warning.Text(), "Please insert a valid ip adress");
    EXPECT_EQ(ip.text(), "192.168.001.010");

    CCommonEditStringValue text;
    text.show();
    text.SetRange(8);
    text.setText("");
    CWarningReader empty;
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_TRUE(empty.Shown());
    EXPECT_EQ(empty.Text(), "Text can not be empty");
    QTest::keyClicks(&text, "abcdefghij");
    EXPECT_EQ(text.text(), "abcdefgh");
}
