#include "tests/main/src/resources/IconReferences.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace
{
// Images that their users and the style sheet name directly, without a constant.
const QStringList kDirectlyNamed{
    "alert.png",
    "error.png",
    "info.png",
    "question.png",
    "discovery_dante_on.png",
    "discovery_dante_off.png",
    "drag_drop_direction.png",
    "help_online.png",
};

// Backgrounds of the two skins (main background of the dark and of the light skin).
const QColor kDarkSkinBackground(0x22, 0x22, 0x22);
const QColor kLightSkinBackground(0xEE, 0xEE, 0xEE);

QSet<QString> ConstantIconNames()
{
    QFile header(QStringLiteral(VK_SOURCE_DIR "/constants/IconResources.h"));
    EXPECT_TRUE(header.open(QIODevice::ReadOnly));
    static const QRegularExpression constant(QStringLiteral("QStringLiteral\\(\":/icons/([^\"]+)\"\\)"));
    QSet<QString> names;
    auto matches = constant.globalMatch(QString::fromUtf8(header.readAll()));
    while (matches.hasNext())
        names.insert(matches.next().captured(1));
    return names;
}

QString Path(const QString& name)
{
    return QStringLiteral(":/icons/") + name;
}

QString Sorted(QSet<QString> names)
{
    QStringList list = names.values();
    list.sort();
    return list.join(QStringLiteral(", "));
}

// Share of the image's pixels that stand out from the background once drawn over it: their
// lightness differs from the background's by at least min_contrast (0 to 255).
double VisibleShare(const QImage& image, const QColor& background, int min_contrast)
{
    QImage composed(image.size(), QImage::Format_RGB32);
    composed.fill(background);
    QPainter(&composed).drawImage(0, 0, image);
    const int base = qGray(background.rgb());
    int visible = 0;
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x)
            if (qAbs(qGray(composed.pixel(x, y)) - base) >= min_contrast)
                ++visible;
    return double(visible) / (composed.width() * composed.height());
}

bool IsGrey(const QImage& image)
{
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
        {
            const QRgb pixel = plain.pixel(x, y);
            if (qAlpha(pixel) > 0 && (qAbs(qRed(pixel) - qGreen(pixel)) > 1 || qAbs(qGreen(pixel) - qBlue(pixel)) > 1))
                return false;
        }
    return true;
}

QVector<QImage> Frames(const QString& path)
{
    QImageReader reader(path);
    QVector<QImage> frames;
    for (int i = 0; i < 100; ++i)
    {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames << frame;
    }
    return frames;
}

class IconResourcesTest : public ::testing::Test
{
protected:
    const QVector<CIconTable::ROW> _Rows = vktest::IconTableRows();
};

TEST_F(IconResourcesTest, TablesDrawExactlyTheIconsOfTheList)
{
    QSet<QString> listed = ConstantIconNames();
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& name : kDirectlyNamed)
        listed.insert(name);
    QSet<QString> drawn;
    for (const CIconTable::ROW& row : _Rows)
        EXPECT_FALSE(drawn.contains(row.name)) << "drawn by both collections: " << row.name.toStdString();
    for (const CIconTable::ROW& row : _Rows)
        drawn.insert(row.name);
    EXPECT_TRUE((listed - drawn).isEmpty()) << "listed, not drawn: " << Sorted(listed - drawn).toStdString();
    EXPECT_TRUE((drawn - listed).isEmpty()) << "drawn, not listed: " << Sorted(drawn - listed).toStdString();
}

TEST_F(IconResourcesTest, ResourceTreeHoldsTheTablesImagesAndNothingElse)
{
    const QStringList compiled = vktest::CompiledIconNames();
    const QSet<QString> compiled_set(compiled.begin(), compiled.end());
    const QStringList expected = CIconTable::ResourceNames(_Rows);
    const QSet<QString> expected_set(expected.begin(), expected.end());
    EXPECT_TRUE((expected_set - compiled_set).isEmpty())
        << "not compiled: " << Sorted(expected_set - compiled_set).toStdString();
    EXPECT_TRUE((compiled_set - expected_set).isEmpty())
        << "stray: " << Sorted(compiled_set - expected_set).toStdString();
}

TEST_F(IconResourcesTest, EveryImageDecodesAtItsTableSize)
{
    for (const CIconTable::ROW& row : _Rows)
    {
        SCOPED_TRACE(row.name.toStdString());
        const QVector<QImage> frames = Frames(Path(row.name));
        ASSERT_EQ(frames.size(), row.frames);
        for (const QImage& frame : frames)
            EXPECT_EQ(frame.size(), row.size);
        if (row.frames > 1)
        {
            EXPECT_NE(frames.first(), frames.at(row.frames / 2)) << "an animation whose frames are all alike";
        }
        const QString hidpi = CIconTable::HiDpiName(row.name);
        if (!hidpi.isEmpty())
        {
            EXPECT_EQ(QImage(Path(hidpi)).size(), row.size * 2);
        }
    }
}

