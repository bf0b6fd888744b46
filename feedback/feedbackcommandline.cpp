/*
 * Answers the help and version questions for the feedback program by pairing its own texts with
 * ProgramQuestion, which reads the arguments and gives the answer.
 */
#include "feedbackcommandline.h"

#include "lumk4rversion.h"

namespace FeedbackCommandLine {

Request request(const QStringList &arguments)
{
    return ProgramQuestion::request(arguments);
}

Request request(int argc, char *argv[])
{
    QStringList arguments;
    // Counts from 0, so the program's name stays first in the list, as it does in
    // QCoreApplication::arguments(). Plain argv is decoded in the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return request(arguments);
}

QString versionText()
{
    // LUMK4R_VERSION must be a string literal macro, since it is joined with its neighbours at
    // compile time; a variable would not build here.
    return QStringLiteral("Voxline " LUMK4R_VERSION "\n");
}

QString helpText()
{
    return QStringLiteral(
        "Usage: Voxline [--centre-over X,Y,WIDTH,HEIGHT] [Qt options]\n"
        "\n"
        "Voxline, the LUM K-4R feedback program: describe a problem and save a report for\n"
        "support, one zip file with your description, the versions, the serial ports, sys.ini,\n"
        "the newest parameter backups and the program's log. Nothing is sent anywhere.\n"
        "LUM K-4R starts it from its title bar.\n"
        "\n"
        "Options:\n"
        "  -h, --help       show this help and exit\n"
        "  --version        show the version and exit\n"
        "  --centre-over X,Y,WIDTH,HEIGHT\n"
        "                   open centred over this rectangle of the screen, the first time;\n"
        "                   after that the window opens where it was left\n"
        "\n"
        "Every other argument goes to Qt unchanged, for example -platform offscreen.\n"
        "See the Voxline(1) manual page.\n");
}

int answer(Request request)
{
    return ProgramQuestion::answer(request, helpText(), versionText());
}

} // namespace FeedbackCommandLine
