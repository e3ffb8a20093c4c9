#include "common/res/src/ItemViewActivation.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "items/model/SynopticItemTypes.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/ColorViews.h"
#include "main/src/view/CustomControl/ControlForms.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "main/src/view/CustomControl/RoundProgressBar.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/CustomControl/ValueEditors.h"
#include "tests/support/AssertExpectation.h"
#include "tests/support/ModalAnswer.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include <gtest/gtest.h>

using Model = CGlobalSettingsModel;

namespace
{
CGlobalSettingsController* Settings()
{
    return CGlobalSettingsController::GetInstance();
}

// A project as the toolbar sees it.
class CProject : public CControlOperationStatus::IProvider
{
public:
    bool IsKivonControlOperationInProgress() const override { return _Operation; }
    int GetSynopticItemsNumber() const override { return static_cast<int>(_Types.size()); }
    int GetSynopticItemsNumberByItemProduct(quint32 product) const override
    {
        return static_cast<int>(_Products.count(product));
    }
    bool HasSynopticItemOfType(int item_type) const override { return _Types.count(item_type) > 0; }
    bool HasLoudspeakerWithBlockType(int block_type) const override { return _Blocks.count(block_type) > 0; }

    bool _Operation = false;
    std::multiset<int> _Types;
    std::multiset<quint32> _Products;
    std::set<int> _Blocks;
};

class ToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CControlOperationStatus::GetInstance()->SetProvider(&_Project);
        Settings()->SetEnvironmentMode(Model::ITEMS_ENVIRONMENT);
    }
    void TearDown() override
    {
        CControlOperationStatus::GetInstance()->SetProvider(nullptr);
        Settings()->SetShowModeStatus(false);
        Settings()->SetGlobalMute(false);
    }
    CProject _Project;
};
}

TEST_F(ToolbarTest, EnablingTable)
{
    struct PROJECT_CASE
    {
        const char* name;
        std::function<void(CProject&)> fill;
        bool show_mode;
        // eye, inspector, store all, global mute, discovery, Dante discovery
        std::array<bool, 6> enabled;
    };
    const std::vector<PROJECT_CASE> cases{
        {"empty project", [](CProject&) {}, false, {false, false, false, false, true, true}},
        {"loudspeaker with block type 94",
         [](CProject& p)
         {
             p._Types.insert(int(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM));
             p._Blocks.insert(94);
         },
         false,
         {true, true, true, true, true, true}},
        {"Dante control item",
         [](CProject& p)
         {
             p._Types.insert(int(SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM));
             p._Products.insert(0x800004);
         },
         false,
         {true, true, false, false, true, false}},
        {"show mode on",
         [](CProject& p)
         {
             p._Types.insert(int(SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM));
             p._Blocks.insert(94);
         },
         true,
         {true, true, false, false, false, false}},
    };
    for (const PROJECT_CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        _Project = CProject();
        c.fill(_Project);
        Settings()->SetShowModeStatus(c.show_mode);
        CEyeToolbarButton eye;
        CInspectorToolbarButton inspector;
        CStoreAllToolbarButton store_all;
        CGlobalMuteToolbarButton mute;
        mute.Initialize();
        CDiscoveryToolbarButton discovery;
        discovery.UpdateStatus();
        CDiscoveryDanteToolbarButton dante;
        dante.UpdateStatus();
        const std::array<bool, 6> enabled{eye.isEnabled(),  inspector.isEnabled(), store_all.isEnabled(),
                                          mute.isEnabled(), discovery.isEnabled(), dante.isEnabled()};
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(discovery.isHidden(), c.show_mode);
    }
}

TEST_F(ToolbarTest, ControlUnitOperationGreysOutFollowingButtons)
{
    _Project._Types.insert(int(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM));
    CDiscoveryToolbarButton discovery;
    CEyeToolbarButton eye;
    _Project._Operation = true;
    discovery.SetEnabled(true);
    EXPECT_FALSE(discovery.isEnabled());
    eye.ManageSynopticItemsProjectChanged();
    EXPECT_TRUE(eye.isEnabled()) << "the eye does not follow operations";
    _Project._Operation = false;
    CControlOperationStatus::GetInstance()->EmitRefreshEventTimeDataChanged(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return discovery.isEnabled(); }, 5000)) << "queued refresh";
    discovery.SetAutoUpdateStatus(false);
    _Project._Operation = true;
    discovery.UpdateButton();
    EXPECT_TRUE(discovery.isEnabled());
}

