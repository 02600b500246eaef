#include "shell/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstalarTraduccionesQt(QCoreApplication& aplicacion, const QLocale& idioma)
{
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traduccion = new QTranslator(&aplicacion);
    const QString qt = QStringLiteral("qtbase"), guion = QStringLiteral("_");
    if (traduccion->load(idioma, qt, guion, carpeta) ||
        traduccion->load(QLocale(QLocale::Spanish), qt, guion, carpeta)) {
        aplicacion.installTranslator(traduccion);
        return traduccion;
    }
    delete traduccion;
    return nullptr;
}
