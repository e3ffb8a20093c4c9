#pragma once

#include "global/SynopticItemsProduct.h"

#include <QList>
#include <QMap>
#include <QString>

// The catalogue's data: built once, read-only afterwards.
namespace ProductTable
{
const QList<ItemsInformations::DEVICES_DESCRIPTION>& Rows();
const QMap<ItemsInformations::SYNOPTIC_ITEM_PRODUCT_FAMILY, QString>& FamilyNames();
}
