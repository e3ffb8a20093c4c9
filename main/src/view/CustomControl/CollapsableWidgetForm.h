#pragma once

// The generated form of the collapsable widget's header.

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/BaseControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Ui
{
class CCollapsableWidget
{
public:
    QVBoxLayout* _Layout = nullptr;
    QHBoxLayout* _H_Layout = nullptr;
    CStaticLabel* _Collapse_Info_1 = nullptr;
    CStaticLabel* _Collapse_Info_2 = nullptr;
    CImage* _Collapse_Image = nullptr;
    CBaseButton* _Collapse_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CCollapsableWidget"));
        form->resize(1070, 89);
        form->setWindowTitle(QStringLiteral("Form"));
        _Layout = new QVBoxLayout(form);
        _Layout->setObjectName(QStringLiteral("_Layout"));
        _Layout->setSpacing(0);
        _Layout->setContentsMargins(0, 0, 0, 0);
        _H_Layout = new QHBoxLayout();
        _H_Layout->setObjectName(QStringLiteral("_H_Layout"));
        _Collapse_Info_1 = Label(form, "_Collapse_Info_1");
        _H_Layout->addWidget(_Collapse_Info_1);
        _Collapse_Info_2 = Label(form, "_Collapse_Info_2");
        _H_Layout->addWidget(_Collapse_Info_2);
        _Collapse_Image = new CImage(form);
        _Collapse_Image->setObjectName(QStringLiteral("_Collapse_Image"));
        _Collapse_Image->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        _Collapse_Image->setMinimumWidth(32);
        _Collapse_Image->setMaximumWidth(32);
        _Collapse_Image->setLayoutDirection(Qt::LeftToRight);
        _H_Layout->addWidget(_Collapse_Image);
        _Collapse_Button = new CBaseButton(form);
        _Collapse_Button->setObjectName(QStringLiteral("_Collapse_Button"));
        _Collapse_Button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        _Collapse_Button->setText(QString());
        _H_Layout->addWidget(_Collapse_Button);
        _Layout->addLayout(_H_Layout);
    }

private:
    static CStaticLabel* Label(QWidget* form, const char* name)
    {
        auto* label = new CStaticLabel(form);
        label->setObjectName(QString::fromLatin1(name));
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        label->setMargin(4);
        label->setText(QString());
        return label;
    }
};
}
