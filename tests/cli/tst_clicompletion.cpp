// lumk4r-cli's bash completion as bash runs it: the commands and options that the program's own
// help names, the port list's names after --port, and the words a command takes.

#include "gimbalsim.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr int kBashTimeoutMs = 30000;

// What the completion offers for `words`, the last of them the word being completed.
QStringList completions(const QStringList &words, const QString &ports = QString())
{
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set even when empty, so that a list from the surroundings of the test never reaches the
    // completion.
    environment.insert("LUMK4R_PORTS", ports);
    bash.setProcessEnvironment(environment);
    // Bash puts the program's name in COMP_WORDS[0], so the tested words start at index 1. The
    // path of the completion script and that of the program are string macros set by the build.
    QString script = QStringLiteral("source '%1' && COMP_WORDS=('%2'").arg(QStringLiteral(LUMK4R_COMPLETION),
                                                                           QStringLiteral(LUMK4R_CLI));
    // The quotes keep an empty word as an element of its own and stop bash from expanding it. A
    // word must therefore hold no single quote.
    for (const QString &word : words)
        script += QStringLiteral(" '%1'").arg(word);
    // With the name at index 0, the size of `words` is the index of the last word: "info",
    // "--port", "" gives 3. With nothing to offer, printf still writes one empty line, which the
    // split below drops.
    script += QStringLiteral(") && COMP_CWORD=%1 && _lumk4r_cli && printf '%s\\n' \"${COMPREPLY[@]}\"").arg(words.size());
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    // The steps are joined by &&, so a failure in any of them shows in the exit code. It comes
    // back as the only entry of the list: no expected word is found in it, and the test's message
    // prints bash's error.
    if (!bash.waitForFinished(kBashTimeoutMs) || bash.exitCode() != 0)
        return {QStringLiteral("bash failed: ") + QString::fromLocal8Bit(bash.readAllStandardError())};
    return QString::fromLocal8Bit(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestCliCompletion : public QObject
{
    Q_OBJECT

private slots:
    void offersWhatTheCommandLineTakes_data();
    void offersWhatTheCommandLineTakes();
    void offersThePortListsNamesAfterPort();
};

void TestCliCompletion::offersWhatTheCommandLineTakes_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");     // all of them are offered
    QTest::addColumn<QStringList>("notOffered");  // none of them is

    // The empty word stands for a Tab pressed after a space. Options are offered only once a dash
    // has been typed, hence --port among those not offered.
    QTest::newRow("every command") << QStringList{""}
                                   << QStringList{"ports", "info", "backup", "restore", "save", "get", "set", "verify",
                                                  "calibrate", "run", "stop", "flash", "provision"}
                                   << QStringList{"--port"};
    QTest::newRow("a command begun") << QStringList{"pro"} << QStringList{"provision"} << QStringList{"ports", "info"};
    QTest::newRow("options") << QStringList{"provision", "--"}
                             << QStringList{"--port", "--all-ports", "--firmware", "--parameters", "--report",
                                            "--backup-dir", "--json", "--save", "--lang", "--yes", "--timeout"}
                             << QStringList{"--worker"};
    // ttyUSB0 has to be taken as the value of --port, leaving the empty word as the first one that
    // belongs to calibrate itself.
    QTest::newRow("what to calibrate") << QStringList{"calibrate", "--port", "ttyUSB0", ""}
                                       << QStringList{"angles", "sensors"} << QStringList{};
    QTest::newRow("languages") << QStringList{"get", "--lang", ""} << QStringList{"en", "zh"} << QStringList{};
}

void TestCliCompletion::offersWhatTheCommandLineTakes()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    // Every row names at least one offered word, so a failed bash run cannot pass on the
    // notOffered check alone.
    const QStringList got = completions(words);
    for (const QString &word : offered)
        QVERIFY2(got.contains(word), qPrintable(QStringLiteral("%1 not offered: %2").arg(word, got.join(' '))));
    for (const QString &word : notOffered)
        QVERIFY2(!got.contains(word), qPrintable(QStringLiteral("%1 offered: %2").arg(word, got.join(' '))));
}

void TestCliCompletion::offersThePortListsNamesAfterPort()
{
    // Two simulators run at once to give two different port names, joined by a colon as
    // LUMK4R_PORTS expects.
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    const QString ports = first.portPath() + ':' + second.portPath();
    QStringList got = completions({"info", "--port", ""}, ports);
    QVERIFY2(got.contains(first.portPath()) && got.contains(second.portPath()), qPrintable(got.join(' ')));
    // Uses the short -p and a name begun: the path without its last character. Only the first port
    // is checked, since whether the second shares that beginning depends on the names the system
    // gave out.
    got = completions({"flash", "-p", first.portPath().left(first.portPath().size() - 1)}, ports);
    QVERIFY2(got.contains(first.portPath()), qPrintable(got.join(' ')));
}

QTEST_GUILESS_MAIN(TestCliCompletion)
#include "tst_clicompletion.moc"
