#include "loadercommand.h"

#include <QtEndian>

namespace romflash {

namespace {

QByteArray commandByte(LoaderCommand command)
{
    return QByteArray(1, char(command));
}

QByteArray word32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

}  // namespace

QByteArray enterCommand(const QByteArray &entryTag, const QByteArray &headerWord)
{
    return commandByte(LoaderCommand::Enter) + entryTag + headerWord;
}

QByteArray checkCommand(const QByteArray &firstBlock)
{
    return commandByte(LoaderCommand::Check) + word32(0) + firstBlock;
}

QByteArray eraseFlashCommand(quint32 imageBytes)
{
    return commandByte(LoaderCommand::EraseFlash) + word32(imageBytes);
}

QByteArray loadDataCommand(quint32 offset, const QByteArray &block)
{
    return commandByte(LoaderCommand::LoadData) + word32(offset) + block;
}

QByteArray appHeadCommand()
{
    return commandByte(LoaderCommand::AppHead);
}

QByteArray goToAppCommand()
{
    return commandByte(LoaderCommand::GoToApp);
}

}  // namespace romflash
