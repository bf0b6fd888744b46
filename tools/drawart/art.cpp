#include "art.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QHash>
#include <QtEndian>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace art {

QImage canvas(int w, int h, bool opaque)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(opaque ? Qt::black : Qt::transparent);
    return img;
}

void begin(QPainter &p, QImage &img)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont boldFont(qreal pixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qRound(pixelSize));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

std::uint32_t Noise::next()
{
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

double Noise::uniform()
{
    return (next() >> 8) / double(1u << 24);
}

void addBrushed(QImage &img, std::uint32_t seed, double amount, double rowAmount, int streak)
{
    Noise n(seed);
    const int knots = img.width() / streak + 2;
    std::vector<double> k(size_t(knots) + 1);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        const double row = n.symmetric() * rowAmount;
        for (double &v : k)
            v = n.symmetric() * amount;
        const int phase = int(n.next() % unsigned(streak));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0)
                continue;
            // Values between knots a streak apart: long, soft horizontal strokes.
            const double t = double(x + phase) / streak;
            const int i = int(t);
            const double f = t - i, smooth = f * f * (3 - 2 * f);
            const double d = (k[size_t(i)] * (1 - smooth) + k[size_t(i) + 1] * smooth + row) * a / 255.0;
            auto ch = [&](int v) { return std::clamp(int(std::lround(v + d)), 0, a); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

namespace {

// One box-blur pass over a single-channel buffer, along rows (or columns).
void boxPass(std::vector<float> &v, int w, int h, int r, bool horizontal)
{
    std::vector<float> out(v.size());
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float & {
            return horizontal ? v[size_t(l) * w + i] : v[size_t(i) * w + l];
        };
        for (int i = 0; i < len; ++i) {
            float sum = 0;
            for (int k = -r; k <= r; ++k) {
                const int j = i + k;
                if (j >= 0 && j < len)
                    sum += at(j);
            }
            const float val = sum / float(2 * r + 1);
            if (horizontal)
                out[size_t(l) * w + i] = val;
            else
                out[size_t(i) * w + l] = val;
        }
    }
    v.swap(out);
}

} // namespace

QImage softShadow(const QImage &src, int radius, const QColor &c)
{
    const QImage s = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = s.width(), h = s.height();
    std::vector<float> a(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(s.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(line[x]) / 255.0f;
    }
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, w, h, r, true);
        boxPass(a, w, h, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float k = std::clamp(a[size_t(y) * w + x], 0.0f, 1.0f) * c.alphaF();
            const int al = int(std::lround(k * 255));
            line[x] = qRgba(int(std::lround(c.red() * k)), int(std::lround(c.green() * k)),
                            int(std::lround(c.blue() * k)), al);
        }
    }
    return out;
}

QPainterPath rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

namespace {

QString prepare(const QString &outDir, const QString &rel)
{
    const QString path = QDir(outDir).filePath(rel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// The colours of an opaque picture that has at most 256, in the order they first appear, and
// each pixel as its index; nothing for a picture with more.
struct Palette {
    std::vector<png_color> colours;
    std::vector<unsigned char> indices;  // one per pixel, row after row
};

std::optional<Palette> paletteOf(const QImage &rgb)
{
    Palette palette;
    QHash<QRgb, unsigned char> index;
    palette.indices.reserve(size_t(rgb.width()) * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = rgb.pixel(x, y);
            auto found = index.constFind(colour);
            if (found == index.constEnd()) {
                if (palette.colours.size() == 256)
                    return std::nullopt;
                found = index.insert(colour, static_cast<unsigned char>(palette.colours.size()));
                palette.colours.push_back({png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))});
            }
            palette.indices.push_back(*found);
        }
    }
    return palette;
}

// The program reads its larger pictures at every start, and how fast depends on how they are
// written: a picture of at most 256 colours is written as a palette of them and one byte per
// pixel; any other with every byte filtered against the pixel to its left, which the reader
// undoes with one addition per byte, where the filters libpng picks by itself take it twice as
// long. Best compression and no time stamp, so that a redraw of the same picture writes the same
// bytes. `image` is RGB888 or RGBA8888.
bool writeFastPng(const QImage &image, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool alpha = image.format() == QImage::Format_RGBA8888;
    const std::optional<Palette> palette = alpha ? std::nullopt : paletteOf(image);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Written through the file itself, which needs no C stream on any system.
    bool written = true;
    struct Sink {
        QFile *file;
        bool *written;
    } sink{&file, &written};
    png_set_write_fn(
        png, &sink,
        [](png_structp to, png_bytep data, png_size_t length) {
            auto *into = static_cast<Sink *>(png_get_io_ptr(to));
            if (into->file->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
                *into->written = false;
        },
        [](png_structp to) { static_cast<Sink *>(png_get_io_ptr(to))->file->flush(); });
    const int colourType = palette ? PNG_COLOR_TYPE_PALETTE : alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, palette->colours.data(), int(palette->colours.size()));
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, palette ? PNG_FILTER_NONE : PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        png_write_row(png, palette ? palette->indices.data() + size_t(y) * size_t(image.width())
                                   : image.constScanLine(y));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return written && file.flush();
}

} // namespace

