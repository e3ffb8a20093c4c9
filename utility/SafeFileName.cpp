#include "utility/SafeFileName.h"

#include <QDir>
#include <QFileInfo>

QString SafeFileName::FromText(const QString& text, const QString& fallback, int max_length)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text)
    {
        const bool allowed = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ||
                             c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('(') ||
                             c == QLatin1Char(')');
        name.append(allowed ? c : QLatin1Char('_'));
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (max_length > 0 && name.size() > max_length)
        name.truncate(max_length);
    name = name.trimmed();
    return name.isEmpty() ? fallback : name;
}

bool SafeFileName::IsInsideFolder(const QString& path, const QString& folder)
{
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString candidate = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return candidate.startsWith(root + QLatin1Char('/')) && candidate.size() > root.size() + 1;
}
