#pragma once

#include "global/SynopticItemsProduct.h"
#include "synoptic_items/model/SynopticItemDefinitions.h"

#include <QSharedPointer>
#include <QVector>

#include <functional>

class CSynopticItemController;

// How the item of each product is made: the product's controller class, the kind of device its
// items report and how the product reaches the item. A device family supplies the builder of
// each of its controller classes (RegisterBuilder); the table itself only grows by rows.
struct PRODUCT_ITEM_CREATOR
{
    enum MADE_BY
    {
        PLAIN = 0,                  // the class's constructor fixes the product
        PRODUCT_TO_CONSTRUCTOR = 1, // one class for several products: the product goes to the constructor
        SET_PRODUCT_AFTER = 2,      // one class for several products: SetProduct after construction
        CONTROL_MODEL = 3,          // a network-control unit, reached from its control-unit model too
        DANTE_CONTROL = 4           // the Dante control
    };

    SYNOPTIC_ITEM_PRODUCT product;
    const char* catalogue_key;
    const char* controller_class;
    COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind;
    MADE_BY made_by;
    int control_model; // the control-unit model for CONTROL_MODEL rows, else -1
};

namespace ProductItemCreators
{
// Builds an item of the class with the uid for the product (the class applies the product as its
// row says). Returns null when it cannot.
using BUILDER = std::function<QSharedPointer<CSynopticItemController>(int uid, SYNOPTIC_ITEM_PRODUCT product)>;

// Every product with a creator, in product order.
const QVector<PRODUCT_ITEM_CREATOR>& Table();
// The row of a product; null when the product has no creator.
const PRODUCT_ITEM_CREATOR* Find(SYNOPTIC_ITEM_PRODUCT product);
// The product of a control-unit model (0 to 6); UNDEF_PRODUCT for any other model.
SYNOPTIC_ITEM_PRODUCT ProductOfControlModel(int control_model);

// The builder of a controller class; an empty builder withdraws it. Event-loop thread.
void RegisterBuilder(const char* controller_class, BUILDER builder);
// The builder of the product's class; empty when the product has no row or its family has not
// registered the class.
BUILDER BuilderOf(SYNOPTIC_ITEM_PRODUCT product);
}
