// The user manuals as the user gets them: the two PDFs beside the program, read back with
// pdftotext, pdffonts and pdfimages. Each has a title page with the program's version, a table
// of contents whose chapters begin on the pages it names, figures on the chapters of the three
// program pages, references to figures that exist, a parameter reference that lists every key
// of the parameter table with its range, and (the Chinese one) Chinese text in embedded fonts.

#include "lumk4rversion.h"
#include "parametertable.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

constexpr int kToolTimeoutMs = 60000;

struct Manual {
    const char *path;
    const char *tocTitle;
    const char *versionLabel;
    const char *captionWord;  // what a figure's caption and a reference to it begin with
    const char *captionEnd;   // what follows the number in a caption
    const char *rangeWord;    // between the two ends of a range
    QStringList chapters;     // in their order
};

const Manual kEnglish{LUMK4R_MANUAL_EN, "Contents", "Program version", "Figure", "\\.", "to",
                      {"Introduction", "Installing", "Connecting to the gimbal", "The basic settings page",
                       "The tools page", "Saving and loading parameter files", "Parameter reference",
                       "Upgrading the firmware", "Trying the program without a gimbal", "The command line", "Troubleshooting",
                       "Glossary"}};
const Manual kChinese{LUMK4R_MANUAL_ZH, "目录", "程序版本", "图", "\\s", "至",
                      {"简介", "安装", "连接云台", "基本设置页", "工具页", "保存和载入参数文件", "参数参考",
                       "升级固件", "不接云台试用程序", "命令行", "故障排除", "术语表"}};

const Manual &manual(const QString &language)
{
    return language == QLatin1String("zh") ? kChinese : kEnglish;
}

struct ChapterPages {
    int first = 0;  // 1-based
    int last = 0;
};

} // namespace

class tst_Manual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlePageAndContents_data();
    void titlePageAndContents();
    void figuresOnTheProgramPages_data();
    void figuresOnTheProgramPages();
    void figureReferences_data();
    void figureReferences();
    void parameterReference_data();
    void parameterReference();
    void chineseTextInEmbeddedFonts();

private:
    QString run(const char *program, const QStringList &arguments);
    // Page texts in layout mode, no-break spaces as plain ones; [0] is page 1.
    QStringList pages(const Manual &m);
    // Chapter title to its pages, from the table of contents.
    QHash<QString, ChapterPages> chapterPages(const Manual &m);
    QString chapterText(const Manual &m, const QString &chapter);
    void addLanguageRows();

    QHash<QString, QStringList> pageCache;
};

void tst_Manual::initTestCase()
{
    for (const Manual *m : {&kEnglish, &kChinese})
        QVERIFY2(QFileInfo(QString::fromUtf8(m->path)).isFile(), m->path);
}

QString tst_Manual::run(const char *program, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s %s did not finish: %s %s", program, qPrintable(arguments.join(' ')),
                 qPrintable(process.errorString()), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList tst_Manual::pages(const Manual &m)
{
    const QString path = QString::fromUtf8(m.path);
    if (!pageCache.contains(path)) {
        QString text = run(LUMK4R_PDFTOTEXT, {"-layout", "-enc", "UTF-8", path, "-"});
        text.replace(QChar(0x00a0), QLatin1Char(' '));
        QStringList split = text.split(QLatin1Char('\f'));
        if (!split.isEmpty() && split.constLast().trimmed().isEmpty())
            split.removeLast();
        pageCache.insert(path, split);
    }
    return pageCache.value(path);
}

QHash<QString, ChapterPages> tst_Manual::chapterPages(const Manual &m)
{
    // A chapter's line in the contents: its number, its title, a dotted leader and its page.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s+(.*?)\\s*\\.{3,}\\s*(\\d+)\\s*$"),
                                         QRegularExpression::MultilineOption);
    QHash<QString, ChapterPages> found;
    const QStringList all = pages(m);
    QList<int> starts;
    QStringList titles;
    for (const QString &page : all.mid(0, 4)) {
        for (auto it = line.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            titles << match.captured(2);
            starts << match.captured(3).toInt();
        }
    }
    for (int i = 0; i < titles.size(); ++i)
        found.insert(titles[i], {starts[i], i + 1 < starts.size() ? starts[i + 1] - 1 : int(all.size())});
    return found;
}

