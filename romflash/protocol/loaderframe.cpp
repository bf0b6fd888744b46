#include "loaderframe.h"

#include "loadercrc.h"

namespace romflash {

QByteArray encodeLoaderFrame(const unsigned char *data, unsigned char len)
{
    const unsigned short crc = loaderCrc16(data, len);
    QByteArray frame;
    frame.reserve(len + 6);
    frame += char(kLoaderFrameStart0);
    frame += char(kLoaderFrameStart1);
    frame += char(len);
    frame += char(len);
    frame.append(reinterpret_cast<const char *>(data), len);
    frame += char(crc >> 8);
    frame += char(crc & 0xFF);
    return frame;
}

bool findLoaderFrame(int len, const unsigned char *src, unsigned char *dst)
{
    enum class Hunt { Start0, Start1, Length, LengthRepeat, Data };
    Hunt state = Hunt::Start0;
    int dataBytes = 0;
    int fill = 0;
    bool found = false;
    for (int i = 0; i < len; ++i) {
        const unsigned char b = src[i];
        switch (state) {
        case Hunt::Start0:
            if (b == kLoaderFrameStart0)
                state = Hunt::Start1;
            break;
        case Hunt::Start1:
            // A repeated 0xEB may still be the first byte of the header.
            if (b == kLoaderFrameStart1)
                state = Hunt::Length;
            else if (b != kLoaderFrameStart0)
                state = Hunt::Start0;
            break;
        case Hunt::Length:
            dataBytes = b;
            state = Hunt::LengthRepeat;
            break;
        case Hunt::LengthRepeat:
            fill = 0;
            state = b == dataBytes ? Hunt::Data : Hunt::Start0;
            break;
        case Hunt::Data:
            dst[fill++] = b;
            if (fill == dataBytes + 2) {
                if (loaderCrc16(dst, static_cast<unsigned int>(fill)) == 0)
                    found = true;
                state = Hunt::Start0;
            }
            break;
        }
    }
    return found;
}

}  // namespace romflash
