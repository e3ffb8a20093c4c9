#include "common/res/icon_render/IconTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace
{
bool ParseSize(const QString& text, QSize* size)
{
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,3})(?:x([1-9][0-9]{0,3}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).isEmpty() ? width : match.captured(2).toInt();
    *size = QSize(width, height);
    return true;
}

bool ParseVariant(const QString& text, CIconTable::VARIANT* variant)
{
    if (text == QLatin1String("on"))
        *variant = CIconTable::VARIANT::ON;
    else if (text == QLatin1String("off"))
        *variant = CIconTable::VARIANT::OFF;
    else if (text == QLatin1String("dark"))
        *variant = CIconTable::VARIANT::DARK;
    else
        return false;
    return true;
}

// "key=<n>" with n in [low, high].
bool ParseOption(const QString& text, const QString& key, int low, int high, int* value)
{
    if (!text.startsWith(key + QLatin1Char('=')))
        return false;
    bool ok = false;
    const int parsed = text.mid(key.size() + 1).toInt(&ok);
    if (!ok || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}
}

bool CIconTable::Read(const QString& path, QVector<ROW>* rows, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return Parse(file.readAll(), path, rows, error);
}

bool CIconTable::Parse(const QByteArray& text, const QString& origin, QVector<ROW>* rows, QString* error)
{
    static const QRegularExpression name_pattern(QStringLiteral("^[A-Za-z0-9_-]+\\.(png|gif)$"));
    static const QRegularExpression source_pattern(QStringLiteral("^[a-z0-9_]+\\.svg$"));
    QVector<ROW> parsed;
    QSet<QString> names;
    const QList<QByteArray> lines = text.split('\n');
    for (int index = 0; index < lines.size(); ++index)
    {
        const QString line = QString::fromUtf8(lines.at(index)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString& reason)
        {
            *error = QStringLiteral("%1:%2: %3").arg(origin).arg(index + 1).arg(reason);
            return false;
        };
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() < 4)
            return fail(QStringLiteral("expected <file> <drawing> <size> <variant>"));
        ROW row;
        row.line = index + 1;
        row.name = fields.at(0);
        row.source = fields.at(1);
        if (!name_pattern.match(row.name).hasMatch())
            return fail(QStringLiteral("bad file name \"%1\"").arg(row.name));
        if (!source_pattern.match(row.source).hasMatch())
            return fail(QStringLiteral("bad drawing name \"%1\"").arg(row.source));
        if (!ParseSize(fields.at(2), &row.size))
            return fail(QStringLiteral("bad size \"%1\"").arg(fields.at(2)));
        if (!ParseVariant(fields.at(3), &row.variant))
            return fail(QStringLiteral("bad variant \"%1\"").arg(fields.at(3)));
        for (int option = 4; option < fields.size(); ++option)
        {
            if (!ParseOption(fields.at(option), QStringLiteral("frames"), 2, 64, &row.frames) &&
                !ParseOption(fields.at(option), QStringLiteral("delay"), 20, 5000, &row.delay_ms))
                return fail(QStringLiteral("bad option \"%1\"").arg(fields.at(option)));
        }
        const bool animated = row.name.endsWith(QLatin1String(".gif"));
        if (animated != (row.frames > 1))
            return fail(QStringLiteral("only a GIF file has frames, and it needs at least two"));
        if (names.contains(row.name.toLower()))
            return fail(QStringLiteral("\"%1\" is listed twice").arg(row.name));
        names.insert(row.name.toLower());
        parsed.append(row);
    }
    *rows = parsed;
    return true;
}

QString CIconTable::HiDpiName(const QString& name)
{
    if (!name.endsWith(QLatin1String(".png")))
        return QString();
    return name.chopped(4) + QStringLiteral("@2x.png");
}

QStringList CIconTable::ResourceNames(const QVector<ROW>& rows)
{
    QStringList names;
    for (const ROW& row : rows)
    {
        names << row.name;
        const QString hidpi = HiDpiName(row.name);
        if (!hidpi.isEmpty())
            names << hidpi;
    }
    return names;
}
