#include "common/res/icon_render/GifWriter.h"

#include <QHash>
#include <QMap>

namespace
{
constexpr int kTransparentIndex = 0;
constexpr int kPaletteSize = 256;
constexpr int kMinCodeSize = 8;
constexpr int kMaxCode = 4096;

void AppendWord(QByteArray* out, int value)
{
    out->append(char(value & 0xFF));
    out->append(char((value >> 8) & 0xFF));
}

bool IsOpaque(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

QRgb PlainColour(QRgb pixel)
{
    return pixel | 0xFF000000u;
}

int Distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red * 3 + green * green * 4 + blue * blue * 2;
}

// Writes variable-width codes, least significant bit first, as GIF wants them.
class CBitWriter
{
public:
    void Write(int code, int width)
    {
        _Accumulator |= quint32(code) << _Bits;
        _Bits += width;
        while (_Bits >= 8)
        {
            _Bytes.append(char(_Accumulator & 0xFF));
            _Accumulator >>= 8;
            _Bits -= 8;
        }
    }

    QByteArray Finish()
    {
        if (_Bits > 0)
            _Bytes.append(char(_Accumulator & 0xFF));
        _Accumulator = 0;
        _Bits = 0;
        return _Bytes;
    }

private:
    QByteArray _Bytes;
    quint32 _Accumulator = 0;
    int _Bits = 0;
};
}

QVector<QRgb> CGifWriter::BuildPalette(const QVector<QImage>& frames)
{
    // The drawings use few colours: count them, keep the most frequent ones and map the rest
    // (anti-aliased edges) to their nearest kept colour.
    QHash<QRgb, int> counts;
    for (const QImage& frame : frames)
        for (int y = 0; y < frame.height(); ++y)
        {
            const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if (IsOpaque(line[x]))
                    ++counts[PlainColour(line[x])];
        }
    QMultiMap<int, QRgb> by_count;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        by_count.insert(-it.value(), it.key());
    QVector<QRgb> palette{qRgba(0, 0, 0, 0)};
    for (auto it = by_count.constBegin(); it != by_count.constEnd() && palette.size() < kPaletteSize; ++it)
        palette.append(it.value());
    return palette;
}

QByteArray CGifWriter::Compress(const QByteArray& indices)
{
    const int clear_code = 1 << kMinCodeSize;
    const int end_code = clear_code + 1;
    CBitWriter writer;
    QHash<int, int> dictionary;
    int width = kMinCodeSize + 1;
    int next = end_code + 1;
    writer.Write(clear_code, width);
    int prefix = quint8(indices.at(0));
    for (int i = 1; i < indices.size(); ++i)
    {
        const int symbol = quint8(indices.at(i));
        const int key = (prefix << 8) | symbol;
        const auto found = dictionary.constFind(key);
        if (found != dictionary.constEnd())
        {
            prefix = found.value();
            continue;
        }
        writer.Write(prefix, width);
        dictionary.insert(key, next++);
        if (next - 1 >= (1 << width) && width < 12)
            ++width;
        if (next == kMaxCode)
        {
            writer.Write(clear_code, width);
            dictionary.clear();
            width = kMinCodeSize + 1;
            next = end_code + 1;
        }
        prefix = symbol;
    }
    writer.Write(prefix, width);
    // The decoder adds its last entry after reading that code and may widen before the end code.
    if (next == (1 << width) && width < 12)
        ++width;
    writer.Write(end_code, width);
    return writer.Finish();
}

QByteArray CGifWriter::Encode(const QVector<QImage>& source_frames, int delay_ms)
{
    if (source_frames.isEmpty())
        return QByteArray();
    const QSize size = source_frames.first().size();
    QVector<QImage> frames;
    for (const QImage& frame : source_frames)
    {
        if (frame.size() != size || size.isEmpty())
            return QByteArray();
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    }
    const QVector<QRgb> palette = BuildPalette(frames);

    QByteArray out("GIF89a");
    AppendWord(&out, size.width());
    AppendWord(&out, size.height());
    out.append(char(0xF7)); // global palette of 256 colours, 8 bits per channel
    out.append(char(kTransparentIndex));
    out.append(char(0));
    for (int i = 0; i < kPaletteSize; ++i)
    {
        const QRgb colour = i < palette.size() ? palette.at(i) : 0;
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever

    QHash<QRgb, int> nearest;
    for (const QImage& frame : frames)
    {
        out.append("\x21\xF9\x04", 3);
        out.append(char((2 << 2) | 1)); // restore to the background, transparent colour given
        AppendWord(&out, (delay_ms + 5) / 10);
        out.append(char(kTransparentIndex));
        out.append(char(0));

        out.append(char(0x2C));
        AppendWord(&out, 0);
        AppendWord(&out, 0);
        AppendWord(&out, size.width());
        AppendWord(&out, size.height());
        out.append(char(0));

        QByteArray indices;
        indices.reserve(size.width() * size.height());
        for (int y = 0; y < size.height(); ++y)
        {
            const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
            {
                if (!IsOpaque(line[x]))
                {
                    indices.append(char(kTransparentIndex));
                    continue;
                }
                const QRgb colour = PlainColour(line[x]);
                auto known = nearest.constFind(colour);
                if (known == nearest.constEnd())
                {
                    int best = 1;
                    for (int i = 2; i < palette.size(); ++i)
                        if (Distance(palette.at(i), colour) < Distance(palette.at(best), colour))
                            best = i;
                    known = nearest.insert(colour, best);
                }
                indices.append(char(known.value()));
            }
        }
        out.append(char(kMinCodeSize));
        const QByteArray data = Compress(indices);
        for (int offset = 0; offset < data.size(); offset += 255)
        {
            const QByteArray block = data.mid(offset, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}
