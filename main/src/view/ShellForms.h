#pragma once

// The generated forms of the application shell's views.

#include <QGridLayout>
#include <QMainWindow>
#include <QWidget>

namespace Ui
{
class MainWindow
{
public:
    QWidget* _Central_Widget = nullptr;

    void setupUi(QMainWindow* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("MainWindow"));
        form->resize(944, 526);
        form->setWindowTitle(QString());
        form->setIconSize(QSize(24, 24));
        _Central_Widget = new QWidget(form);
        _Central_Widget->setObjectName(QStringLiteral("_Central_Widget"));
        form->setCentralWidget(_Central_Widget);
    }
};
}

#include "main/src/view/CustomControl/ToolbarButtons.h"

#include <QCoreApplication>

namespace Ui
{
class CEyeToolbarView
{
public:
    QGridLayout* _Grid_Layout = nullptr;
    CPopUpToolbarButton* _Device_Model_Routing = nullptr;
    CPopUpToolbarButton* _Device_Minimal_View = nullptr;
    CPopUpToolbarButton* _Device_Group_Summary = nullptr;
    CPopUpToolbarButton* _Device_Preset = nullptr;
    CPopUpToolbarButton* _Device_Input_Meter = nullptr;
    CPopUpToolbarButton* _Device_Output_Meter = nullptr;
    CPopUpToolbarButton* _Device_Temperature = nullptr;
    CPopUpToolbarButton* _Device_Checks = nullptr;
    CPopUpToolbarButton* _Device_Name = nullptr;
    CPopUpToolbarButton* _Device_Firmware = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CEyeToolbarView"));
        form->resize(78, 550);
        form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        form->setMinimumSize(0, 0);
        form->setWindowTitle(QCoreApplication::translate("CEyeToolbarView", "Form"));
        _Grid_Layout = new QGridLayout(form);
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setSpacing(0);
        _Grid_Layout->setContentsMargins(0, 0, 0, 0);
        const auto make = [form, this](const char* name, const char* text, int row)
        {
            auto* button = new CPopUpToolbarButton(form);
            button->setObjectName(QString::fromLatin1(name));
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            button->setMinimumHeight(50);
            button->setCheckable(true);
            button->setText(QCoreApplication::translate("CEyeToolbarView", text));
            _Grid_Layout->addWidget(button, row, 0, 1, 1);
            return button;
        };
        _Device_Model_Routing = make("_Device_Model_Routing", "ROUTING /\nMODEL", 0);
        _Device_Minimal_View = make("_Device_Minimal_View", "BUTTONS", 1);
        _Device_Group_Summary = make("_Device_Group_Summary", "SUMMARY", 2);
        _Device_Preset = make("_Device_Preset", "PRESET", 3);
        _Device_Input_Meter = make("_Device_Input_Meter", "INPUT\nMETER", 4);
        _Device_Output_Meter = make("_Device_Output_Meter", "OUTPUT\nMETER", 5);
        _Device_Temperature = make("_Device_Temperature", "TEMP", 6);
        _Device_Checks = make("_Device_Checks", "TEST\nIDENTIFY", 7);
        _Device_Name = make("_Device_Name", "NAME", 8);
        _Device_Firmware = make("_Device_Firmware", "FIRMWARE", 9);
    }
};
}
