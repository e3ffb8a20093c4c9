#pragma once

// The generated forms of the application controls.

#include "main/src/view/CustomControl/BaseControls.h"

#include <QGridLayout>

namespace Ui
{
class CMuteAllPanel
{
public:
    QGridLayout* gridLayout = nullptr;
    CBaseButton* _UnMute_All_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CMuteAllPanel"));
        form->resize(354, 263);
        form->setWindowTitle(QStringLiteral("Form"));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        _UnMute_All_Button = new CBaseButton(form);
        _UnMute_All_Button->setObjectName(QStringLiteral("_UnMute_All_Button"));
        _UnMute_All_Button->setIconSize(QSize(16, 16));
        gridLayout->addWidget(_UnMute_All_Button, 0, 0, 1, 1, Qt::AlignCenter);
    }
};
}
