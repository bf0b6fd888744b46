/*
 * Defines the categories once, so that all users of the header share them.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcLink, "lumk4r.link", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPort, "lumk4r.port", QtInfoMsg)
Q_LOGGING_CATEGORY(lcParameters, "lumk4r.parameters", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUpgrade, "lumk4r.upgrade", QtInfoMsg)
