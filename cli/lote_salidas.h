// The files a batch run writes besides its document, checked before any
// work; the document itself written at the end (EscribirDocumento, cli/lote.h).
#pragma once

#include "cli/lote_opciones.h"

#include <cstdio>

namespace lote {

// Every file the run is to write, checked before any work: its folder
// there and writable, what is there a regular file that may be replaced,
// no two of them the same file, none the antenna read (but for a rewrite of
// it in its own format).  SEGUIR, or LOTE_DATOS after the message of the
// first that cannot be.
int ComprobarSalidas(const Opciones& op, std::FILE* errores);

} // namespace lote
