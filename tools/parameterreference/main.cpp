// lumk4r-parameterreference: writes the user manual's parameter reference chapter from the
// program's parameter table.
//
//     lumk4r-parameterreference --language zh --template parameter-reference.md.in
//         --controls controls.tsv --meanings zh/parameter-meanings.tsv --out 65-parameters.md

#include "referencechapter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Prints each problem on a stderr line of its own, prefixed with the tool's name, and returns 1 so
// that main() can end with "return fail(...)".
int fail(const QStringList &problems)
{
    for (const QString &problem : problems)
        std::fprintf(stderr, "lumk4r-parameterreference: %s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the manual's parameter reference."));
    parser.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("en or zh."),
                                            QStringLiteral("language"));
    const QCommandLineOption templateOption(QStringLiteral("template"), QStringLiteral("Chapter template."),
                                            QStringLiteral("file"));
    const QCommandLineOption controlsOption(QStringLiteral("controls"), QStringLiteral("Names of the controls."),
                                            QStringLiteral("file"));
    const QCommandLineOption meaningsOption(QStringLiteral("meanings"),
                                            QStringLiteral("Meanings in the chapter's language."),
                                            QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Chapter to write."),
                                       QStringLiteral("file"));
    parser.addOptions({languageOption, templateOption, controlsOption, meaningsOption, outOption});
    // process() ends the program itself for --help and for unknown options, so the code below sees
    // only a command line that parsed.
    parser.process(app);

    const QString language = parser.value(languageOption);
    // A missing --language gives an empty value, which matches neither code, so it needs no
    // isSet() test of its own.
    if ((language != QLatin1String("en") && language != QLatin1String("zh")) || !parser.isSet(templateOption)
        || !parser.isSet(controlsOption) || !parser.isSet(outOption))
        return fail({QStringLiteral("give --language en|zh, --template, --controls and --out")});
    // The Chinese chapter needs every meaning translated; the English one uses the table's.
    if (language == QLatin1String("zh") && !parser.isSet(meaningsOption))
        return fail({QStringLiteral("the Chinese chapter needs --meanings")});

    ReferenceChapter chapter(language == QLatin1String("en") ? ReferenceChapter::Language::English
                                                             : ReferenceChapter::Language::Chinese);
    // The loaders' results are not tested here. What they find wrong stays in the chapter and
    // makes markdown() return an empty text, so one run reports file errors and missing texts
    // together.
    chapter.loadControlNames(parser.value(controlsOption));
    // An English chapter may be given a meanings file too; its sentences then take the place of
    // the table's.
    if (parser.isSet(meaningsOption))
        chapter.loadMeanings(parser.value(meaningsOption));

    QFile templateFile(parser.value(templateOption));
    if (!templateFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail({QStringLiteral("cannot read %1: %2").arg(templateFile.fileName(), templateFile.errorString())});
    const QString text = chapter.markdown(QString::fromUtf8(templateFile.readAll()));
    // Empty text is the sign of failure. An empty template ends here as well, with a message,
    // because it lacks the rows marker.
    if (text.isEmpty())
        return fail(chapter.errors());

    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failed
    // write leaves an earlier chapter as it was. The conditions run left to right: commit() is
    // reached only after the open and the write have succeeded.
    QSaveFile out(parser.value(outOption));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(text.toUtf8()) < 0 || !out.commit())
        return fail({QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString())});
    return 0;
}
