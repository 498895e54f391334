// Installing and removing the translators.
#include "app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace tessaly {

namespace {

// Holds the current language and the translators behind it, the editor's own and Qt's.
// SetInterfaceLanguage takes down what is installed, falls back to English, and records Russian
// only after the editor's translation has loaded; the getters read that record.
InterfaceLanguage g_language = InterfaceLanguage::English;
// Owned by the application object so they die with it.
QPointer<QTranslator> g_appTranslator;
// QPointer turns null when the application deletes its child, so no stale pointer stays behind.
QPointer<QTranslator> g_qtTranslator;

void removeTranslators()
{
    for (QTranslator* t : {g_appTranslator.data(), g_qtTranslator.data()}) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
}

} // namespace

QString RussianTranslationPath()
{
    return QStringLiteral(":/i18n/tessaly_ru.qm");
}

bool SetInterfaceLanguage(InterfaceLanguage language)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Russian counts as current only while its translator lives; after the application object is
    // gone, a new one loads it again.
    if (language == g_language && (language == InterfaceLanguage::English || g_appTranslator))
        return true;
    removeTranslators();
    // Set before loading, so a failed load leaves the record matching the removed translators.
    g_language = InterfaceLanguage::English;
    if (language == InterfaceLanguage::English)
        return true;

    auto* translator = new QTranslator(app);
    if (!translator->load(RussianTranslationPath())) {
        delete translator;
        return false;
    }
    // Qt's own dialogs (colour dialog, message box buttons) when the system
    // has their Russian texts; the editor works without them.
    auto* qtTranslator = new QTranslator(app);
    if (qtTranslator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTranslator);
        g_qtTranslator = qtTranslator;
    } else {
        delete qtTranslator;
    }
    // Qt asks the last installed translator first, so the editor's texts win over Qt's.
    QCoreApplication::installTranslator(translator);
    g_appTranslator = translator;
    g_language = InterfaceLanguage::Russian;
    return true;
}

InterfaceLanguage CurrentInterfaceLanguage()
{
    return g_language;
}

QLocale InterfaceLocale()
{
    return g_language == InterfaceLanguage::Russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                                    : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace tessaly
