#pragma once

// The generated forms of the shared widget library's views: each builds its widget tree on the
// view in setupUi; the views and their tests reach the parts through GetUi().

#include "common/res/src/CommonBaseWidgets.h"
#include "common/res/src/CommonValueEditors.h"
#include "common/res/src/PanelBaseView.h"
#include "common/res/src/WidgetBases.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Ui
{
class CPanelMessageView
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    CPopUpTitle* _Msg_Title = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* _Msg_Icon = nullptr;
    CStaticLabel* _Msg_Text = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    CApplyButton* _Msg_Button_1 = nullptr;
    CCancelButton* _Msg_Button_2 = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelMessageView"));
        form->setWindowTitle(QStringLiteral("Form"));
        form->resize(400, 180);
        form->setMinimumSize(400, 180);
        form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        _Msg_Title = new CPopUpTitle(form);
        _Msg_Title->setObjectName(QStringLiteral("_Msg_Title"));
        verticalLayout->addWidget(_Msg_Title);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(20);
        horizontalLayout->setContentsMargins(10, -1, 10, -1);
        _Msg_Icon = new QLabel(form);
        _Msg_Icon->setObjectName(QStringLiteral("_Msg_Icon"));
        horizontalLayout->addWidget(_Msg_Icon);
        _Msg_Text = new CStaticLabel(form);
        _Msg_Text->setObjectName(QStringLiteral("_Msg_Text"));
        _Msg_Text->setWordWrap(true);
        horizontalLayout->addWidget(_Msg_Text);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(10, -1, 10, 10);
        _Msg_Button_1 = new CApplyButton(form);
        _Msg_Button_1->setObjectName(QStringLiteral("_Msg_Button_1"));
        horizontalLayout_2->addWidget(_Msg_Button_1);
        _Msg_Button_2 = new CCancelButton(form);
        _Msg_Button_2->setObjectName(QStringLiteral("_Msg_Button_2"));
        _Msg_Button_2->setAutoDefault(false);
        horizontalLayout_2->addWidget(_Msg_Button_2);
        verticalLayout->addLayout(horizontalLayout_2);
    }
};

