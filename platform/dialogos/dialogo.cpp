#include "platform/dialogos/dialogo.h"

#include "platform/dialogos/campos.h"

#include <QFontMetrics>
#include <QPushButton>

#include <utility>

namespace {

// The run in force; empty: QDialog::exec.
EjecucionSustituida::Ejecucion& EjecucionActual()
{
    static EjecucionSustituida::Ejecucion ejecucion;
    return ejecucion;
}

} // namespace

int EjecutarModal(QDialog& dialogo)
{
    // A copy: the run may put another in place while it runs.
    const EjecucionSustituida::Ejecucion ejecutar = EjecucionActual();
    return ejecutar ? ejecutar(dialogo) : dialogo.exec();
}

EjecucionSustituida::EjecucionSustituida(Ejecucion ejecutar)
    : anterior_(std::exchange(EjecucionActual(), std::move(ejecutar)))
{
}

EjecucionSustituida::~EjecucionSustituida() { EjecucionActual() = std::move(anterior_); }

DialogoVastreno::DialogoVastreno(QWidget* duenyo, const char* plantilla, const QString& titulo, Cancelar cancelar)
    : QDialog(duenyo), cancelar_(cancelar)
{
    setObjectName(QLatin1String(plantilla));
    setWindowTitle(titulo);
    setModal(true);
}

int DialogoVastreno::Ejecutar() { return EjecutarModal(*this); }

int DialogoVastreno::AnchoParaTitulo() const
{
    // Captions are drawn in bold, usually a little larger than the text of
    // the dialog; the frame adds its icon and its buttons.
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    return QFontMetrics(f).horizontalAdvance(windowTitle()) + 140;
}

QPushButton* DialogoVastreno::BotonAceptar(const QString& texto)
{
    QPushButton* b = NuevoBoton(this, BOTON_ACEPTAR, texto);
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
