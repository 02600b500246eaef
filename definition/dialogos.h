// The five definition dialogs, opened modally by the main window:
//
//   "DIALOG_GEN"   DialogoGenerico    command 401 while ANTENA is Generica
//   "DIALOG_YAGI"  DialogoYagi        command 401 while ANTENA is Yagi
//   "DIALOG_ARR"   DialogoArray       command 401 while ANTENA is Array
//   "DIALOG_LOGP"  DialogoLogPeriodica command 401 while ANTENA is LogPeriodica
//   "DIALOG_ALI"   DialogoCorrientes  command 401 while ANTENA is Ali
//
// Each runs its dialog, owned by `duenyo`, on the analysis `an` and returns
// what it ended with: 1, on acceptance and on cancellation alike.  The
// element editors open on elemento_actual / numero_actual as the caller left
// them (the caller walks the cursor to the element selected in the data
// panel first).  A dialog changes only the element list (and its lines), the
// builders' remembered values and, when it accepts, MODIFICADO, CALCULAR and
// CORRIENTE; the caller repaints the main window and sets the data panel's
// range to 1 .. ultimo_numero afterwards.
#pragma once

class QWidget;
struct Analisis;

int DialogoGenerico(Analisis& an, QWidget* duenyo);
int DialogoYagi(Analisis& an, QWidget* duenyo);
int DialogoArray(Analisis& an, QWidget* duenyo);
int DialogoLogPeriodica(Analisis& an, QWidget* duenyo);
int DialogoCorrientes(Analisis& an, QWidget* duenyo);
