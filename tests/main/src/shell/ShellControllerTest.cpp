// The main view controller and the main window in the test process, with test doubles for the
// later services: start-up order, the update offer, the 400 ms start, closing, the debug chord,
// the overlays and the assertion panel.
#include "tests/main/src/shell/ShellFixture.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelBaseView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ManageStartApplication.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/EyeToolbarView.h"
#include "main/src/view/ShellForms.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QWindow>

using namespace shelltest;

namespace
{
class ShellControllerTest : public ShellFixture
{
};

class CRegistryLogDouble : public CProjectRegistryInterface
{
public:
    QList<int> GetSynopticItemUIDs() const override { return {}; }
    bool IsDevicesConnect(const QList<int>&) const override { return false; }
    bool IsDeviceControlCommandInProgress(const QList<int>&) const override { return false; }
    void DeleteSynopticItems(const QList<int>&) override {}
    void Clear() override { QLOG_INFO() << "double: registry clear"; }
    void ReloadLastSession() override { QLOG_INFO() << "double: registry reload"; }
    void CheckProjectChanged() override { QLOG_INFO() << "double: project check"; }
    void BindDanteControl() override {}
};
}

TEST_F(ShellControllerTest, InitializeStartsTheServicesInOrderAndShowsAfterTheStartUpDelay)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    EXPECT_EQ(Sequence({"Global management", "Skin applied", "double: matching initialize", "Controllers initialized",
                        "double: osc initialize", "double: osc start", "double: cloud initialize",
                        "Background tools initialized", "Geometry applied"}),
              QStringList({"Global management", "Skin applied", "double: matching initialize",
                           "Controllers initialized", "double: osc initialize", "double: osc start",
                           "double: cloud initialize", "Background tools initialized", "Geometry applied"}));

    // Nothing communicates before the window has been up for the start-up delay; then the last
    // session, communication and the knob toolbar, in this order.
    CRegistryLogDouble registry;
    ShellServices::RegisterProjectRegistry(&registry);
    Controller()->SetStartUpFinishedDelay(200);
    QElapsedTimer shown;
    shown.start();
    Controller()->ShowApplication();
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Controller()->IsStartUpFinished());
    ASSERT_TRUE(WaitFor([this] { return Controller()->IsStartUpFinished(); }));
    EXPECT_GE(shown.elapsed(), 190);
    const QStringList steps{"Start-up finished", "double: registry reload", "Links started",
                            "Communication tasks started", "Knob toolbar opened"};
    EXPECT_EQ(Sequence(steps), steps);
    EXPECT_TRUE(Controller()->GetMainKnobController()->GetToolbarViewStatus());
    ShellServices::RegisterProjectRegistry(nullptr);
}

TEST_F(ShellControllerTest, UpdateOfferCleansADeclinedUpdateAndEndsStartUpOnARestartingOne)
{
    // Listed out of order: the larger run action is offered first.
    _Updaters._Entries = {QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("second", 1, true, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("none", 1, false, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("first", 2, true, true, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("third", 0, true, true, true))};
    CPanelScript script({false, true});
    EXPECT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_UPDATE_LAUNCHED);
    ASSERT_EQ(script.Texts().size(), 2);
    EXPECT_EQ(script.Texts()[0],
              QStringLiteral("\"first\" update is found and ready to be installed.\nDo you want to proceed?"));
    EXPECT_EQ(Sequence({"updater first asked", "updater first cleaned", "updater second asked",
                        "updater second launched", "updater none", "updater third", "double: osc"}),
              QStringList(
                  {"updater first asked", "updater first cleaned", "updater second asked", "updater second launched"}));
}

TEST_F(ShellControllerTest, AnUpdateWithoutRestartOrThatFailsToLaunchLetsStartUpGoOn)
{
    _Updaters._Entries = {QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("broken", 2, true, false, true)),
                          QSharedPointer<CAutoUpdaterInterface>(new CUpdaterDouble("quiet", 1, true, true, false))};
    // Accept the broken one, read its failure, accept the one that needs no restart.
    CPanelScript script({true, true, true});
    EXPECT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    ASSERT_EQ(script.Texts().size(), 3);
    EXPECT_EQ(script.Texts()[1], QStringLiteral("error [401]: update installer fails"));
    EXPECT_EQ(Sequence({"updater quiet launched", "double: osc start"}),
              QStringList({"updater quiet launched", "double: osc start"}));
}

