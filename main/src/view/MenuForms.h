#pragma once

// The generated forms of the main toolbar's magic and tools menus.

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui
{
class CMenuMagicView
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    CMenuButton* _Open_Log_File = nullptr;
    CMenuButton* _Open_Assert_File = nullptr;
    CMenuButton* _Open_App_Folder = nullptr;
    CMenuButton* _Run_UT = nullptr;
    CMenuButton* _Show_Styled_Colors = nullptr;
    CMenuButton* _Reload_Stylesheet = nullptr;
    CMenuButton* _Show_Official_Products = nullptr;
    CMenuButton* _Import_Debug_Information = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CMenuMagicView"));
        form->resize(249, 273);
        form->setWindowTitle(QCoreApplication::translate("CMenuMagicView", "Form"));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        const auto make = [form, this](const char* name, const char* text)
        {
            auto* button = new CMenuButton(form);
            button->setObjectName(QString::fromLatin1(name));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            button->setText(QCoreApplication::translate("CMenuMagicView", text));
            verticalLayout->addWidget(button);
            return button;
        };
        _Open_Log_File = make("_Open_Log_File", "OPEN LOG FILE");
        _Open_Assert_File = make("_Open_Assert_File", "OPEN ASSERT FILE");
        _Open_App_Folder = make("_Open_App_Folder", "OPEN APPLICATION FOLDER");
        _Run_UT = make("_Run_UT", "RUN UNIT TESTS");
        _Show_Styled_Colors = make("_Show_Styled_Colors", "SHOW STYLED COLORS");
        _Reload_Stylesheet = make("_Reload_Stylesheet", "RELOAD STYLESHEET");
        _Show_Official_Products = make("_Show_Official_Products", "SHOW OFFICIAL PRODUCTS");
        _Import_Debug_Information = make("_Import_Debug_Information", "IMPORT DEBUG INFORMATION");
        verticalLayout->addItem(new QSpacerItem(13, 25, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
};

class CMenuToolsView
{
public:
    QGridLayout* _Grid_Layout = nullptr;
    CPopUpToolbarButton* _Show_Osc_Dictionary = nullptr;
    CPopUpToolbarButton* _Show_Download_Telemetry = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CMenuToolsView"));
        form->resize(100, 176);
        form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        form->setMinimumSize(0, 0);
        form->setMaximumSize(16777215, 16777215);
        form->setWindowTitle(QCoreApplication::translate("CMenuToolsView", "Form"));
        _Grid_Layout = new QGridLayout(form);
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setSpacing(0);
        _Grid_Layout->setContentsMargins(0, 0, 0, 0);
        const auto make = [form, this](const char* name, const char* text, const QIcon& icon, int row)
        {
            auto* button = new CPopUpToolbarButton(form);
            button->setObjectName(QString::fromLatin1(name));
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            button->setMinimumSize(0, 85);
            button->setIcon(icon);
            button->setIconSize(QSize(48, 48));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setText(QCoreApplication::translate("CMenuToolsView", text));
            _Grid_Layout->addWidget(button, row, 0, 1, 1);
            return button;
        };
        QIcon osc;
        osc.addFile(QStringLiteral(":/icons/osc_logo_off.png"), QSize(), QIcon::Disabled, QIcon::Off);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
        {
            osc.addFile(QStringLiteral(":/icons/osc_logo_on.png"), QSize(), mode, QIcon::Off);
            osc.addFile(QStringLiteral(":/icons/osc_logo_on.png"), QSize(), mode, QIcon::On);
        }
        osc.addFile(QStringLiteral(":/icons/osc_logo_on.png"), QSize(), QIcon::Disabled, QIcon::On);
        _Show_Osc_Dictionary = make("_Show_Osc_Dictionary", "OSC\nDICTIONARY", osc, 0);
        _Show_Osc_Dictionary->setCheckable(false);
        _Show_Osc_Dictionary->setMaximumSize(16777215, 16777215);
        QIcon copy;
        copy.addFile(QStringLiteral(":/icons/file_copy.png"), QSize(), QIcon::Normal, QIcon::Off);
        _Show_Download_Telemetry = make("_Show_Download_Telemetry", "DOWNLOAD\nTELEMETRY", copy, 1);
    }
};
}