TEST_F(IconResourcesTest, EveryIconPathInTheSourcesResolves)
{
    const QMap<QString, QStringList> paths = vktest::IconPathsInSources({"*.h", "*.cpp", "*.qss", "*.ui"});
    // The constants alone name 150 images: a scan that finds fewer has missed files.
    ASSERT_GE(paths.size(), 150);
    for (auto it = paths.constBegin(); it != paths.constEnd(); ++it)
        EXPECT_TRUE(QFile::exists(it.key()))
            << it.key().toStdString() << " (" << it.value().join(QStringLiteral(", ")).toStdString() << ")";
    // Some views write the path without the slash after the colon; both spellings name the file,
    // and the case of the name counts.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":icons/matching_lock_close_OFF.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/icons/matching_lock_close_off.png")));
}

TEST_F(IconResourcesTest, ArtworkIsVisibleOnTheSkinsThatShowIt)
{
    QSet<QString> names;
    for (const CIconTable::ROW& row : _Rows)
        names.insert(row.name);
    for (const CIconTable::ROW& row : _Rows)
    {
        SCOPED_TRACE(row.name.toStdString());
        const QImage image = QImage(Path(row.name)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(image.isNull());
        // A plain image with a "_dark" twin is drawn on the dark skin only, the twin on the light
        // skin only; every other image on both.
        const bool dark_twin = names.contains(QString(row.name).replace(".png", "_dark.png"));
        QVector<QColor> backgrounds;
        if (row.variant != CIconTable::VARIANT::DARK)
            backgrounds << kDarkSkinBackground;
        if (row.variant == CIconTable::VARIANT::DARK || !dark_twin)
            backgrounds << kLightSkinBackground;
        // Disabled images are faded on purpose.
        const bool faded = row.variant == CIconTable::VARIANT::OFF;
        for (const QColor& background : backgrounds)
            EXPECT_GE(VisibleShare(image, background, faded ? 24 : 48), 0.02)
                << "hardly visible on " << background.name().toStdString();
        if (faded)
        {
            EXPECT_TRUE(IsGrey(image)) << "a disabled image in colour";
        }
    }
}

// One sheet with every image on the dark and on the light skin's background, kept in the build
// tree to be looked at (images larger than a cell are shown scaled down). After them come the
// knob's central images as the knob composes them: a context badge over a type image's corner.
TEST_F(IconResourcesTest, ContactSheetShowsEveryImageOnBothSkins)
{
    QVector<QPair<QString, QImage>> cells;
    for (const CIconTable::ROW& row : _Rows)
    {
        cells.append({row.name.chopped(4), QImage(Path(row.name))});
        ASSERT_FALSE(cells.last().second.isNull()) << row.name.toStdString();
    }
    for (const char* type : {"error", "warning"})
        for (const char* context : {"diag_generic", "diag_ethernet", "diag_usb", "diag_rs_485", "diag_dante",
                                    "diag_eq_not_sync", "firmware_not_sync"})
        {
            QImage composed = QImage(Path(QStringLiteral("diag_%1_type.png").arg(type)))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter(&composed).drawImage(0, 0, QImage(Path(QStringLiteral("%1_context.png").arg(context))));
            cells.append({QStringLiteral("%1 + %2").arg(type, context), composed});
        }

    const int columns = 12;
    const QSize cell(112, 112);
    const QSize room = cell - QSize(8, 22);
    const int rows = (cells.size() + columns - 1) / columns;
    const int half = columns * cell.width();
    QImage sheet(2 * half, rows * cell.height(), QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, half, sheet.height(), kDarkSkinBackground);
    painter.fillRect(half, 0, half, sheet.height(), kLightSkinBackground);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < cells.size(); ++i)
    {
        QImage image = cells.at(i).second;
        if (image.width() > room.width() || image.height() > room.height())
            image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        for (int side = 0; side < 2; ++side)
        {
            const QPoint corner(side * half + (i % columns) * cell.width(), (i / columns) * cell.height());
            painter.drawImage(
                corner + QPoint((cell.width() - image.width()) / 2, 4 + (room.height() - image.height()) / 2), image);
            painter.setPen(side == 0 ? QColor(0xB4, 0xB4, 0xB4) : QColor(0x41, 0x41, 0x41));
            painter.drawText(QRect(corner + QPoint(2, cell.height() - 18), QSize(cell.width() - 4, 16)),
                             Qt::AlignCenter | Qt::TextWrapAnywhere, cells.at(i).first);
        }
    }
    painter.end();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VK_ARTEFACT_DIR)));
    EXPECT_TRUE(sheet.save(QStringLiteral(VK_ARTEFACT_DIR "/icon_contact_sheet.png")));
}
}
