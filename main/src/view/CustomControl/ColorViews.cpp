#include "main/src/view/CustomControl/ColorViews.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <exception>

namespace
{
void PaintStyled(QWidget* widget)
{
    CCustomWidget::PaintStyleSheetLook(widget);
}
}

QList<QColor> CPanelColorPickerController::GetColorsList() const
{
    return CApplicationAppearanceHelper::GetInstance()->GetColorsList();
}

void CPanelColorPickerController::SetSelectedColor(const QColor& color)
{
    if (color == _Model.GetSelectedColor())
        return;
    _Model.SetSelectedColor(color);
    emit SelectionChanged();
}

void CPanelColorPickerController::SetCustomColor(int index, const QColor& color)
{
    CApplicationAppearanceHelper::GetInstance()->SetColor(index, color);
    if (color != _Model.GetSelectedColor())
    {
        _Model.SetSelectedColor(color);
        emit SelectionChanged();
    }
    emit CustomizeColorChanged();
}

CColorBoxView::CColorBoxView(QWidget*) : QWidget(nullptr) {}

void CColorBoxView::SetColor(const QColor& color)
{
    if (color == _Color)
        return;
    _Color = color;
    setStyleSheet(QStringLiteral("background: %1").arg(color.name(QColor::HexRgb)));
}

void CColorBoxView::SetSelectedStatus(bool status)
{
    if (!_Selectable || status == _Selected_Status)
        return;
    _Selected_Status = status;
    UpdatePropertiesSelection();
    emit SelectionChanged();
}

void CColorBoxView::ClearSelection()
{
    _Selected_Status = false;
    UpdatePropertiesSelection();
}

void CColorBoxView::UpdatePropertiesSelection()
{
    setProperty(SELECTION_PROPERTY, _Selected_Status ? 1 : 0);
    QStyle* curr_style = style();
    CASSERT(curr_style != NULL);
    if (curr_style == nullptr)
        return;
    curr_style->unpolish(this);
    curr_style->polish(this);
}

void CColorBoxView::mousePressEvent(QMouseEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    if (event->buttons() == Qt::LeftButton && _Selectable && !_Selected_Status)
    {
        _Selected_Status = true;
        UpdatePropertiesSelection();
        emit SelectionChanged();
    }
}

void CColorBoxView::paintEvent(QPaintEvent*)
{
    PaintStyled(this);
}

const char* const CColorsWindowBoxView::_Color_Index_Property = "Color_Index";
const char* const CColorsWindowBoxView::_Color_Customize_Property = "Color_Picker_Customize_Color_Button";

CColorsWindowBoxView::CColorsWindowBoxView(QWidget* parent)
    : CChildWidgetBaseView(parent), _Customize_Button(new QToolButton(this))
{
    setParent(parent);
    _Grid_Layout.setContentsMargins(10, 6, 0, 6);
    _Grid_Layout.setSpacing(6);
    setLayout(&_Grid_Layout);
}

