#pragma once

#include <QByteArray>

// Qt's reader of binary JSON documents validates and converts them recursively, one stack
// frame per level: a document of tens of thousands of nested arrays overflows the stack before
// anything can refuse it. This walks the document's containers with a loop of its own, before
// Qt is handed the bytes, and refuses documents nested deeper than a bound.
class CBinaryJsonGuard
{
public:
    // Far beyond what any document of the application holds (about ten levels).
    static constexpr int MAX_NESTING_DEPTH = 512;

    enum CHECK_RESULT
    {
        CHECK_OK,
        // Not a binary JSON document, or containers that lie outside it or share storage.
        CHECK_MALFORMED,
        CHECK_TOO_DEEP,
    };

    // Every array and object that Qt's reader would visit is visited here too (the checks are
    // looser than Qt's); the work is bounded by the document's size.
    static CHECK_RESULT Check(const QByteArray& bytes, int max_depth = MAX_NESTING_DEPTH);
};