TEST_F(ToolbarTest, MuteAndPadlockIconsFollowTheSettings)
{
    CGlobalMuteToolbarButton mute;
    mute.Initialize();
    CPadlockToolbarButton padlock;
    padlock.Initialize();
    EXPECT_EQ(mute.property(CGlobalMuteToolbarButton::STATUS_PROPERTY).toInt(), 2);
    EXPECT_EQ(padlock.property(CPadlockToolbarButton::STATUS_PROPERTY).toInt(), 2);
    Settings()->SetGlobalMute(true);
    Settings()->SetShowModeStatus(true);
    EXPECT_EQ(mute.property(CGlobalMuteToolbarButton::STATUS_PROPERTY).toInt(), 1);
    EXPECT_EQ(padlock.property(CPadlockToolbarButton::STATUS_PROPERTY).toInt(), 1);
    CPopUpToolbarButton popup;
    EXPECT_TRUE(popup.GetCustomDrawCheckedStatus());
}

TEST(IndexSelectorTest, BodyAndArrowGeometry)
{
    CIndexSelector selector;
    selector.setStyleSheet("min-width: 0; max-width: 500px; min-height: 0; max-height: 500px;");
    selector.setFixedSize(60, 25);
    selector.SetArrowOrientationType(CIndexSelector::ARROW_RIGHT);
    EXPECT_EQ(selector.GetButtonRect(), QRect(QPoint(0, 0), QPoint(49, 24)));
    const QPolygonF right = selector.GetButtonArrowPath().toFillPolygon();
    EXPECT_EQ(right.first(), QPointF(59, 13)) << "the tip";
    selector.SetArrowOrientationType(CIndexSelector::ARROW_LEFT);
    EXPECT_EQ(selector.GetButtonRect(), QRect(QPoint(10, 0), QPoint(59, 24)));
    EXPECT_EQ(selector.GetButtonArrowPath().toFillPolygon().first(), QPointF(0, 13));
    selector.SetArrowOrientationType(CIndexSelector::ARROW_BOTTOM);
    EXPECT_EQ(selector.GetButtonRect(), QRect(QPoint(0, 0), QPoint(59, 14)));
    EXPECT_EQ(selector.GetButtonArrowPath().toFillPolygon().first(), QPointF(29, 24));
    selector.SetArrowOrientationType(CIndexSelector::NO_ARROW);
    EXPECT_TRUE(selector.GetButtonArrowPath().isEmpty());
    vktest::CExpectAssert expected("false");
    EXPECT_TRUE(selector.GetButtonRect().isNull());
}

TEST(RoundProgressBarTest, CentreTexts)
{
    struct TEXT_CASE
    {
        QString format;
        double min;
        double max;
        double value;
        int decimals;
        QString text;
    };
    const std::vector<TEXT_CASE> cases{
        {"%p%", 0, 100, 25, 1, "25.0%"}, {"%r", 0, 8, 3, 0, "3/8"}, {"%m", 0, 8, 3, 0, "9"},
        {"%v", 0, 8, 3, 2, "3.00"},      {"%p%", 5, 5, 5, 0, "0%"},
    };
    for (const TEXT_CASE& c : cases)
    {
        QRoundProgressBar gauge;
        gauge.setFormat(c.format);
        gauge.setDecimals(c.decimals);
        gauge.setRange(c.min, c.max);
        gauge.setValue(c.value);
        EXPECT_EQ(gauge.valueToText(gauge.value()), c.text) << c.format.toStdString();
    }
    QRoundProgressBar gauge;
    EXPECT_EQ(gauge.valueToText(gauge.value()), "25.0%") << "the initial state";
    gauge.setRange(10, 0);
    EXPECT_EQ(gauge.minimum(), 0);
    EXPECT_EQ(gauge.value(), 10) << "clamped into the swapped range";
}

