#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "synoptic_items/controller/ProjectJsonValues.h"

namespace
{
template <class Model>
Model* Checked(const QSharedPointer<Model>& model, const char* file, int line)
{
    if (model.isNull())
    {
        CASSERT_REPORT(file, line, "_Model != NULL");
        return nullptr;
    }
    return model.data();
}
}

// ---- CSynopticItemIdentityController

CSynopticItemIdentityController::CSynopticItemIdentityController(QSharedPointer<CSynopticItemIdentityModel> model)
    : _Model(std::move(model))
{
}

CSynopticItemIdentityModel* CSynopticItemIdentityController::IdentityModel() const
{
    return Checked(_Model, __FILE__, __LINE__);
}

SYNOPTIC_ITEM_CATEGORY CSynopticItemIdentityController::GetCategory() const
{
    const auto* model = IdentityModel();
    return model != nullptr ? model->GetCategory() : SYNOPTIC_ITEM_CATEGORY_UNDEF;
}

void CSynopticItemIdentityController::SetCategory(SYNOPTIC_ITEM_CATEGORY category)
{
    if (auto* model = IdentityModel())
        model->SetCategory(category);
}

SYNOPTIC_ITEM_PRODUCT CSynopticItemIdentityController::GetProduct() const
{
    const auto* model = IdentityModel();
    return model != nullptr ? model->GetProduct() : static_cast<SYNOPTIC_ITEM_PRODUCT>(-1);
}

void CSynopticItemIdentityController::SetProduct(SYNOPTIC_ITEM_PRODUCT product)
{
    auto* model = IdentityModel();
    if (model != nullptr && model->GetProduct() != product)
        model->SetProduct(product);
}

int CSynopticItemIdentityController::GetDeviceUserCounter() const
{
    const auto* model = IdentityModel();
    return model != nullptr ? model->GetDeviceUserCounter() : 0;
}

void CSynopticItemIdentityController::SetDeviceUserCounter(int counter)
{
    if (auto* model = IdentityModel())
        model->SetDeviceUserCounter(counter);
}

uint64_t CSynopticItemIdentityController::GetProductRevision() const
{
    const auto* model = IdentityModel();
    return model != nullptr ? model->GetProductRevision() : 0;
}

void CSynopticItemIdentityController::SetProductRevision(const unsigned long& revision)
{
    if (auto* model = IdentityModel())
        model->SetProductRevision(revision);
}

// ---- CDeviceSynopticItemIdentityController

CDeviceSynopticItemIdentityController::CDeviceSynopticItemIdentityController(
    QSharedPointer<CDeviceSynopticItemIdentityModel> model)
    : CSynopticItemIdentityController(model), _Model(model)
{
}

CDeviceSynopticItemIdentityModel* CDeviceSynopticItemIdentityController::DeviceIdentityModel() const
{
    return Checked(_Model, __FILE__, __LINE__);
}

QString CDeviceSynopticItemIdentityController::GetProductName() const
{
    const auto* model = DeviceIdentityModel();
    return model != nullptr ? model->GetProductName() : QString();
}

void CDeviceSynopticItemIdentityController::SetProductName(const QString& product_name)
{
    if (auto* model = DeviceIdentityModel())
    {
        model->SetProductName(product_name);
        emit ProductNameChanged(product_name);
    }
}

// ---- CCommDeviceSynopticItemIdentityController

CCommDeviceSynopticItemIdentityController::CCommDeviceSynopticItemIdentityController(
    QSharedPointer<CCommDeviceSynopticItemIdentityModel> model)
    : CDeviceSynopticItemIdentityController(model), _Model(model)
{
}

CCommDeviceSynopticItemIdentityModel* CCommDeviceSynopticItemIdentityController::CommIdentityModel() const
{
    return Checked(_Model, __FILE__, __LINE__);
}

