// What the tests of whole runs share (see romflashrunfixture.h).

#include "romflashrunfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

Lib makeLib()
{
    return Lib(RomflashLib::createClass(), &RomflashLib::destroyClass);
}

QByteArray firmwareFile(int fileBytes)
{
    QByteArray file = kHeaderWord.left(fileBytes);
    QRandomGenerator random(static_cast<quint32>(fileBytes));
    while (file.size() < fileBytes)
        file += char(random.bounded(256));
    return file;
}

TraceMatch loaderFrame()
{
    return [](const QJsonObject &e) { return e.value("dir") == "rx" && e.value("proto") == "loader"; };
}

TraceMatch loaderCommand(int command)
{
    return [command](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("proto") == "loader" && e.value("command").toInt() == command;
    };
}

TraceMatch traceEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

Statuses fieldOf(const QList<QJsonObject> &entries, const char *field)
{
    Statuses values;
    for (const QJsonObject &e : entries)
        values.append(e.value(field).toInt());
    return values;
}

bool RomflashRunFixture::startSim(GimbalSim &sim, const QStringList &arguments)
{
    if (!sim.start(arguments + QStringList{"--flash-out", sim.filePath("flashed.bin")})) {
        qWarning("%s", qPrintable(sim.errorString()));
        return false;
    }
    return true;
}

QString RomflashRunFixture::writeFile(const GimbalSim &sim, const QByteArray &contents)
{
    const QString path = sim.filePath("firmware.syaf2");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QByteArray RomflashRunFixture::flashed(const GimbalSim &sim)
{
    QFile file(sim.filePath("flashed.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing flashed)");
}

bool RomflashRunFixture::startRun(RomflashLib &lib, UpgradeRecorder &recorder, const GimbalSim &sim,
                                  const QByteArray &contents)
{
    return lib.init(&recorder) && lib.start(sim.portPath(), writeFile(sim, contents));
}

void RomflashRunFixture::finish(Lib &lib, UpgradeRecorder &recorder)
{
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs), "the run did not end");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses().count(UpgradeEnded), 1);
    const UpgradeInfo last = recorder.events().constLast();
    QCOMPARE(last.status, int(UpgradeEnded));
    QCOMPARE(last.portNumber, 0);
    QCOMPARE(last.expectedValue, 0);
    QCOMPARE(last.reportedValue, 0);
    QCOMPARE(last.imageSize, 0);
    QCOMPARE(last.headerWord, 0);
    QCOMPARE(last.progress, 0);
}

bool RomflashRunFixture::finished(Lib &lib, UpgradeRecorder &recorder)
{
    finish(lib, recorder);
    return !QTest::currentTestFailed();
}

bool RomflashRunFixture::runToEnd(Lib &lib, UpgradeRecorder &recorder, const GimbalSim &sim,
                                  const QByteArray &contents)
{
    if (!startRun(*lib, recorder, sim, contents)) {
        QTest::qFail("the run did not start", __FILE__, __LINE__);
        return false;
    }
    return finished(lib, recorder);
}
