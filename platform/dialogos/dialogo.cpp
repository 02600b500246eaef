#include "platform/dialogos/dialogo.h"

#include "platform/dialogos/campos.h"

#include <QPushButton>

DialogoVastreno::DialogoVastreno(QWidget* duenyo, const char* plantilla, const QString& titulo, Cancelar cancelar)
    : QDialog(duenyo), cancelar_(cancelar)
{
    setObjectName(QLatin1String(plantilla));
    setWindowTitle(titulo);
    setModal(true);
}

QPushButton* DialogoVastreno::BotonAceptar(const QString& texto)
{
    QPushButton* b = NuevoBoton(this, 1, texto);
    b->setAutoDefault(true);
    b->setDefault(true);
    return b;
}

void DialogoVastreno::reject()
{
    // The close box reaches here as well (QDialog::closeEvent rejects).
    if (cancelar_ == Cancelar::Termina)
        done(1);
}
