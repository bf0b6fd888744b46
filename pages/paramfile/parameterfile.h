#pragma once

// The parameter file: the gimbal's settings as 35 keys in the general section of an INI file,
// the ".conf" naming rule of an export, and the checks an import makes before anything of it
// reaches the parameter block. No widgets and no link: the tools page shows what goes wrong.

#include "gimbalstore.h"
#include "parametertable.h"

#include <QList>
#include <QString>

#include <array>

namespace ParameterFile {

// The keys, their bytes and their order are the parameter table's.
constexpr int kKeyCount = kParameterCount;

// One value per key, in the order of parameterTable(): a signed key is written as -128 to 127
// rather than 0 to 255.
using Values = std::array<quint8, kKeyCount>;

Values takeFrom(const GimbalParam &block);
// Stores the 35 bytes; the block's other bytes, 35 to 46, stay as they are.
void storeInto(const Values &values, GimbalParam &block);

// A key of an import that keeps the file from being taken.
struct Fault {
    enum Kind {
        Missing,
        NotAnInteger,  // value: as the file has it
        OutOfRange,    // value: as the file has it; lowest and highest: what the key's byte holds
    };
    Kind kind = Missing;
    int row = 0;  // in parameterTable()
    QString key;
    QString value;
    int lowest = 0;
    int highest = 0;
};

// What kept a file from being written or read; kind None when nothing did.
struct Problem {
    enum Kind {
        None,
        CannotWrite,   // reason: the system's
        CannotRead,    // reason: the system's
        NotIni,
        NoParameters,  // an INI file, but none of the 35 keys is in it
        // The kinds of a file with keys at fault: that of the first one, whose key and value
        // are those of the first one too; faults holds them all, in the table's order.
        Missing,
        NotAnInteger,
        OutOfRange,
    };
    Kind kind = None;
    QString reason;
    QString key;
    QString value;
    QList<Fault> faults;

    bool isNone() const { return kind == None; }
};

// The values a key's byte holds: -128 to 127 signed, 0 to 255 unsigned.
int lowestValue(const ParameterRow &key);
int highestValue(const ParameterRow &key);

// The file an export writes for the name the user chose: ".conf" is added unless the name
// already ends in it, in any case ("setup.CONF" stays, "setup.txt" becomes "setup.txt.conf").
QString exportFileName(const QString &chosen);

// Sets the 35 keys in the INI file at path, keeping whatever else it holds.
Problem write(const QString &path, const Values &values);

// Reads the 35 keys from the INI file at path. Values is changed only when the file is readable
// INI text that holds every key, each with an integer its byte holds (-128 to 127 for a signed
// byte, 0 to 255 for an unsigned one): a file that would leave the gimbal with a guessed or a
// wrapped setting is refused whole.
Problem read(const QString &path, Values &values);

} // namespace ParameterFile
