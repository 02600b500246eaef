/*
 * Keeps the current picture service and element allocator in two file-local pointers, which
 * installing overwrites without deleting the previous object.
 */
#include "pattern/servicios.h"

namespace {

// Null until the first install, so the getter's result needs checking.
ServicioImagenes* imagenes_actuales = nullptr;
AsignadorElementos* asignador_actual = nullptr;

} // namespace

void InstalarImagenes(ServicioImagenes* imagenes) { imagenes_actuales = imagenes; }

ServicioImagenes* ImagenesActuales() { return imagenes_actuales; }

void InstalarAsignadorElementos(AsignadorElementos* asignador) { asignador_actual = asignador; }

AsignadorElementos* AsignadorElementosActual() { return asignador_actual; }
