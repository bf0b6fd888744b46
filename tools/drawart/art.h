// Shared helpers of the drawing tool: canvases, colours, fonts, a fixed-seed noise source,
// a soft shadow, and writers for PNG and ICO files.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace art {

// The program's colours.
namespace colour {
inline const QColor steelTop{0x2c, 0x42, 0x5a};    // top of the tool bar
inline const QColor steelMid{0x1d, 0x2d, 0x3f};
inline const QColor steelDeep{0x12, 0x1d, 0x2a};   // darkest chrome
inline const QColor cyan{0x00, 0xcc, 0xcc};
inline const QColor cyanBright{0x3d, 0xe8, 0xf0};
inline const QColor blue{0x00, 0x66, 0xcc};
inline const QColor glyph{0xea, 0xf1, 0xf7};       // glyphs on the dark chrome
inline const QColor disabled{0x7d, 0x88, 0x94};
inline const QColor ink{0x3b, 0x44, 0x4f};         // small dark glyphs on light controls
inline const QColor pageLight{0xf4, 0xf7, 0xfa};
inline const QColor pageDark{0xdf, 0xe6, 0xee};
}

// A transparent (or, with opaque, black) ARGB canvas.
QImage canvas(int w, int h, bool opaque = false);

// Starts a painter on img with antialiasing and smooth transforms.
void begin(QPainter &p, QImage &img);

// "DejaVu Sans" bold at a pixel size.
QFont boldFont(qreal pixelSize);

// xorshift32 with a fixed seed: the same numbers on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    double uniform();                     // [0, 1)
    double symmetric() { return uniform() * 2.0 - 1.0; }   // [-1, 1)
private:
    std::uint32_t s_;
};

// Brushes a surface: shifts each row by up to +-rowAmount levels (of 255) and adds soft
// horizontal strokes of up to +-amount, about `streak` pixels long.
void addBrushed(QImage &img, std::uint32_t seed, double amount, double rowAmount, int streak);

// The alpha of src, blurred by radius (three box passes), tinted with c.
QImage softShadow(const QImage &src, int radius, const QColor &c);

// A rounded rectangle path.
QPainterPath rounded(const QRectF &r, qreal radius);

// Writes img as PNG to outDir/rel, creating folders. Prints the file. False on failure.
bool savePng(const QImage &img, const QString &outDir, const QString &rel);

// Writes the PNGs of one group of pictures into one folder and counts the files that failed.
class PngFolder
{
public:
    explicit PngFolder(const QString &outDir) : dir(outDir) {}
    void operator()(const QImage &img, const char *rel)
    {
        failures += savePng(img, dir, QString::fromLatin1(rel)) ? 0 : 1;
    }
    int failed() const { return failures; }

private:
    QString dir;
    int failures = 0;
};

// Writes one ICO holding every image of images (each at most 256 x 256). Qt's "ico" writer
// stores one image per file, so each is written on its own and the entries are joined.
bool saveIco(const QList<QImage> &images, const QString &outDir, const QString &rel);

// The groups of pictures. Each returns the number of files it failed to write.
int drawChrome(const QString &outDir);     // frame, page background, title bar buttons, bi
int drawControls(const QString &outDir);   // arrows, check boxes, radio buttons, sliders, labels
int drawIcons(const QString &outDir);      // tool bar page icons, refresh, mark
int drawGimbals(const QString &outDir);    // product pictures, loading page, RC transmitter
int drawAppIcons(const QString &iconDir);  // the program's own icon, PNG and ICO
int drawDesktopIcons(const QString &themeDir);  // the program's icon in the desktop theme's sizes

// The RC transmitter with its two sticks (rc_calib.png).
QImage rcTransmitter();

} // namespace art
