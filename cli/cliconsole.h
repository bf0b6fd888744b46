#pragma once

// lumk4r-cli's two output streams: results on standard output, messages and errors on standard
// error, and whether standard output is a terminal that a progress bar may redraw.

#include <QJsonDocument>
#include <QString>

namespace CliConsole {

void out(const QString &text);
void err(const QString &text);
void json(const QJsonDocument &document);
bool outIsTerminal();

} // namespace CliConsole
