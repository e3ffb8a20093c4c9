#pragma once

// The generated form of one row of the diagnostics log tree.

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/CheckBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QWidget>

namespace Ui
{
class CLogMessageTreeWidgetItemView
{
public:
    QHBoxLayout* _Main_HorizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    CCheckBox* _Log_Checked_Value = nullptr;
    CBaseButton* _Log_Message_Resolve_Value = nullptr;
    QFrame* _Log_Message_Expansion_Container_Value = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CStaticLabel* _Log_Message_Value = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    CBaseButton* _Log_Message_Expansion_Value = nullptr;
    CStaticLabel* _Log_Messages_Count_Value = nullptr;
    QSpacerItem* _End_Spacer = nullptr;

    void setupUi(QWidget* form)
    {
        const char* context = "CLogMessageTreeWidgetItemView";
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CLogMessageTreeWidgetItemView"));
        form->setWindowTitle(QCoreApplication::translate(context, "Form"));
        _Main_HorizontalLayout = new QHBoxLayout(form);
        _Main_HorizontalLayout->setObjectName(QStringLiteral("_Main_HorizontalLayout"));
        _Main_HorizontalLayout->setSpacing(10);
        _Main_HorizontalLayout->setContentsMargins(0, 0, 0, 0);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(0);
        _Log_Checked_Value = new CCheckBox(form);
        _Log_Checked_Value->setObjectName(QStringLiteral("_Log_Checked_Value"));
        _Log_Checked_Value->setLayoutDirection(Qt::RightToLeft);
        _Log_Checked_Value->setText(QString());
        horizontalLayout_2->addWidget(_Log_Checked_Value, 0, Qt::AlignHCenter);
        _Log_Message_Resolve_Value = new CBaseButton(form);
        _Log_Message_Resolve_Value->setObjectName(QStringLiteral("_Log_Message_Resolve_Value"));
        _Log_Message_Resolve_Value->setText(QCoreApplication::translate(context, "..."));
        horizontalLayout_2->addWidget(_Log_Message_Resolve_Value, 0, Qt::AlignHCenter);
        _Main_HorizontalLayout->addLayout(horizontalLayout_2);

        _Log_Message_Expansion_Container_Value = new QFrame(form);
        _Log_Message_Expansion_Container_Value->setObjectName(QStringLiteral("_Log_Message_Expansion_Container_Value"));
        _Log_Message_Expansion_Container_Value->setFrameShape(QFrame::StyledPanel);
        _Log_Message_Expansion_Container_Value->setFrameShadow(QFrame::Raised);
        _Log_Message_Expansion_Container_Value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        horizontalLayout = new QHBoxLayout(_Log_Message_Expansion_Container_Value);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(5);
        horizontalLayout->setContentsMargins(10, 0, 10, 0);
        _Log_Message_Value = new CStaticLabel(_Log_Message_Expansion_Container_Value);
        _Log_Message_Value->setObjectName(QStringLiteral("_Log_Message_Value"));
        horizontalLayout->addWidget(_Log_Message_Value);
        horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        _Log_Message_Expansion_Value = new CBaseButton(_Log_Message_Expansion_Container_Value);
        _Log_Message_Expansion_Value->setObjectName(QStringLiteral("_Log_Message_Expansion_Value"));
        _Log_Message_Expansion_Value->setText(QString());
        horizontalLayout->addWidget(_Log_Message_Expansion_Value);
        _Main_HorizontalLayout->addWidget(_Log_Message_Expansion_Container_Value);

        _Log_Messages_Count_Value = new CStaticLabel(form);
        _Log_Messages_Count_Value->setObjectName(QStringLiteral("_Log_Messages_Count_Value"));
        _Main_HorizontalLayout->addWidget(_Log_Messages_Count_Value);
        _End_Spacer = new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        _Main_HorizontalLayout->addItem(_End_Spacer);
    }
};
}
