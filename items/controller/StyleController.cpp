#include "items/controller/StyleController.h"

#include "common/utils/DbgAssert.h"

CStyleController::CStyleController(QSharedPointer<CStyleModel> model, ITEM_STYLE style, double edge_width,
                                   const QColor& edge_color, const QColor& filling_color)
    : _Model(std::move(model))
{
    Initialize(style, edge_width, edge_color, filling_color);
}

CStyleController::CStyleController(QSharedPointer<CStyleModel> model) : _Model(std::move(model))
{
    Initialize();
}

bool CStyleController::HasModel() const
{
    if (_Model.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL");
        return false;
    }
    return true;
}

void CStyleController::Initialize()
{
    if (HasModel())
        Initialize(_Model->GetStyle(), _Model->GetEdgeWidth(), _Model->GetEdgeColor(), _Model->GetFillingColor());
}

void CStyleController::Initialize(ITEM_STYLE style)
{
    if (HasModel())
        Initialize(style, _Model->GetEdgeWidth(), _Model->GetEdgeColor(), _Model->GetFillingColor());
}

void CStyleController::Initialize(ITEM_STYLE style, double edge_width)
{
    if (HasModel())
        Initialize(style, edge_width, _Model->GetEdgeColor(), _Model->GetFillingColor());
}

void CStyleController::Initialize(ITEM_STYLE style, double edge_width, const QColor& edge_color)
{
    if (HasModel())
        Initialize(style, edge_width, edge_color, _Model->GetFillingColor());
}

void CStyleController::Initialize(ITEM_STYLE style, double edge_width, const QColor& edge_color,
                                  const QColor& filling_color)
{
    SetStyle(style);
    SetEdgeWidth(edge_width);
    SetEdgeColor(edge_color);
    SetFillingColor(filling_color);
}

QColor CStyleController::GetEdgeColor() const
{
    return HasModel() ? _Model->GetEdgeColor() : QColor();
}

QColor CStyleController::GetFillingColor() const
{
    return HasModel() ? _Model->GetFillingColor() : QColor();
}

double CStyleController::GetEdgeWidth() const
{
    return HasModel() ? _Model->GetEdgeWidth() : 0.0;
}

ITEM_STYLE CStyleController::GetStyle() const
{
    return HasModel() ? _Model->GetStyle() : ITEM_STYLE::UNDEF;
}

void CStyleController::SetEdgeColor(const QColor& color)
{
    if (!HasModel())
        return;
    _Model->SetEdgeColor(color);
    emit EdgeColorChanged(_Model->GetStyle());
}

void CStyleController::SetEdgeWidth(double width)
{
    if (!HasModel())
        return;
    _Model->SetEdgeWidth(width);
    emit EdgeWidthChanged(_Model->GetStyle());
}

void CStyleController::SetFillingColor(const QColor& color)
{
    if (!HasModel())
        return;
    _Model->SetFillingColor(color);
    emit FillingColorChanged(_Model->GetStyle());
}

void CStyleController::SetStyle(ITEM_STYLE style)
{
    if (style == ITEM_STYLE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "style != ITEM_STYLE::UNDEF");
    if (HasModel())
        _Model->SetStyle(style);
}
