// What the batch analyser's Qt outputs (pictures and report) share: the
// application that fonts and images need, the output file's checks, and the
// failure with its message.
#pragma once

#include <QFile>
#include <QGuiApplication>

#include <string>

// false with texto in *error (when asked for).
inline bool Fallo(std::string* error, const std::string& texto)
{
    if (error)
        *error = texto;
    return false;
}

// Fonts and images need a QGuiApplication; the batch analyser has none, and
// runs without a display unless QT_QPA_PLATFORM says otherwise.  false with
// sin_aplicacion in *error when another kind of application is running.
inline bool AsegurarAplicacion(const char* sin_aplicacion, std::string* error)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance())
        return Fallo(error, sin_aplicacion);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nombre[] = "vastreno-cli";
    static char* argv[] = {nombre, nullptr};
    // Left to the end of the process: destroying it from the exit handlers,
    // after Qt's own statics are gone, crashes.
    new QGuiApplication(argc, argv);
    return true;
}

// The output file opened for writing, emptied.
inline bool AbrirParaEscribir(QFile& archivo, std::string* error)
{
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fallo(error, "no se puede escribir el archivo");
    return true;
}

// After the file is closed: false when anything failed to reach it.
inline bool ArchivoTerminado(const QFile& archivo, std::string* error)
{
    if (archivo.error() != QFileDevice::NoError)
        return Fallo(error, "no se pudo terminar de escribir el archivo");
    return true;
}