class CPanelMessageViewEmpty
{
public:
    QVBoxLayout* _Main_Layout = nullptr;
    CPopUpTitle* _Msg_Title = nullptr;
    QHBoxLayout* _Buttons_Layout = nullptr;
    CApplyButton* _Msg_Button_1 = nullptr;
    CCancelButton* _Msg_Button_2 = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelMessageViewEmpty"));
        form->setWindowTitle(QStringLiteral("Form"));
        form->resize(400, 180);
        form->setMinimumSize(400, 180);
        form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        _Main_Layout = new QVBoxLayout(form);
        _Main_Layout->setObjectName(QStringLiteral("_Main_Layout"));
        _Main_Layout->setSpacing(0);
        _Main_Layout->setContentsMargins(0, 0, 0, 0);
        _Msg_Title = new CPopUpTitle(form);
        _Msg_Title->setObjectName(QStringLiteral("_Msg_Title"));
        _Main_Layout->addWidget(_Msg_Title);
        _Buttons_Layout = new QHBoxLayout();
        _Buttons_Layout->setObjectName(QStringLiteral("_Buttons_Layout"));
        _Buttons_Layout->setSpacing(15);
        _Buttons_Layout->setContentsMargins(20, -1, 20, 15);
        _Buttons_Layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Msg_Button_1 = new CApplyButton(form);
        _Msg_Button_1->setObjectName(QStringLiteral("_Msg_Button_1"));
        _Buttons_Layout->addWidget(_Msg_Button_1);
        _Msg_Button_2 = new CCancelButton(form);
        _Msg_Button_2->setObjectName(QStringLiteral("_Msg_Button_2"));
        _Msg_Button_2->setAutoDefault(false);
        _Buttons_Layout->addWidget(_Msg_Button_2);
        _Main_Layout->addLayout(_Buttons_Layout);
    }
};
class CCommonEditIntSpinButton
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    CCommonBaseButton* _Minus_Button = nullptr;
    CCommonEditIntegerValue* _Value_Edit = nullptr;
    CCommonBaseButton* _Plus_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CCommonEditIntSpinButton"));
        form->resize(229, 42);
        form->setFocusPolicy(Qt::TabFocus);
        form->setWindowTitle(QStringLiteral("Form"));
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(2);
        horizontalLayout->setContentsMargins(1, 1, 1, 1);
        _Minus_Button = new CCommonBaseButton(form);
        _Minus_Button->setObjectName(QStringLiteral("_Minus_Button"));
        _Minus_Button->setText(QStringLiteral("-"));
        _Minus_Button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        _Minus_Button->setFocusPolicy(Qt::NoFocus);
        horizontalLayout->addWidget(_Minus_Button);
        _Value_Edit = new CCommonEditIntegerValue(form);
        _Value_Edit->setObjectName(QStringLiteral("_Value_Edit"));
        _Value_Edit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        _Value_Edit->setFocusPolicy(Qt::StrongFocus);
        horizontalLayout->addWidget(_Value_Edit);
        _Plus_Button = new CCommonBaseButton(form);
        _Plus_Button->setObjectName(QStringLiteral("_Plus_Button"));
        _Plus_Button->setText(QStringLiteral("+"));
        _Plus_Button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        _Plus_Button->setFocusPolicy(Qt::NoFocus);
        horizontalLayout->addWidget(_Plus_Button);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        QWidget::setTabOrder(_Minus_Button, _Value_Edit);
        QWidget::setTabOrder(_Value_Edit, _Plus_Button);
    }
};
class CPanelAssertView
{
public:
    QGridLayout* gridLayout = nullptr;
    CPopUpTitle* _Msg_Title = nullptr;
    QLabel* _Msg_Icon = nullptr;
    CStaticLabel* _Msg_Text = nullptr;
    CStaticLabel* _Email_Title = nullptr;
    CStaticLabel* _Email_Value_Dbg = nullptr;
    CCommonBaseButton* _Export_Dbg = nullptr;
    CCancelButton* _Cancel_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelAssertView"));
        form->setWindowTitle(QStringLiteral("Form"));
        form->resize(400, 180);
        form->setMinimumSize(400, 180);
        form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setVerticalSpacing(10);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        _Msg_Title = new CPopUpTitle(form);
        _Msg_Title->setObjectName(QStringLiteral("_Msg_Title"));
        gridLayout->addWidget(_Msg_Title, 0, 0);
        auto* row_1 = new QHBoxLayout();
        row_1->setObjectName(QStringLiteral("horizontalLayout"));
        row_1->setSpacing(10);
        row_1->setContentsMargins(10, -1, 10, -1);
        _Msg_Icon = new QLabel(form);
        _Msg_Icon->setObjectName(QStringLiteral("_Msg_Icon"));
        row_1->addWidget(_Msg_Icon);
        _Msg_Text = new CStaticLabel(form);
        _Msg_Text->setObjectName(QStringLiteral("_Msg_Text"));
        row_1->addWidget(_Msg_Text);
        row_1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(row_1, 1, 0);
        auto* row_2 = new QHBoxLayout();
        row_2->setObjectName(QStringLiteral("horizontalLayout_3"));
        row_2->setSpacing(10);
        row_2->setContentsMargins(20, -1, 10, -1);
        _Email_Title = new CStaticLabel(form);
        _Email_Title->setObjectName(QStringLiteral("_Email_Title"));
        row_2->addWidget(_Email_Title);
        _Email_Value_Dbg = new CStaticLabel(form);
        _Email_Value_Dbg->setObjectName(QStringLiteral("_Email_Value_Dbg"));
        row_2->addWidget(_Email_Value_Dbg);
        gridLayout->addLayout(row_2, 2, 0);
        auto* row_3 = new QHBoxLayout();
        row_3->setObjectName(QStringLiteral("horizontalLayout_2"));
        row_3->setSpacing(10);
        row_3->setContentsMargins(20, -1, 10, 10);
        _Export_Dbg = new CCommonBaseButton(form);
        _Export_Dbg->setObjectName(QStringLiteral("_Export_Dbg"));
        _Export_Dbg->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        _Export_Dbg->setStyleSheet(QStringLiteral("min-width: -1;\nmax-width: -1;\nmin-height: -1;\nmax-height: -1;"));
        _Export_Dbg->setText(QStringLiteral("export debug information"));
        row_3->addWidget(_Export_Dbg);
        row_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Cancel_Button = new CCancelButton(form);
        _Cancel_Button->setObjectName(QStringLiteral("_Cancel_Button"));
        _Cancel_Button->setAutoDefault(false);
        row_3->addWidget(_Cancel_Button);
        gridLayout->addLayout(row_3, 3, 0);
    }
};

