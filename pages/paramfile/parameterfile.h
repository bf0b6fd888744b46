#pragma once

// The parameter file: the gimbal's settings as 35 keys in the general section of an INI file,
// the ".conf" naming rule of an export, and the checks an import makes before anything of it
// reaches the parameter block. No widgets and no link: the tools page shows what goes wrong.

#include "gimbalstore.h"
#include "parametertable.h"

#include <QString>

#include <array>

namespace ParameterFile {

// The keys, their bytes and their order are the parameter table's.
constexpr int kKeyCount = kParameterCount;
// An import refuses values that fit no byte, signed or unsigned.
constexpr int kLowestValue = -128;
constexpr int kHighestValue = 255;

// One value per key, in the order of parameterTable(): a signed key is written as -128 to 127
// rather than 0 to 255.
using Values = std::array<quint8, kKeyCount>;

Values takeFrom(const GimbalParam &block);
// Stores the 35 bytes; the block's other bytes, 35 to 46, stay as they are.
void storeInto(const Values &values, GimbalParam &block);

// What kept a file from being written or read; kind None when nothing did.
struct Problem {
    enum Kind {
        None,
        CannotWrite,   // reason: the system's
        CannotRead,    // reason: the system's
        NotIni,
        NoParameters,  // an INI file, but none of the 35 keys is in it
        NotAnInteger,  // key and value
        OutOfRange,    // key and value
    };
    Kind kind = None;
    QString reason;
    QString key;
    QString value;

    bool isNone() const { return kind == None; }
};

// The file an export writes for the name the user chose: ".conf" is added unless the name
// already ends in it, in any case ("setup.CONF" stays, "setup.txt" becomes "setup.txt.conf").
QString exportFileName(const QString &chosen);

// Sets the 35 keys in the INI file at path, keeping whatever else it holds.
Problem write(const QString &path, const Values &values);

// Reads the 35 keys from the INI file at path. A missing key gives 0. Values is changed only
// when the file is readable INI text, holds at least one of the keys and every key present has
// an integer from -128 to 255; its low 8 bits are the byte.
Problem read(const QString &path, Values &values);

} // namespace ParameterFile
