#pragma once

#include <QVariant>

// A command sent and awaiting its answer, kept by command id in a device item's pending table:
// the block it concerns and, where the sender needs it back, a value.
class CCommandPending
{
public:
    explicit CCommandPending(int block_id) : _Block_Id(block_id) {}

    int GetBlockId() const { return _Block_Id; }
    QVariant GetValue() const { return _Value; }
    void SetValue(const QVariant& value) { _Value = value; }

private:
    int _Block_Id;
    QVariant _Value;
};