bool savePng(const QImage &img, const QString &outDir, const QString &rel)
{
    const QString path = prepare(outDir, rel);
    // A picture without a transparent pixel is written without alpha; the others with straight
    // (not premultiplied) alpha, which is what a PNG file holds.
    bool opaque = true;
    const QImage straight = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x)
            opaque = opaque && qAlpha(line[x]) == 255;
    }
    if (!writeFastPng(straight.convertToFormat(opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888), path)) {
        std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("  %-44s %4d x %d\n", qPrintable(rel), img.width(), img.height());
    return true;
}

namespace {

// Qt's ico writer leaves the padding of the AND mask's rows unset; this rewrites the mask from
// the image's alpha (a set bit: transparent) so that the file's bytes are the same every run.
void fixMask(QByteArray &bmp, const QImage &img)
{
    auto *d = reinterpret_cast<uchar *>(bmp.data());
    if (bmp.size() < 40 || qFromLittleEndian<quint32>(d) != 40)
        return;
    const int w = qFromLittleEndian<qint32>(d + 4), h = qFromLittleEndian<qint32>(d + 8) / 2;
    if (qFromLittleEndian<quint16>(d + 14) != 32 || w != img.width() || h != img.height())
        return;
    const int stride = ((w + 31) / 32) * 4;
    const qsizetype maskAt = 40 + qsizetype(w) * h * 4;
    if (maskAt + qsizetype(stride) * h > bmp.size())
        return;
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < h; ++row) {
        uchar *m = d + maskAt + qsizetype(row) * stride;
        std::fill(m, m + stride, uchar(0));
        const auto *line = reinterpret_cast<const QRgb *>(a.constScanLine(h - 1 - row));
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0)
                m[x / 8] |= uchar(0x80 >> (x % 8));
    }
}

} // namespace

bool saveIco(const QList<QImage> &images, const QString &outDir, const QString &rel)
{
    const QString path = prepare(outDir, rel);
    // ICO layout: a 6-byte header, a 16-byte entry per image, then each image's data. The
    // small sizes are bitmaps from Qt's ico writer; a 256 x 256 image is stored as PNG data,
    // which the format allows for that size and which keeps the file small.
    struct Entry { QByteArray head; QByteArray data; };
    std::vector<Entry> entries;
    for (const QImage &src : images) {
        const QImage img = src.convertToFormat(QImage::Format_ARGB32);
        QByteArray one;
        QBuffer buf(&one);
        buf.open(QIODevice::WriteOnly);
        if (img.width() >= 256) {
            QImageWriter w(&buf, "png");
            w.setCompression(100);
            if (!w.write(img)) {
                std::fprintf(stderr, "drawart: the png writer failed: %s\n", qPrintable(w.errorString()));
                return false;
            }
            QByteArray head(16, '\0');
            auto *e = reinterpret_cast<uchar *>(head.data());
            e[0] = uchar(img.width() & 0xff);    // 0 means 256
            e[1] = uchar(img.height() & 0xff);
            qToLittleEndian<quint16>(1, e + 4);   // planes
            qToLittleEndian<quint16>(32, e + 6);  // bits per pixel
            entries.push_back({head, one});
            continue;
        }
        QImageWriter w(&buf, "ico");
        if (!w.write(img)) {
            std::fprintf(stderr, "drawart: the ico writer failed on %d x %d: %s\n", img.width(),
                         img.height(), qPrintable(w.errorString()));
            return false;
        }
        const auto *b = reinterpret_cast<const uchar *>(one.constData());
        if (one.size() < 22 || qFromLittleEndian<quint16>(b + 4) != 1) {
            std::fprintf(stderr, "drawart: unexpected ico layout from the writer\n");
            return false;
        }
        const quint32 size = qFromLittleEndian<quint32>(b + 6 + 8);
        const quint32 offset = qFromLittleEndian<quint32>(b + 6 + 12);
        if (offset + size > quint32(one.size())) {
            std::fprintf(stderr, "drawart: truncated ico from the writer\n");
            return false;
        }
        Entry e{one.mid(6, 16), one.mid(int(offset), int(size))};
        fixMask(e.data, img);
        entries.push_back(e);
    }
    QByteArray file(6, '\0');
    auto *h = reinterpret_cast<uchar *>(file.data());
    qToLittleEndian<quint16>(0, h);
    qToLittleEndian<quint16>(1, h + 2);
    qToLittleEndian<quint16>(quint16(entries.size()), h + 4);
    quint32 offset = quint32(6 + 16 * entries.size());
    for (Entry &e : entries) {
        auto *head = reinterpret_cast<uchar *>(e.head.data());
        qToLittleEndian<quint32>(quint32(e.data.size()), head + 8);
        qToLittleEndian<quint32>(offset, head + 12);
        file += e.head;
        offset += quint32(e.data.size());
    }
    for (const Entry &e : entries)
        file += e.data;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) {
        std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
        return false;
    }
    QString sizes;
    for (const QImage &img : images)
        sizes += QStringLiteral(" %1").arg(img.width());
    std::printf("  %-44s ICO:%s\n", qPrintable(rel), qPrintable(sizes));
    return true;
}

} // namespace art
