#pragma once

// Finds the loader's replies in the bytes that come off the line, however they are split into
// reads: noise before a reply and frames that fail their CRC are skipped, and a frame cut by the
// end of a read waits for the rest.

#include "loaderreply.h"

#include <QByteArray>

#include <optional>

namespace romflash {

class LoaderReplyScanner
{
public:
    void append(const QByteArray &bytes) { m_pending += bytes; }
    // Forgets every byte appended and every damaged frame seen.
    void clear();
    // The next intact reply among the bytes appended so far; what lies before it is dropped.
    std::optional<DecodedReply> next();
    // Whether a reply-shaped frame with a bad CRC was skipped since the last call.
    bool takeDamaged();

private:
    QByteArray m_pending;
    bool m_damaged = false;
};

}  // namespace romflash
