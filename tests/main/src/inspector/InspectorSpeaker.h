#pragma once

// A current-generation loudspeaker for the inspector's tests: the test loudspeaker's parameters
// (main mute, three ways, gain, delay, polarity, two presets, equaliser) under any product, plus
// the blocks an inspector parameter needs that the model lacks, and a coupled status.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"

namespace inspectortest
{
class CInspectorSpeaker : public vktest::CTestSpeaker
{
public:
    CInspectorSpeaker(int uid, SYNOPTIC_ITEM_PRODUCT product, bool coupled = false)
        : vktest::CTestSpeaker(uid), _Coupled(coupled)
    {
        // The item keeps the uid; the product decides what the inspector offers.
        GetIdentityController()->SetProduct(product);
    }

    bool GetCoupledStatus() override { return _Coupled; }

    int Block(int block_type) const { return GetBlockID(B(block_type)); }
    void SetStatus(OBJECT_TYPE_ID type, int block_type, int value)
    {
        GetDataObject<CStatusDataObjectController>(type, Block(block_type))->SetObjectStatus(value);
    }
    void SetMicroseconds(int block_type, double value)
    {
        GetDataObject<CRealDataObjectController>(DELAY_OBJ_TYPE_ID, Block(block_type))->SetObjectValue(value);
    }

private:
    bool _Coupled;
};
}
