#include "constants/BrandFilter.h"

#include "common/utils/DbgAssert.h"
#include "constants/Brands.h"

QList<quint16> GetBrandFilter(quint16 brand_id)
{
    const auto it = BRAND_FILTER_MAP.constFind(brand_id);
    if (it == BRAND_FILTER_MAP.constEnd())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "BRAND_FILTER_MAP.contains(brand_id)");
        return {};
    }
    return it.value();
}

bool IsBrandOffered(quint16 brand_selection, quint16 product_brand_id)
{
    return GetBrandFilter(brand_selection).contains(product_brand_id);
}
