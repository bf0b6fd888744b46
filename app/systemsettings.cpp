#include "systemsettings.h"

#include "filelocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// The program's folder does not change while it runs, so it is probed once.
bool keptBesideThisProgram()
{
    static const bool beside = SystemSettings::keptBesideProgram(QCoreApplication::applicationDirPath());
    return beside;
}

} // namespace

SystemSettings::SystemSettings()
    : SystemSettings(QCoreApplication::applicationDirPath(),
                     QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                     keptBesideThisProgram())
{
}

SystemSettings::SystemSettings(const QString &programFolder)
    : SystemSettings(programFolder, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                     keptBesideProgram(programFolder))
{
}

bool SystemSettings::keptBesideProgram(const QString &programFolder)
{
    // An installed program's folder is the system's (/usr/bin) and shared by every user, even
    // where it can be written, as by root or in a prefix of the user's own.
    return !FileLocator(programFolder, QString()).runsInstalled() && folderWritable(programFolder);
}

bool SystemSettings::folderWritable(const QString &folder)
{
    const QFileInfo file(QDir(folder).filePath(QLatin1String(kFileName)));
    if (file.exists() && !file.isWritable())
        return false;
    // Creating a file is the one test that holds everywhere: permission bits, access control
    // lists and read-only mounts alike.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("sys.ini.XXXXXX")));
    return probe.open();
}

SystemSettings::SystemSettings(const QString &programFolder, const QString &userFolder,
                               bool programFolderWritable)
    : beside(QDir(programFolder).filePath(QLatin1String(kFileName)))
    , written(programFolderWritable ? beside : QDir(userFolder).filePath(QLatin1String(kFileName)))
{
}

QString SystemSettings::filePath() const
{
    return written;
}

QString SystemSettings::readPath() const
{
    if (written != beside && !QFileInfo::exists(written))
        return beside;
    return written;
}

quint8 SystemSettings::language() const
{
    const QSettings settings(readPath(), QSettings::IniFormat);
    return languageCode(settings.value(QLatin1String(kLanguageKey)));
}

void SystemSettings::setLanguage(quint8 code) const
{
    write(kLanguageKey, QString::number(code));
}

QString SystemSettings::port() const
{
    const QSettings settings(readPath(), QSettings::IniFormat);
    return settings.value(QLatin1String(kPortKey)).toString();
}

void SystemSettings::setPort(const QString &name) const
{
    write(kPortKey, name);
}

QString SystemSettings::folder(const QString &fallback) const
{
    const QSettings settings(readPath(), QSettings::IniFormat);
    const QString saved = settings.value(QLatin1String(kFolderKey)).toString();
    return !saved.isEmpty() && QFileInfo(saved).isDir() ? saved : fallback;
}

void SystemSettings::setFolderOf(const QString &chosenFile) const
{
    write(kFolderKey, QFileInfo(chosenFile).absolutePath());
}

quint8 SystemSettings::languageCode(const QVariant &stored)
{
    // A hand-edited 257 is not Chinese because its low 8 bits are 1: whatever is not one of
    // the two codes is English.
    bool isNumber = false;
    const int value = stored.toString().trimmed().toInt(&isNumber);
    return isNumber && value == LanguageChinese ? LanguageChinese : LanguageEnglish;
}

void SystemSettings::write(const char *key, const QString &value) const
{
    // The first write to the user's copy starts from the values beside the program.
    if (written != beside && !QFileInfo::exists(written) && QFileInfo::exists(beside)) {
        QDir().mkpath(QFileInfo(written).path());
        QFile::copy(beside, written);
        QFile(written).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings settings(written, QSettings::IniFormat);
    settings.setValue(QLatin1String(key), value);
    settings.sync();
}
