// The batch analyser's usage text: its options and exit statuses, in Spanish.
#pragma once

namespace lote {

// What --ayuda writes, and what follows the message of a usage fault.
extern const char* const USO;

} // namespace lote
