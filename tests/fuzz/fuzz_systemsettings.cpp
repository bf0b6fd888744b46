// "sys.ini" on any content, beside the program and with the user's copy elsewhere: the language
// and port are read without harm, the port preselects its own entry, and the first write to
// the user's copy keeps what was read beside the program.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "portpreselection.h"
#include "systemsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString besideFile = FuzzFiles::pathOf(QStringLiteral("program/sys.ini"));
    static const QString userFile = FuzzFiles::pathOf(QStringLiteral("user/sys.ini"));
    static const QString programFolder = QFileInfo(besideFile).path();
    static const QString userFolder = QFileInfo(userFile).path();
    FuzzFiles::writeFile(besideFile, data, size);

    const SystemSettings beside(programFolder, userFolder, true);
    const quint8 language = beside.language();
    const QString port = beside.port();
    const QStringList names = {QStringLiteral("ttyS0"), port, QStringLiteral("ttyUSB0")};
    if (!port.isEmpty())
        FUZZ_CHECK(PortPreselection::savedPortIndex(names, port, PortPreselection::Rules::Linux) >= 0);
    (void)PortPreselection::savedPortIndex(names, port, PortPreselection::Rules::Windows);

    const SystemSettings userCopy(programFolder, userFolder, false);
    FUZZ_CHECK(userCopy.filePath() == userFile);
    FUZZ_CHECK(userCopy.language() == language);
    FUZZ_CHECK(userCopy.port() == port);
    userCopy.setPort(port);
    FUZZ_CHECK(userCopy.port() == port);
    FUZZ_CHECK(userCopy.language() == language);

    FuzzFiles::removeSettingsFile(besideFile);
    FuzzFiles::removeSettingsFile(userFile);
    return 0;
}
