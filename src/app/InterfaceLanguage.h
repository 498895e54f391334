// The interface language. English texts are the sources; Russian comes from
// the translation file built into the program. Switching installs or removes
// the translators, and Qt then sends every widget a LanguageChange event so
// each form retranslates its captions at once.
#pragma once

#include <QLocale>
#include <QString>

namespace tessaly {

// Values are the entries' positions in the editor's language list.
enum class InterfaceLanguage {
    Russian = 0,
    English = 1,
};

// Switches the application to the language. Returns false (and stays in
// English) when the Russian translation cannot be loaded.
bool SetInterfaceLanguage(InterfaceLanguage language);
InterfaceLanguage CurrentInterfaceLanguage();
// The locale numbers and dates are written in for the current language.
QLocale InterfaceLocale();

// The resource path of the built-in Russian translation.
QString RussianTranslationPath();

} // namespace tessaly
