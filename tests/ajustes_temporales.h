// The remembered places of the windows, for tests: kept in a folder of the
// test process's own that is removed when it ends, so that no test reads or
// writes the user's settings, and emptied before each test, so that every
// test starts from the windows' default places.
#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

inline void AjustesTemporales()
{
    static QTemporaryDir carpeta;
    static bool hecho = false;
    if (!hecho) {
        hecho = true;
        QCoreApplication::setOrganizationName(QStringLiteral("VastrenoPruebas"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
    }
    QSettings().clear();
}
