// The reading side of the application's JSON documents on arbitrary bytes: the nesting guard,
// then, for what it lets through, Qt's validating reader and the object's fingerprint.
// With VK_FUZZ_WRITE_SEEDS=<folder> it writes its seed corpus instead: documents of the kinds the
// application reads (a project-like envelope, an equaliser and a compressor, arrays at the nesting
// bound and one level past it).
#include "fuzz/FuzzSupport.h"

#include "utility/BinaryJsonGuard.h"
#include "utility/JSonHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
QJsonArray Nested(int depth)
{
    // append, not QJsonArray{array}: clang takes a braced copy for the copy constructor.
    QJsonArray array;
    for (int i = 1; i < depth; ++i)
    {
        QJsonArray outer;
        outer.append(array);
        array = outer;
    }
    return array;
}

void WriteSeeds(const char* folder)
{
    QJsonArray filters;
    for (int i = 0; i < 4; ++i)
        filters.append(QJsonObject{
            {"frequency", 100.0 * (i + 1)}, {"gain", -3.5 + i}, {"q", 0.71}, {"type", i}, {"by_pass", i == 2}});
    const QJsonObject equaliser{{"filters", filters}, {"name", QStringLiteral("Stage \u00e9t\u00e9")}};
    const QJsonObject compressor{{"threshold", -12.0}, {"ratio", 4.0},          {"attack_time", 5.0},
                                 {"hold_time", 0.0},   {"release_time", 200.0}, {"make_up_gain", 2.0},
                                 {"by_pass", false}};
    // The bound the application reads with: one document just within it, one just past it.
    const int bound = CBinaryJsonGuard::MAX_NESTING_DEPTH;
    const std::vector<std::pair<std::string, QByteArray>> seeds = {
        {"project", QJsonDocument(QJsonObject{{"buffer", QJsonObject{{"equaliser", equaliser},
                                                                     {"compressor", compressor},
                                                                     {"nothing", QJsonObject()}}},
                                              {"j_son_key", "key"},
                                              {"buffer_crc", "0123456789abcdef"}})
                        .toBinaryData()},
        {"equaliser", QJsonDocument(equaliser).toBinaryData()},
        {"compressor", QJsonDocument(compressor).toBinaryData()},
        // An empty top-level container has no binary form (Qt writes nothing): one level down.
        {"empty-buffer", QJsonDocument(QJsonObject{{"buffer", QJsonObject()}}).toBinaryData()},
        {"array", QJsonDocument(QJsonArray{1, QJsonArray{2}, "three"}).toBinaryData()},
        {"at-the-bound", QJsonDocument(Nested(bound)).toBinaryData()},
        {"past-the-bound", QJsonDocument(Nested(bound + 1)).toBinaryData()},
    };
    for (const auto& seed : seeds)
        vkfuzz::WriteSeed(folder, seed.first,
                          std::vector<uint8_t>(seed.second.constData(), seed.second.constData() + seed.second.size()));
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("VK_FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkfuzz::Prepare();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // The application's own bound, so what passes here is what Qt's reader gets in the product.
    if (CBinaryJsonGuard::Check(bytes) != CBinaryJsonGuard::CHECK_OK)
        return 0;
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    if (document.isObject())
        CJSonHelper().CalculateMD5JSon(document.object());
    return 0;
}