void CColorsWindowBoxView::Initialize(CPanelColorPickerController* controller)
{
    CASSERT(controller != NULL);
    _Controller = controller;
    int row = 0;
    int column = 0;
    try
    {
        const QList<QColor> preview_colors = controller != nullptr ? controller->GetColorsList() : QList<QColor>();
        CASSERT(preview_colors.count() > 0);
        const int count = qMin(preview_colors.count(), MAX_COLORS);
        for (int i = 0; i < count; ++i)
        {
            if (i % 8 == 0 && i != 0)
            {
                _Grid_Layout.addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
                ++row;
                column = 0;
            }
            auto* box = new CColorBoxView(this);
            box->setParent(this);
            connect(box, &CColorBoxView::SelectionChanged, this, &CColorsWindowBoxView::ManageSelectionChanged);
            box->SetColor(preview_colors[i]);
            box->setProperty(_Color_Index_Property, i);
            if (preview_colors[i] == controller->GetSelectedColor())
                box->SetSelectedStatus(true);
            _Grid_Layout.addWidget(box, row, column);
            ++column;
        }
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
    _Customize_Button->setObjectName(QLatin1String(_Color_Customize_Property));
    _Customize_Button->setText(QStringLiteral("..."));
    connect(_Customize_Button, &QToolButton::clicked, this, &CColorsWindowBoxView::ManageCustomizeColor);
    _Grid_Layout.addWidget(_Customize_Button, row, column);
}

QColor CColorsWindowBoxView::GetCurrentColor() const
{
    return _Current_Selection != nullptr ? _Current_Selection->GetColor() : QColor();
}

void CColorsWindowBoxView::ManageSelectionChanged()
{
    QObject* obj = sender();
    CASSERT(obj != NULL);
    auto* box = qobject_cast<CColorBoxView*>(obj);
    if (box == nullptr)
        return;
    if (_Current_Selection != nullptr && _Current_Selection != box)
        _Current_Selection->ClearSelection();
    _Current_Selection = box->GetSelectedStatus() ? box : nullptr;
    if (_Controller != nullptr)
        _Controller->SetSelectedColor(box->GetSelectedStatus() ? box->GetColor() : QColor());
}

void CColorsWindowBoxView::ManageCustomizeColor()
{
    CASSERT(_Current_Selection != NULL);
    if (_Current_Selection == nullptr)
        return;
    _Custom_Color_Dialog_Opened = true;
    const QColor color = QColorDialog::getColor(_Current_Selection->GetColor(), nullptr,
                                                QStringLiteral("Customize Color"), QColorDialog::DontUseNativeDialog);
    if (color.isValid())
    {
        _Current_Selection->SetColor(color);
        if (_Controller != nullptr)
            _Controller->SetCustomColor(_Current_Selection->property(_Color_Index_Property).toInt(), color);
    }
    _Custom_Color_Dialog_Opened = false;
}

void CColorsWindowBoxView::mousePressEvent(QMouseEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->button() == Qt::LeftButton)
        setFocus(Qt::OtherFocusReason);
}

void CColorsWindowBoxView::paintEvent(QPaintEvent*)
{
    PaintStyled(this);
}

void CColorWidget::SetBackground(QColor color)
{
    _Background = color;
    setStyleSheet(QStringLiteral("background: %1; border-style: none;").arg(color.name(QColor::HexRgb)));
}

CPanelColorPickerView::CPanelColorPickerView(QWidget* parent)
    : QWidget(parent), _Preview(new CColorBoxView(this)), _Layout(new QGridLayout(this))
{
    _Layout->setContentsMargins(0, 0, 0, 0);
    _Layout->setSpacing(0);
}

void CPanelColorPickerView::Initialize(CPanelColorPickerController* controller)
{
    CASSERT(controller != NULL);
    if (controller == nullptr)
        return;
    _Controller = controller;
    connect(controller, &CPanelColorPickerController::SelectionChanged, this,
            &CPanelColorPickerView::ManageColorSelectionChanged);
    connect(controller, &CPanelColorPickerController::CustomizeColorChanged, this,
            &CPanelColorPickerView::ManageCustomizeColorChanged);
    ShwoColorPicker();
    UpdateColorBoxColor();
}

void CPanelColorPickerView::ShwoColorPicker()
{
    CASSERT(_Controller != NULL);
    CASSERT(parentWidget() != NULL);
    try
    {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(10, 5, 0, 5);
        row->setSpacing(0);
        _Preview->setObjectName(QStringLiteral("Color_Picker_Preview"));
        _Preview->setParent(this);
        row->addWidget(_Preview);
        row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        _Layout->addLayout(row, 0, 0);
        _Colors_Window = new CColorsWindowBoxView(this);
        _Colors_Window->Initialize(_Controller);
        _Layout->addWidget(_Colors_Window, 1, 0);
    }
    catch (const std::exception& e)
    {
        CASSERT_REPORT(__FILE__, __LINE__, e.what());
    }
}

void CPanelColorPickerView::UpdateColorBoxColor()
{
    if (_Controller != nullptr)
        _Preview->SetColor(_Controller->GetSelectedColor());
}

void CPanelColorPickerView::ManageColorSelectionChanged()
{
    UpdateColorBoxColor();
}

void CPanelColorPickerView::ManageCustomizeColorChanged()
{
    _Colors_Window = nullptr;
}

void CPanelColorPickerView::paintEvent(QPaintEvent*)
{
    PaintStyled(this);
}
