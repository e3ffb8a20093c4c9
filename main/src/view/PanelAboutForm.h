#pragma once

// The generated form of the about page.

#include "common/res/src/CommonBaseWidgets.h"
#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/PanelControls.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QWidget>

namespace Ui
{
class CPanelAboutView
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CStaticLabel* _Abt_Version_Name = nullptr;
    CStaticLabel* _Abt_Version_Value = nullptr;
    CStaticLabel* _Support_Name = nullptr;
    CSeparatorLine* _Support_Separator = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    CStaticLabel* _Email_Name = nullptr;
    CStaticLabel* _Email_Value = nullptr;
    CCommonBaseButton* _Export_Dbg_Info = nullptr;
    CStaticLabel* _Abt_Open_Source_Modules_Name = nullptr;
    CSeparatorLine* _Abt_Open_Source_Modules_Separator = nullptr;
    CPanelTabHeaderView* _Abt_Open_Source_Modules_TabHeader = nullptr;
    CStaticLabel* _Abt_Open_Source_Module_License_Value = nullptr;
    QScrollArea* _Abt_Open_Source_Module_License_ScrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;

    void setupUi(QWidget* form)
    {
        const char* context = "CPanelAboutView";
        const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelAboutView"));
        form->resize(585, 423);
        form->setWindowTitle(tr("Form"));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 10);
        const auto label = [form](const char* name, const QString& text)
        {
            auto* widget = new CStaticLabel(form);
            widget->setObjectName(QString::fromLatin1(name));
            widget->setText(text);
            return widget;
        };

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        _Abt_Version_Name = label("_Abt_Version_Name", tr("version :"));
        _Abt_Version_Value = label("_Abt_Version_Value", tr("xxx"));
        horizontalLayout->addWidget(_Abt_Version_Name);
        horizontalLayout->addWidget(_Abt_Version_Value);
        gridLayout->addLayout(horizontalLayout, 0, 0, 1, 2);

        _Support_Name = label("_Support_Name", tr("support"));
        gridLayout->addWidget(_Support_Name, 1, 0, 1, 1);
        _Support_Separator = new CSeparatorLine(form);
        _Support_Separator->setObjectName(QStringLiteral("_Support_Separator"));
        gridLayout->addWidget(_Support_Separator, 2, 0, 1, 2);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        _Email_Name = label("_Email_Name", tr("e-mail : "));
        _Email_Value = label("_Email_Value", QString());
        horizontalLayout_2->addWidget(_Email_Name);
        horizontalLayout_2->addWidget(_Email_Value);
        gridLayout->addLayout(horizontalLayout_2, 3, 0, 1, 2);

        gridLayout->addItem(new QSpacerItem(226, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 0, 1, 1);
        _Export_Dbg_Info = new CCommonBaseButton(form);
        _Export_Dbg_Info->setObjectName(QStringLiteral("_Export_Dbg_Info"));
        _Export_Dbg_Info->setEnabled(true);
        _Export_Dbg_Info->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        _Export_Dbg_Info->setLayoutDirection(Qt::LeftToRight);
        _Export_Dbg_Info->setStyleSheet(
            QStringLiteral("min-width: -1;\nmax-width: -1;\nmin-height: -1;\nmax-height: -1;\n"));
        _Export_Dbg_Info->setText(tr("Export Debug Information"));
        gridLayout->addWidget(_Export_Dbg_Info, 4, 1, 1, 1);

        _Abt_Open_Source_Modules_Name = label("_Abt_Open_Source_Modules_Name", tr("open source modules"));
        gridLayout->addWidget(_Abt_Open_Source_Modules_Name, 5, 0, 1, 2);
        _Abt_Open_Source_Modules_Separator = new CSeparatorLine(form);
        _Abt_Open_Source_Modules_Separator->setObjectName(QStringLiteral("_Abt_Open_Source_Modules_Separator"));
        gridLayout->addWidget(_Abt_Open_Source_Modules_Separator, 6, 0, 1, 2);
        _Abt_Open_Source_Modules_TabHeader = new CPanelTabHeaderView(form);
        _Abt_Open_Source_Modules_TabHeader->setObjectName(QStringLiteral("_Abt_Open_Source_Modules_TabHeader"));
        gridLayout->addWidget(_Abt_Open_Source_Modules_TabHeader, 7, 0, 1, 2);
        _Abt_Open_Source_Module_License_Value = label("_Abt_Open_Source_Module_License_Value", tr("xxx"));
        gridLayout->addWidget(_Abt_Open_Source_Module_License_Value, 8, 0, 1, 1);
        _Abt_Open_Source_Module_License_ScrollArea = new QScrollArea(form);
        _Abt_Open_Source_Module_License_ScrollArea->setObjectName(
            QStringLiteral("_Abt_Open_Source_Module_License_ScrollArea"));
        _Abt_Open_Source_Module_License_ScrollArea->setWidgetResizable(true);
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        _Abt_Open_Source_Module_License_ScrollArea->setWidget(scrollAreaWidgetContents);
        gridLayout->addWidget(_Abt_Open_Source_Module_License_ScrollArea, 9, 0, 1, 2);
    }
};
}
