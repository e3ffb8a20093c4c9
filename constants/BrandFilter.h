#pragma once

#include <QList>
#include <QString>

// The brand ids offered under a brand selection. A selection that is not a key of
// BRAND_FILTER_MAP is a programming error: it is reported and offers nothing.
QList<quint16> GetBrandFilter(quint16 brand_id);

// True when products of the brand are offered under the selection (false, with the report,
// for an unknown selection).
bool IsBrandOffered(quint16 brand_selection, quint16 product_brand_id);