TEST_F(ShellControllerTest, ClosingAsksRefusesInShowModeAndTerminatesOnce)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    CRegistryLogDouble registry;
    ShellServices::RegisterProjectRegistry(&registry);
    Controller()->SetStartUpFinishedDelay(0);
    Controller()->ShowApplication();
    ASSERT_TRUE(WaitFor([this] { return Controller()->IsStartUpFinished(); }));
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();

    // Show mode: only the notice, never the question; the window stays.
    settings->SetShowModeStatus(true);
    {
        CPanelScript script({true});
        Window()->close();
        EXPECT_EQ(script.Texts(), QStringList{"Exit from the show mode modality to quit the application"});
    }
    EXPECT_TRUE(Window()->isVisible());
    settings->SetShowModeStatus(false);

    // Cancel keeps everything running.
    {
        CPanelScript script({false});
        Window()->close();
        EXPECT_EQ(script.Texts(), QStringList{"Do you really want to quit the application ?"});
    }
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_TRUE(Sequence({"Terminate"}).isEmpty());

    // Confirm terminates in order; a second close passes without a question.
    {
        CPanelScript script({true});
        Window()->close();
        EXPECT_EQ(script.Answered(), 1);
    }
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_TRUE(Window()->IsClosing());
    Window()->show();
    Window()->close();
    EXPECT_FALSE(Window()->isVisible());
    // The project is offered for saving before anything ends; the registry is cleared once the
    // settings (which name the project to reload) are saved.
    const QStringList steps{"Terminate",        "double: project check",   "Communication ended",
                            "double: osc stop", "double: cloud terminate", "Geometry stored",
                            "Settings saved",   "double: registry clear",  "Communication registry reset"};
    EXPECT_EQ(Sequence(steps), steps);
    ShellServices::RegisterProjectRegistry(nullptr);
}

namespace
{
// Answers the debug-level prompt with a code.
class CPromptAnswer : public QObject
{
public:
    explicit CPromptAnswer(QString code) : _Code(std::move(code))
    {
        connect(&_Timer, &QTimer::timeout, this,
                [this]
                {
                    auto* frame = qobject_cast<CPanelBaseView*>(QApplication::activeModalWidget());
                    auto* prompt =
                        frame != nullptr ? qobject_cast<CPanelDebugLevelView*>(frame->GetChildWidget()) : nullptr;
                    if (prompt == nullptr || !frame->isVisible())
                        return;
                    ++_Prompts;
                    prompt->GetUi()->_Edit->setText(_Code);
                    frame->ManageRequestToConfirm();
                });
        _Timer.start(5);
    }
    int Prompts() const { return _Prompts; }

private:
    QString _Code;
    QTimer _Timer;
    int _Prompts = 0;
};

void PressChord(QWindow* window, const QList<int>& keys)
{
    for (int key : keys)
        QTest::keyPress(window, static_cast<Qt::Key>(key));
    for (int key : keys)
        QTest::keyRelease(window, static_cast<Qt::Key>(key));
}
}

TEST_F(ShellControllerTest, DebugChordInOrderOpensThePromptWhoseCodeComesFromTheSettings)
{
    QSettings().setValue(CGlobalSettingsController::DEBUG_TOOLS_ACCESS_CODE_SETTING, QStringLiteral("417"));
    QSettings().setValue(CMainViewController::NOT_OFFICIAL_PRODUCTS_CODE_SETTING, QStringLiteral("5000"));
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QWindow* window = Window()->windowHandle();
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();

    struct CHORD_CASE
    {
        QList<int> keys;
        bool show_mode;
        QString code;
        int prompts;
        unsigned short level;
        bool key_set;
    };
    const int not_official = CMainViewController::GetNotOfficialProductsCode(QDate::currentDate());
    ASSERT_EQ(not_official, 5000 + QDate::currentDate().day() * 100 + QDate::currentDate().month());
    const CHORD_CASE cases[] = {
        {{Qt::Key_Control, Qt::Key_D, Qt::Key_B}, false, QStringLiteral("417"), 1, 417, false},
        // Another order opens nothing and changes nothing.
        {{Qt::Key_D, Qt::Key_Control, Qt::Key_B}, false, QStringLiteral("0"), 0, 417, false},
        // In show mode the chord is ignored.
        {{Qt::Key_Control, Qt::Key_D, Qt::Key_B}, true, QStringLiteral("0"), 0, 417, false},
        // Other keys held meanwhile do not break it.
        {{Qt::Key_Control, Qt::Key_X, Qt::Key_D, Qt::Key_B}, false, QString::number(not_official), 1, 417, true},
        // A wrong code clears both.
        {{Qt::Key_Control, Qt::Key_D, Qt::Key_B}, false, QStringLiteral("123"), 1, 0, false},
    };
    for (const CHORD_CASE& c : cases)
    {
        settings->SetShowModeStatus(c.show_mode);
        CPromptAnswer answer(c.code);
        PressChord(window, c.keys);
        QCoreApplication::processEvents();
        EXPECT_EQ(answer.Prompts(), c.prompts) << c.code.toStdString();
        EXPECT_EQ(settings->GetDebugToolsLevel(), c.level) << c.code.toStdString();
        EXPECT_EQ(settings->GetNotOfficialProductsKey(),
                  c.key_set ? CGlobalSettingsController::GetComputerDigest() : QString())
            << c.code.toStdString();
        EXPECT_TRUE(Controller()->GetPressedDebugKeys().isEmpty());
    }
    settings->SetShowModeStatus(false);
    QSettings().remove(CGlobalSettingsController::DEBUG_TOOLS_ACCESS_CODE_SETTING);
    QSettings().remove(CMainViewController::NOT_OFFICIAL_PRODUCTS_CODE_SETTING);
}

