#include "pattern/servicios.h"

namespace {

ServicioImagenes* imagenes_actuales = nullptr;

} // namespace

void InstalarImagenes(ServicioImagenes* imagenes) { imagenes_actuales = imagenes; }

ServicioImagenes* ImagenesActuales() { return imagenes_actuales; }
