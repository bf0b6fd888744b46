#pragma once

// Marks what the Romflash library exports to the program. The library itself is built with
// ROMFLASH_LIBRARY defined; the program imports.

#include <QtGlobal>

#if defined(ROMFLASH_LIBRARY)
#  define ROMFLASH_EXPORT Q_DECL_EXPORT
#else
#  define ROMFLASH_EXPORT Q_DECL_IMPORT
#endif
