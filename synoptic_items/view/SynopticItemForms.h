#pragma once

// The generated forms of the device item cards and their strips.

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/Leds.h"
#include "main/src/view/CustomControl/MeterView.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"
#include "main/src/view/CustomControl/SliderView.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

namespace Ui
{
class CCompactSynopticItemView
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* _Detail_Layout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* _Group_References_Horizontal_Layout = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CCompactSynopticItemView"));
        form->resize(413, 212);
        form->setBaseSize(QSize(250, 70));
        form->setWindowTitle(QCoreApplication::translate("CCompactSynopticItemView", "Form"));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(2, 2, 2, 2);
        _Detail_Layout = new QHBoxLayout();
        _Detail_Layout->setObjectName(QStringLiteral("_Detail_Layout"));
        _Detail_Layout->setSpacing(0);
        _Detail_Layout->setContentsMargins(0, -1, -1, -1);
        verticalLayout->addLayout(_Detail_Layout);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(1);
        horizontalLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
        horizontalLayout->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Fixed));
        _Group_References_Horizontal_Layout = new QHBoxLayout();
        _Group_References_Horizontal_Layout->setObjectName(QStringLiteral("_Group_References_Horizontal_Layout"));
        _Group_References_Horizontal_Layout->setSpacing(1);
        horizontalLayout->addLayout(_Group_References_Horizontal_Layout);
        verticalLayout->addLayout(horizontalLayout);
    }
};

class CIntermediateSynopticItemView
{
public:
    QGridLayout* _Main_Layout = nullptr;
    QVBoxLayout* _Model_Layout = nullptr;
    QHBoxLayout* _Item_Name_Layout = nullptr;
    CModelLabel* _Model_Label = nullptr;
    CSeparatorLine* _Separator_Line = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QHBoxLayout* _Detail_Layout = nullptr;
    QHBoxLayout* _Buttons_Layout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* _Group_References_Horizontal_Layout = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CIntermediateSynopticItemView"));
        form->resize(262, 163);
        form->setBaseSize(QSize(250, 150));
        form->setWindowTitle(QCoreApplication::translate("CIntermediateSynopticItemView", "Form"));
        _Main_Layout = new QGridLayout(form);
        _Main_Layout->setObjectName(QStringLiteral("_Main_Layout"));
        _Main_Layout->setSpacing(0);
        _Main_Layout->setContentsMargins(5, 5, 5, 5);
        _Model_Layout = new QVBoxLayout();
        _Model_Layout->setObjectName(QStringLiteral("_Model_Layout"));
        _Model_Layout->setSpacing(0);
        _Model_Layout->setContentsMargins(-1, 0, -1, 3);
        _Item_Name_Layout = new QHBoxLayout();
        _Item_Name_Layout->setObjectName(QStringLiteral("_Item_Name_Layout"));
        _Item_Name_Layout->setSpacing(3);
        _Model_Label = new CModelLabel(form);
        _Model_Label->setObjectName(QStringLiteral("_Model_Label"));
        _Model_Label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        _Model_Label->setMargin(0);
        _Model_Label->setIndent(1);
        _Model_Label->setText(QCoreApplication::translate("CIntermediateSynopticItemView", "*name item ok"));
        _Item_Name_Layout->addWidget(_Model_Label);
        _Item_Name_Layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Model_Layout->addLayout(_Item_Name_Layout);
        _Separator_Line = new CSeparatorLine(form);
        _Separator_Line->setObjectName(QStringLiteral("_Separator_Line"));
        _Model_Layout->addWidget(_Separator_Line);
        _Main_Layout->addLayout(_Model_Layout, 0, 0, 1, 1);
        horizontalLayout_4 = new QHBoxLayout();
        horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
        horizontalLayout_4->setSpacing(0);
        horizontalLayout_4->setSizeConstraint(QLayout::SetDefaultConstraint);
        horizontalLayout_4->setContentsMargins(-1, 0, -1, 0);
        horizontalLayout_4->addItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        _Detail_Layout = new QHBoxLayout();
        _Detail_Layout->setObjectName(QStringLiteral("_Detail_Layout"));
        _Detail_Layout->setSpacing(0);
        _Detail_Layout->setContentsMargins(-1, -1, -1, 0);
        horizontalLayout_4->addLayout(_Detail_Layout);
        _Main_Layout->addLayout(horizontalLayout_4, 1, 0, 1, 1);
        _Buttons_Layout = new QHBoxLayout();
        _Buttons_Layout->setObjectName(QStringLiteral("_Buttons_Layout"));
        _Buttons_Layout->setSpacing(0);
        _Buttons_Layout->setContentsMargins(0, 0, 0, -1);
        _Main_Layout->addLayout(_Buttons_Layout, 2, 0, 1, 1);
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        _Group_References_Horizontal_Layout = new QHBoxLayout();
        _Group_References_Horizontal_Layout->setObjectName(QStringLiteral("_Group_References_Horizontal_Layout"));
        _Group_References_Horizontal_Layout->setSpacing(1);
        _Group_References_Horizontal_Layout->setContentsMargins(-1, 1, -1, -1);
        horizontalLayout->addLayout(_Group_References_Horizontal_Layout);
        _Main_Layout->addLayout(horizontalLayout, 3, 0, 1, 1);
    }
};

