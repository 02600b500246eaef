// The texts of Qt's own dialogs (the file chooser, the buttons of a message
// box) in the user's language, from the translations of Qt installed on the
// system (Debian's qt6-translations-l10n); in Spanish, the program's
// language, when there are none for it.
#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

// Installs the translation for `idioma` into the application and gives it
// (the application owns it); null when not even the Spanish one is there
// (Qt's texts then stay in English).
QTranslator* InstalarTraduccionesQt(QCoreApplication& aplicacion, const QLocale& idioma = QLocale::system());
