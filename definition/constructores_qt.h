// The builders' dialogs: "DIALOG_YAGI" and "DIALOG_ARR" show the remembered
// values, store what the user types at once and, on "Cerrar", validate and
// replace the element list.  Cancel ends with 1 and builds nothing.
#pragma once

#include "platform/dialogos/dialogo.h"

class CampoEdicion;

class ConstructorYagi final : public DialogoVastreno {
public:
    explicit ConstructorYagi(QWidget* duenyo);

private:
    void MostrarTipo();
    void CambiarTipo();
};

class ConstructorArray final : public DialogoVastreno {
public:
    explicit ConstructorArray(QWidget* duenyo);
};
