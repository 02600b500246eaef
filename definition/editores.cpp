#include "definition/editores.h"

#include "definition/edicion.h"
#include "model/declara.h"
#include "platform/dialogos/campos.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The placeholder of a disabled field, and the one the dipole's separation
// gets at a refresh (one trailing blank fewer).
const QString NADA = QStringLiteral("   - - -   ");
const QString NADA_CORTO = QStringLiteral("   - - -  ");

constexpr long double GRADOS_A_RADIANES = 0.017453292519943295;

} // namespace

EditorElementos::EditorElementos(QWidget* duenyo, const char* plantilla, const QString& titulo, bool corrientes)
    : DialogoVastreno(duenyo, plantilla, titulo, Cancelar::Ignora), corrientes_(corrientes)
{
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Counter and kind.
    auto* cabecera = new QHBoxLayout;
    QLabel* contador = NuevaEtiqueta(this, 109, QString());
    contador->setMinimumWidth(contador->fontMetrics().horizontalAdvance(QStringLiteral("1e+04 / 1e+04")));
    QLabel* tipo = EnNegrita(NuevaEtiqueta(this, 110, QString()));
    tipo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cabecera->addWidget(contador);
    cabecera->addStretch(1);
    cabecera->addWidget(tipo);
    principal->addLayout(cabecera);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    rejilla->setColumnMinimumWidth(2, 12);
    int fila = 0;
    auto par = [&](int columna, QLabel* etiqueta, int id) {
        CampoEdicion* c = NuevoCampo(this, id);
        etiqueta->setBuddy(c);
        rejilla->addWidget(etiqueta, fila, columna);
        rejilla->addWidget(c, fila, columna + 1);
        return c;
    };
    par(0, new QLabel(QStringLiteral("Longitud:"), this), 111);
    par(3, new QLabel(QStringLiteral("Radio:"), this), 112);
    ++fila;
    if (!corrientes_) {
        par(0, new QLabel(QStringLiteral("Modos:"), this), 113);
        ++fila;
    }

    rejilla->addWidget(new QLabel(QStringLiteral("Posición:"), this), fila, 0);
    auto* posicion = new QHBoxLayout;
    posicion->setSpacing(6);
    const char* ejes[] = {"X:", "Y:", "Z:"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            posicion->addSpacing(12);
        posicion->addWidget(new QLabel(QLatin1String(ejes[i]), this));
        posicion->addWidget(NuevoCampo(this, 114 + i));
    }
    posicion->addStretch(1);
    rejilla->addLayout(posicion, fila, 1, 1, 4);
    ++fila;

    if (corrientes_) {
        rejilla->addWidget(new QLabel(QStringLiteral("Alimentac. (corriente):"), this), fila, 0, 1, 2);
        ++fila;
        par(0, NuevaEtiqueta(this, 127, QStringLiteral("Módulo:")), 117);
        par(3, NuevaEtiqueta(this, 128, QStringLiteral("Fase:")), 118);
        ++fila;
        par(0, NuevaEtiqueta(this, 129, QStringLiteral("Separacion ancho:")), 119);
        ++fila;
    } else {
        par(0, NuevaEtiqueta(this, 127, QStringLiteral("Mod(Alim):")), 117);
        par(3, NuevaEtiqueta(this, 128, QStringLiteral("Fase(Alim):")), 118);
        ++fila;
        par(0, NuevaEtiqueta(this, 129, QStringLiteral("Separacion ancho:")), 119);
        par(3, NuevaEtiqueta(this, 130, QStringLiteral("Nº dipolos ancho:")), 120);
        ++fila;
        par(0, NuevaEtiqueta(this, 132, QStringLiteral("Angulo con eje X:")), 122);
        par(3, NuevaEtiqueta(this, 133, QStringLiteral("Angulo entre caras:")), 123);
        ++fila;
    }
    principal->addLayout(rejilla);

    // Kind buttons.
    auto* tipos = new QHBoxLayout;
    struct BotonTipo {
        int id;
        const char* texto;
        tipo_elemento tipo;
    };
    const BotonTipo botones[] = {
        {105, "Dipolo", dipolo}, {106, "D.Doblado", dipolo_doblado}, {107, "Reflector", reflector}, {108, "Plano", plano}};
    for (const BotonTipo& b : botones) {
        if (corrientes_ && b.id > 106)
            break;
        QPushButton* boton = NuevoBoton(this, b.id, QString::fromUtf8(b.texto));
        const tipo_elemento t = b.tipo;
        connect(boton, &QPushButton::clicked, this, [this, t] { Tipo(t); });
        tipos->addWidget(boton);
    }
    tipos->addStretch(1);
    principal->addSpacing(4);
    principal->addLayout(tipos);

    // Moves and close.
    auto* mando = new QHBoxLayout;
    QPushButton* anterior = NuevoBoton(this, 104, QStringLiteral("<<"));
    QPushButton* siguiente = NuevoBoton(this, 103, QStringLiteral(">>"));
    QPushButton* borrar = NuevoBoton(this, 140, QStringLiteral("Borrar"));
    QPushButton* cerrar = BotonAceptar(QStringLiteral("Cerrar"));
    mando->addWidget(anterior);
    mando->addWidget(siguiente);
    mando->addWidget(borrar);
    mando->addStretch(1);
    mando->addWidget(cerrar);
    principal->addLayout(mando);
    connect(siguiente, &QPushButton::clicked, this, [this] { Siguiente(); });
    connect(anterior, &QPushButton::clicked, this, [this] { Anterior(); });
    connect(borrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(cerrar, &QPushButton::clicked, this, [this] { Cerrar(); });

    // Fields bound to the current element.
    auto actual = [] { return elemento_actual; };
    Campo(111)->Enlazar([actual](long double x) { actual()->longitud = x; });
    Campo(112)->Enlazar([actual](long double x) { actual()->radio = x; });
    Campo(114)->Enlazar([actual](long double x) { actual()->posicion.x = x; });
    Campo(115)->Enlazar([actual](long double x) { actual()->posicion.y = x; });
    Campo(116)->Enlazar([actual](long double x) { actual()->posicion.z = x; });
    Campo(119)->Enlazar([actual](long double x) { actual()->separacion = x; });
    Campo(117)->AlNotificar([this] { Alimentacion(117); });
    Campo(118)->AlNotificar([this] { Alimentacion(118); });
    if (!corrientes_) {
        Campo(113)->Enlazar([actual](long double x) { actual()->modos_dipolo = TruncarEntero(x); });
        Campo(120)->Enlazar([actual](long double x) { actual()->n_dipolos_ancho = TruncarEntero(x); });
        Campo(122)->Enlazar([actual](long double x) { actual()->angulo_eje_x = x * GRADOS_A_RADIANES; });
        Campo(123)->Enlazar([actual](long double x) {
            // A length for a plano (its row spacing); the field is enabled
            // only for reflectors.
            actual()->angulo_entre_caras = actual()->tipo == reflector ? x * GRADOS_A_RADIANES : x;
        });
    }
}

CampoEdicion* EditorElementos::Campo(int id)
{
    return Control<CampoEdicion>(this, id);
}

QLabel* EditorElementos::Etiqueta(int id)
{
    return Control<QLabel>(this, id);
}

void EditorElementos::Refrescar()
{
    elemento* e = elemento_actual;
    if (!e)
        return;
    if (corrientes_)
        e->modos_dipolo = 1;

    Etiqueta(109)->setText(TextoNumero(numero_actual, 3) + QStringLiteral(" / ") + TextoNumero(ultimo_numero, 3));
    Campo(111)->Escribir(e->longitud);
    Campo(112)->Escribir(e->radio);
    if (!corrientes_)
        Campo(113)->Escribir(e->modos_dipolo);
    Campo(114)->Escribir(e->posicion.x);
    Campo(115)->Escribir(e->posicion.y);
    Campo(116)->Escribir(e->posicion.z);

    Control<QPushButton>(this, 104)->setEnabled(numero_actual != 1);
    Control<QPushButton>(this, 103)->setText(numero_actual == ultimo_numero ? QStringLiteral(">>>>")
                                                                            : QStringLiteral(">>"));
    Control<QPushButton>(this, 140)->setEnabled(!(numero_actual == 1 && ultimo_numero == 1));

    PanelTipo(e->tipo, false);
}

void EditorElementos::PanelTipo(tipo_elemento t, bool desde_boton)
{
    const elemento& e = *elemento_actual;
    if (corrientes_ && t != dipolo && t != dipolo_doblado)
        return; // such elements do not occur under current feeding

    auto activa = [this](int id, bool si) {
        if (CampoEdicion* c = Campo(id))
            c->setEnabled(si);
    };
    auto vacia = [&](int id, const QString& texto = NADA) {
        if (CampoEdicion* c = Campo(id)) {
            c->setEnabled(false);
            c->Escribir(texto);
        }
    };
    auto etiquetas = [this](std::initializer_list<int> encendidas) {
        for (int id : {127, 128, 129, 130, 132, 133})
            if (QLabel* l = Etiqueta(id))
                l->setEnabled(std::find(encendidas.begin(), encendidas.end(), id) != encendidas.end());
    };
    auto alimentacion = [&] {
        ModuloFase(e.alimentacion, &modulo_, &fase_);
        activa(117, true);
        activa(118, true);
        Campo(117)->Escribir(modulo_);
        Campo(118)->Escribir(fase_);
    };
    auto separacion = [&] {
        activa(119, true);
        Campo(119)->Escribir(e.separacion);
    };
    auto ancho = [&] {
        activa(120, true);
        Campo(120)->Escribir(e.n_dipolos_ancho);
    };
    auto eje = [&] {
        activa(122, true);
        Campo(122)->Escribir(e.angulo_eje_x * 180 / PI);
    };

    QLabel* nombre = Etiqueta(110);
    switch (t) {
    case dipolo:
        nombre->setText(QStringLiteral("DIPOLO"));
        alimentacion();
        vacia(119, desde_boton || corrientes_ ? NADA : NADA_CORTO);
        vacia(120);
        vacia(122);
        vacia(123);
        etiquetas({127, 128});
        break;
    case dipolo_doblado:
        nombre->setText(desde_boton ? QStringLiteral("DOBLADO") : QStringLiteral("DIPOLO DOBLADO"));
        alimentacion();
        separacion();
        vacia(120);
        vacia(122);
        vacia(123);
        etiquetas({127, 128, 129});
        break;
    case plano:
        nombre->setText(QStringLiteral("PLANO"));
        separacion();
        ancho();
        eje();
        vacia(117);
        vacia(118);
        vacia(123);
        etiquetas({129, 130, 132});
        break;
    case reflector:
        nombre->setText(QStringLiteral("REFLECTOR"));
        separacion();
        ancho();
        eje();
        activa(123, true);
        Campo(123)->Escribir(e.angulo_entre_caras * 180 / PI);
        vacia(117);
        vacia(118);
        etiquetas({129, 130, 132, 133});
        break;
    }
}

void EditorElementos::Tipo(tipo_elemento t)
{
    elemento_actual->tipo = t;
    PanelTipo(t, true);
}

void EditorElementos::Alimentacion(int id)
{
    // Both texts are needed; with either field empty the feed stays.
    CampoEdicion* m = Campo(117);
    CampoEdicion* f = Campo(118);
    if (!Campo(id)->Lleno())
        return;
    CampoEdicion* otro = id == 117 ? f : m;
    if (!otro->Lleno())
        return;
    // The magnitude and the phase are doubles: a number beyond their range
    // counts as no number, like one beyond the extended range.
    auto doble = [](CampoEdicion* c) {
        long double x = 0;
        c->Leer(&x);
        const double d = static_cast<double>(x);
        return std::isfinite(d) ? d : 0.0;
    };
    modulo_ = doble(m);
    fase_ = doble(f);
    elemento_actual->alimentacion = DeModuloFase(modulo_, fase_);
}

void EditorElementos::Siguiente()
{
    if (SiguienteElemento(corrientes_))
        Refrescar();
}

void EditorElementos::Anterior()
{
    if (ElementoAnterior())
        Refrescar();
}

void EditorElementos::Borrar()
{
    if (ultimo_numero <= 1)
        return;
    BorrarActual();
    Refrescar();
}

void EditorElementos::Cerrar()
{
    if (CerrarEditor())
        done(1);
}

EditorGenerico::EditorGenerico(QWidget* duenyo)
    : EditorElementos(duenyo, "DIALOG_GEN", QStringLiteral("DATOS DEL ELEMENTO:"), false)
{
    Refrescar();
}

EditorCorrientes::EditorCorrientes(QWidget* duenyo)
    : EditorElementos(duenyo, "DIALOG_ALI", QStringLiteral("DATOS DEL ELEMENTO: (ALIMENTACIÓN POR CORRIENTES)"), true)
{
    Refrescar();
}
