/*
 * Sends text and JSON to the standard streams, or to devices that replace them for the whole
 * process.
 */
#include "cliconsole.h"

#include <QIODevice>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace CliConsole {

namespace {

QIODevice *outDevice = nullptr;
QIODevice *errDevice = nullptr;

void write(QIODevice *device, FILE *stream, const QByteArray &bytes)
{
    if (device) {
        device->write(bytes);
        return;
    }
    // Flushed on each write, so a progress line without a newline shows at once and the two
    // streams keep their order.
    std::fputs(bytes.constData(), stream);
    std::fflush(stream);
}

} // namespace

void redirect(QIODevice *out, QIODevice *err)
{
    outDevice = out;
    errDevice = err;
}

void out(const QString &text)
{
    write(outDevice, stdout, text.toLocal8Bit());
}

void err(const QString &text)
{
    write(errDevice, stderr, text.toLocal8Bit());
}

void json(const QJsonDocument &document)
{
    write(outDevice, stdout, document.toJson(QJsonDocument::Indented));
}

bool outIsTerminal()
{
    // A device in place of standard output rules out a terminal, whatever stdout is.
    return !outDevice && isatty(fileno(stdout)) != 0;
}

} // namespace CliConsole
