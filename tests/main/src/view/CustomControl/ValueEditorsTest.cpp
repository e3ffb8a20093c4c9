#include "main/src/view/CustomControl/ValueEditors.h"
#include "common/res/src/MessageView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "tests/support/ModalAnswer.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
const QString MINUS_INFINITY = QStringLiteral("-") + QChar(0x221E);
const QString INFINITY_SIGN = QString(QChar(0x221E));
}

TEST(GainEditorTest, SymbolsAndSigns)
{
    CEditGainValue gain;
    gain.SetRange(-80, 12, 1);
    struct GAIN_CASE
    {
        double value;
        QString shown;
    };
    const std::vector<GAIN_CASE> cases{
        {-80, MINUS_INFINITY}, {-80.5, MINUS_INFINITY}, {3.5, "+3.5"}, {0, "0.0"}, {-6, "-6.0"}, {12, "+12.0"}};
    for (const GAIN_CASE& c : cases)
    {
        gain.SetEditValue(c.value, false);
        EXPECT_EQ(gain.text(), c.shown) << c.value;
    }
    EXPECT_EQ(gain.ConvertGainSymbolToValue(MINUS_INFINITY), "-80");
    // An unsigned entry is an attenuation.
    const std::vector<std::pair<QString, QString>> typed{{"6", "-6"}, {"+6", "+6"}, {MINUS_INFINITY, "-80"}};
    for (const auto& [text, value] : typed)
    {
        gain.setText(text);
        EXPECT_EQ(gain.GetTextOnEdit(), value) << text.toStdString();
    }
    gain.show();
    gain.setText("6");
    QTest::keyClick(&gain, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(gain.GetEditValue(), -6.0);
    EXPECT_EQ(gain.text(), "-6.0");
}

TEST(RatioEditorTest, InfinityAtTheTop)
{
    CEditRatioValue ratio;
    ratio.SetRange(1, 20, 1);
    const std::vector<std::pair<double, QString>> cases{
        {20, INFINITY_SIGN}, {25, INFINITY_SIGN}, {4, "4.0"}, {1, "1.0"}};
    for (const auto& [value, shown] : cases)
    {
        ratio.SetEditValue(value, false);
        EXPECT_EQ(ratio.text(), shown) << value;
    }
    ratio.SetEditValue(20, false);
    EXPECT_DOUBLE_EQ(ratio.GetEditValue(), 20);
    EXPECT_EQ(ratio.GetTextOnEdit(), "20");
}

TEST(LineEditContainerTest, StepTableBandsTheStep)
{
    const QList<SpinButtonSteps::LIMITS> steps{{10, 1}, {100, 10}};
    CLineEditContainer container;
    container.Initialize<CEditRealValue>(&steps, 100, 0, false, false, "ms");
    CCommonEditRealValue* edit = container.GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), "_Edit_Spin_Button");
    edit->SetRange(0, 100, 1);
    struct STEP_CASE
    {
        double from;
        bool up;
        double to;
    };
    const std::vector<STEP_CASE> cases{{5, true, 6},    {9.5, true, 10.5}, {10, true, 20},  {10, false, 0},
                                       {95, true, 100}, {0.5, false, 0},   {100, true, 100}};
    for (const STEP_CASE& c : cases)
    {
        edit->SetEditValue(c.from, false);
        QTest::mouseClick(c.up ? container.GetStepUpButton() : container.GetStepDownButton(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(edit->GetEditValue(), c.to) << c.from << (c.up ? " up" : " down");
    }
    edit->SetEditValue(0, false);
    EXPECT_FALSE(container.GetStepDownButton()->isEnabled());
    EXPECT_TRUE(container.GetStepUpButton()->isEnabled());

    // Without a table the owner steps: the buttons only signal.
    CLineEditContainer owner_steps;
    owner_steps.Initialize<CEditGainValue>(nullptr, 100, 0, true, true, QString());
    owner_steps.GetEdit()->SetRange(-80, 12, 1);
    owner_steps.GetEdit()->SetEditValue(0, false);
    QSignalSpy up(&owner_steps, &CLineEditContainer::NotifyChangeStepUp);
    owner_steps.GetStepUpButton()->click();
    EXPECT_EQ(up.count(), 1);
    EXPECT_TRUE(owner_steps.GetStepUpButton()->isHidden());
}

TEST(LineEditContainerTest, ButtonsFollowTheRangeAfterShowMode)
{
    const QList<SpinButtonSteps::LIMITS> steps{{1000, 1}};
    CLineEditContainer container;
    container.Initialize<CEditRealValue>(&steps, 100, 0, false, false, QString());
    container.GetEdit()->SetRange(0, 10, 0);
    container.GetEdit()->SetEditValue(10, false);
    CGlobalSettingsController::GetInstance()->SetShowModeStatus(true);
    EXPECT_FALSE(container.GetStepDownButton()->isEnabled());
    CGlobalSettingsController::GetInstance()->SetShowModeStatus(false);
    EXPECT_TRUE(container.GetStepDownButton()->isEnabled());
    EXPECT_FALSE(container.GetStepUpButton()->isEnabled()) << "at the maximum";
}

TEST(ValueEditorsTest, IntegerEditorRefusesTextThatIsNoNumber)
{
    QMainWindow window;
    window.show();
    CMessageView::GetInstance()->Initialize(&window);
    CEditIntegerValue edit;
    edit.SetRange(-5, 5);
    edit.SetEditValue(3, false);
    edit.show();
    edit.setText("x");
    vktest::CModalAnswer warning(Qt::Key_Escape);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(warning.Answered()) << "0 is in range, but \"x\" is no number";
    EXPECT_EQ(edit.GetEditValue(), 3);
    EXPECT_EQ(edit.text(), "3");
    CMessageView::GetInstance()->SetMainFrame(nullptr);
}

TEST(ValueEditorsTest, PasswordFieldTakesOnlyThePatternAndHidesIt)
{
    CPasswordLineEdit password;
    password.SetLockingPasswordCharactersConstraintsPatternString("[a-zA-Z0-9]{1,8}$");
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    QTest::keyClicks(&password, "ab#c123456789");
    EXPECT_EQ(password.text(), "abc12345");
    EXPECT_EQ(password.displayText().contains("a"), false);
}