TEST_F(ShellControllerTest, GlobalMuteShowsOneOverlayThatTheUnmuteButtonRemoves)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetGlobalMute(true);
    settings->SetGlobalMute(true);
    EXPECT_EQ(Window()->findChildren<CMuteAllPanel*>().size(), 1);
    ASSERT_NE(Controller()->GetMuteAllPanel(), nullptr);
    EXPECT_EQ(Controller()->GetMuteAllPanel()->geometry(), QRect(0, 0, Window()->width(), Window()->height()));
    QTest::mouseClick(Controller()->GetMuteAllPanel()->GetButton(), Qt::LeftButton);
    EXPECT_FALSE(settings->GetGlobalMute());
    EXPECT_EQ(Controller()->GetMuteAllPanel(), nullptr);
    ASSERT_TRUE(WaitFor([this] { return Window()->findChildren<CMuteAllPanel*>().isEmpty(); }));
}

TEST_F(ShellControllerTest, GlobalMuteCommandAsksBeforeMutingButUnmutesAtOnce)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    {
        CPanelScript script({false});
        Controller()->ManageGlobalMuteActivation();
        EXPECT_EQ(script.Texts(), QStringList{"Do you really want mute all devices?"});
    }
    EXPECT_FALSE(settings->GetGlobalMute());
    {
        CPanelScript script({true});
        Controller()->ManageGlobalMuteActivation();
    }
    EXPECT_TRUE(settings->GetGlobalMute());
    {
        CPanelScript script({true});
        Controller()->ManageGlobalMuteActivation();
        EXPECT_EQ(script.Answered(), 0);
    }
    EXPECT_FALSE(settings->GetGlobalMute());
}

TEST_F(ShellControllerTest, OneAssertionPanelAtATimeCountsTheLaterReports)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    Window()->show();
    int counted = -1;
    QString text;
    vktest::CModalAnswer close(
        [this, &counted, &text](QWidget* panel)
        {
            // The two later reports reach the open panel's loop and are counted there.
            WaitFor([this] { return Window()->GetFurtherAssertCount() == 2; }, 5000);
            counted = Window()->GetFurtherAssertCount();
            auto* frame = qobject_cast<CPanelBaseView*>(panel);
            auto* view = qobject_cast<CPanelAssertView*>(frame->GetChildWidget());
            text = view->GetUi()->_Msg_Text->text();
            frame->hide();
            frame->done(0);
        });
    QTimer::singleShot(0, Window(),
                       [this]
                       {
                           QMetaObject::invokeMethod(Window(), "ManageNotifyAssert", Qt::QueuedConnection,
                                                     Q_ARG(QString, "a"), Q_ARG(int, 2), Q_ARG(QString, "second"));
                           QMetaObject::invokeMethod(Window(), "ManageNotifyAssert", Qt::QueuedConnection,
                                                     Q_ARG(QString, "a"), Q_ARG(int, 3), Q_ARG(QString, "third"));
                       });
    Window()->ManageNotifyAssert(QStringLiteral("tests/first"), 1, QStringLiteral("first"));
    EXPECT_TRUE(close.Answered());
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("2 further failed checks"))) << text.toStdString();
    EXPECT_EQ(Window()->GetOpenAssertPanel(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->findChildren<CPanelAssertView*>().size(), 0);
}