class CPanelDebugLevelView
{
public:
    QGridLayout* gridLayout_3 = nullptr;
    CPopUpTitle* _Title = nullptr;
    CCommonEditIntegerValue* _Edit = nullptr;
    CApplyButton* _Apply_Button = nullptr;
    CCancelButton* _Cancel_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelDebugLevelView"));
        form->setWindowTitle(QStringLiteral("Form"));
        form->resize(335, 94);
        form->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        gridLayout_3 = new QGridLayout(form);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setSpacing(0);
        gridLayout_3->setContentsMargins(0, 0, 0, 0);
        _Title = new CPopUpTitle(form);
        _Title->setObjectName(QStringLiteral("_Title"));
        gridLayout_3->addWidget(_Title, 0, 0);
        auto* inner = new QGridLayout();
        inner->setObjectName(QStringLiteral("gridLayout_2"));
        inner->setContentsMargins(2, 2, 2, 2);
        _Edit = new CCommonEditIntegerValue(form);
        _Edit->setObjectName(QStringLiteral("_Edit"));
        inner->addWidget(_Edit, 1, 0, 1, 2);
        inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
        auto* buttons = new QGridLayout();
        buttons->setObjectName(QStringLiteral("gridLayout"));
        buttons->setSpacing(15);
        _Apply_Button = new CApplyButton(form);
        _Apply_Button->setObjectName(QStringLiteral("_Apply_Button"));
        _Apply_Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        buttons->addWidget(_Apply_Button, 0, 0);
        _Cancel_Button = new CCancelButton(form);
        _Cancel_Button->setObjectName(QStringLiteral("_Cancel_Button"));
        _Cancel_Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        buttons->addWidget(_Cancel_Button, 0, 1);
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
        inner->addLayout(buttons, 2, 0);
        gridLayout_3->addLayout(inner, 1, 0);
    }
};
class CCommonPanelTabHeaderView
{
public:
    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CCommonPanelTabHeaderView"));
        form->resize(610, 84);
        form->setWindowTitle(QStringLiteral("Form"));
    }
};
class CPanelShowStyledColorsView
{
public:
    QGridLayout* gridLayout = nullptr;
    QTableWidget* _List = nullptr;
    QTableWidget* _ListGlobal = nullptr;
    CCancelButton* _Cancel_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPanelShowStyledColorsView"));
        form->setWindowTitle(QStringLiteral("Form"));
        form->setFixedSize(600, 600);
        form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        _List = new QTableWidget(form);
        _List->setObjectName(QStringLiteral("_List"));
        _List->setEditTriggers(QAbstractItemView::NoEditTriggers);
        _List->setSortingEnabled(true);
        gridLayout->addWidget(_List, 0, 0);
        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
        _ListGlobal = new QTableWidget(form);
        _ListGlobal->setObjectName(QStringLiteral("_ListGlobal"));
        gridLayout->addWidget(_ListGlobal, 3, 0);
        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 0);
        _Cancel_Button = new CCancelButton(form);
        _Cancel_Button->setObjectName(QStringLiteral("_Cancel_Button"));
        _Cancel_Button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        gridLayout->addWidget(_Cancel_Button, 4, 1);
    }
};
}