TEST(RoundProgressBarTest, ArcFromTheMinimumAndNoneForAZeroRange)
{
    QRoundProgressBar gauge;
    gauge.setRange(0, 100);
    gauge.setValue(50.0);
    EXPECT_DOUBLE_EQ(gauge.ArcLength(50), 180);
    gauge.setRange(50, 150);
    EXPECT_DOUBLE_EQ(gauge.ArcLength(100), 180) << "measured from the minimum";
    gauge.setRange(5, 5);
    EXPECT_DOUBLE_EQ(gauge.ArcLength(5), 0);
    gauge.resize(64, 64);
    EXPECT_FALSE(gauge.grab().isNull()) << "paints without a value arc";
}

TEST(UnitLabelsTest, SymbolsFollowTheSettings)
{
    Settings()->SetApplicationLenghtMeasureUnit(Model::APPLICATION_LENGHT_MEASURE_UNIT::METER);
    Settings()->SetApplicationTemperatureMeasureUnit(Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::CELSIUS);
    CLenghtMeasureUnitLabel length;
    CTemperatureMeasureUnitLabel temperature;
    EXPECT_EQ(length.text(), "m");
    EXPECT_EQ(temperature.text(), QString(QChar(0x00B0)) + "C");
    Settings()->SetApplicationLenghtMeasureUnit(Model::APPLICATION_LENGHT_MEASURE_UNIT::FEET);
    Settings()->SetApplicationTemperatureMeasureUnit(Model::APPLICATION_TEMPERATURE_MEASURE_UNIT::FAHRENHEIT);
    EXPECT_EQ(length.text(), "ft");
    EXPECT_EQ(temperature.text(), QString(QChar(0x00B0)) + "F");
}

TEST(OnePurposeControlsTest, StyleSheetClassNamesAndCheckability)
{
    struct CLASS_CASE
    {
        std::function<QAbstractButton*()> make;
        const char* name;
        bool checkable;
    };
    const std::vector<CLASS_CASE> cases{
        {[] { return new CMuteButton; }, "CMuteButton", true},
        {[] { return new CCompactMuteButton; }, "CCompactMuteButton", true},
        {[] { return new CGoOnlineButton; }, "CGoOnlineButton", true},
        {[] { return new CIdentifyButton; }, "CIdentifyButton", false},
        {[] { return new CEqByPassButton; }, "CEqByPassButton", false},
        {[] { return new CTabPageButton; }, "CTabPageButton", true},
    };
    for (const CLASS_CASE& c : cases)
    {
        std::unique_ptr<QAbstractButton> button(c.make());
        EXPECT_STREQ(button->metaObject()->className(), c.name);
        EXPECT_EQ(button->isCheckable(), c.checkable) << c.name;
    }
    CModelLabel model("<b>Loud</b>");
    EXPECT_EQ(model.textFormat(), Qt::PlainText);
}

TEST(OnePurposeControlsTest, ToggleButtonTexts)
{
    CToggleButton toggle;
    toggle.setText("own");
    EXPECT_EQ(toggle.text(), "own");
    toggle.SetEnabledText("ON");
    toggle.SetDisabledText("OFF");
    EXPECT_EQ(toggle.text(), "OFF");
    toggle.setChecked(true);
    EXPECT_EQ(toggle.text(), "ON");
    const double padding = CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue("var(base_padding)");
    EXPECT_EQ(toggle.sizeHint().width(), QFontMetrics(toggle.font()).horizontalAdvance("OFF") + int(2 * padding));
}

namespace
{
class CHostWindow : public QWidget, public IActivatableItemView
{
public:
    void ActivateWidget() override { ++_Activations; }
    int _Activations = 0;
};
}

TEST(ActivationTest, FocusInsideAnItemViewActivatesIt)
{
    CHostWindow host;
    auto* neutral = new QLineEdit(&host);
    auto* button = new CBaseButton(&host);
    auto* edit = new CEditRealValue(&host);
    auto* radio = new CRadioButton(&host);
    host.show();
    QApplication::setActiveWindow(&host);
    for (QWidget* widget : std::initializer_list<QWidget*>{button, edit, radio})
    {
        neutral->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return neutral->hasFocus(); }, 5000));
        const int before = host._Activations;
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 5000));
        EXPECT_EQ(host._Activations, before + 1) << widget->metaObject()->className();
    }
}

