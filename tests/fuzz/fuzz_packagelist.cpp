// "Packages.xml" on any content: the installed version is read or found missing, never more.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "packagelist.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = FuzzFiles::pathOf(QLatin1String(PackageList::kFileName));
    FuzzFiles::writeFile(path, data, size);
    const std::optional<QString> version = PackageList::installedVersion(path);
    if (size == 0)
        FUZZ_CHECK(!version);
    FUZZ_CHECK(QFile::remove(path));
    return 0;
}
