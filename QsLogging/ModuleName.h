#pragma once

#include <QByteArray>

// "[base]" for a source file name: folders dropped, everything from the first dot dropped.
// Log lines start with it so a line can be traced to the file that wrote it.
class ModuleName
{
public:
    ModuleName() = default;
    explicit ModuleName(const char* source_file)
    {
        QByteArray name(source_file ? source_file : "");
        const int slash = qMax(name.lastIndexOf('/'), name.lastIndexOf('\\'));
        if (slash >= 0)
            name = name.mid(slash + 1);
        const int dot = name.indexOf('.');
        if (dot >= 0)
            name.truncate(dot);
        _Name = "[" + name + "]";
    }

    const char* Get() const { return _Name.constData(); }

private:
    QByteArray _Name;
};