class CCompactButtonsDetailSynopticItemView
{
public:
    QGridLayout* gridLayout = nullptr;
    CCompactMuteButton* _Compact_Mute_Button = nullptr;
    CCompactSoloButton* _Compact_Solo_Button = nullptr;
    CCompactInvertPhaseButton* _Compact_InvertPhase_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CCompactButtonsDetailSynopticItemView"));
        form->resize(229, 23);
        form->setWindowTitle(QCoreApplication::translate("CCompactButtonsDetailSynopticItemView", "Form"));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(2);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        _Compact_Mute_Button = new CCompactMuteButton(form);
        _Compact_Mute_Button->setObjectName(QStringLiteral("_Compact_Mute_Button"));
        _Compact_Mute_Button->setCheckable(true);
        _Compact_Mute_Button->setText(QCoreApplication::translate("CCompactButtonsDetailSynopticItemView", "M"));
        gridLayout->addWidget(_Compact_Mute_Button, 0, 0, 1, 1);
        _Compact_Solo_Button = new CCompactSoloButton(form);
        _Compact_Solo_Button->setObjectName(QStringLiteral("_Compact_Solo_Button"));
        _Compact_Solo_Button->setCheckable(true);
        _Compact_Solo_Button->setText(QCoreApplication::translate("CCompactButtonsDetailSynopticItemView", "S"));
        gridLayout->addWidget(_Compact_Solo_Button, 0, 1, 1, 1);
        _Compact_InvertPhase_Button = new CCompactInvertPhaseButton(form);
        _Compact_InvertPhase_Button->setObjectName(QStringLiteral("_Compact_InvertPhase_Button"));
        _Compact_InvertPhase_Button->setCheckable(true);
        _Compact_InvertPhase_Button->setText(
            QCoreApplication::translate("CCompactButtonsDetailSynopticItemView", "\xc3\x98"));
        gridLayout->addWidget(_Compact_InvertPhase_Button, 0, 2, 1, 1);
    }
};

