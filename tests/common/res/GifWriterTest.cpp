#include "common/res/icon_render/GifWriter.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace
{
// A frame of noise over up to 255 colours with a transparent band: long pixel runs that never
// repeat make the encoder fill its dictionary and start over many times.
QImage NoiseFrame(QSize size, int seed, int colours)
{
    QImage frame(size, QImage::Format_ARGB32);
    quint32 state = 2463534242u + quint32(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int index = int(state % quint32(colours));
            const QRgb colour = qRgb(index * 7 % 256, index * 13 % 256, index * 29 % 256);
            frame.setPixel(x, y, (x + seed) % 11 == 0 ? qRgba(0, 0, 0, 0) : colour);
        }
    return frame;
}

QVector<QImage> Decode(const QByteArray& gif, QVector<int>* delays = nullptr, int* loops = nullptr)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QVector<QImage> frames;
    for (int i = 0; i < 64; ++i)
    {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames << frame.convertToFormat(QImage::Format_ARGB32);
        if (delays)
            *delays << reader.nextImageDelay();
    }
    if (loops)
        *loops = reader.loopCount();
    return frames;
}

TEST(GifWriterTest, FramesDecodeToTheirPixelsWithTheirDelay)
{
    // Sizes around the code-width steps of the compressor (9 to 12 bits) and odd shapes.
    for (const QSize size : {QSize(1, 1), QSize(16, 32), QSize(37, 23), QSize(160, 130)})
    {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        QVector<QImage> frames;
        for (int seed = 0; seed < 3; ++seed)
            frames << NoiseFrame(size, seed, seed == 0 ? 2 : 255);
        QVector<int> delays;
        int loops = 0;
        const QVector<QImage> decoded = Decode(CGifWriter::Encode(frames, 110), &delays, &loops);
        ASSERT_EQ(decoded.size(), frames.size());
        EXPECT_EQ(loops, -1) << "an animation that does not loop for ever";
        for (int i = 0; i < frames.size(); ++i)
        {
            EXPECT_EQ(delays[i], 110);
            ASSERT_EQ(decoded[i].size(), size);
            int wrong = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                {
                    const QRgb want = frames[i].pixel(x, y);
                    const QRgb got = decoded[i].pixel(x, y);
                    if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "frame " << i;
        }
    }
}

TEST(GifWriterTest, HalfTransparentPixelsBecomeOpaqueOrTransparent)
{
    QImage frame(4, 1, QImage::Format_ARGB32);
    frame.setPixel(0, 0, qRgba(200, 10, 10, 0));
    frame.setPixel(1, 0, qRgba(200, 10, 10, 127));
    frame.setPixel(2, 0, qRgba(200, 10, 10, 128));
    frame.setPixel(3, 0, qRgba(200, 10, 10, 255));
    const QVector<QImage> decoded = Decode(CGifWriter::Encode({frame, frame}, 100));
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(qAlpha(decoded[0].pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(decoded[0].pixel(1, 0)), 0);
    // A half-covered edge keeps its own colour, not one darkened by its coverage.
    EXPECT_EQ(decoded[0].pixel(2, 0), qRgb(200, 10, 10));
    EXPECT_EQ(decoded[0].pixel(3, 0), qRgb(200, 10, 10));
}

TEST(GifWriterTest, MoreColoursThanThePaletteMapToTheNearestKeptOne)
{
    // 255 frequent colours and a rare one close to a frequent one: the rare one is replaced by it.
    QImage frame(256, 4, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y)
            frame.setPixel(x, y, qRgb(x, 255 - x, 128));
    frame.setPixel(255, 0, qRgb(100, 155, 130));
    QImage other = frame;
    other.setPixel(0, 0, qRgb(0, 255, 128));
    const QVector<QImage> decoded = Decode(CGifWriter::Encode({frame, other}, 100));
    ASSERT_EQ(decoded.size(), 2);
    EXPECT_EQ(decoded[0].pixel(255, 0), qRgb(100, 155, 128));
    EXPECT_EQ(decoded[0].pixel(10, 2), qRgb(10, 245, 128));
}

TEST(GifWriterTest, RefusesNoFramesAndFramesOfDifferentSizes)
{
    EXPECT_TRUE(CGifWriter::Encode({}, 100).isEmpty());
    EXPECT_TRUE(
        CGifWriter::Encode({QImage(4, 4, QImage::Format_ARGB32), QImage(4, 5, QImage::Format_ARGB32)}, 100).isEmpty());
    EXPECT_TRUE(CGifWriter::Encode({QImage()}, 100).isEmpty());
}
}
