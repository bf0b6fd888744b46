#pragma once

// The parameter file's keys as the gimbal's users know them, written out here once more so that
// a slip in the program's own table shows up as a wrong byte under a key.
// Also the small file fixtures the tools tests share.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QString>
#include <QTest>

#include <array>

struct FileKey {
    const char *name;
    int byte;
    bool isSigned;
};

inline const std::array<FileKey, 35> kFileKeys = {{
    {"LUMK4R_receiver_type", 0, false},      {"LUMK4R_default_gbmode", 1, false},
    {"LUMK4R_roll_ar_mode", 2, false},       {"LUMK4R_pitch_ar_mode", 3, false},
    {"LUMK4R_roll_max_rate", 4, false},      {"LUMK4R_pitch_max_rate", 5, false},
    {"LUMK4R_heading_max_rate", 6, false},   {"LUMK4R_roll_angle_max", 7, true},
    {"LUMK4R_roll_angle_min", 8, true},      {"LUMK4R_pitch_angle_max", 9, true},
    {"LUMK4R_pitch_angle_min", 10, true},    {"LUMK4R_heading_angle_max", 11, true},
    {"LUMK4R_heading_angle_min", 12, true},  {"LUMK4R_roll_angle_zero", 13, true},
    {"LUMK4R_pitch_angle_zero", 14, true},   {"LUMK4R_heading_angle_zero", 15, true},
    {"LUMK4R_motor_torque_roll", 32, false}, {"LUMK4R_motor_torque_tilt", 33, false},
    {"LUMK4R_motor_torque_pan", 34, false},
    {"LUMK4R_dir0", 16, true},   {"LUMK4R_dir1", 17, true},   {"LUMK4R_dir2", 18, true},
    {"LUMK4R_dir3", 19, true},   {"LUMK4R_dir4", 20, true},   {"LUMK4R_dir5", 21, true},
    {"LUMK4R_dir6", 22, true},   {"LUMK4R_dir7", 23, true},
    {"LUMK4R_index0", 24, false}, {"LUMK4R_index1", 25, false}, {"LUMK4R_index2", 26, false},
    {"LUMK4R_index3", 27, false}, {"LUMK4R_index4", 28, false}, {"LUMK4R_index5", 29, false},
    {"LUMK4R_index6", 30, false}, {"LUMK4R_index7", 31, false},
}};

// The text a file holds for a byte of the block.
inline QString fileText(const FileKey &key, quint8 byte)
{
    return QString::number(key.isSigned ? int(qint8(byte)) : int(byte));
}

// The 47 bytes with byte i = 130 + i: every byte differs, and every signed one is negative.
inline QByteArray distinctBlock()
{
    QByteArray block(47, 0);
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(130 + i);
    return block;
}

// Every key of a file, general section or not, as "group/key" = text.
inline QMap<QString, QString> fileContents(const QString &path)
{
    QSettings file(path, QSettings::IniFormat);
    QMap<QString, QString> contents;
    for (const QString &key : file.allKeys())
        contents.insert(key, file.value(key).toString());
    return contents;
}

// What the file should hold for a block: its 35 keys in the general section and nothing else.
inline QMap<QString, QString> expectedContents(const QByteArray &block)
{
    QMap<QString, QString> contents;
    for (const FileKey &key : kFileKeys)
        contents.insert(QString::fromLatin1(key.name), fileText(key, quint8(block[key.byte])));
    return contents;
}

// Writes a test file; a failure fails the test.
inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An INI file with these lines.
inline QByteArray iniText(const QMap<QString, QString> &keys)
{
    QByteArray text("[General]\n");
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        text += it.key().toLatin1() + '=' + it.value().toLatin1() + '\n';
    return text;
}

// A parameter block of random bytes, the same for the same seed.
inline QByteArray randomBlock(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(47, 0);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}
