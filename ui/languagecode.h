#pragma once

// The interface language: what "sys.ini" keeps under System/lang, and what the window hands to
// the page container and each page for their help documents and manuals.

#include <QtGlobal>

enum LanguageCode : quint8 {
    LanguageEnglish = 0,
    LanguageChinese = 1,
};
