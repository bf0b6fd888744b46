#pragma once

// Writes a support report as one zip archive. The archive is written beside its final name and
// put in place once whole, so a failed save leaves no half archive behind.

#include "reportcontents.h"

#include <QString>

namespace ReportArchive {

// Empty when the archive was written, otherwise why not.
QString write(const QString &path, const QList<ReportContents::Entry> &entries);

} // namespace ReportArchive
