#pragma once

// A copy of the built program, with the Romflash library beside it, in a folder of the test's
// own, where the program keeps its sys.ini; never beside the built one.

#include <QString>

// The copied program's path, or empty when it could not be copied.
QString copyProgram(const QString &builtProgram, const QString &folder);
