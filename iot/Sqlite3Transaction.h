#pragma once

// A transaction as a savepoint: nests inside another, opens one where none is. Rolled back unless
// committed before it ends.

#include "database_interfaces/SQLiteInterface.h"

#include <string>

class CSqlite3Transaction
{
public:
    CSqlite3Transaction(CSQLiteInterface& database, const char* name)
        : _Database(database), _Name(name), _Open(database.Savepoint(_Name))
    {
    }
    ~CSqlite3Transaction() { Rollback(); }
    CSqlite3Transaction(const CSqlite3Transaction&) = delete;
    CSqlite3Transaction& operator=(const CSqlite3Transaction&) = delete;

    bool IsOpen() const { return _Open; }

    bool Commit()
    {
        if (!_Open)
            return false;
        _Open = false;
        if (_Database.ReleaseSavepoint(_Name))
            return true;
        // A commit that failed leaves the work pending: undo it rather than leave it open.
        _Database.RollbackToSavepoint(_Name);
        return false;
    }

    void Rollback()
    {
        if (!_Open)
            return;
        _Open = false;
        _Database.RollbackToSavepoint(_Name);
    }

private:
    CSQLiteInterface& _Database;
    std::string _Name;
    bool _Open;
};
