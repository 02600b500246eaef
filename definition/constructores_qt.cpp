#include "definition/constructores_qt.h"

#include "definition/constructores.h"
#include "model/suelo.h"
#include "pattern/estado.h"
#include "platform/dialogos/campos.h"
#include "platform/mensajes.h"

#include <QComboBox>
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

// Every enabled field holds a number; otherwise the message of the first
// that does not, and false.
bool CamposConNumero(const QWidget* dialogo)
{
    const std::string fallo = CampoSinNumero(dialogo);
    if (fallo.empty())
        return true;
    MessageBox(fallo, ERROR_CONSTRUCTOR);
    return false;
}

// The builder's height above the ground, in a row of its own under the
// other values, when the antenna has a ground (in free space the height
// means nothing, and the dialog is as it was before grounds existed).
void FilaAltura(QWidget* padre, QVBoxLayout* principal, const Suelo& suelo, int id, long double* altura)
{
    if (!HaySuelo(suelo))
        return;
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Altura sobre el suelo:"), padre);
    CampoEdicion* campo = NuevoCampo(padre, id, altura);
    campo->setProperty("nombre", QStringLiteral("Altura sobre el suelo"));
    etiqueta->setBuddy(campo);
    fila->addWidget(etiqueta);
    fila->addWidget(campo);
    fila->addStretch(1);
    principal->addSpacing(6);
    principal->addLayout(fila);
}

// The builders' last row: "Cerrar" at its right, the dialog's default.
QPushButton* FilaCerrar(DialogoVastreno* dialogo, QVBoxLayout* principal)
{
    auto* mando = new QHBoxLayout;
    mando->addStretch(1);
    QPushButton* cerrar = dialogo->BotonAceptar(QStringLiteral("Cerrar"));
    mando->addWidget(cerrar);
    principal->addSpacing(6);
    principal->addLayout(mando);
    return cerrar;
}

QLabel* Cabecera(QWidget* padre, const QString& texto)
{
    QLabel* l = EnNegrita(new QLabel(texto, padre));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

ConstructorYagi::ConstructorYagi(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_YAGI", QStringLiteral("YAGI"), Cancelar::Termina), an_(an)
{
    ValoresYagi& v = an_.valores_yagi;
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Alimentador:"), this));
    QLabel* nombre = EnNegrita(NuevaEtiqueta(this, ETIQUETA_TIPO, QString()));
    nombre->setMinimumWidth(nombre->fontMetrics().horizontalAdvance(QStringLiteral("DIPOLO DOBLADO")) + 8);
    tipo->addWidget(nombre);
    QPushButton* cambiar = NuevoBoton(this, BOTON_CAMBIAR_TIPO, QStringLiteral("Cambiar tipo"));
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
    const char* grupos[] = {"reflector", "alimentador", "directores"};
    auto pon = [&](int fila, int columna, int id, long double* valor) {
        CampoEdicion* c = NuevoCampo(this, id, valor);
        // Named in a message by its row and its column.
        c->setProperty("nombre", QString::fromUtf8(filas[fila - 1]).chopped(1) + QStringLiteral(" (") +
                                     QString::fromUtf8(grupos[columna / 2]) + QStringLiteral(")"));
        rejilla->addWidget(c, fila, columna, 1, 2, Qt::AlignHCenter);
    };
    pon(1, 1, CAMPO_LONGITUD_REFLECTOR, &v.lr);
    pon(2, 1, CAMPO_RADIO_REFLECTOR, &v.rr);
    pon(3, 1, CAMPO_MODOS_REFLECTOR, &v.mr);
    pon(4, 1, CAMPO_NUMERO_REFLECTORES, &v.nr);
    pon(5, 1, CAMPO_SEPARACION_REFLECTORES, &v.sr);
    pon(1, 3, CAMPO_LONGITUD_ALIMENTADOR, &v.la);
    pon(2, 3, CAMPO_RADIO_ALIMENTADOR, &v.ra);
    pon(3, 3, CAMPO_MODOS_ALIMENTADOR, &v.ma);
    pon(5, 3, CAMPO_SEPARACION_ALIMENTADOR, &v.sa);
    pon(1, 5, CAMPO_LONGITUD_DIRECTOR, &v.ld);
    pon(2, 5, CAMPO_RADIO_DIRECTOR, &v.rd);
    pon(3, 5, CAMPO_MODOS_DIRECTOR, &v.md);
    pon(4, 5, CAMPO_NUMERO_DIRECTORES, &v.nd);
    pon(5, 5, CAMPO_SEPARACION_DIRECTORES, &v.sd);
    pon(6, 2, CAMPO_DISTANCIA_REFLECTOR, &v.dr);
    pon(6, 4, CAMPO_DISTANCIA_DIRECTOR, &v.dd);
    principal->addLayout(rejilla);
    FilaAltura(this, principal, an_.suelo, CAMPO_ALTURA, &v.altura);

    QPushButton* cerrar = FilaCerrar(this, principal);

    connect(cambiar, &QPushButton::clicked, this, [this] { CambiarTipo(); });
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (CamposConNumero(this) && ConstruirYagi(an_, an_.valores_yagi))
            done(1);
    });
    MostrarTipo();
}

