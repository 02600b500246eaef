#include "definition/constructores_qt.h"

#include "definition/constructores.h"
#include "platform/dialogos/campos.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString SIN_SEPARACION = QStringLiteral("- - - - - -");

CampoEdicion* NuevoCampo(QWidget* padre, int id, long double* valor)
{
    CampoEdicion* c = ::NuevoCampo(padre, id);
    c->Escribir(*valor);
    c->Enlazar([valor](long double x) { *valor = x; });
    return c;
}

QLabel* Cabecera(QWidget* padre, const QString& texto)
{
    QLabel* l = EnNegrita(new QLabel(texto, padre));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

ConstructorYagi::ConstructorYagi(QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_YAGI", QStringLiteral("YAGI"), Cancelar::Termina)
{
    ValoresYagi& v = valores_yagi;
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Alimentador:"), this));
    QLabel* nombre = EnNegrita(NuevaEtiqueta(this, 108, QString()));
    nombre->setMinimumWidth(nombre->fontMetrics().horizontalAdvance(QStringLiteral("DIPOLO DOBLADO")) + 8);
    tipo->addWidget(nombre);
    QPushButton* cambiar = NuevoBoton(this, 109, QStringLiteral("Cambiar tipo"));
    tipo->addWidget(cambiar);
    tipo->addStretch(1);
    principal->addLayout(tipo);
    principal->addSpacing(6);

    // Three columns of two grid columns each, so that the distances sit
    // between two columns.
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    for (int c = 1; c <= 6; ++c)
        rejilla->setColumnStretch(c, 1);
    rejilla->addWidget(Cabecera(this, QStringLiteral("REFLECTOR:")), 0, 1, 1, 2);
    rejilla->addWidget(Cabecera(this, QStringLiteral("ALIMENTADOR:")), 0, 3, 1, 2);
    rejilla->addWidget(Cabecera(this, QStringLiteral("DIRECTORES:")), 0, 5, 1, 2);
    const char* filas[] = {"Longitud:", "Radio:", "Modos:", "Número:", "Separación:", "Distancia:"};
    for (int f = 0; f < 6; ++f)
        rejilla->addWidget(new QLabel(QString::fromUtf8(filas[f]), this), f + 1, 0);
    auto pon = [&](int fila, int columna, int id, long double* valor) {
        rejilla->addWidget(NuevoCampo(this, id, valor), fila, columna, 1, 2, Qt::AlignHCenter);
    };
    pon(1, 1, 103, &v.lr);
    pon(2, 1, 104, &v.rr);
    pon(3, 1, 105, &v.mr);
    pon(4, 1, 106, &v.nr);
    pon(5, 1, 107, &v.sr);
    pon(1, 3, 111, &v.la);
    pon(2, 3, 112, &v.ra);
    pon(3, 3, 113, &v.ma);
    pon(5, 3, 114, &v.sa);
    pon(1, 5, 116, &v.ld);
    pon(2, 5, 117, &v.rd);
    pon(3, 5, 118, &v.md);
    pon(4, 5, 119, &v.nd);
    pon(5, 5, 120, &v.sd);
    pon(6, 2, 110, &v.dr);
    pon(6, 4, 115, &v.dd);
    principal->addLayout(rejilla);

    auto* mando = new QHBoxLayout;
    mando->addStretch(1);
    QPushButton* cerrar = BotonAceptar(QStringLiteral("Cerrar"));
    mando->addWidget(cerrar);
    principal->addSpacing(6);
    principal->addLayout(mando);

    connect(cambiar, &QPushButton::clicked, this, [this] { CambiarTipo(); });
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (ConstruirYagi(valores_yagi))
            done(1);
    });
    MostrarTipo();
}

void ConstructorYagi::MostrarTipo()
{
    QLabel* nombre = Control<QLabel>(this, 108);
    CampoEdicion* sa = Control<CampoEdicion>(this, 114);
    if (valores_yagi.tipo == 1) {
        nombre->setText(QStringLiteral("DIPOLO"));
        sa->Escribir(SIN_SEPARACION);
        sa->setEnabled(false);
    } else {
        nombre->setText(QStringLiteral("DIPOLO DOBLADO"));
        sa->setEnabled(true);
        sa->Escribir(valores_yagi.sa);
    }
}

void ConstructorYagi::CambiarTipo()
{
    valores_yagi.tipo = valores_yagi.tipo == 1 ? 0 : 1;
    MostrarTipo();
}

ConstructorArray::ConstructorArray(QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_ARR", QStringLiteral("ARRAY DE DIPOLOS"), Cancelar::Termina)
{
    ValoresArray& v = valores_array;
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    rejilla->setColumnMinimumWidth(2, 10);
    rejilla->setColumnMinimumWidth(5, 10);
    struct Valor {
        int id;
        const char* etiqueta;
        long double* valor;
    };
    const Valor valores[] = {
        {111, "Longitud:", &v.l},      {112, "Radio:", &v.r},         {113, "Modos:", &v.m},
        {114, "Nº según x:", &v.nx},   {115, "Nº según y:", &v.ny},   {116, "Nº según z:", &v.nz},
        {117, "Separación x:", &v.sx}, {118, "Separación y:", &v.sy}, {119, "Separación z:", &v.sz},
        {120, "Avan. fase x:", &v.fx}, {121, "Avan. fase y:", &v.fy}, {122, "Avan. fase z:", &v.fz},
    };
    for (int i = 0; i < 12; ++i) {
        const int fila = i / 3, columna = (i % 3) * 3;
        auto* etiqueta = new QLabel(QString::fromUtf8(valores[i].etiqueta), this);
        CampoEdicion* campo = NuevoCampo(this, valores[i].id, valores[i].valor);
        etiqueta->setBuddy(campo);
        rejilla->addWidget(etiqueta, fila, columna);
        rejilla->addWidget(campo, fila, columna + 1);
    }
    principal->addLayout(rejilla);

    auto* mando = new QHBoxLayout;
    mando->addStretch(1);
    QPushButton* cerrar = BotonAceptar(QStringLiteral("Cerrar"));
    mando->addWidget(cerrar);
    principal->addSpacing(6);
    principal->addLayout(mando);
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (ConstruirArray(valores_array))
            done(1);
    });
}
