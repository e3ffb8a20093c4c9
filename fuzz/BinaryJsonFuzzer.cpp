// The reading side of the application's JSON documents on arbitrary bytes: the nesting guard,
// then, for what it lets through, Qt's validating reader and the object's fingerprint.
#include "fuzz/FuzzSupport.h"

#include "utility/BinaryJsonGuard.h"
#include "utility/JSonHelper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkfuzz::Prepare();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (CBinaryJsonGuard::Check(bytes, 64) != CBinaryJsonGuard::CHECK_OK)
        return 0;
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    if (document.isObject())
        CJSonHelper().CalculateMD5JSon(document.object());
    return 0;
}