TEST_F(ShellControllerTest, StoredFullScreenWinsOverMaximisedAndEscapeLeavesIt)
{
    QSettings settings;
    settings.setValue(QStringLiteral("geomerty/full_screen"), true);
    settings.setValue(QStringLiteral("geomerty/maximized"), true);
    settings.sync();
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    Controller()->SetStartUpFinishedDelay(0);
    Controller()->ShowApplication();
    EXPECT_TRUE(Window()->isFullScreen());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    QTest::keyClick(Window()->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(CGlobalSettingsController::GetInstance()->GetFullScreen());
    EXPECT_FALSE(Window()->isFullScreen());
    EXPECT_TRUE(Window()->isMaximized());
    // Escape outside full screen changes nothing.
    QTest::keyClick(Window()->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(Window()->isMaximized());
    settings.remove(QStringLiteral("geomerty"));
}

TEST_F(ShellControllerTest, EyeToolbarOpensAboveItsButtonAndClosesByTheSettingsRule)
{
    ASSERT_EQ(InitializeShell(), CManageStartApplication::INITIALIZE_OK);
    Window()->resize(1200, 800);
    Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    CToolsToolbarController* tools = Controller()->GetToolsToolbarController();
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    auto* eye_button = Window()->findChild<CEyeToolbarButton*>();
    ASSERT_NE(eye_button, nullptr);
    // The project is empty here; the button is usable once it has items.
    eye_button->SetEnabled(true);

    // Automatic closure off: a detail choice keeps the toolbar, outside clicks and idle time too.
    settings->SetDetailToolbarAutomaticClosureStatus(false);
    tools->SetClosureInactivityTimeOut(50);
    QTest::mouseClick(eye_button, Qt::LeftButton);
    ASSERT_TRUE(tools->GetToolbarEyeViewStatus());
    auto* eye = qobject_cast<CEyeToolbarView*>(tools->GetCurrentToolbarEye());
    ASSERT_NE(eye, nullptr);
    // Centred on the button, its bottom edge 10 pixels above the button's top edge.
    const QPoint button_top = eye_button->mapTo(Window(), QPoint(0, 0));
    const QPoint button_centre = eye_button->mapTo(Window(), eye_button->rect().center());
    EXPECT_EQ(eye->GetEndRect().bottom(), button_top.y() - 11);
    // Over the button (centred on it unless the base keeps it inside the window or re-flows it).
    EXPECT_LE(eye->GetEndRect().left(), button_centre.x());
    EXPECT_GE(eye->GetEndRect().right(), button_centre.x());
    EXPECT_GE(eye->GetEndRect().left(), 0);
    EXPECT_EQ(eye->GetStartRect().height(), 0);
    ASSERT_TRUE(WaitFor([eye] { return eye->GetAnimation()->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(eye->geometry(), eye->GetEndRect());
    QTest::mouseClick(eye->GetUi()->_Device_Name, Qt::LeftButton);
    ASSERT_TRUE(
        WaitFor([settings] { return settings->GetItemVisualizationDetailStatus() == DETAIL_VISUALIZATION_NAME; }));
    tools->ManageButtonPressed(QPoint(-500, -500), Qt::LeftButton, true);
    QTest::qWait(150);
    EXPECT_TRUE(tools->GetToolbarEyeViewStatus());
    EXPECT_TRUE(eye->GetUi()->_Device_Name->isChecked());

    // Automatic closure on: a click outside closes it with its slide, and it is deleted after.
    settings->SetDetailToolbarAutomaticClosureStatus(true);
    tools->ManageButtonPressed(eye->geometry().center(), Qt::LeftButton, true);
    EXPECT_FALSE(tools->IsEyeClosing());
    QPointer<CToolbarBaseView> closing = tools->GetCurrentToolbarEye();
    tools->ManageButtonPressed(QPoint(-500, -500), Qt::LeftButton, true);
    EXPECT_TRUE(tools->IsEyeClosing());
    ASSERT_TRUE(WaitFor([&closing] { return closing.isNull(); }));
    EXPECT_FALSE(tools->GetToolbarEyeViewStatus());

    // Left alone it closes after the inactivity period.
    QTest::mouseClick(eye_button, Qt::LeftButton);
    closing = tools->GetCurrentToolbarEye();
    ASSERT_FALSE(closing.isNull());
    ASSERT_TRUE(WaitFor([&closing] { return closing.isNull(); }));
    settings->SetDetailToolbarAutomaticClosureStatus(false);
}
