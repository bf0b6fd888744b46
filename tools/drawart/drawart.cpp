// lumk4r-drawart: draws the pictures of LUM K-4R with QPainter and writes them as files.
//
//   lumk4r-drawart <images-folder> [<icons-folder> [<hicolor-folder>]]
//
// The icons folder defaults to <images-folder>/../icons. With a hicolor folder it also writes
// the desktop's icon theme sizes, <hicolor-folder>/NNxNN/apps/lumk4r.png. Run it with
// QT_QPA_PLATFORM=offscreen.
// The drawing is deterministic: every run writes the same pixels.

#include "art.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 4) {
        std::fprintf(stderr, "usage: lumk4r-drawart <images-folder> [<icons-folder> [<hicolor-folder>]]\n");
        return 2;
    }
    const QString outDir = QDir(args.at(1)).absolutePath();
    const QString iconDir = args.size() > 2 ? QDir(args.at(2)).absolutePath()
                                            : QDir(outDir).absoluteFilePath(QStringLiteral("../icons"));

    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        std::fprintf(stderr, "drawart: warning: the font \"DejaVu Sans\" is not installed\n");
    if (!QImageWriter::supportedImageFormats().contains("ico")) {
        std::fprintf(stderr, "drawart: this Qt cannot write ICO files (no \"ico\" image plugin)\n");
        return 1;
    }

    int failed = 0;
    std::printf("drawart: writing into %s\n", qPrintable(outDir));
    failed += art::drawChrome(outDir);
    failed += art::drawControls(outDir);
    failed += art::drawIcons(outDir);
    failed += art::drawGimbals(outDir);
    std::printf("drawart: writing into %s\n", qPrintable(QDir::cleanPath(iconDir)));
    failed += art::drawAppIcons(QDir::cleanPath(iconDir));
    if (args.size() > 3) {
        const QString themeDir = QDir(args.at(3)).absolutePath();
        std::printf("drawart: writing into %s\n", qPrintable(themeDir));
        failed += art::drawDesktopIcons(themeDir);
    }
    if (failed) {
        std::fprintf(stderr, "drawart: %d file(s) could not be written\n", failed);
        return 1;
    }
    return 0;
}
