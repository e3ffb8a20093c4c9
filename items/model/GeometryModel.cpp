#include "items/model/GeometryModel.h"

#include "common/utils/DbgAssert.h"

bool CGeometryModel::AddSingleStyleModelToContainer(ITEM_STYLE style, QSharedPointer<CStyleModel> model)
{
    if (_Style_Model_Container.contains(style))
    {
        CASSERT_FALSE();
        return false;
    }
    _Style_Model_Container.insert(style, model);
    return true;
}

QSharedPointer<CStyleModel> CGeometryModel::GetSingleStyleModelFromContainer(ITEM_STYLE style) const
{
    return _Style_Model_Container.value(style);
}