TEST(PanelControlsTest, TabHeaderButtonsAndMuteAllPanel)
{
    CPanelTabHeaderView header;
    const QString text = "save";
    CTabPageButton* button = header.AddCustomButton(4, &text, nullptr, true);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isCheckable());
    EXPECT_FALSE(button->GetShowModeManager()->IsShowModeManaged());
    QSignalSpy clicked(&header, &CCommonPanelTabHeaderView::NotifyButtonClickChanged);
    Settings()->SetShowModeStatus(true);
    EXPECT_TRUE(button->isEnabled()) << "excluded: usable in show mode";
    QTest::mouseClick(button, Qt::LeftButton);
    Settings()->SetShowModeStatus(false);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 4);

    CMuteAllPanel panel;
    QSignalSpy unmute(&panel, &CMuteAllPanel::UnMuteAllButtonPressed);
    QTest::mousePress(panel.GetButton(), Qt::LeftButton);
    EXPECT_EQ(unmute.count(), 1);
    EXPECT_EQ(panel.GetButton()->objectName(), "_UnMute_All_Button");
}

TEST(RadioButtonTest, IndicatorImageAndPlace)
{
    EXPECT_EQ(CRadioButton::IndicatorImage(true, true), ":/icons/radio_on_checked.png");
    EXPECT_EQ(CRadioButton::IndicatorImage(false, false), ":/icons/radio_off_unchecked.png");
    EXPECT_EQ(CRadioButton::IndicatorTarget(QRect(QPoint(2, 3), QPoint(14, 15))), QRect(2, 3, 13, 13));
}

TEST(ColorPickerTest, PaletteSelectionAndCustomisation)
{
    CPanelColorPickerController controller;
    const QList<QColor> palette = controller.GetColorsList();
    ASSERT_GE(palette.size(), 16);
    controller.SetSelectedColor(palette[3]);
    QWidget parent;
    CPanelColorPickerView view(&parent);
    view.Initialize(&controller);
    CColorsWindowBoxView* window = view.GetColorsWindow();
    ASSERT_NE(window, nullptr);
    const QList<CColorBoxView*> boxes = window->GetBoxes();
    ASSERT_EQ(boxes.size(), 15);
    int row = -1, column = -1, span_r = 0, span_c = 0;
    QGridLayout* grid = window->GetGridLayout();
    grid->getItemPosition(grid->indexOf(window->GetCustomizeButton()), &row, &column, &span_r, &span_c);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 7) << "seven squares and the button on the second row";
    EXPECT_EQ(window->GetCurrentColor(), palette[3]);
    EXPECT_EQ(view.GetPreview()->GetColor(), palette[3]);

    QSignalSpy selection(&controller, &CPanelColorPickerController::SelectionChanged);
    CColorBoxView* fifth = nullptr;
    for (CColorBoxView* box : boxes)
        if (box->property(CColorsWindowBoxView::_Color_Index_Property).toInt() == 5)
            fifth = box;
    ASSERT_NE(fifth, nullptr);
    fifth->show();
    QTest::mouseClick(fifth, Qt::LeftButton);
    EXPECT_EQ(controller.GetSelectedColor(), palette[5]);
    EXPECT_EQ(view.GetPreview()->GetColor(), palette[5]);
    EXPECT_EQ(fifth->property(CColorBoxView::SELECTION_PROPERTY).toInt(), 1);
    EXPECT_EQ(selection.count(), 1);

    const QColor custom(12, 34, 56);
    QSignalSpy customised(&controller, &CPanelColorPickerController::CustomizeColorChanged);
    vktest::CModalAnswer dialog(
        [&](QWidget* shown)
        {
            auto* colours = qobject_cast<QColorDialog*>(shown);
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(colours->windowTitle(), "Customize Color");
            colours->setCurrentColor(custom);
            colours->accept();
        });
    window->ManageCustomizeColor();
    EXPECT_TRUE(dialog.Answered());
    EXPECT_EQ(controller.GetColorsList()[5], custom);
    EXPECT_EQ(controller.GetSelectedColor(), custom);
    EXPECT_EQ(customised.count(), 1);
    CApplicationAppearanceHelper::GetInstance()->SetColor(5, palette[5]);
}
