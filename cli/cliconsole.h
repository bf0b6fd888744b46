#pragma once

// lumk4r-cli's two output streams: results on standard output, messages and errors on standard
// error, and whether standard output is a terminal that a progress bar may redraw.

#include <QJsonDocument>
#include <QString>

class QIODevice;

namespace CliConsole {

// Sends both streams to devices of the caller's instead, which are then no terminal; null
// returns to standard output and standard error.
void redirect(QIODevice *out, QIODevice *err);

void out(const QString &text);
void err(const QString &text);
void json(const QJsonDocument &document);
bool outIsTerminal();

} // namespace CliConsole
