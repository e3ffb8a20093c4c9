#include "utility/BinaryJsonGuard.h"
#include "tests/utility/BinaryJsonBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{
// n arrays nested in one another, built with Qt's own classes (append, not QJsonArray{inner}:
// clang takes a braced copy for the copy constructor).
QJsonArray Nested(int n)
{
    QJsonArray inner;
    for (int i = 1; i < n; ++i)
    {
        QJsonArray outer;
        outer.append(inner);
        inner = outer;
    }
    return inner;
}
}

// The hand-made layout is the one Qt writes: a shallow document built by hand reads back in Qt.
TEST(BinaryJsonGuard, HandMadeDocumentsAreQtDocuments)
{
    const QByteArray bytes = vktest::BufferDocument(vktest::NestedArrays(3));
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    ASSERT_TRUE(document.isObject());
    EXPECT_EQ(document.object(), (QJsonObject{{"buffer", Nested(3)}}));
    EXPECT_EQ(bytes, QJsonDocument(QJsonObject{{"buffer", Nested(3)}}).toBinaryData());
}

TEST(BinaryJsonGuard, DocumentsQtWritesPassUpToTheDepthBound)
{
    QJsonArray wide;
    for (int i = 0; i < 500; ++i)
        wide.append(QJsonObject{{"index", i}, {"name", QStringLiteral("entry %1").arg(i)}, {"empty", QJsonArray()}});
    const QJsonObject project{{"items", wide}, {"nothing", QJsonObject()}, {"text", "\u00e9t\u00e9"}, {"n", 1.5}};

    struct CASE
    {
        const char* name;
        QByteArray bytes;
        CBinaryJsonGuard::CHECK_RESULT expected;
    };
    const int bound = CBinaryJsonGuard::MAX_NESTING_DEPTH;
    const CASE cases[] = {
        {"a project-like document", QJsonDocument(QJsonObject{{"buffer", project}}).toBinaryData(),
         CBinaryJsonGuard::CHECK_OK},
        {"a top-level array", QJsonDocument(QJsonArray{1, QJsonArray{2}}).toBinaryData(), CBinaryJsonGuard::CHECK_OK},
        {"at the bound", QJsonDocument(Nested(bound)).toBinaryData(), CBinaryJsonGuard::CHECK_OK},
        {"one level more", QJsonDocument(Nested(bound + 1)).toBinaryData(), CBinaryJsonGuard::CHECK_TOO_DEEP},
        {"at the bound inside an object", vktest::BufferDocument(vktest::NestedArrays(bound - 1)),
         CBinaryJsonGuard::CHECK_OK},
        {"70,000 levels", vktest::BufferDocument(vktest::NestedArrays(70000)), CBinaryJsonGuard::CHECK_TOO_DEEP},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBinaryJsonGuard::Check(c.bytes), c.expected);
    }
    EXPECT_EQ(CBinaryJsonGuard::Check(QJsonDocument(Nested(10)).toBinaryData(), 9), CBinaryJsonGuard::CHECK_TOO_DEEP);
}

TEST(BinaryJsonGuard, DamagedAndSharedStorageIsMalformed)
{
    const QByteArray good = vktest::BufferDocument(vktest::NestedArrays(4));
    auto with_word = [&](int at, uint32_t value)
    {
        QByteArray bytes = good;
        QByteArray word;
        vktest::PutWord(word, value);
        bytes.replace(at, 4, word);
        return bytes;
    };
    struct CASE
    {
        const char* name;
        QByteArray bytes;
    };
    const CASE cases[] = {
        {"empty", QByteArray()},
        {"JSON text", QByteArray("{\"buffer\": []}")},
        {"wrong tag", QByteArray(good).replace(0, 4, "qbjz")},
        {"wrong version", with_word(4, 2)},
        {"size beyond the bytes", with_word(8, 1000)},
        {"cut short", good.left(good.size() - 4)},
        {"table beyond the document", with_word(16, 4000)},
        {"length beyond the document", with_word(12, (1000u << 1) | 1u)},
        {"child beyond the document", with_word(20, 4u | (1u << 4) | (5000u << 5))},
        // Each level holds the next one twice: 2^40 arrays to visit for a walk without a bound.
        {"storage shared between values", vktest::BufferDocument(vktest::ChainedArrays(40, 2))},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBinaryJsonGuard::Check(c.bytes), CBinaryJsonGuard::CHECK_MALFORMED);
    }
}