QString tst_Manual::chapterText(const Manual &m, const QString &chapter)
{
    const ChapterPages where = chapterPages(m).value(chapter);
    if (where.first < 1)
        return {};
    return pages(m).mid(where.first - 1, where.last - where.first + 1).join(QLatin1Char('\n'));
}

void tst_Manual::addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Chinese") << "zh";
}

void tst_Manual::titlePageAndContents_data()
{
    addLanguageRows();
}

void tst_Manual::titlePageAndContents()
{
    QFETCH(QString, language);
    const Manual &m = manual(language);
    const QStringList all = pages(m);
    QVERIFY2(all.size() > 20, qPrintable(QStringLiteral("%1 pages").arg(all.size())));
    QVERIFY2(all[0].simplified().contains(QStringLiteral("%1 %2").arg(QString::fromUtf8(m.versionLabel),
                                                                         QStringLiteral(LUMK4R_VERSION))),
             qPrintable(all[0]));
    QVERIFY2(all[1].contains(QString::fromUtf8(m.tocTitle)), qPrintable(all[1]));

    // Every chapter is in the contents, in order, and begins on the page the contents give, with
    // its number and title as the heading; each later page carries a page number at its foot.
    const QHash<QString, ChapterPages> chapters = chapterPages(m);
    int previousPage = 0;
    for (int i = 0; i < m.chapters.size(); ++i) {
        const QString &title = m.chapters[i];
        QVERIFY2(chapters.contains(title), qPrintable(QStringLiteral("%1 is not in the contents: %2")
                                                          .arg(title, QStringList(chapters.keys()).join(" | "))));
        const int page = chapters.value(title).first;
        QVERIFY2(page > previousPage, qPrintable(title));
        previousPage = page;
        QVERIFY2(page <= all.size(), qPrintable(title));
        const QRegularExpression heading(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s*\\n")
                                             .arg(i + 1)
                                             .arg(QRegularExpression::escape(title)));
        QVERIFY2(heading.match(all[page - 1]).hasMatch(),
                 qPrintable(QStringLiteral("page %1 does not begin chapter %2 %3").arg(page).arg(i + 1).arg(title)));
        const QStringList lines = all[page - 1].trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.constLast().trimmed(), QString::number(page));
    }
}

void tst_Manual::figuresOnTheProgramPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("chapter");
    QTest::newRow("en Basic") << "en" << kEnglish.chapters[3];
    QTest::newRow("en Tool") << "en" << kEnglish.chapters[4];
    QTest::newRow("en Info") << "en" << kEnglish.chapters[7];
    QTest::newRow("zh Basic") << "zh" << kChinese.chapters[3];
    QTest::newRow("zh Tool") << "zh" << kChinese.chapters[4];
    QTest::newRow("zh Info") << "zh" << kChinese.chapters[7];
}

void tst_Manual::figuresOnTheProgramPages()
{
    QFETCH(QString, language);
    QFETCH(QString, chapter);
    const Manual &m = manual(language);
    const ChapterPages where = chapterPages(m).value(chapter);
    QVERIFY2(where.first > 0, qPrintable(chapter));
    // A numbered caption and a picture on the chapter's pages.
    const QRegularExpression caption(
        QStringLiteral("%1 \\d+%2").arg(QString::fromUtf8(m.captionWord), QString::fromUtf8(m.captionEnd)));
    QVERIFY2(caption.match(chapterText(m, chapter)).hasMatch(), qPrintable(chapter));
    const QStringList images = run(LUMK4R_PDFIMAGES, {"-list", "-f", QString::number(where.first), "-l",
                                                      QString::number(where.last), QString::fromUtf8(m.path)})
                                   .trimmed()
                                   .split(QLatin1Char('\n'));
    // Two lines of heading, then one per picture.
    QVERIFY2(images.size() > 2, qPrintable(images.join('\n')));
}

void tst_Manual::figureReferences_data()
{
    addLanguageRows();
}

