#pragma once

// Reads a report archive back, as support would unpack it: each file's path and contents.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The archive's files in order; empty, with `error` set, when it cannot be read.
QList<QPair<QString, QByteArray>> readReport(const QString &path, QString *error = nullptr);
