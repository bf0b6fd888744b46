#pragma once

// The frameless window's outline: a rectangle with rounded corners, as the toolkit paints one
// without antialiasing, pixel for pixel.

#include <QRegion>
#include <QSize>

namespace WindowShape {

// The pixels that a rounded rectangle of `size`, its corners of `radiusPx`, covers when painted
// over the whole of a bitmap of that size. Only the corners are painted, on a small bitmap of
// their own: a whole-window bitmap takes longer to paint than the rest of the first frame's
// outline work together.
QRegion rounded(QSize size, int radiusPx);

} // namespace WindowShape
