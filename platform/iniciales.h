// The values a module's variables take at program start, written once: the
// module lists its variables as X(type, name, initial value) in one macro,
// defines them with VASTRENO_DEFINIR and puts them back in its reset with
// VASTRENO_REPONER, so that the definitions and the reset cannot disagree.
#pragma once

#define VASTRENO_DEFINIR(tipo, nombre, valor) tipo nombre = valor;
#define VASTRENO_REPONER(tipo, nombre, valor) nombre = valor;
