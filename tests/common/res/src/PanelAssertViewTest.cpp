#include "common/res/src/PanelAssertView.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/FolderCompressor.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Notification.h"
#include "tests/support/ModalAnswer.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(PanelAssertViewTest, ModuleLineAndExpression)
{
    struct MODULE_CASE
    {
        QString file;
        QString module;
    };
    const std::vector<MODULE_CASE> cases{{"/a/b/SliderView.cpp", "SliderView"},
                                         {"/x/y/PanelBaseView.cpp", "PanelBaseView"},
                                         {"/home/.profile", ".profile"},
                                         {"Plain.h", "Plain"}};
    for (const MODULE_CASE& c : cases)
        EXPECT_EQ(CPanelAssertView::ModuleName(c.file), c.module) << c.file.toStdString();

    CPanelAssertView panel("/a/b/SliderView.cpp", 57, "value >= 0");
    EXPECT_EQ(
        panel.GetUi()->_Msg_Text->text(),
        "\n\nUnexpected error:\n\nModule: SliderView\nLine: 57\nMessage: value >= 0\n\nThe program will be closed.");
    EXPECT_EQ(panel.GetUi()->_Msg_Title->text(), "Varkel Net");
    EXPECT_EQ(panel.GetUi()->_Msg_Text->textFormat(), Qt::PlainText);
}

TEST(PanelAssertViewTest, SupportAddressIsASettingShownEscaped)
{
    {
        QSettings().remove(CPanelAssertView::SUPPORT_ADDRESS_SETTING);
        CPanelAssertView panel("f.cpp", 1, "x");
        EXPECT_EQ(panel.GetUi()->_Email_Value_Dbg->text(), "(not configured)");
        EXPECT_EQ(panel.GetUi()->_Email_Value_Dbg->textFormat(), Qt::PlainText);
    }
    QSettings().setValue(CPanelAssertView::SUPPORT_ADDRESS_SETTING, "help'<b>@example.org");
    CPanelAssertView panel("f.cpp", 1, "x");
    const QString link = panel.GetUi()->_Email_Value_Dbg->text();
    EXPECT_EQ(panel.GetUi()->_Email_Value_Dbg->textFormat(), Qt::RichText);
    EXPECT_TRUE(link.startsWith("<a href='mailto:help&#39;&lt;b&gt;@example.org'")) << link.toStdString();
    EXPECT_FALSE(link.contains("<b>"));
    QSettings().remove(CPanelAssertView::SUPPORT_ADDRESS_SETTING);
}

// Cancel, Enter and Escape all ask the notifier to end the application.
TEST(PanelAssertViewTest, EveryWayOutEndsTheApplication)
{
    const std::vector<int> ways{Qt::Key_Escape, Qt::Key_Return, -1};
    for (int way : ways)
    {
        QMainWindow window;
        window.show();
        QSignalSpy close(CNotification::GetInstance(), &CNotification::NotifyCloseApplicationAbnormally);
        CPanelBaseView frame(&window, false);
        auto* panel = new CPanelAssertView("/src/Module.cpp", 3, "ptr != NULL");
        frame.SetChildWidget(panel);
        vktest::CModalAnswer answer(
            [&](QWidget*)
            {
                if (way < 0)
                    QTest::mouseClick(panel->GetUi()->_Cancel_Button, Qt::LeftButton);
                else
                    QTest::keyClick(panel, static_cast<Qt::Key>(way));
            });
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), true);
        EXPECT_TRUE(answer.Answered());
        EXPECT_FALSE(frame.isVisible()) << way;
        EXPECT_EQ(close.count(), 1) << way;
    }
}

TEST(PanelAssertViewTest, ExportLeavesOutDataAndImportUnpacksBeside)
{
    const QString root = CHelperPathDir::GetInstance()->GetAppWritableLocation();
    ASSERT_TRUE(QDir().mkpath(root + "/log"));
    ASSERT_TRUE(QDir().mkpath(root + "/data"));
    QFile log(root + "/log/log.txt");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("line");
    log.close();
    QFile data(root + "/data/mainDB.db");
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("secret");
    data.close();

    QTemporaryDir out;
    const QString package = out.filePath("Dbg_Info.v2.exp");
    CPanelAssertView::SetFileChooser(
        [&](bool save, const QString& proposed)
        {
            EXPECT_EQ(proposed, save ? QString("Dbg_Info") : QString());
            return package;
        });
    EXPECT_TRUE(CPanelAssertView::ExportDebugInformation({}));
    EXPECT_EQ(CPanelAssertView::ImportFolderOf(package), out.filePath("Dbg_Info"));

    QMainWindow window;
    window.show();
    CMessageView::GetInstance()->Initialize(&window);
    QString message;
    vktest::CModalAnswer answer(
        [&](QWidget* shown)
        {
            message = shown->findChild<CPanelMessageView*>()->GetUi()->_Msg_Text->text();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    EXPECT_TRUE(CPanelAssertView::ImportDebugInformation());
    EXPECT_EQ(message, "Operation completed:  " + out.filePath("Dbg_Info"));
    EXPECT_TRUE(QFile::exists(out.filePath("Dbg_Info/log/log.txt")));
    EXPECT_FALSE(QDir(out.filePath("Dbg_Info/data")).exists()) << "the data folder stays out";

    // A package that does not unpack is reported, not announced as done.
    const QString damaged = out.filePath("Broken.exp");
    QFile broken(damaged);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a package");
    broken.close();
    vktest::CModalAnswer failure(
        [&](QWidget* shown)
        {
            message = shown->findChild<CPanelMessageView*>()->GetUi()->_Msg_Text->text();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    EXPECT_FALSE(CPanelAssertView::ImportDebugInformationFrom(damaged));
    EXPECT_FALSE(message.startsWith("Operation completed")) << message.toStdString();

    // An export that cannot write says so.
    vktest::CModalAnswer unwritable(
        [&](QWidget* shown)
        {
            message = shown->findChild<CPanelMessageView*>()->GetUi()->_Msg_Text->text();
            QTest::keyClick(shown, Qt::Key_Escape);
        });
    EXPECT_FALSE(CPanelAssertView::ExportDebugInformationTo(out.filePath("no/such/folder/x.exp"), {}));
    EXPECT_TRUE(message.contains("could not be exported"));
    CPanelAssertView::SetFileChooser(nullptr);
    CMessageView::GetInstance()->SetMainFrame(nullptr);
}

TEST(PanelDebugLevelViewTest, CodeIsTheNumberTyped)
{
    CPanelDebugLevelView view;
    EXPECT_EQ(view.GetUi()->_Title->text(), "Debug level");
    const std::vector<std::pair<QString, int>> cases{{"", 0}, {"1234", 1234}, {"12ab", 0}, {"-5", -5}};
    for (const auto& [text, code] : cases)
    {
        view.GetUi()->_Edit->setText(text);
        EXPECT_EQ(view.GetCode(), code) << text.toStdString();
    }
    QSignalSpy confirm(&view, &CChildWidgetBaseView::RequestToConfirm);
    QTest::mouseClick(view.GetUi()->_Apply_Button, Qt::LeftButton);
    EXPECT_EQ(confirm.count(), 1);
}