#define VK_IDENTITY_ACCESSORS(Name, Type, Default)                                                                     \
    void CCommDeviceSynopticItemIdentityController::Set##Name(const Type& value)                                       \
    {                                                                                                                  \
        if (auto* model = CommIdentityModel())                                                                         \
            model->Set##Name(value);                                                                                   \
    }                                                                                                                  \
    Type CCommDeviceSynopticItemIdentityController::Get##Name() const                                                  \
    {                                                                                                                  \
        const auto* model = CommIdentityModel();                                                                       \
        return model != nullptr ? static_cast<Type>(model->Get##Name()) : (Default);                                   \
    }

VK_IDENTITY_ACCESSORS(UsbSerialNumber, QString, QString())
VK_IDENTITY_ACCESSORS(MacAddress, QString, QString())
VK_IDENTITY_ACCESSORS(IpAddress, QString, QString())
VK_IDENTITY_ACCESSORS(SubNetId, unsigned long, ULONG_MAX)
VK_IDENTITY_ACCESSORS(SlaveId, unsigned long, ULONG_MAX)
VK_IDENTITY_ACCESSORS(ControlUID, unsigned long, ULONG_MAX)
#undef VK_IDENTITY_ACCESSORS

void CCommDeviceSynopticItemIdentityController::SetDeviceInfoType(DeviceInfoBase::TYPE type)
{
    if (auto* model = CommIdentityModel())
        model->SetDeviceInfoType(type);
}

DeviceInfoBase::TYPE CCommDeviceSynopticItemIdentityController::GetDeviceInfoType() const
{
    const auto* model = CommIdentityModel();
    return model != nullptr ? model->GetDeviceInfoType() : DeviceInfoBase::TYPE_NUMBER;
}

void CCommDeviceSynopticItemIdentityController::SaveData(QJsonObject& json) const
{
    const auto* model = CommIdentityModel();
    if (model == nullptr)
        return;
    json.insert(MAC_ADDRESS_KEY, model->GetMacAddress());
    json.insert(IP_ADDRESS_KEY, model->GetIpAddress());
    json.insert(SUBNET_ID_KEY, static_cast<int32_t>(static_cast<uint32_t>(model->GetSubNetId())));
    json.insert(SLAVE_ID_KEY, static_cast<int32_t>(static_cast<uint32_t>(model->GetSlaveId())));
    json.insert(CONTROL_ID_KEY, static_cast<int32_t>(static_cast<uint32_t>(model->GetControlUID())));
    json.insert(DEVICE_INFO_TYPE_KEY, static_cast<int32_t>(model->GetDeviceInfoType()));
}

void CCommDeviceSynopticItemIdentityController::ReadData(QJsonObject& json)
{
    auto* model = CommIdentityModel();
    if (model == nullptr)
        return;
    const auto id = [&json](const QString& key)
    { return static_cast<uint64_t>(static_cast<int64_t>(ProjectJsonValues::ReadInt32(json.value(key)))); };
    if (json.contains(MAC_ADDRESS_KEY))
        model->SetMacAddress(json.value(MAC_ADDRESS_KEY).toString());
    if (json.contains(IP_ADDRESS_KEY))
        model->SetIpAddress(json.value(IP_ADDRESS_KEY).toString());
    if (json.contains(SUBNET_ID_KEY))
        model->SetSubNetId(id(SUBNET_ID_KEY));
    if (json.contains(SLAVE_ID_KEY))
        model->SetSlaveId(id(SLAVE_ID_KEY));
    if (json.contains(CONTROL_ID_KEY))
        model->SetControlUID(id(CONTROL_ID_KEY));
    if (json.contains(DEVICE_INFO_TYPE_KEY))
    {
        // A kind the program does not know reads as "no endpoint kind".
        const int32_t type = ProjectJsonValues::ReadInt32(json.value(DEVICE_INFO_TYPE_KEY));
        model->SetDeviceInfoType(type >= 0 && type < static_cast<int32_t>(DeviceInfoBase::TYPE_NUMBER)
                                     ? static_cast<DeviceInfoBase::TYPE>(type)
                                     : DeviceInfoBase::TYPE_NUMBER);
    }
}
