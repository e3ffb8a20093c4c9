#include "main/src/view/CustomControl/PanelListCellWidgetBase.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>

#include <exception>

const QString CPanelListCellWidgetBase::Drag_And_Drop_Data_Property = QStringLiteral("Drag_And_Drop_Data_Property");

namespace
{
QColor SkinColor(const char* variable)
{
    return CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QString::fromLatin1(variable));
}
}

CPanelListCellWidgetBase::CPanelListCellWidgetBase(QWidget* parent)
    : CStaticLabel(parent), _Selection_Brush(SkinColor("var(selection)"), Qt::SolidPattern),
      _Round_Radius(CApplicationAppearanceHelper::GetInstance()->GetRoundSelectionRect()),
      _Highlight_Brush(SkinColor("var(global_color_33)"), Qt::SolidPattern)
{
}

void CPanelListCellWidgetBase::Select(bool status)
{
    if (status == _Selection_Status)
        return;
    _Selection_Status = status;
    update();
}

void CPanelListCellWidgetBase::SetRowCol(int row, int column)
{
    _Row = row;
    _Col = column;
}

bool CPanelListCellWidgetBase::CreateLayout()
{
    if (_Layout)
        return true;
    _Layout.reset(new QGridLayout());
    CASSERT(_Layout != NULL);
    if (!_Layout)
        return false;
    _Layout->setSpacing(0);
    _Layout->setContentsMargins(2, 1, 2, 1);
    setLayout(_Layout.data());
    return true;
}

void CPanelListCellWidgetBase::AddWidgetItem(QWidget* item, int row, int column, Qt::Alignment alignment)
{
    CASSERT(item != NULL);
    if (item == nullptr)
        return;
    try
    {
        if (CreateLayout())
            _Layout->addWidget(item, row, column, alignment);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CPanelListCellWidgetBase::AddLayout(QBoxLayout* layout, int row, int column, Qt::Alignment alignment)
{
    CASSERT(layout != NULL);
    if (layout == nullptr)
        return;
    try
    {
        if (CreateLayout())
            _Layout->addLayout(layout, row, column, alignment);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CPanelListCellWidgetBase::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (_Highlight_During_Drop_Enabled && _Highlight_Active)
        {
            painter.setBrush(_Highlight_Brush);
            painter.drawRoundedRect(QRectF(0, 0, width(), height()), _Round_Radius, _Round_Radius);
        }
        else if (_Selection_Status)
        {
            QRectF rect(0, 0, width(), height());
            if (_Border_Size > 0)
            {
                painter.setPen(QPen(_Selection_Brush.color(), 1));
                rect = QRectF(_Border_Size, _Border_Size, width() - 2 * _Border_Size, height() - 2 * _Border_Size);
            }
            painter.setBrush(_Selection_Brush);
            painter.drawRoundedRect(rect, _Round_Radius, _Round_Radius);
        }
    }
    CStaticLabel::paintEvent(event);
}

void CPanelListCellWidgetBase::ManageHighlightDuringDropOperation(CPanelListCellWidgetBase* item, bool reset_status)
{
    if (!_Highlight_During_Drop_Enabled)
        return;
    if (item != this && !reset_status)
        return;
    const bool active = item == this;
    if (active == _Highlight_Active)
        return;
    _Highlight_Active = active;
    update();
}

void CPanelListCellWidgetBase::ManageDragAndDropAction(CPanelListCellWidgetBase* item)
{
    if (!_Drag_And_Drop_Enabled)
        return;
    const bool target = item == this;
    if (target == _Drag_Target)
        return;
    _Drag_Target = target;
    update();
}

void CPanelListCellWidgetBase::DrawOnImage(QPixmap& pixmap, bool with_selection, double opacity)
{
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setOpacity(opacity);
    const bool selection = _Selection_Status;
    if (!with_selection)
        _Selection_Status = false;
    render(&painter, QPoint(0, 0), QRegion(0, 0, width(), height()), QWidget::DrawChildren);
    _Selection_Status = selection;
}
