#include "definition/editores.h"

#include "definition/edicion.h"
#include "definition/edicion_lineas.h"
#include "model/declara.h"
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

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The placeholder of a disabled field, and the one the dipole's separation
// gets at a refresh (one trailing blank fewer).
const QString NADA = QStringLiteral("   - - -   ");
const QString NADA_CORTO = QStringLiteral("   - - -  ");

} // namespace

EditorElementos::EditorElementos(Analisis& an, QWidget* duenyo, const char* plantilla, const QString& titulo,
                                 bool corrientes)
    : DialogoVastreno(duenyo, plantilla, titulo, Cancelar::Ignora), an_(an), corrientes_(corrientes)
{
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Counter and kind.
    auto* cabecera = new QHBoxLayout;
    QLabel* contador = NuevaEtiqueta(this, ETIQUETA_CONTADOR, QString());
    contador->setMinimumWidth(contador->fontMetrics().horizontalAdvance(QStringLiteral("1e+04 / 1e+04")));
    QLabel* tipo = EnNegrita(NuevaEtiqueta(this, ETIQUETA_TIPO, QString()));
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
    par(0, new QLabel(QStringLiteral("Longitud:"), this), CAMPO_LONGITUD);
    par(3, new QLabel(QStringLiteral("Radio:"), this), CAMPO_RADIO);
    ++fila;
    if (!corrientes_) {
        par(0, new QLabel(QStringLiteral("Modos:"), this), CAMPO_MODOS);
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
        CampoEdicion* eje = NuevoCampo(this, CAMPO_X + i);
        eje->setProperty("nombre", QStringLiteral("Posición ") + QLatin1String(ejes[i]));
        posicion->addWidget(eje);
    }
    posicion->addStretch(1);
    rejilla->addLayout(posicion, fila, 1, 1, 4);
    ++fila;

    if (corrientes_) {
        rejilla->addWidget(new QLabel(QStringLiteral("Alimentac. (corriente):"), this), fila, 0, 1, 2);
        ++fila;
        par(0, NuevaEtiqueta(this, ETIQUETA_MODULO, QStringLiteral("Módulo:")), CAMPO_MODULO);
        par(3, NuevaEtiqueta(this, ETIQUETA_FASE, QStringLiteral("Fase:")), CAMPO_FASE);
        ++fila;
        par(0, NuevaEtiqueta(this, ETIQUETA_SEPARACION, QStringLiteral("Separacion ancho:")), CAMPO_SEPARACION);
        ++fila;
    } else {
        par(0, NuevaEtiqueta(this, ETIQUETA_MODULO, QStringLiteral("Mod(Alim):")), CAMPO_MODULO);
        par(3, NuevaEtiqueta(this, ETIQUETA_FASE, QStringLiteral("Fase(Alim):")), CAMPO_FASE);
        ++fila;
        par(0, NuevaEtiqueta(this, ETIQUETA_SEPARACION, QStringLiteral("Separacion ancho:")), CAMPO_SEPARACION);
        par(3, NuevaEtiqueta(this, ETIQUETA_DIPOLOS_ANCHO, QStringLiteral("Nº dipolos ancho:")), CAMPO_DIPOLOS_ANCHO);
        ++fila;
        par(0, NuevaEtiqueta(this, ETIQUETA_ANGULO_EJE_X, QStringLiteral("Angulo con eje X:")), CAMPO_ANGULO_EJE_X);
        par(3, NuevaEtiqueta(this, ETIQUETA_ANGULO_CARAS, QStringLiteral("Angulo entre caras:")), CAMPO_ANGULO_CARAS);
        ++fila;
    }
    principal->addLayout(rejilla);

    // The loads of the element, one at a time, and its wires' conductivity.
    if (!corrientes_) {
        auto* cargas = new QGridLayout;
        cargas->setHorizontalSpacing(8);
        cargas->setColumnMinimumWidth(2, 12);
        auto* cabeza = new QHBoxLayout;
        QLabel* titulo = new QLabel(QStringLiteral("Cargas:"), this);
        auto* lista = new QComboBox(this);
        PonerId(lista, LISTA_CARGAS);
        titulo->setBuddy(lista);
        lista->setMinimumContentsLength(14);
        QPushButton* anadir = NuevoBoton(this, BOTON_ANADIR_CARGA, QStringLiteral("Añadir carga"));
        QPushButton* quitar = NuevoBoton(this, BOTON_QUITAR_CARGA, QStringLiteral("Quitar carga"));
        cabeza->addWidget(titulo);
        cabeza->addWidget(lista);
        cabeza->addWidget(anadir);
        cabeza->addWidget(quitar);
        cabeza->addStretch(1);
        int f = 0;
        cargas->addLayout(cabeza, f++, 0, 1, 5);
        auto campo = [&](int fila_, int columna, const char* texto, int id) {
            QLabel* etiqueta = new QLabel(QString::fromUtf8(texto), this);
            CampoEdicion* c = NuevoCampo(this, id);
            etiqueta->setBuddy(c);
            cargas->addWidget(etiqueta, fila_, columna);
            cargas->addWidget(c, fila_, columna + 1);
            return c;
        };
        QLabel* tipo_ = new QLabel(QStringLiteral("Tipo de carga:"), this);
        auto* tipos_ = new QComboBox(this);
        PonerId(tipos_, TIPO_CARGA);
        tipo_->setBuddy(tipos_);
        tipos_->addItems({QStringLiteral("R-L-C en serie"), QStringLiteral("R-L-C en paralelo"),
                          QStringLiteral("R + jX fija")});
        cargas->addWidget(tipo_, f, 0);
        cargas->addWidget(tipos_, f, 1);
        campo(f++, 3, "Dipolo nº:", CAMPO_CARGA_DIPOLO);
        campo(f, 0, "R (ohmios):", CAMPO_CARGA_R);
        campo(f++, 3, "X (ohmios):", CAMPO_CARGA_X);
        campo(f, 0, "L (henrios):", CAMPO_CARGA_L);
        campo(f++, 3, "C (faradios):", CAMPO_CARGA_C);
        campo(f, 0, "Posición (-1 a 1):", CAMPO_CARGA_POSICION);
        campo(f++, 3, "Conductividad (S/m):", CAMPO_CONDUCTIVIDAD)
            ->setToolTip(QStringLiteral("0: hilo perfecto. Cobre 5.8e7, aluminio 3.5e7, latón 1.5e7, acero "
                                        "inoxidable 1.4e6"));
        principal->addSpacing(4);
        principal->addLayout(cargas);

        connect(lista, &QComboBox::activated, this, [this](int i) {
            if (!CamposConNumero())
                return;
            carga_ = i;
            RefrescarCargas();
        });
        connect(tipos_, &QComboBox::activated, this, [this](int i) {
            if (Carga* c = CargaMostrada()) {
                c->tipo = static_cast<TipoCarga>(i);
                RefrescarCargas();
            }
        });
        connect(anadir, &QPushButton::clicked, this, [this] { AnadirCarga(); });
        connect(quitar, &QPushButton::clicked, this, [this] { QuitarCarga(); });
        auto enlaza = [this](int id, long double Carga::*m) {
            Campo(id)->Enlazar([this, m](long double x) {
                if (Carga* c = CargaMostrada())
                    c->*m = x;
            });
        };
        enlaza(CAMPO_CARGA_R, &Carga::r);
        enlaza(CAMPO_CARGA_L, &Carga::l);
        enlaza(CAMPO_CARGA_C, &Carga::c);
        enlaza(CAMPO_CARGA_X, &Carga::x);
        enlaza(CAMPO_CARGA_POSICION, &Carga::posicion);
        Campo(CAMPO_CARGA_DIPOLO)->Enlazar([this](long double x) {
            if (Carga* c = CargaMostrada())
                c->dipolo = TruncarEntero(x);
        });
        Campo(CAMPO_CONDUCTIVIDAD)->Enlazar([this](long double x) {
            auto& lista_ = an_.conductores;
            const std::int32_t n = an_.numero_actual;
            std::erase_if(lista_, [n](const Conductor& c) { return c.elemento == n; });
            if (x != 0)
                lista_.push_back({n, x});
        });
    }

    // Kind buttons.
    auto* tipos = new QHBoxLayout;
    struct BotonTipo {
        int id;
        const char* texto;
        tipo_elemento tipo;
    };
    const BotonTipo botones[] = {
        {BOTON_DIPOLO, "Dipolo", dipolo}, {BOTON_DOBLADO, "D.Doblado", dipolo_doblado}, {BOTON_REFLECTOR, "Reflector", reflector}, {BOTON_PLANO, "Plano", plano},
        {BOTON_MONOPOLO, "Monopolo", monopolo}};
    // A monopole stands only on a ground under vertical dipoles.
    const bool monopolos = HaySuelo(an_.suelo) && an_.suelo.dipolos == DipolosSobreSuelo::verticales;
    for (const BotonTipo& b : botones) {
        if (corrientes_ && b.id > BOTON_DOBLADO)
            break;
        if (b.tipo == monopolo && !monopolos)
            continue;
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
    QPushButton* anterior = NuevoBoton(this, BOTON_ANTERIOR, QStringLiteral("<<"));
    anterior->setToolTip(QStringLiteral("Elemento anterior"));
    QPushButton* siguiente = NuevoBoton(this, BOTON_SIGUIENTE, QStringLiteral(">>"));
    QPushButton* borrar = NuevoBoton(this, BOTON_BORRAR, QStringLiteral("Borrar"));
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
    auto actual = [this] { return an_.elemento_actual; };
    Campo(CAMPO_LONGITUD)->Enlazar([actual](long double x) { actual()->longitud = x; });
    Campo(CAMPO_RADIO)->Enlazar([actual](long double x) { actual()->radio = x; });
    Campo(CAMPO_X)->Enlazar([actual](long double x) { actual()->posicion.x = x; });
    Campo(CAMPO_Y)->Enlazar([actual](long double x) { actual()->posicion.y = x; });
    Campo(CAMPO_Z)->Enlazar([actual](long double x) { actual()->posicion.z = x; });
    Campo(CAMPO_SEPARACION)->Enlazar([actual](long double x) { actual()->separacion = x; });
    Campo(CAMPO_MODULO)->AlNotificar([this] { Alimentacion(CAMPO_MODULO); });
    Campo(CAMPO_FASE)->AlNotificar([this] { Alimentacion(CAMPO_FASE); });
    if (!corrientes_) {
        Campo(CAMPO_MODOS)->Enlazar([actual](long double x) { actual()->modos_dipolo = TruncarEntero(x); });
        Campo(CAMPO_DIPOLOS_ANCHO)->Enlazar([actual](long double x) { actual()->n_dipolos_ancho = TruncarEntero(x); });
        Campo(CAMPO_ANGULO_EJE_X)->Enlazar([actual](long double x) { actual()->angulo_eje_x = GradosARadianes(x); });
        Campo(CAMPO_ANGULO_CARAS)->Enlazar([actual](long double x) {
            // A length for a plano (its row spacing); the field is enabled
            // only for reflectors.
            actual()->angulo_entre_caras = actual()->tipo == reflector ? GradosARadianes(x) : x;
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
    elemento* e = an_.elemento_actual;
    if (!e)
        return;
    if (corrientes_)
        e->modos_dipolo = 1;

    Etiqueta(ETIQUETA_CONTADOR)
        ->setText(TextoNumero(an_.numero_actual, 3) + QStringLiteral(" / ") + TextoNumero(an_.ultimo_numero, 3));
    Campo(CAMPO_LONGITUD)->Escribir(e->longitud);
    Campo(CAMPO_RADIO)->Escribir(e->radio);
    if (!corrientes_)
        Campo(CAMPO_MODOS)->Escribir(e->modos_dipolo);
    Campo(CAMPO_X)->Escribir(e->posicion.x);
    Campo(CAMPO_Y)->Escribir(e->posicion.y);
    Campo(CAMPO_Z)->Escribir(e->posicion.z);

    Control<QPushButton>(this, BOTON_ANTERIOR)->setEnabled(an_.numero_actual != 1);
    // ">>>>" appends; its tooltip says so.
    const bool anade = an_.numero_actual == an_.ultimo_numero;
    QPushButton* siguiente = Control<QPushButton>(this, BOTON_SIGUIENTE);
    siguiente->setText(anade ? QStringLiteral(">>>>") : QStringLiteral(">>"));
    siguiente->setToolTip(anade ? QStringLiteral("Añadir un elemento al final, copia de este")
                                : QStringLiteral("Elemento siguiente"));
    Control<QPushButton>(this, BOTON_BORRAR)->setEnabled(!(an_.numero_actual == 1 && an_.ultimo_numero == 1));

    PanelTipo(e->tipo, false);
    RefrescarCargas();
}

std::vector<std::size_t> EditorElementos::CargasActuales() const
{
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < an_.cargas.size(); ++i)
        if (an_.cargas[i].elemento == an_.numero_actual)
            r.push_back(i);
    return r;
}

Carga* EditorElementos::CargaMostrada()
{
    const std::vector<std::size_t> propias = CargasActuales();
    if (carga_ < 0 || static_cast<std::size_t>(carga_) >= propias.size())
        return nullptr;
    return &an_.cargas[propias[static_cast<std::size_t>(carga_)]];
}

void EditorElementos::RefrescarCargas()
{
    auto* lista = Control<QComboBox>(this, LISTA_CARGAS);
    if (!lista)
        return;
    const std::vector<std::size_t> propias = CargasActuales();
    if (carga_ >= static_cast<int>(propias.size()))
        carga_ = static_cast<int>(propias.size()) - 1;
    if (carga_ < 0)
        carga_ = 0;
    lista->clear();
    for (std::size_t k = 0; k < propias.size(); ++k)
        lista->addItem(QStringLiteral("Carga %1 de %2").arg(k + 1).arg(propias.size()));
    const Carga* c = CargaMostrada();
    lista->setEnabled(c != nullptr);
    if (c)
        lista->setCurrentIndex(carga_);
    const elemento& e = *an_.elemento_actual;
    // A folded dipole takes neither loads nor a conductivity.
    const bool admite = e.tipo != dipolo_doblado;
    Control<QPushButton>(this, BOTON_ANADIR_CARGA)->setEnabled(admite);
    Control<QPushButton>(this, BOTON_QUITAR_CARGA)->setEnabled(c != nullptr);
    auto* tipo = Control<QComboBox>(this, TIPO_CARGA);
    tipo->setEnabled(c != nullptr);
    if (c)
        tipo->setCurrentIndex(static_cast<int>(c->tipo));
    const bool fija = c && c->tipo == TipoCarga::impedancia;
    auto muestra = [&](int id, bool si, long double valor) {
        CampoEdicion* campo = Campo(id);
        campo->setEnabled(si);
        if (si)
            campo->Escribir(valor);
        else
            campo->Escribir(NADA);
    };
    muestra(CAMPO_CARGA_R, c, c ? c->r : 0);
    muestra(CAMPO_CARGA_L, c && !fija, c ? c->l : 0);
    muestra(CAMPO_CARGA_C, c && !fija, c ? c->c : 0);
    muestra(CAMPO_CARGA_X, fija, c ? c->x : 0);
    muestra(CAMPO_CARGA_POSICION, c, c ? c->posicion : 0);
    muestra(CAMPO_CARGA_DIPOLO, c && (e.tipo == plano || e.tipo == reflector), c ? c->dipolo : 0);
    long double sigma = 0;
    for (const Conductor& k : an_.conductores)
        if (k.elemento == an_.numero_actual)
            sigma = k.conductividad;
    muestra(CAMPO_CONDUCTIVIDAD, admite || sigma != 0, sigma);
}

void EditorElementos::AnadirCarga()
{
    if (!CamposConNumero())
        return;
    Carga c;
    c.elemento = an_.numero_actual;
    an_.cargas.push_back(c);
    carga_ = static_cast<int>(CargasActuales().size()) - 1;
    RefrescarCargas();
}

void EditorElementos::QuitarCarga()
{
    const std::vector<std::size_t> propias = CargasActuales();
    if (carga_ < 0 || static_cast<std::size_t>(carga_) >= propias.size())
        return;
    an_.cargas.erase(an_.cargas.begin() + static_cast<std::ptrdiff_t>(propias[static_cast<std::size_t>(carga_)]));
    RefrescarCargas();
}

bool EditorElementos::CargasAceptadas()
{
    const elemento* e = an_.elemento_actual;
    std::string fallo;
    for (std::size_t i : CargasActuales())
        if (fallo.empty())
            fallo = ErrorCarga(an_.cargas[i], e);
    for (const Conductor& k : an_.conductores)
        if (fallo.empty() && k.elemento == an_.numero_actual)
            fallo = ErrorConductor(k, e);
    // A line reaches a dipole or a monopole at its feed: the element
    // cannot become another kind while one does.
    if (fallo.empty())
        fallo = ErrorLineas(an_, an_.lineas, an_.numero_actual);
    if (fallo.empty())
        return true;
    MessageBox(fallo, "Error en los datos:");
    return false;
}

void EditorElementos::PanelTipo(tipo_elemento t, bool desde_boton)
{
    const elemento& e = *an_.elemento_actual;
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
        for (int id : {ETIQUETA_MODULO, ETIQUETA_FASE, ETIQUETA_SEPARACION, ETIQUETA_DIPOLOS_ANCHO, ETIQUETA_ANGULO_EJE_X, ETIQUETA_ANGULO_CARAS})
            if (QLabel* l = Etiqueta(id))
                l->setEnabled(std::find(encendidas.begin(), encendidas.end(), id) != encendidas.end());
    };
    auto alimentacion = [&] {
        ModuloFase(e.alimentacion, &modulo_, &fase_);
        activa(CAMPO_MODULO, true);
        activa(CAMPO_FASE, true);
        Campo(CAMPO_MODULO)->Escribir(modulo_);
        Campo(CAMPO_FASE)->Escribir(fase_);
    };
    auto separacion = [&] {
        activa(CAMPO_SEPARACION, true);
        Campo(CAMPO_SEPARACION)->Escribir(e.separacion);
    };
    auto ancho = [&] {
        activa(CAMPO_DIPOLOS_ANCHO, true);
        Campo(CAMPO_DIPOLOS_ANCHO)->Escribir(e.n_dipolos_ancho);
    };
    auto eje = [&] {
        activa(CAMPO_ANGULO_EJE_X, true);
        Campo(CAMPO_ANGULO_EJE_X)->Escribir(RadianesAGrados(e.angulo_eje_x));
    };

    QLabel* nombre = Etiqueta(ETIQUETA_TIPO);
    switch (t) {
    case dipolo:
    case monopolo:
        nombre->setText(t == monopolo ? QStringLiteral("MONOPOLO") : QStringLiteral("DIPOLO"));
        alimentacion();
        vacia(CAMPO_SEPARACION, desde_boton || corrientes_ ? NADA : NADA_CORTO);
        vacia(CAMPO_DIPOLOS_ANCHO);
        vacia(CAMPO_ANGULO_EJE_X);
        vacia(CAMPO_ANGULO_CARAS);
        etiquetas({ETIQUETA_MODULO, ETIQUETA_FASE});
        break;
    case dipolo_doblado:
        nombre->setText(desde_boton ? QStringLiteral("DOBLADO") : QStringLiteral("DIPOLO DOBLADO"));
        alimentacion();
        separacion();
        vacia(CAMPO_DIPOLOS_ANCHO);
        vacia(CAMPO_ANGULO_EJE_X);
        vacia(CAMPO_ANGULO_CARAS);
        etiquetas({ETIQUETA_MODULO, ETIQUETA_FASE, ETIQUETA_SEPARACION});
        break;
    case plano:
        nombre->setText(QStringLiteral("PLANO"));
        separacion();
        ancho();
        eje();
        vacia(CAMPO_MODULO);
        vacia(CAMPO_FASE);
        vacia(CAMPO_ANGULO_CARAS);
        etiquetas({ETIQUETA_SEPARACION, ETIQUETA_DIPOLOS_ANCHO, ETIQUETA_ANGULO_EJE_X});
        break;
    case reflector:
        nombre->setText(QStringLiteral("REFLECTOR"));
        separacion();
        ancho();
        eje();
        activa(CAMPO_ANGULO_CARAS, true);
        Campo(CAMPO_ANGULO_CARAS)->Escribir(RadianesAGrados(e.angulo_entre_caras));
        vacia(CAMPO_MODULO);
        vacia(CAMPO_FASE);
        etiquetas({ETIQUETA_SEPARACION, ETIQUETA_DIPOLOS_ANCHO, ETIQUETA_ANGULO_EJE_X, ETIQUETA_ANGULO_CARAS});
        break;
    }
}

void EditorElementos::Tipo(tipo_elemento t)
{
    an_.elemento_actual->tipo = t;
    PanelTipo(t, true);
    RefrescarCargas();
}

void EditorElementos::Alimentacion(int id)
{
    // Both numbers are needed; with either field empty, or not a number
    // (yet), the feed stays.
    long double m = 0, f = 0;
    if (!Campo(CAMPO_MODULO)->Leer(&m) || !Campo(CAMPO_FASE)->Leer(&f))
        return;
    // The magnitude and the phase are doubles: a number beyond their range
    // counts as 0.
    auto doble = [](long double x) {
        const double d = static_cast<double>(x);
        return std::isfinite(d) ? d : 0.0;
    };
    modulo_ = doble(m);
    fase_ = doble(f);
    an_.elemento_actual->alimentacion = DeModuloFase(modulo_, fase_);
}

bool EditorElementos::CamposConNumero()
{
    const std::string fallo = CampoSinNumero(this);
    if (fallo.empty())
        return true;
    MessageBox(fallo, "Error en los datos:");
    return false;
}

void EditorElementos::Siguiente()
{
    if (CamposConNumero() && CargasAceptadas() && SiguienteElemento(an_, corrientes_)) {
        carga_ = 0;
        Refrescar();
    }
}

void EditorElementos::Anterior()
{
    if (CamposConNumero() && CargasAceptadas() && ElementoAnterior(an_)) {
        carga_ = 0;
        Refrescar();
    }
}

void EditorElementos::Borrar()
{
    if (an_.ultimo_numero <= 1)
        return;
    BorrarActual(an_);
    carga_ = 0;
    Refrescar();
}

void EditorElementos::Cerrar()
{
    if (CamposConNumero() && CargasAceptadas() && CerrarEditor(an_))
        done(1);
}

EditorGenerico::EditorGenerico(Analisis& an, QWidget* duenyo)
    : EditorElementos(an, duenyo, "DIALOG_GEN", QStringLiteral("DATOS DEL ELEMENTO:"), false)
{
    Refrescar();
}

EditorCorrientes::EditorCorrientes(Analisis& an, QWidget* duenyo)
    : EditorElementos(an, duenyo, "DIALOG_ALI", QStringLiteral("DATOS DEL ELEMENTO: (ALIMENTACIÓN POR CORRIENTES)"), true)
{
    Refrescar();
}