class CIntermediateButtonsDetailSynopticItemView
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    CMuteButton* _Intermediate_Mute_Button = nullptr;
    CSoloButton* _Intermediate_Solo_Button = nullptr;
    CInvertPhaseButton* _Intermediate_InvertPhase_Button = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CIntermediateButtonsDetailSynopticItemView"));
        form->resize(241, 23);
        form->setWindowTitle(QCoreApplication::translate("CIntermediateButtonsDetailSynopticItemView", "Form"));
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(4);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout->addItem(new QSpacerItem(49, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Intermediate_Mute_Button = new CMuteButton(form);
        _Intermediate_Mute_Button->setObjectName(QStringLiteral("_Intermediate_Mute_Button"));
        _Intermediate_Mute_Button->setCheckable(true);
        _Intermediate_Mute_Button->setText(
            QCoreApplication::translate("CIntermediateButtonsDetailSynopticItemView", "mute"));
        horizontalLayout->addWidget(_Intermediate_Mute_Button);
        _Intermediate_Solo_Button = new CSoloButton(form);
        _Intermediate_Solo_Button->setObjectName(QStringLiteral("_Intermediate_Solo_Button"));
        _Intermediate_Solo_Button->setCheckable(true);
        _Intermediate_Solo_Button->setText(
            QCoreApplication::translate("CIntermediateButtonsDetailSynopticItemView", "solo"));
        horizontalLayout->addWidget(_Intermediate_Solo_Button);
        _Intermediate_InvertPhase_Button = new CInvertPhaseButton(form);
        _Intermediate_InvertPhase_Button->setObjectName(QStringLiteral("_Intermediate_InvertPhase_Button"));
        _Intermediate_InvertPhase_Button->setCheckable(true);
        _Intermediate_InvertPhase_Button->setText(
            QCoreApplication::translate("CIntermediateButtonsDetailSynopticItemView", "\xc3\x98"));
        horizontalLayout->addWidget(_Intermediate_InvertPhase_Button);
        horizontalLayout->addItem(new QSpacerItem(49, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
};

// The shared form of the detail strips that fill a grid in code.
class CDetailSynopticItemView
{
public:
    QGridLayout* _Grid_Layout = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CDetailSynopticItemView"));
        form->resize(164, 77);
        form->setMinimumSize(QSize(0, 0));
        form->setWindowTitle(QCoreApplication::translate("CDetailSynopticItemView", "Form"));
        _Grid_Layout = new QGridLayout(form);
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setSpacing(0);
        _Grid_Layout->setContentsMargins(0, 0, 0, 0);
    }
};

class CModelRoutingDetailSynopticItemView
{
public:
    QVBoxLayout* _Main_Layout = nullptr;
    QGridLayout* _Grid_Layout = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CModelRoutingDetailSynopticItemView"));
        form->resize(593, 21);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
        form->setWindowTitle(QCoreApplication::translate("CModelRoutingDetailSynopticItemView", "Form"));
        _Main_Layout = new QVBoxLayout(form);
        _Main_Layout->setObjectName(QStringLiteral("_Main_Layout"));
        _Main_Layout->setSpacing(0);
        _Main_Layout->setContentsMargins(0, 0, 0, 0);
        _Grid_Layout = new QGridLayout();
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setSpacing(0);
        _Grid_Layout->setContentsMargins(0, 0, -1, 0);
        _Main_Layout->addLayout(_Grid_Layout, 0);
    }
};

class CGroupSummaryDetailSynopticItemView
{
public:
    QHBoxLayout* _Horizontal_Layout = nullptr;
    QGridLayout* _Grid_Layout = nullptr;
    CStaticLabel* _Gain_Label = nullptr;
    CStaticLabel* _Gain_Value = nullptr;
    CStaticLabel* _Gain_Label_dB = nullptr;
    CStaticLabel* _Dly_Label = nullptr;
    CStaticLabel* _Dly_Value = nullptr;
    CStaticLabel* _Dly_Label_MS = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CGroupSummaryDetailSynopticItemView"));
        form->resize(593, 336);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
        form->setWindowTitle(QCoreApplication::translate("CGroupSummaryDetailSynopticItemView", "Form"));
        _Horizontal_Layout = new QHBoxLayout(form);
        _Horizontal_Layout->setObjectName(QStringLiteral("_Horizontal_Layout"));
        _Horizontal_Layout->setSpacing(0);
        _Horizontal_Layout->setContentsMargins(0, 0, 0, 0);
        _Grid_Layout = new QGridLayout();
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setVerticalSpacing(0);
        _Grid_Layout->setContentsMargins(0, -1, -1, -1);
        const QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        const auto label = [&](const char* name, const char* text, bool value)
        {
            auto* widget = new CStaticLabel(form);
            widget->setObjectName(QString::fromLatin1(name));
            widget->setSizePolicy(policy);
            widget->setMargin(0);
            if (value)
                widget->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
            widget->setText(QCoreApplication::translate("CGroupSummaryDetailSynopticItemView", text));
            return widget;
        };
        _Grid_Layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
        _Gain_Label = label("_Gain_Label", "gain : ", false);
        _Grid_Layout->addWidget(_Gain_Label, 0, 1);
        _Gain_Value = label("_Gain_Value", "0", true);
        _Grid_Layout->addWidget(_Gain_Value, 0, 2);
        _Gain_Label_dB = label("_Gain_Label_dB", "dB", false);
        _Grid_Layout->addWidget(_Gain_Label_dB, 0, 3);
        _Grid_Layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
        _Dly_Label = label("_Dly_Label", "delay : ", false);
        _Grid_Layout->addWidget(_Dly_Label, 1, 1);
        _Dly_Value = label("_Dly_Value", "0", true);
        _Grid_Layout->addWidget(_Dly_Value, 1, 2);
        _Dly_Label_MS = label("_Dly_Label_MS", "ms", false);
        _Grid_Layout->addWidget(_Dly_Label_MS, 1, 3);
        _Horizontal_Layout->addLayout(_Grid_Layout);
    }
};

