// Build-time tool: renders the icons of one resource collection from their SVG drawings.
//
//   vk_icon_render --table <icons.txt> --out <folder> [--fonts <folder>]
//
// The drawings lie beside the table. Every PNG row is written at its size and at twice its size
// ("@2x"); a GIF row is cut from a strip of frames and encoded as an animation. The run fails on
// a table error, a drawing Qt's SVG renderer reports a problem with, a drawing whose shape does
// not match its size, a "dark" row whose drawing has no light ink, and a drawing no row uses.

#include "common/res/icon_render/GifWriter.h"
#include "common/res/icon_render/IconTable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QSvgRenderer>

#include <cstdio>

namespace
{
// Light inks of the drawings and the darker inks of their renderings for the light skin.
const std::pair<const char*, const char*> kLightSkinInks[] = {
    {"#E6E6E6", "#333333"}, // line ink
    {"#A1BA17", "#6B7F0E"}, // lime accent
};

QStringList g_SvgProblems;

void CollectSvgProblems(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (QByteArray(context.category).startsWith("qt.svg"))
        g_SvgProblems << message;
    else if (type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

QByteArray ForLightSkin(const QByteArray& drawing, bool* changed)
{
    QString text = QString::fromUtf8(drawing);
    const QString original = text;
    for (const auto& ink : kLightSkinInks)
        text.replace(QLatin1String(ink.first), QLatin1String(ink.second), Qt::CaseInsensitive);
    *changed = text != original;
    return text.toUtf8();
}

// Disabled look: grey of the same lightness, half as opaque.
void Fade(QImage* image)
{
    for (int y = 0; y < image->height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x)
        {
            const QRgb plain = qUnpremultiply(line[x]);
            const int grey = (qRed(plain) * 11 + qGreen(plain) * 16 + qBlue(plain) * 5) / 32;
            line[x] = qPremultiply(qRgba(grey, grey, grey, qAlpha(plain) / 2));
        }
    }
}

QImage Draw(QSvgRenderer* renderer, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

bool Save(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool RenderRow(const CIconTable::ROW& row, const QDir& sources, const QDir& out, QString* error)
{
    const auto fail = [&](const QString& reason)
    {
        *error = QStringLiteral("line %1 (%2): %3").arg(row.line).arg(row.name, reason);
        return false;
    };
    QFile file(sources.filePath(row.source));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    QByteArray drawing = file.readAll();
    if (row.variant == CIconTable::VARIANT::DARK)
    {
        bool changed = false;
        drawing = ForLightSkin(drawing, &changed);
        if (!changed)
            return fail(QStringLiteral("%1 has no light ink to darken").arg(row.source));
    }
    g_SvgProblems.clear();
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid() || !g_SvgProblems.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(row.source, g_SvgProblems.join(QStringLiteral("; "))));

    const QSizeF box = renderer.viewBoxF().size();
    const QSize strip(row.size.width() * row.frames, row.size.height());
    if (qAbs(box.width() / box.height() - qreal(strip.width()) / strip.height()) > 0.01)
        return fail(QStringLiteral("%1 is %2 x %3, not the shape of %4 x %5")
                        .arg(row.source)
                        .arg(box.width())
                        .arg(box.height())
                        .arg(strip.width())
                        .arg(strip.height()));

    if (row.frames > 1)
    {
        const QImage image = Draw(&renderer, strip);
        QVector<QImage> frames;
        for (int frame = 0; frame < row.frames; ++frame)
            frames << image.copy(QRect(QPoint(frame * row.size.width(), 0), row.size));
        if (row.variant == CIconTable::VARIANT::OFF)
            for (QImage& frame : frames)
                Fade(&frame);
        return Save(out.filePath(row.name), CGifWriter::Encode(frames, row.delay_ms), error);
    }
    for (int scale : {1, 2})
    {
        QImage image = Draw(&renderer, row.size * scale);
        if (row.variant == CIconTable::VARIANT::OFF)
            Fade(&image);
        const QString name = scale == 1 ? row.name : CIconTable::HiDpiName(row.name);
        if (!Save(out.filePath(name), PngBytes(image), error))
            return false;
    }
    return true;
}

bool LoadFonts(const QString& folder, QString* error)
{
    const QFileInfoList fonts = QDir(folder).entryInfoList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QFileInfo& font : fonts)
        if (QFontDatabase::addApplicationFont(font.absoluteFilePath()) < 0)
        {
            *error = QStringLiteral("cannot load the font %1").arg(font.absoluteFilePath());
            return false;
        }
    if (fonts.isEmpty())
    {
        *error = QStringLiteral("no font in %1").arg(folder);
        return false;
    }
    return true;
}

int Run(const QStringList& arguments)
{
    QString table_path;
    QString out_path;
    QString font_path;
    for (int i = 1; i + 1 < arguments.size(); i += 2)
    {
        if (arguments.at(i) == QLatin1String("--table"))
            table_path = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--out"))
            out_path = arguments.at(i + 1);
        else if (arguments.at(i) == QLatin1String("--fonts"))
            font_path = arguments.at(i + 1);
    }
    if (table_path.isEmpty() || out_path.isEmpty())
    {
        std::fprintf(stderr, "usage: vk_icon_render --table <icons.txt> --out <folder> [--fonts <folder>]\n");
        return 2;
    }
    QString error;
    QVector<CIconTable::ROW> rows;
    if ((!font_path.isEmpty() && !LoadFonts(font_path, &error)) || !CIconTable::Read(table_path, &rows, &error))
    {
        std::fprintf(stderr, "vk_icon_render: %s\n", qPrintable(error));
        return 1;
    }
    const QDir sources = QFileInfo(table_path).absoluteDir();
    QSet<QString> used;
    for (const CIconTable::ROW& row : rows)
        used.insert(row.source);
    const QStringList drawings = sources.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& drawing : drawings)
        if (!used.contains(drawing))
        {
            std::fprintf(stderr, "vk_icon_render: %s: no row of the table uses it\n", qPrintable(drawing));
            return 1;
        }
    QDir out(out_path);
    if (!out.mkpath(QStringLiteral(".")))
    {
        std::fprintf(stderr, "vk_icon_render: cannot create %s\n", qPrintable(out_path));
        return 1;
    }
    for (const CIconTable::ROW& row : rows)
        if (!RenderRow(row, sources, out, &error))
        {
            std::fprintf(stderr, "vk_icon_render: %s: %s\n", qPrintable(table_path), qPrintable(error));
            return 1;
        }
    return 0;
}
}

int main(int argc, char* argv[])
{
    // A build step: there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(CollectSvgProblems);
    QGuiApplication application(argc, argv);
    return Run(application.arguments());
}
