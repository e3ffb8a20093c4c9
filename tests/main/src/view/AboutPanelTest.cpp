// The about page with the compiled-in licence texts: a tab for every outside module the
// application links (the list the build writes) and one for our own licence, the version, the
// support link and the debug export.
#include "main/src/view/PanelAboutView.h"

#include "common/res/src/PanelAssertView.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Versioning.h"
#include "main/src/view/PanelAboutForm.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
QStringList TabTexts(const CPanelAboutView& view)
{
    QStringList texts;
    for (int i = 0; i < view.GetThirdPartLicenseList().size(); ++i)
    {
        CCommonBaseButton* button = view.GetUi()->_Abt_Open_Source_Modules_TabHeader->GetSpecificTabButton(i);
        texts << (button != nullptr ? button->text() : QString());
    }
    return texts;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(AboutPanel, HasATabForEveryLinkedModuleAndOurOwnLicenceAndNoOther)
{
    QStringList linked =
        ReadText(QStringLiteral(VK_LINKED_DEPENDENCIES_FILE)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(linked.isEmpty());
    EXPECT_TRUE(linked.contains(QStringLiteral("qt")));
    linked << QStringLiteral("varkel-net");
    linked.sort(Qt::CaseInsensitive);

    CPanelAboutView view;
    view.Initialize();
    EXPECT_EQ(TabTexts(view), linked) << "a module without its licence text, or a text of a module not linked";
    // Each tab shows its own text, as the file holds it, and never as markup.
    for (int i = 0; i < view.GetThirdPartLicenseList().size(); ++i)
    {
        view.ManageTabHeaderClick(i);
        const QString text = ReadText(view.GetThirdPartLicenseList().at(i).filePath());
        EXPECT_GT(text.size(), 100) << linked.at(i).toStdString();
        EXPECT_EQ(view.GetUi()->_Abt_Open_Source_Module_License_Value->text(), text) << linked.at(i).toStdString();
    }
    EXPECT_EQ(view.GetUi()->_Abt_Open_Source_Module_License_Value->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.GetUi()->_Abt_Open_Source_Module_License_ScrollArea->widget(),
              view.GetUi()->_Abt_Open_Source_Module_License_Value);
    const int own = linked.indexOf(QStringLiteral("varkel-net"));
    view.ManageTabHeaderClick(own);
    EXPECT_TRUE(view.GetUi()->_Abt_Open_Source_Module_License_Value->text().contains(
        QStringLiteral("either version 3 of the License, or (at your option) any later version")));
    // An id outside the list leaves the text.
    view.ManageTabHeaderClick(linked.size());
    EXPECT_TRUE(view.GetUi()->_Abt_Open_Source_Module_License_Value->text().contains(QStringLiteral("GNU")));
}

TEST(AboutPanel, OpensOnTheFirstTabWithTheVersionAndTheSupportLinkInTheSkinColour)
{
    QSettings settings;
    settings.remove(QLatin1String(CPanelAssertView::SUPPORT_ADDRESS_SETTING));
    {
        CPanelAboutView view;
        view.Initialize();
        CCommonBaseButton* first = view.GetUi()->_Abt_Open_Source_Modules_TabHeader->GetSpecificTabButton(0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(view.GetUi()->_Abt_Open_Source_Module_License_Value->text(),
                  ReadText(view.GetThirdPartLicenseList().first().filePath()));
        EXPECT_EQ(view.GetUi()->_Abt_Version_Value->text(),
                  CVersioning::GetInstance()->GetVersionInfo(false, true, false));
        EXPECT_EQ(view.GetUi()->_Email_Value->textFormat(), Qt::PlainText);
        EXPECT_EQ(view.GetUi()->_Email_Value->text(), QStringLiteral("(not configured)"));
    }
    settings.setValue(QLatin1String(CPanelAssertView::SUPPORT_ADDRESS_SETTING), QStringLiteral("help'<b>@example.org"));
    {
        CPanelAboutView view;
        view.Initialize();
        const QColor colour =
            CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)"));
        EXPECT_EQ(view.GetUi()->_Email_Value->textFormat(), Qt::RichText);
        EXPECT_TRUE(view.GetUi()->_Email_Value->openExternalLinks());
        EXPECT_EQ(view.GetUi()->_Email_Value->text(),
                  QStringLiteral("<a href='mailto:help&#39;&lt;b&gt;@example.org' style=\"color: %1;\">"
                                 "help&#39;&lt;b&gt;@example.org</a>")
                      .arg(colour.name()));
    }
    settings.remove(QLatin1String(CPanelAssertView::SUPPORT_ADDRESS_SETTING));
}

TEST(AboutPanel, ExportWritesOnePackageUnderTheProposedNameOrNothingWhenCancelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList proposed;
    QString answer;
    CPanelAssertView::SetFileChooser(
        [&](bool save, const QString& name)
        {
            EXPECT_TRUE(save);
            proposed << name;
            return answer;
        });
    QDir().mkpath(CHelperPathDir::GetInstance()->GetAppWritableLocation());
    CPanelAboutView view;
    view.Initialize();
    view.GetUi()->_Export_Dbg_Info->click();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    answer = dir.filePath(QStringLiteral("Dbg_Info.exp"));
    view.GetUi()->_Export_Dbg_Info->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Dbg_Info.exp")});
    EXPECT_EQ(proposed, QStringList({QStringLiteral("Dbg_Info"), QStringLiteral("Dbg_Info")}));
    CPanelAssertView::SetFileChooser(nullptr);
}
}