class CMeterSignalDetailSynopticItemView
{
public:
    QGridLayout* gridLayout = nullptr;
    CStaticLabel* _Source_Upper = nullptr;
    CStaticLabel* _Source_Left = nullptr;
    CMeterView* _Meter_In_Out = nullptr;
    CCompBaseLed* _Meter_Led = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CMeterSignalDetailSynopticItemView"));
        form->resize(401, 409);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
        form->setWindowTitle(QCoreApplication::translate("CMeterSignalDetailSynopticItemView", "Form"));
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        _Source_Upper = new CStaticLabel(form);
        _Source_Upper->setObjectName(QStringLiteral("_Source_Upper"));
        _Source_Upper->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
        _Source_Upper->setAlignment(Qt::AlignCenter);
        gridLayout->addWidget(_Source_Upper, 0, 1, 1, 1);
        _Source_Left = new CStaticLabel(form);
        _Source_Left->setObjectName(QStringLiteral("_Source_Left"));
        _Source_Left->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
        _Source_Left->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        _Source_Left->setMargin(0);
        gridLayout->addWidget(_Source_Left, 1, 0, 1, 1);
        _Meter_In_Out = new CMeterView(form);
        _Meter_In_Out->setObjectName(QStringLiteral("_Meter_In_Out"));
        _Meter_In_Out->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
        _Meter_In_Out->setMinimumSize(QSize(0, 0));
        gridLayout->addWidget(_Meter_In_Out, 1, 1, 2, 1);
        _Meter_Led = new CCompBaseLed(form);
        _Meter_Led->setObjectName(QStringLiteral("_Meter_Led"));
        _Meter_Led->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
        gridLayout->addWidget(_Meter_Led, 0, 2, 3, 1);
        gridLayout->setRowStretch(0, 1);
        gridLayout->setRowStretch(1, 2);
        gridLayout->setRowStretch(2, 1);
    }
};

class CInputAttenuationView
{
public:
    QVBoxLayout* _Main_Layout = nullptr;
    CStaticLabel* _Caption_Text = nullptr;
    QFrame* _Caption_Frame = nullptr;
    CSliderView* _Input_Attenuation_Slider = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CInputAttenuationView"));
        form->resize(52, 310);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
        form->setWindowTitle(QCoreApplication::translate("CInputAttenuationView", "Form"));
        _Main_Layout = new QVBoxLayout(form);
        _Main_Layout->setObjectName(QStringLiteral("_Main_Layout"));
        _Main_Layout->setSpacing(0);
        _Main_Layout->setContentsMargins(0, 0, 0, 0);
        _Caption_Text = new CStaticLabel(form);
        _Caption_Text->setObjectName(QStringLiteral("_Caption_Text"));
        _Caption_Text->setText(QCoreApplication::translate("CInputAttenuationView", "att"));
        _Main_Layout->addWidget(_Caption_Text, 0, Qt::AlignHCenter | Qt::AlignTop);
        _Caption_Frame = new QFrame(form);
        _Caption_Frame->setObjectName(QStringLiteral("_Caption_Frame"));
        _Caption_Frame->setFrameShape(QFrame::StyledPanel);
        _Caption_Frame->setFrameShadow(QFrame::Raised);
        _Main_Layout->addWidget(_Caption_Frame, 0, Qt::AlignHCenter);
        _Input_Attenuation_Slider = new CSliderView(form);
        _Input_Attenuation_Slider->setObjectName(QStringLiteral("_Input_Attenuation_Slider"));
        _Input_Attenuation_Slider->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding));
        _Input_Attenuation_Slider->setMinimumSize(QSize(0, 0));
        _Main_Layout->addWidget(_Input_Attenuation_Slider, 0, Qt::AlignHCenter);
    }
};

class CChecksDetailSynopticItemView
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    CBaseButton* _Chks_Test_Value = nullptr;
    CToggleButton* _Chks_Identify_Value = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CChecksDetailSynopticItemView"));
        form->resize(163, 24);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
        form->setWindowTitle(QCoreApplication::translate("CChecksDetailSynopticItemView", "Form"));
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(3);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        _Chks_Test_Value = new CBaseButton(form);
        _Chks_Test_Value->setObjectName(QStringLiteral("_Chks_Test_Value"));
        _Chks_Test_Value->setText(QCoreApplication::translate("CChecksDetailSynopticItemView", "T"));
        horizontalLayout->addWidget(_Chks_Test_Value, 0, Qt::AlignBottom);
        _Chks_Identify_Value = new CToggleButton(form);
        _Chks_Identify_Value->setObjectName(QStringLiteral("_Chks_Identify_Value"));
        _Chks_Identify_Value->setCheckable(false);
        _Chks_Identify_Value->setText(QCoreApplication::translate("CChecksDetailSynopticItemView", "I"));
        horizontalLayout->addWidget(_Chks_Identify_Value, 0, Qt::AlignBottom);
    }
};