void tst_Manual::figureReferences()
{
    QFETCH(QString, language);
    const Manual &m = manual(language);
    const QString text = pages(m).join(QLatin1Char('\n'));
    const QString word = QString::fromUtf8(m.captionWord);
    // Captions stand alone on their line, numbered 1, 2, 3 ... in order.
    const QRegularExpression caption(QStringLiteral("^\\s*%1 (\\d+)%2").arg(word, QString::fromUtf8(m.captionEnd)),
                                     QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = caption.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    QVERIFY2(numbers.size() >= 8, qPrintable(QStringLiteral("%1 captions").arg(numbers.size())));
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], i + 1);
    // Every reference names one of them.
    const QRegularExpression reference(QStringLiteral("%1 (\\d+)").arg(word));
    int references = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        QVERIFY2(n >= 1 && n <= numbers.size(), qPrintable(QStringLiteral("%1 %2").arg(word).arg(n)));
        ++references;
    }
    QVERIFY2(references > numbers.size(), "the figures are referred to in the text");
}

void tst_Manual::parameterReference_data()
{
    addLanguageRows();
}

void tst_Manual::parameterReference()
{
    QFETCH(QString, language);
    const Manual &m = manual(language);
    const QString chapter = chapterText(m, m.chapters[6]);
    QVERIFY2(!chapter.isEmpty(), "the parameter reference");
    const QStringList lines = chapter.split(QLatin1Char('\n'));
    for (const ParameterRow &param : parameterTable()) {
        const QString key = QString::fromLatin1(param.fileKey);
        const QString range = QStringLiteral("%1 %2 %3").arg(param.minimum).arg(QString::fromUtf8(m.rangeWord)).arg(param.maximum);
        // The key, its byte, its range and its factory value on one line of the table; around
        // Chinese letters the text keeps no spaces.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s.*\\s%3\\s*%4\\s*%5\\s+%6(\\s|$)")
                                         .arg(QRegularExpression::escape(key))
                                         .arg(param.byteIndex)
                                         .arg(param.minimum)
                                         .arg(QString::fromUtf8(m.rangeWord))
                                         .arg(param.maximum)
                                         .arg(param.defaultValue));
        bool listed = false;
        for (const QString &line : lines)
            listed = listed || row.match(line).hasMatch();
        QVERIFY2(listed, qPrintable(QStringLiteral("%1 with byte %2, range %3 and factory value %4")
                                        .arg(key)
                                        .arg(param.byteIndex)
                                        .arg(range)
                                        .arg(param.defaultValue)));
    }
}

void tst_Manual::chineseTextInEmbeddedFonts()
{
    // Chinese prose extracts as Chinese characters, not as boxes or private codes.
    const QString body = pages(kChinese).mid(2).join(QLatin1Char('\n'));
    int han = 0;
    int letters = 0;
    for (const QChar c : body) {
        if (c.script() == QChar::Script_Han)
            ++han;
        if (c.isLetter())
            ++letters;
    }
    QVERIFY2(han > 5000 && han * 2 > letters, qPrintable(QStringLiteral("%1 Han of %2 letters").arg(han).arg(letters)));
    for (const char *phrase : {"用户手册", "基本设置页", "写入闪存", "固件"})
        QVERIFY2(pages(kChinese).join(QString()).contains(QString::fromUtf8(phrase)), phrase);

    // Every font of both manuals is embedded, and the Chinese one is set in Noto Sans CJK.
    for (const Manual *m : {&kEnglish, &kChinese}) {
        const QStringList rows = run(LUMK4R_PDFFONTS, {QString::fromUtf8(m->path)}).trimmed().split('\n');
        QVERIFY2(rows.size() > 2, m->path);
        bool cjk = false;
        for (const QString &row : rows.mid(2)) {
            // name, type..., encoding, emb, sub, uni, object, generation
            const QStringList fields = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(fields.size() >= 6, qPrintable(row));
            QVERIFY2(fields[fields.size() - 5] == QLatin1String("yes"), qPrintable(QStringLiteral("not embedded: ") + row));
            cjk = cjk || row.contains(QLatin1String("Noto-Sans-CJK"));
        }
        if (m == &kChinese)
            QVERIFY2(cjk, qPrintable(rows.join('\n')));
    }
}

QTEST_GUILESS_MAIN(tst_Manual)
#include "tst_manual.moc"