void ConstructorYagi::MostrarTipo()
{
    QLabel* nombre = Control<QLabel>(this, ETIQUETA_TIPO);
    CampoEdicion* sa = Control<CampoEdicion>(this, CAMPO_SEPARACION_ALIMENTADOR);
    const ValoresYagi& v = an_.valores_yagi;
    if (v.tipo == 1) {
        nombre->setText(QStringLiteral("DIPOLO"));
        sa->Escribir(SIN_SEPARACION);
        sa->setEnabled(false);
    } else {
        nombre->setText(QStringLiteral("DIPOLO DOBLADO"));
        sa->setEnabled(true);
        sa->Escribir(v.sa);
    }
}

void ConstructorYagi::CambiarTipo()
{
    ValoresYagi& v = an_.valores_yagi;
    v.tipo = v.tipo == 1 ? 0 : 1;
    MostrarTipo();
}

ConstructorArray::ConstructorArray(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_ARR", QStringLiteral("ARRAY DE DIPOLOS"), Cancelar::Termina), an_(an)
{
    ValoresArray& v = an_.valores_array;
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
        {CAMPO_LONGITUD, "Longitud:", &v.l},      {CAMPO_RADIO, "Radio:", &v.r},         {CAMPO_MODOS, "Modos:", &v.m},
        {CAMPO_NX, "Nº según x:", &v.nx},   {CAMPO_NY, "Nº según y:", &v.ny},   {CAMPO_NZ, "Nº según z:", &v.nz},
        {CAMPO_SX, "Separación x:", &v.sx}, {CAMPO_SY, "Separación y:", &v.sy}, {CAMPO_SZ, "Separación z:", &v.sz},
        {CAMPO_FX, "Avan. fase x:", &v.fx}, {CAMPO_FY, "Avan. fase y:", &v.fy}, {CAMPO_FZ, "Avan. fase z:", &v.fz},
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
    FilaAltura(this, principal, an_.suelo, CAMPO_ALTURA, &v.altura);

    QPushButton* cerrar = FilaCerrar(this, principal);
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (CamposConNumero(this) && ConstruirArray(an_, an_.valores_array))
            done(1);
    });
}

ConstructorLogPeriodica::ConstructorLogPeriodica(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_LOGP", QStringLiteral("Constructor de antena logoperiódica"),
                      Cancelar::Termina),
      an_(an)
{
    ValoresLogPeriodica& v = an_.valores_logperiodica;
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    int fila = 0;
    auto pon = [&](const char* etiqueta, QWidget* control) {
        auto* l = new QLabel(QString::fromUtf8(etiqueta), this);
        l->setBuddy(control);
        rejilla->addWidget(l, fila, 0);
        rejilla->addWidget(control, fila, 1);
        ++fila;
    };
    auto campo = [&](const char* etiqueta, int id, long double* valor) {
        CampoEdicion* c = NuevoCampo(this, id, valor);
        // Named in a message by its label.
        c->setProperty("nombre", QString::fromUtf8(etiqueta).chopped(1));
        pon(etiqueta, c);
    };
    campo("τ (relación de escala):", CAMPO_TAU, &v.tau);
    campo("σ (espaciado relativo):", CAMPO_SIGMA, &v.sigma);
    campo("Número de elementos:", CAMPO_NUMERO, &v.n);
    auto* dimension = new QComboBox(this);
    PonerId(dimension, LISTA_DIMENSION);
    dimension->addItems({QStringLiteral("Longitud del elemento más largo"), QStringLiteral("Frecuencia más baja")});
    dimension->setCurrentIndex(v.por_frecuencia ? 1 : 0);
    pon("Elemento más largo dado por:", dimension);
    campo("Longitud del elemento más largo:", CAMPO_LONGITUD, &v.l);
    campo("Frecuencia más baja (MHz):", CAMPO_FRECUENCIA, &v.f_mhz);
    campo("Radio (el mismo en todos):", CAMPO_RADIO, &v.r);
    campo("Modos por dipolo:", CAMPO_MODOS, &v.m);
    campo("Impedancia de la línea (Ω):", CAMPO_Z0, &v.z0);
    principal->addLayout(rejilla);
    FilaAltura(this, principal, an_.suelo, CAMPO_ALTURA, &v.altura);

    QPushButton* cerrar = FilaCerrar(this, principal);

    connect(dimension, &QComboBox::activated, this, [this](int i) {
        an_.valores_logperiodica.por_frecuencia = i == 1;
        MostrarDimension();
    });
    connect(cerrar, &QPushButton::clicked, this, [this] {
        if (CamposConNumero(this) && ConstruirLogPeriodica(an_, an_.valores_logperiodica))
            done(1);
    });
    MostrarDimension();
}

void ConstructorLogPeriodica::MostrarDimension()
{
    const ValoresLogPeriodica& v = an_.valores_logperiodica;
    CampoEdicion* elegido = Control<CampoEdicion>(this, v.por_frecuencia ? CAMPO_FRECUENCIA : CAMPO_LONGITUD);
    CampoEdicion* otro = Control<CampoEdicion>(this, v.por_frecuencia ? CAMPO_LONGITUD : CAMPO_FRECUENCIA);
    elegido->setEnabled(true);
    elegido->Escribir(v.por_frecuencia ? v.f_mhz : v.l);
    otro->Escribir(SIN_SEPARACION);
    otro->setEnabled(false);
}