class CTemperatureDetailSynopticItemView
{
public:
    QGridLayout* _Main_Layout = nullptr;
    CStaticLabel* _Label_Name = nullptr;
    CTemperatureImage* _Image = nullptr;
    CMeterView* _Temperature_Meter = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CTemperatureDetailSynopticItemView"));
        form->resize(164, 77);
        form->setWindowTitle(QCoreApplication::translate("CTemperatureDetailSynopticItemView", "Form"));
        _Main_Layout = new QGridLayout(form);
        _Main_Layout->setObjectName(QStringLiteral("_Main_Layout"));
        _Main_Layout->setSpacing(0);
        _Main_Layout->setContentsMargins(0, 0, 0, 0);
        _Label_Name = new CStaticLabel(form);
        _Label_Name->setObjectName(QStringLiteral("_Label_Name"));
        _Label_Name->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Label_Name->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        _Main_Layout->addWidget(_Label_Name, 0, 0, 1, 1);
        _Image = new CTemperatureImage(form);
        _Image->setObjectName(QStringLiteral("_Image"));
        _Image->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
        _Image->setMinimumSize(QSize(10, 10));
        _Main_Layout->addWidget(_Image, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignBottom);
        _Temperature_Meter = new CMeterView(form);
        _Temperature_Meter->setObjectName(QStringLiteral("_Temperature_Meter"));
        _Temperature_Meter->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
        _Main_Layout->addWidget(_Temperature_Meter, 1, 0, 1, 1);
    }
};

// The shared form of the temperature strips that fill a grid in code.
class CTemperatureStripForm
{
public:
    QGridLayout* _Grid_Layout = nullptr;

    void setupUi(QWidget* form, const char* name)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QString::fromLatin1(name));
        form->resize(164, 77);
        form->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum));
        form->setMinimumSize(QSize(0, 25));
        form->setWindowTitle(QCoreApplication::translate(name, "Form"));
        _Grid_Layout = new QGridLayout(form);
        _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
        _Grid_Layout->setSpacing(0);
        _Grid_Layout->setContentsMargins(0, 0, 0, 0);
    }
};

class CControlTemperatureDetailSynopticItemView : public CTemperatureStripForm
{
public:
    void setupUi(QWidget* form) { CTemperatureStripForm::setupUi(form, "CControlTemperatureDetailSynopticItemView"); }
};

class CAudioTemperatureDetailSynopticItemView : public CTemperatureStripForm
{
public:
    void setupUi(QWidget* form) { CTemperatureStripForm::setupUi(form, "CAudioTemperatureDetailSynopticItemView"); }
};

class CPresetDetailSynopticItemView
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* _Horizontal_Layout = nullptr;
    CStaticLabel* _Hpf_Label = nullptr;
    CStaticLabel* _Hpf_Preset_Units = nullptr;
    CStaticLabel* _Preset_Label_Inline = nullptr;
    CStaticLabel* _Preset_Label = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CPresetDetailSynopticItemView"));
        form->resize(283, 62);
        form->setWindowTitle(QCoreApplication::translate("CPresetDetailSynopticItemView", "Form"));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        _Horizontal_Layout = new QHBoxLayout();
        _Horizontal_Layout->setObjectName(QStringLiteral("_Horizontal_Layout"));
        _Horizontal_Layout->setSpacing(0);
        const auto label = [&](const char* name, const char* text, QSizePolicy::Policy horizontal)
        {
            auto* widget = new CStaticLabel(form);
            widget->setObjectName(QString::fromLatin1(name));
            widget->setSizePolicy(QSizePolicy(horizontal, QSizePolicy::Minimum));
            widget->setText(QCoreApplication::translate("CPresetDetailSynopticItemView", text));
            return widget;
        };
        _Hpf_Label = label("_Hpf_Label", "hpf", QSizePolicy::Minimum);
        _Horizontal_Layout->addWidget(_Hpf_Label);
        _Hpf_Preset_Units = label("_Hpf_Preset_Units", "Hz", QSizePolicy::Minimum);
        _Horizontal_Layout->addWidget(_Hpf_Preset_Units);
        _Preset_Label_Inline = label("_Preset_Label_Inline", "preset inline", QSizePolicy::Minimum);
        _Horizontal_Layout->addWidget(_Preset_Label_Inline);
        verticalLayout->addLayout(_Horizontal_Layout, 0);
        _Preset_Label = label("_Preset_Label", "preset", QSizePolicy::Expanding);
        verticalLayout->addWidget(_Preset_Label);
    }
};
}
