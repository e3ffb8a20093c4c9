#pragma once

// A small animated-GIF encoder (GIF89a, one global palette, looping for ever). Qt reads GIF
// files but does not write them. Pixels with an alpha below one half become the transparent
// colour: GIF has no partial transparency.

#include <QByteArray>
#include <QImage>
#include <QVector>

class CGifWriter
{
public:
    // Encodes frames of equal size, each shown delay_ms (rounded to hundredths of a second).
    // Returns an empty array when there is no frame or the sizes differ.
    static QByteArray Encode(const QVector<QImage>& frames, int delay_ms);

private:
    static QVector<QRgb> BuildPalette(const QVector<QImage>& frames);
    static QByteArray Compress(const QByteArray& indices);
};
