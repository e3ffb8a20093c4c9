// Screenshots of every control of the widget set in both skins, enabled, disabled and in show
// mode, for a look by eye (kept by CI as artefacts; not compared pixel by pixel). The skins are
// switched through the settings store, as the application does.
#include "common/res/src/CommonForms.h"
#include "common/res/src/CommonPanelTabHeaderView.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelShowStyledColorsView.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/ColorViews.h"
#include "main/src/view/CustomControl/Leds.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "main/src/view/CustomControl/RoundProgressBar.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/CustomControl/ValueEditors.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using Model = CGlobalSettingsModel;

namespace
{
struct SHOT
{
    const char* name;
    std::function<QWidget*()> make;
};

template <typename T>
T* Text(T* widget, const char* text)
{
    widget->setText(QString::fromLatin1(text));
    return widget;
}

template <typename T>
T* Checked(T* widget)
{
    widget->setCheckable(true);
    widget->setChecked(true);
    return widget;
}

QWidget* Row(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

CDynamicBaseLed* Lamp(int status)
{
    auto* led = new CDynamicBaseLed;
    led->Initialize(CDynamicBaseLed::GENERIC_PROPERTY_NAME, status);
    return led;
}

CCompBaseLed* CompressionLamp(COMPRESSION_LEVEL_STATUS level)
{
    auto* led = new CCompBaseLed;
    led->Initialize(0, 0, -3);
    led->ManageLedStatusUpdating(level);
    return led;
}

const std::vector<SHOT>& Shots()
{
    static const std::vector<SHOT> shots{
        {"base_button", [] { return Text(new CBaseButton, "Apply all"); }},
        {"apply_cancel",
         [] {
             return Row({new CApplyButton, new CCancelButton});
         }},
        {"tab_page_buttons",
         [] {
             return Row({Checked(Text(new CCommonTabPageButton, "Page one")), Text(new CTabPageButton, "Page two")});
         }},
        {"tool_button_checked",
         []
         {
             auto* button = Checked(new CCommonBaseToolButton);
             button->SetCustomDrawCheckedStatus(true);
             button->setFixedSize(56, 56);
             return button;
         }},
        {"check_boxes",
         []
         {
             auto* status = Checked(new CCommonCheckBox);
             status->setProperty(CCommonCheckBox::VALUE_STATUS_PROPERTY, 1);
             auto* coloured = Checked(new CCommonCheckBox);
             coloured->SetCheckColor(QColor(161, 186, 23));
             return Row({new CCommonCheckBox, Checked(new CCommonCheckBox), status, coloured});
         }},
        {"labels_and_line",
         []
         {
             auto* column = new QWidget;
             auto* layout = new QVBoxLayout(column);
             layout->addWidget(Text(new CStaticLabel, "Static label"));
             layout->addWidget(new CSeparatorLine);
             layout->addWidget(Text(new CModelLabel, "Model 12-A"));
             layout->addWidget(Text(new CCompactLabel, "compact"));
             layout->addWidget(new CLenghtMeasureUnitLabel);
             layout->addWidget(new CTemperatureMeasureUnitLabel);
             return column;
         }},
        {"popup_title", [] { return Text(new CPopUpTitle, "Panel title"); }},
        {"line_edits",
         []
         {
             auto* real = new CEditRealValue;
             real->SetRange(-10, 10, 1);
             real->SetEditValue(2.5, false);
             auto* ip = new CEditIpValue;
             ip->SetTextOnEdit("192.168.1.10");
             auto* text = new CEditStringValue;
             text->SetTextOnEdit("Front left");
             auto* password = new CPasswordLineEdit;
             password->setText("secret");
             password->SetLockingPasswordCharactersConstraintsPatternString("[a-z]{1,8}$");
             return Row({real, ip, text, password});
         }},
        {"gain_and_ratio",
         []
         {
             static const QList<SpinButtonSteps::LIMITS> steps{{10, 1}, {100, 10}};
             auto* gain = new CLineEditContainer;
             gain->Initialize<CEditGainValue>(&steps, 100, 0, true, false, "dB");
             gain->GetEdit()->SetRange(-80, 12, 1);
             gain->GetEdit()->SetEditValue(-80, false);
             auto* ratio = new CLineEditContainer;
             ratio->Initialize<CEditRatioValue>(&steps, 100, 0, false, false, QString());
             ratio->GetEdit()->SetRange(1, 20, 1);
             ratio->GetEdit()->SetEditValue(20, false);
             return Row({gain, ratio});
         }},
        {"int_spin",
         []
         {
             auto* spin = new CCommonEditIntSpinButton;
             spin->SetRange(0, 10);
             spin->SetSpinBoxButtonValue(1);
             spin->SetEditValue(4);
             return spin;
         }},
        {"lamps",
         []
         {
             return Row({new CBaseLed, CompressionLamp(COMPRESSION_ABSENT), CompressionLamp(COMPRESSION_LOW),
                         CompressionLamp(COMPRESSION_MEDIUM), CompressionLamp(COMPRESSION_HIGH), Lamp(0), Lamp(1),
                         Lamp(2), Lamp(10), Lamp(32), new CLedWidget});
         }},
        {"one_purpose_buttons",
         []
         {
             return Row({Checked(Text(new CMuteButton, "Mute")), Checked(Text(new CSoloButton, "Solo")),
                         Checked(Text(new CInvertPhaseButton, "Inv")), Checked(Text(new CPhaseButton, "Ph")),
                         Checked(Text(new CIdentifyButton, "Identify")), Text(new CDiscoveryButton, "Discover"),
                         new CCompactMuteButton, Checked(new CCompactSoloButton)});
         }},
        {"toggle_button",
         []
         {
             auto* toggle = new CToggleButton;
             toggle->SetEnabledText("On");
             toggle->SetDisabledText("Off");
             auto* on = new CToggleButton;
             on->SetEnabledText("On");
             on->SetDisabledText("Off");
             on->setChecked(true);
             return Row({toggle, on});
         }},
        {"index_selectors",
         []
         {
             auto* left = new CIndexSelector;
             left->InitButtonText("1");
             left->setFixedWidth(60);
             auto* right = new CIndexSelector;
             right->InitButtonText("2");
             right->SetArrowOrientationType(CIndexSelector::ARROW_RIGHT);
             right->setFixedWidth(60);
             right->setCheckable(true);
             right->setChecked(true);
             auto* bottom = new CIndexSelector;
             bottom->InitButtonText("3");
             bottom->SetArrowOrientationType(CIndexSelector::ARROW_BOTTOM);
             bottom->setFixedSize(60, 35);
             return Row({left, right, bottom});
         }},
        {"group_widgets",
         []
         {
             auto* colour = new CGroupColorWidget;
             colour->SetBackground(QColor(255, 154, 0));
             return Row({new CItemLitsGroupButton, new CEqualizerGroupButton, colour, new CTemperatureImage});
         }},
        {"radio_buttons",
         [] {
             return Row({Text(new CRadioButton, "First"), Checked(Text(new CRadioButton, "Second"))});
         }},
        {"toolbar_buttons",
         []
         {
             auto* mute = new CGlobalMuteToolbarButton;
             mute->Initialize();
             auto* padlock = new CPadlockToolbarButton;
             padlock->Initialize();
             auto* popup = Checked(Text(new CPopUpToolbarButton, "Items"));
             return Row({new CDiscoveryToolbarButton, new CDiscoveryDanteToolbarButton, new CEyeToolbarButton,
                         new CFullZoomToolbarButton, new CInspectorToolbarButton, new CStoreAllToolbarButton, mute,
                         padlock, popup, new CLogoButton});
         }},
        {"tab_header",
         []
         {
             auto* header = new CPanelTabHeaderView;
             const QString first = "General", second = "Network", save = "Save";
             header->AddTabButton(1, &first, nullptr);
             header->AddTabButton(2, &second, nullptr);
             header->AddSpacer(0);
             header->AddCustomButton(3, &save, nullptr, false);
             header->SetButtonChecked(true, 1);
             header->resize(400, 40);
             return header;
         }},
        {"overlay",
         []
         {
             auto* base = new QWidget;
             base->setFixedSize(300, 200);
             Text(new CBaseButton(base), "Underneath")->move(20, 20);
             auto* overlay = new COverlayWidget(base);
             overlay->resize(base->size());
             overlay->SetIconString(":/icons/info.png");
             overlay->SetTextString("Device is updating, please wait");
             return base;
         }},
        {"mute_all_panel", [] { return new CMuteAllPanel; }},
        {"round_gauges",
         []
         {
             auto* ring = new QRoundProgressBar;
             ring->setFixedSize(80, 80);
             ring->setDataColors({{0.0, QColor(186, 241, 69)}, {1.0, QColor(255, 0, 0)}});
             ring->setValue(60.0);
             auto* pie = new QRoundProgressBar;
             pie->setFixedSize(80, 80);
             pie->setBarStyle(QRoundProgressBar::PieStyle);
             pie->setFormat("%r");
             pie->setDecimals(0);
             pie->setRange(0, 8);
             pie->setValue(3.0);
             auto* line = new QRoundProgressBar;
             line->setFixedSize(80, 80);
             line->setBarStyle(QRoundProgressBar::LineStyle);
             line->setMaxScaleAngle(270);
             return Row({ring, pie, line});
         }},
        {"colour_picker",
         []
         {
             static CPanelColorPickerController controller;
             auto* host = new QWidget;
             auto* layout = new QVBoxLayout(host);
             auto* picker = new CPanelColorPickerView(host);
             layout->addWidget(picker);
             picker->Initialize(&controller);
             return host;
         }},
        {"message_question",
         []
         {
             return new CPanelMessageView("Varkel Net", "Save the project before closing?",
                                          CPanelMessageView::APPLY_BUTTON | CPanelMessageView::CANCEL_BUTTON,
                                          ":/icons/question.png", CPanelMessageView::CANCEL_BUTTON, nullptr, true);
         }},
        {"assertion_panel", [] { return new CPanelAssertView("/src/SliderView.cpp", 57, "value >= 0"); }},
        {"debug_level", [] { return new CPanelDebugLevelView; }},
        {"transparent_panel",
         []
         {
             auto* panel = new CTransparentPanelView;
             panel->setFixedSize(120, 60);
             return panel;
         }},
        {"styled_colours", [] { return new CPanelShowStyledColorsView; }},
    };
    return shots;
}

enum STATE
{
    ENABLED,
    DISABLED,
    SHOW_MODE
};
}

TEST(ScreenshotTest, EveryControlInBothSkinsAndStates)
{
    const QString folder = QStringLiteral(VK_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetApplicationLenghtMeasureUnit(Model::APPLICATION_LENGHT_MEASURE_UNIT::METER);
    settings->SetApplicationTemperatureMeasureUnit(Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::CELSIUS);
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
    CSkinSettings::Install();
    int written = 0;
    for (const Model::APPLICATION_SKIN skin : {Model::DARK_APPLICATION_SKIN, Model::LIGHT_APPLICATION_SKIN})
    {
        settings->SetApplicationSkin(skin);
        const QColor background =
            CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(main_background)"));
        ASSERT_TRUE(background.isValid());
        for (const SHOT& shot : Shots())
        {
            for (const STATE state : {ENABLED, DISABLED, SHOW_MODE})
            {
                settings->SetShowModeStatus(state == SHOW_MODE);
                QWidget host;
                host.setObjectName("_Shot_Host");
                host.setAttribute(Qt::WA_StyledBackground);
                host.setStyleSheet(QStringLiteral("QWidget#_Shot_Host { background: %1; }").arg(background.name()));
                auto* layout = new QVBoxLayout(&host);
                QWidget* widget = shot.make();
                layout->addWidget(widget);
                if (state == DISABLED)
                    widget->setEnabled(false);
                host.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000)) << shot.name;
                const QPixmap picture = host.grab();
                ASSERT_FALSE(picture.isNull()) << shot.name;
                static const char* const STATES[] = {"enabled", "disabled", "show_mode"};
                const QString file =
                    QStringLiteral("%1/%2_%3_%4.png")
                        .arg(folder, skin == Model::DARK_APPLICATION_SKIN ? "dark" : "light", shot.name, STATES[state]);
                ASSERT_TRUE(picture.save(file, "PNG")) << file.toStdString();
                ++written;
            }
        }
    }
    settings->SetShowModeStatus(false);
    CSkinSettings::Uninstall();
    EXPECT_EQ(written, static_cast<int>(Shots().size()) * 6);
}

// The light skin changes what the widgets paint: a skin switch through the settings reaches the
// sheets and the painted colours.
TEST(ScreenshotTest, SkinSwitchReachesTheControls)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
    CSkinSettings::Install();
    CApplyButton button;
    button.show();
    const QImage dark = button.grab().toImage();
    const QColor dark_disabled =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(button_disabled)"));
    settings->SetApplicationSkin(Model::LIGHT_APPLICATION_SKIN);
    const QColor light_disabled =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(button_disabled)"));
    EXPECT_NE(button.grab().toImage(), dark);
    EXPECT_EQ(dark_disabled.alpha(), 0x7F);
    EXPECT_EQ(light_disabled.alpha(), 0xCF);
    CSkinSettings::Uninstall();
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
}
