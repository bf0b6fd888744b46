#pragma once

// Opens a local document with the program the desktop has for its kind, and says when none
// could. On Linux it runs xdg-open itself and reads its exit status: the toolkit's opener reports
// only that xdg-open started, not that it found no PDF viewer, so the user would see nothing
// happen. Without xdg-open, and on other systems, the toolkit's opener is asked.

#include <QString>

#include <functional>

class QObject;

namespace DocumentOpener {

// Called in the GUI thread when no program opened the document: at once, or when the desktop's
// opener gives up. Not called once `context` is gone.
using Failed = std::function<void()>;

void open(const QString &path, QObject *context, const Failed &failed);

} // namespace DocumentOpener
