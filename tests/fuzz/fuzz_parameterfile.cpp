// The parameter file import on any file content. What it accepts is written out again by an
// export and read back unchanged; what it refuses leaves the values as they were.

#include "fuzzcheck.h"
#include "fuzzfiles.h"
#include "parameterfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString imported = FuzzFiles::pathOf(QStringLiteral("imported.conf"));
    static const QString exported = FuzzFiles::pathOf(QStringLiteral("exported.conf"));
    FuzzFiles::writeFile(imported, data, size);

    ParameterFile::Values untouched;
    untouched.fill(0xA5);
    ParameterFile::Values values = untouched;
    const ParameterFile::Problem problem = ParameterFile::read(imported, values);
    if (!problem.isNone()) {
        FUZZ_CHECK(values == untouched);
        FUZZ_CHECK(problem.kind != ParameterFile::Problem::CannotRead);
    } else {
        FUZZ_CHECK(ParameterFile::write(exported, values).isNone());
        ParameterFile::Values again{};
        FUZZ_CHECK(ParameterFile::read(exported, again).isNone());
        FUZZ_CHECK(again == values);
    }
    FuzzFiles::removeSettingsFile(imported);
    FuzzFiles::removeSettingsFile(exported);
    return 0;
}
