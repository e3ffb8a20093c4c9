#pragma once

// The icon table of a resource collection: one row per image, read from the text file that sits
// beside the SVG drawings ("icons.txt"). A row names the resource file, the drawing it is made
// from, its size in pixels and the variant of the drawing it shows:
//
//     <file name>  <drawing.svg>  <size>  <variant>  [frames=<n>]  [delay=<ms>]
//
// The size is "N" (square) or "WxH" and is the size at which the views draw the image; PNG files
// are also rendered at twice that size for high-density screens ("name@2x.png"). Variants: "on"
// draws the drawing as it is, "off" its greyed, faded rendering (disabled controls), "dark" its
// rendering for the light skin (the light ink of the drawing turned dark). An animated GIF row
// names a drawing whose width holds <frames> frames side by side, shown <delay> ms each.
// Blank lines and lines starting with '#' are comments.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class CIconTable
{
public:
    enum class VARIANT
    {
        ON,
        OFF,
        DARK
    };

    struct ROW
    {
        QString name;
        QString source;
        QSize size;
        VARIANT variant = VARIANT::ON;
        int frames = 1;
        int delay_ms = 100;
        int line = 0;
    };

    // Reads a table file. On a malformed row, a duplicated name or an unreadable file, returns
    // false with the reason (file and line) in the error text.
    static bool Read(const QString& path, QVector<ROW>* rows, QString* error);

    // Parses the text of a table; "origin" names it in error texts.
    static bool Parse(const QByteArray& text, const QString& origin, QVector<ROW>* rows, QString* error);

    // The high-density file of a PNG image ("a.png" -> "a@2x.png"); empty for other formats.
    static QString HiDpiName(const QString& name);

    // Every resource file a table yields: each row's file and, for PNG files, its "@2x" file.
    static QStringList ResourceNames(const QVector<ROW>& rows);
};
