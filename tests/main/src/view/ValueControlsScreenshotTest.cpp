// Screenshots of the meters, scales, sliders, the main knob, list panels and collapsable boxes in
// both skins, for a look by eye (kept by CI as artefacts). Only pixels show the gradient stops,
// the bar thickness, the knob's gradients and division lines and the drop shadows.
#include "common/res/src/CommonMainKnob.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "constants/IconResources.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MeterController.h"
#include "main/src/controller/PanelListController.h"
#include "main/src/controller/SliderController.h"
#include "main/src/view/CollapsableWidgetPanelListBox.h"
#include "main/src/view/CustomControl/CollapsableWidget.h"
#include "main/src/view/CustomControl/CollapsableWidgetCollection.h"
#include "main/src/view/CustomControl/MeterElemetsView.h"
#include "main/src/view/CustomControl/MeterView.h"
#include "main/src/view/CustomControl/PanelListCellWidgetBase.h"
#include "main/src/view/CustomControl/ScaleView.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "main/src/view/CustomControl/SliderView.h"
#include "main/src/view/PanelListView.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using Model = CGlobalSettingsModel;

namespace
{
constexpr double NONE = CScaleController::NO_SPECIAL_VALUE;

// Controllers live as long as the shot that shows them.
struct CKeep
{
    std::vector<QSharedPointer<QObject>> _Objects;
    std::vector<std::unique_ptr<CCommonMainKnobController>> _Knobs;
};

struct SHOT
{
    const char* name;
    std::function<QWidget*(CKeep&)> make;
    // Run once the shot is shown (values that need the widget's size).
    std::function<void(QWidget*, CKeep&)> settle;
};

struct METER_CASE
{
    CMeterModel::METER_TYPE type;
    double min, max, step, value;
};

const std::vector<METER_CASE> METERS{{CMeterModel::AUDIO_LEVEL_METER, -40, 10, 10, -4},
                                     {CMeterModel::AUDIO_LEVEL_METER, -60, 0, 20, -14},
                                     {CMeterModel::GAIN_REDUCTION_METER, -20, 0, 5, -8},
                                     {CMeterModel::TEMPERATURE_METER, 0, 100, 25, 62}};

QWidget* Meters(CKeep& keep, CMeterModel::LAYOUT layout)
{
    auto* host = new QWidget;
    QBoxLayout* box = layout == CMeterModel::VERTICAL ? static_cast<QBoxLayout*>(new QHBoxLayout(host))
                                                      : static_cast<QBoxLayout*>(new QVBoxLayout(host));
    for (const METER_CASE& c : METERS)
    {
        QSharedPointer<CMeterController> meter(new CMeterController());
        meter->SetMeterType(c.type);
        meter->SetLayout(layout);
        meter->GetScaleController()->SetScaleValues(c.min, c.max, c.step, NONE, 0);
        keep._Objects.push_back(meter);
        auto* view = new CMeterView(host);
        if (layout == CMeterModel::VERTICAL)
            view->setFixedSize(40, 220);
        else
            view->setFixedSize(260, 34);
        view->Initialize(meter);
        meter->SetValue(c.value);
        box->addWidget(view);
    }
    return host;
}

void SettleMeters(QWidget* host, CKeep&)
{
    for (CMeterElementBarView* bar : host->findChildren<CMeterElementBarView*>())
        bar->UpdateValue();
}

QWidget* Scales(CKeep& keep)
{
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    QSharedPointer<CScaleController> column(new CScaleController());
    column->SetLayout(CScaleModel::VERTICAL);
    column->SetScaleValues(-20, 0, 1, NONE, 0);
    QSharedPointer<CScaleController> row(new CScaleController());
    row->SetLayout(CScaleModel::HORIZONTAL);
    row->SetScaleValues(-60, 0, 5, NONE, 0);
    row->SetCustomScaleText(-60, QString::fromUtf8("-\u221E"));
    keep._Objects.push_back(column);
    keep._Objects.push_back(row);
    auto* vertical = new CScaleElementView(host);
    vertical->Initialize(column);
    vertical->setFixedSize(30, 200);
    auto* horizontal = new CScaleElementView(host);
    horizontal->Initialize(row);
    horizontal->setFixedSize(300, 20);
    layout->addWidget(vertical);
    layout->addWidget(horizontal, 0, Qt::AlignTop);
    return host;
}

QWidget* Sliders(CKeep& keep)
{
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    QSharedPointer<CSliderController> gain(new CSliderController());
    gain->SetLayout(CSliderModel::VERTICAL);
    gain->GetScaleController()->SetScaleValues(-60, 12, 12, NONE, 1);
    gain->GetScaleController()->SetCustomScaleText(-60, QString::fromUtf8("-\u221E"));
    gain->SetLayoutSpacing(QSize(4, 4));
    QSharedPointer<CSliderController> threshold(new CSliderController());
    threshold->SetLayout(CSliderModel::HORIZONTAL);
    threshold->GetScaleController()->SetScaleValues(-40, 0, 10, NONE, 0);
    keep._Objects.push_back(gain);
    keep._Objects.push_back(threshold);
    auto* vertical = new CSliderView(host);
    vertical->setFixedSize(60, 220);
    vertical->Initialize(gain);
    gain->UpdateValue(-12.3);
    auto* horizontal = new CSliderView(host);
    horizontal->setFixedSize(240, 50);
    horizontal->Initialize(threshold);
    threshold->UpdateValue(-25);
    layout->addWidget(vertical);
    layout->addWidget(horizontal, 0, Qt::AlignTop);
    return host;
}

QWidget* Knob(CKeep& keep)
{
    auto* host = new QWidget;
    host->setFixedSize(230, 230);
    keep._Knobs.emplace_back(new CCommonMainKnobController());
    CCommonMainKnobController* knob = keep._Knobs.back().get();
    knob->Initialize();
    const QStringList icons{ICON_KNOB_BUTTON_ITEM_ON, ICON_KNOB_BUTTON_GROUP_ON, ICON_CREATE_GROUP_ON,
                            ICON_ENTER_IN_GROUP_ON,   ICON_AUTO_GROUPING_ON,     ICON_ARC_DELAY_ON,
                            ICON_ADD_ITEM_ON,         ICON_MATCHING_ITEM_ON};
    for (int index = 0; index < icons.size(); ++index)
        knob->AddButton(icons.at(index), static_cast<unsigned short>(index));
    knob->AddCentralButton(ICON_EYE_ON, 100);
    auto* view = new CCommonMainKnobView(host);
    view->Initialize(knob);
    view->move(30, 30);
    knob->InitializeRect(QRect(0, 0, 170, 170));
    knob->GetCentralButtonsStruct().at(0)->SetVisible(true);
    return host;
}

// The view's first resize rebuilt the buttons: the highlights come after it.
void SettleKnob(QWidget*, CKeep& keep)
{
    CCommonMainKnobController* knob = keep._Knobs.back().get();
    knob->SetToolbarViewStatus(true);
    knob->GetButtonsStruct().at(3)->SetHightLightStatus(true);
    emit knob->Refresh();
}

QWidget* List(CKeep& keep)
{
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    QSharedPointer<CPanelListController> texts(new CPanelListController());
    keep._Objects.push_back(texts);
    texts->AddColumnWidth(140);
    texts->AddColumnWidth(90);
    texts->AddColumnWidth(70);
    texts->EnableRowsDividerLine(true);
    const QStringList names{"Front left", "Front right", "Centre fill", "Sub array", "Delay tower"};
    for (int row = 0; row < names.size(); ++row)
    {
        CPanelListItemInfo name;
        name._Item_Row = row;
        name._Item_Col = 0;
        name._Text = names.at(row);
        name._Icon_Name = row % 2 == 0 ? ICON_APPLY_ON : ICON_CANCEL_ON;
        name._Selected = row == 2;
        texts->AddItem(name);
        CPanelListItemInfo model = name;
        model._Icon_Name.clear();
        model._Item_Col = 1;
        model._Text = QStringLiteral("Model %1").arg(row + 10);
        model._Upper_Case = true;
        texts->AddItem(model);
        CPanelListItemInfo address = model;
        address._Item_Col = 2;
        address._Text = QStringLiteral("10.0.0.%1").arg(row + 20);
        address._Upper_Case = false;
        address._Enabled = row != 4;
        texts->AddItem(address);
    }
    auto* table = new CPanelListView(host);
    table->Initialize(texts);
    table->FillList(true);
    table->setFixedSize(320, 130);

    QSharedPointer<CPanelListController> cells(new CPanelListController());
    keep._Objects.push_back(cells);
    cells->AddColumnWidth(160);
    cells->SetAllRowsHeight(30);
    cells->SetDragAndDropManagement(true, true);
    for (int row = 0; row < 4; ++row)
    {
        auto* cell = new CPanelListCellWidgetBase();
        cell->setText(QStringLiteral("  Slot %1").arg(row + 1));
        cell->SetHighLightStatus(true);
        cell->SetBorderSize(row == 1 ? 2 : 0);
        CPanelListItemInfo info;
        info._Item_Row = row;
        info._Item_Col = 0;
        info._Cell_Widget = cell;
        info._Selected = row == 1;
        cells->AddItem(info);
    }
    auto* targets = new CPanelListView(host);
    targets->Initialize(cells);
    targets->FillList(true);
    targets->setFixedSize(170, 130);
    layout->addWidget(table);
    layout->addWidget(targets);
    return host;
}

void SettleList(QWidget* host, CKeep&)
{
    for (CPanelListView* list : host->findChildren<CPanelListView*>())
    {
        if (list->GetController()->GetDragAndDropManagement())
        {
            list->GetController()->SetDragAndDropCustomHighLight({{0, 3}});
            list->HighlightItemByFixedPosition();
        }
    }
}

QWidget* Boxes(CKeep& keep)
{
    auto* host = new QWidget;
    host->setFixedSize(420, 330);
    auto* layout = new QVBoxLayout(host);
    auto* collection = new CCollapsableWidgetCollection();
    const QStringList titles{"Control unit 1", "Control unit 2", "Warehouse"};
    for (int index = 0; index < titles.size(); ++index)
    {
        QSharedPointer<CPanelListController> controller(new CPanelListController());
        keep._Objects.push_back(controller);
        controller->SetStretchLastHColumn(true);
        for (int row = 0; row < 3; ++row)
        {
            CPanelListItemInfo info;
            info._Item_Row = row;
            info._Item_Col = 0;
            info._Text = QStringLiteral("Device %1.%2").arg(index + 1).arg(row + 1);
            info._Selected = row == 0;
            controller->AddItem(info);
        }
        auto* list = new CPanelListView();
        list->Initialize(controller);
        list->FillList(true);
        auto* box = new CCollapsableWidgetPanelListBox(list, controller);
        auto* box_layout = new QVBoxLayout(box);
        box_layout->setContentsMargins(0, 0, 0, 0);
        box_layout->addWidget(list);
        auto* widget = new CCollapsableWidget();
        const QString second = QStringLiteral("%1 devices").arg(3);
        widget->SetHeaderName(&titles.at(index), &second);
        widget->SetIcon(ICON_APPLY_ON);
        widget->SetChildWidget(box);
        widget->SetSelectableStatus(true);
        CCollapsableWidget::BORDERS_STYLE borders;
        borders.Right = index == 2 ? QColor(255, 154, 0) : QColor(Qt::transparent);
        widget->SetBorderColor(borders);
        widget->SetCollapsedStatus(index != 1, true);
        collection->AddWidget(widget);
        if (index == 0)
            widget->SetSelectedStatus(true, true);
    }
    collection->FillCollection();
    layout->addWidget(collection);
    return host;
}

const std::vector<SHOT>& Shots()
{
    static const std::vector<SHOT> shots{
        {"meters_vertical", [](CKeep& keep) { return Meters(keep, CMeterModel::VERTICAL); }, SettleMeters},
        {"meters_horizontal", [](CKeep& keep) { return Meters(keep, CMeterModel::HORIZONTAL); }, SettleMeters},
        {"scales_crowded", Scales, nullptr},
        {"sliders", Sliders, nullptr},
        {"main_knob", Knob, SettleKnob},
        {"panel_lists", List, SettleList},
        {"collapsable_boxes", Boxes, nullptr},
    };
    return shots;
}
}

TEST(ValueControlsScreenshotTest, BothSkins)
{
    const QString folder = QStringLiteral(VK_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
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
            CKeep keep;
            QWidget host;
            host.setObjectName("_Shot_Host");
            host.setAttribute(Qt::WA_StyledBackground);
            host.setStyleSheet(QStringLiteral("QWidget#_Shot_Host { background: %1; }").arg(background.name()));
            auto* layout = new QVBoxLayout(&host);
            QWidget* widget = shot.make(keep);
            layout->addWidget(widget);
            host.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 5000)) << shot.name;
            if (shot.settle)
                shot.settle(widget, keep);
            QCoreApplication::processEvents();
            const QPixmap picture = host.grab();
            ASSERT_FALSE(picture.isNull()) << shot.name;
            const QString file = QStringLiteral("%1/%2_%3.png")
                                     .arg(folder, skin == Model::DARK_APPLICATION_SKIN ? "dark" : "light", shot.name);
            ASSERT_TRUE(picture.save(file, "PNG")) << file.toStdString();
            ++written;
        }
    }
    CSkinSettings::Uninstall();
    settings->SetApplicationSkin(Model::DARK_APPLICATION_SKIN);
    EXPECT_EQ(written, static_cast<int>(Shots().size()) * 2);
}
