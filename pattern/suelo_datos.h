// The ground's values as a person or a file gives them: the names of its
// kinds in the files and options, and the one check of its constants that
// the reader of the antenna files, the batch analyser and the "Suelo" dialog
// share.  No Qt here.
#pragma once

#include "model/suelo.h"
#include "pattern/ajustes_datos.h"

#include <string>

// "libre", "perfecto", "real".
const char* ClaveTipoSuelo(TipoSuelo tipo);
bool TipoSueloDeClave(const std::string& clave, TipoSuelo* tipo);
// "verticales", "horizontales".
const char* ClaveDipolosSuelo(DipolosSobreSuelo dipolos);
bool DipolosSueloDeClave(const std::string& clave, DipolosSobreSuelo* dipolos);

// The message of the first fault of a ground's constants, "" when they
// pass: the relative permittivity at least 1, the conductivity (S/m) not
// negative.  A field that could not be read is nullopt.
std::string ComprobarSuelo(CampoLeido permitividad, CampoLeido conductividad);

// The elevation of an azimuth cut over a ground as the cut's dialog takes
// it, in degrees: -90 .. 90, so that its theta (90 minus it) stays within
// the -180 .. 180 of every fixed angle.
std::string ComprobarElevacionCorte(CampoLeido elevacion);
