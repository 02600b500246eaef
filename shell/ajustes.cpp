#include "shell/ajustes.h"

#include "model/declara.h"
#include "pattern/ajustes_datos.h"
#include "pattern/barrido.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/suelo_datos.h"
#include "platform/dialogos/campos.h"
#include "platform/memoria.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "shell/progreso_cancelable.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/modelo_calculo.h"
#include "solver/solucion.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString SIN_VALOR = QString::fromLatin1(TEXTO_SIN_VALOR);

// A coupled field just edited: its number into *valor; false when it holds
// none.  An emptied field shows "-?-"; a text that is no number (yet) stays
// as typed.  Either way the values derived from it cannot be shown.
bool LeerAcoplado(CampoEdicion* campo, long double* valor)
{
    if (campo->Leer(valor))
        return true;
    if (!campo->Lleno())
        campo->Escribir(SIN_VALOR);
    return false;
}

void Aviso(const std::string& texto) { MessageBox(texto, TITULO_AJUSTES); }

// Shows the first fault a check found; true when there was none.
bool Pasa(const std::string& fallo)
{
    if (fallo.empty())
        return true;
    Aviso(fallo);
    return false;
}

// The field read into *valor (left as it was when the field is empty).
CampoLeido Leido(const CampoEdicion* campo, long double* valor)
{
    if (!campo->Leer(valor))
        return std::nullopt;
    return *valor;
}

// A label and its field on one row of the grid.
CampoEdicion* Fila(QWidget* dialogo, QGridLayout* rejilla, int fila, const char* etiqueta, int id)
{
    QLabel* e = NuevaEtiqueta(dialogo, 0, QString::fromUtf8(etiqueta));
    CampoEdicion* c = NuevoCampo(dialogo, id);
    e->setBuddy(c);
    rejilla->addWidget(e, fila, 0);
    rejilla->addWidget(c, fila, 1);
    return c;
}

QVBoxLayout* Principal(DialogoVastreno* dialogo)
{
    auto* principal = new QVBoxLayout(dialogo);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the whole caption.
    principal->addStrut(dialogo->AnchoParaTitulo());
    return principal;
}

// A note in small print at the right, below the fields above it.
void Nota(QWidget* dialogo, QVBoxLayout* principal, const QString& texto)
{
    QLabel* nota = NuevaEtiqueta(dialogo, 0, texto);
    nota->setAlignment(Qt::AlignRight);
    principal->addWidget(nota);
}

// The row of buttons at the bottom, in the order given.
void Botones(QVBoxLayout* principal, std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* b : botones)
        fila->addWidget(b);
    fila->addStretch(1);
    principal->addSpacing(6);
    principal->addLayout(fila);
}

// "OK" (1) and "Cancelar" (2), which ends the dialog with 1.
template <class D>
void OkCancelar(D* dialogo, QVBoxLayout* principal)
{
    QPushButton* ok = dialogo->BotonAceptar(QStringLiteral("OK"));
    QPushButton* cancelar = NuevoBoton(dialogo, DialogoVastreno::BOTON_CANCELAR, QStringLiteral("Cancelar"));
    QObject::connect(ok, &QPushButton::clicked, dialogo, [dialogo] { dialogo->Aceptar(); });
    QObject::connect(cancelar, &QPushButton::clicked, dialogo, [dialogo] { dialogo->done(1); });
    Botones(principal, {ok, cancelar});
}

// The division count a field holds: false when it is empty, below 1 or
// beyond what the axis takes.
bool LeerDivisiones(const CampoEdicion* campo, int maximo, int* n)
{
    long double x = 0;
    if (!campo->Leer(&x))
        return false;
    const std::int32_t t = TruncarEntero(x);
    if (t < 1 || t > maximo)
        return false;
    *n = t;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Fixed angle.

DialogoAnguloFijo::DialogoAnguloFijo(Analisis& an, QWidget* duenyo, const char* plantilla, const char* etiqueta,
                                     long double* angulo, const char* nombre, bool elevacion)
    : DialogoVastreno(duenyo, plantilla, QStringLiteral("CORTE DIAGRAMA RADIACIÓN"), Cancelar::Termina), an_(an),
      angulo_(angulo), nombre_(nombre), elevacion_(elevacion)
{
    QVBoxLayout* principal = Principal(this);
    auto* fila = new QHBoxLayout;
    QLabel* e = NuevaEtiqueta(this, 0, QString::fromUtf8(etiqueta));
    campo_ = NuevoCampo(this, CAMPO_ANGULO);
    e->setBuddy(campo_);
    fila->addWidget(e);
    fila->addWidget(campo_);
    principal->addLayout(fila);
    Nota(this, principal, QStringLiteral("(ángulo en grados)"));
    OkCancelar(this, principal);

    campo_->Escribir(elevacion_ ? 90 - *angulo_ : *angulo_);
}

void DialogoAnguloFijo::Aceptar()
{
    long double x = 0;
    if (!Pasa(elevacion_ ? ComprobarElevacionCorte(Leido(campo_, &x)) : ComprobarAnguloFijo(nombre_, Leido(campo_, &x))))
        return;
    *angulo_ = elevacion_ ? 90 - x : x;
    an_.MODIFICADO = 1;
    done(1);
}

DialogoPhi::DialogoPhi(Analisis& an, QWidget* duenyo)
    : DialogoAnguloFijo(an, duenyo, "DIALOG_PHI",
                        HaySuelo(an.suelo) ? "Corte de elevación al acimut =" : "Realizar corte  sobre el plano Phi =",
                        &an.PHI, HaySuelo(an.suelo) ? "acimut" : "Phi")
{
}

DialogoTh90::DialogoTh90(Analisis& an, QWidget* duenyo)
    : DialogoAnguloFijo(an, duenyo, "DIALOG_TH90",
                        HaySuelo(an.suelo) ? "Corte de acimut a la elevación =" : "Realizar corte  sobre el plano Theta =",
                        &an.TH90, "Theta", HaySuelo(an.suelo))
{
}

// ---------------------------------------------------------------------------
// An axis in divisions.

void DialogoEje::FilasDivisiones(QVBoxLayout* principal, const char* etiqueta_paso, int maximo)
{
    maximo_divisiones_ = maximo;
    auto* rejilla = new QGridLayout;
    divisiones_ = Fila(this, rejilla, 0, "Nº divisiones:", CAMPO_DIVISIONES);
    paso_ = Fila(this, rejilla, 1, etiqueta_paso, CAMPO_PASO);
    principal->addLayout(rejilla);
}

void DialogoEje::Acoplar(Movido movido, long double* minimo, long double* maximo, int* divisiones,
                         long double* paso)
{
    movido_ = movido;
    minimo_valor_ = minimo;
    maximo_valor_ = maximo;
    divisiones_valor_ = divisiones;
    paso_valor_ = paso;
    minimo_->Escribir(*minimo);
    maximo_->Escribir(*maximo);
    divisiones_->Escribir(*divisiones);
    paso_->Escribir(*paso);

    minimo_->AlNotificar([this] { EditadoExtremo(minimo_, minimo_valor_); });
    maximo_->AlNotificar([this] { EditadoExtremo(maximo_, maximo_valor_); });
    divisiones_->AlNotificar([this] { EditadoDivisiones(); });
    paso_->AlNotificar([this] { EditadoPaso(); });
}

void DialogoEje::MostrarPaso()
{
    if (*maximo_valor_ > *minimo_valor_ && *divisiones_valor_ > 0) {
        *paso_valor_ = (*maximo_valor_ - *minimo_valor_) / *divisiones_valor_;
        paso_->Escribir(*paso_valor_);
    } else {
        paso_->Escribir(SIN_VALOR);
    }
}

void DialogoEje::EditadoExtremo(CampoEdicion* campo, long double* valor)
{
    if (!LeerAcoplado(campo, valor)) {
        paso_->Escribir(SIN_VALOR);
        return;
    }
    MostrarPaso();
}

void DialogoEje::EditadoDivisiones()
{
    long double x = 0;
    if (!LeerAcoplado(divisiones_, &x)) {
        paso_->Escribir(SIN_VALOR);
        return;
    }
    *divisiones_valor_ = TruncarEntero(x);
    MostrarPaso();
}

void DialogoEje::EditadoPaso()
{
    CampoEdicion* const movido = movido_ == Movido::Maximo ? maximo_ : minimo_;
    if (!LeerAcoplado(paso_, paso_valor_)) {
        movido->Escribir(SIN_VALOR);
        return;
    }
    if (*paso_valor_ > 0) {
        const long double recorrido = *divisiones_valor_ * *paso_valor_;
        if (movido_ == Movido::Maximo) {
            *maximo_valor_ = *minimo_valor_ + recorrido;
            maximo_->Escribir(*maximo_valor_);
        } else {
            *minimo_valor_ = *maximo_valor_ - recorrido;
            minimo_->Escribir(*minimo_valor_);
        }
    } else {
        movido->Escribir(SIN_VALOR);
    }
}

bool DialogoEje::LeerPasoYDivisiones(const char* sin_paso, const char* paso_incorrecto)
{
    if (!paso_->Leer(paso_valor_)) {
        Aviso(sin_paso);
        return false;
    }
    if (!LeerDivisiones(divisiones_, maximo_divisiones_, divisiones_valor_)) {
        Aviso("Número de divisiones no válido.");
        return false;
    }
    if (*paso_valor_ <= 0) {
        Aviso(paso_incorrecto);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Sweep range.

DialogoMargen::DialogoMargen(Analisis& an, QWidget* duenyo, const char* plantilla, const char* titulo,
                             const char* nombre_angulo, const char* nombre_mensaje)
    : DialogoEje(duenyo, plantilla, QString::fromUtf8(titulo), Cancelar::Termina), an_(an),
      nombre_mensaje_(nombre_mensaje)
{
    QVBoxLayout* principal = Principal(this);
    principal->addWidget(NuevaEtiqueta(this, 0, QStringLiteral("Diagrama de radiación entre:")));
    auto* rejilla = new QGridLayout;
    const QString angulo = QString::fromUtf8(nombre_angulo);
    minimo_ = Fila(this, rejilla, 0, (angulo + QStringLiteral(" mínima:")).toUtf8().constData(), CAMPO_MINIMO);
    maximo_ = Fila(this, rejilla, 1, (angulo + QStringLiteral(" máxima:")).toUtf8().constData(), CAMPO_MAXIMO);
    principal->addLayout(rejilla);
    Nota(this, principal, QStringLiteral("(ángulos en grados)"));
    FilasDivisiones(principal, "º/div:", DIVISIONES_ANGULO_MAXIMAS);
    OkCancelar(this, principal);

    tm = RadianesAGrados(an_.XMIN);
    TM = RadianesAGrados(an_.XMAX);
    ndiv = an_.NUMDIVT;
    gdiv = RadianesAGrados((an_.XMAX - an_.XMIN) / an_.NUMDIVT);
    Acoplar(Movido::Maximo, &tm, &TM, &ndiv, &gdiv);
}

void DialogoMargen::Aceptar()
{
    const CampoLeido minimo = Leido(minimo_, &tm);
    const CampoLeido maximo = minimo ? Leido(maximo_, &TM) : std::nullopt;
    if (!Pasa(ComprobarMargen(nombre_mensaje_, minimo, maximo)))
        return;
    if (!LeerPasoYDivisiones("grados/div no válido.", "Número de grados por división incorrecto."))
        return;
    const long double xmin = GradosARadianes(tm), xmax = GradosARadianes(TM);
    if (xmin != an_.XMIN || xmax != an_.XMAX)
        an_.MODIFICADO = 1;
    an_.XMIN = xmin;
    an_.XMAX = xmax;
    an_.NUMDIVT = ndiv;
    an_.CORRIENTE = 1;
    done(1);
}

DialogoTheta::DialogoTheta(Analisis& an, QWidget* duenyo)
    : DialogoMargen(an, duenyo, "DIALOG_THE", "MARGEN DE THETA A DIBUJAR", "Theta", "Theta")
{
}

DialogoPh90::DialogoPh90(Analisis& an, QWidget* duenyo)
    : DialogoMargen(an, duenyo, "DIALOG_PH90", "MARGEN DE PHI A DIBUJAR", "Phi", "Phi")
{
}

// ---------------------------------------------------------------------------
// Number of points.

DialogoPrecision::DialogoPrecision(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_PRE", QStringLiteral("PRECISIÓN"), Cancelar::Termina), an_(an)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    campo_ = Fila(this, rejilla, 0, "Precisión (1 - 100):", CAMPO_PUNTOS);
    principal->addLayout(rejilla);
    OkCancelar(this, principal);
    campo_->Escribir(an_.PRECISION);
}

void DialogoPrecision::Aceptar()
{
    long double x = 0;
    if (!Pasa(ComprobarPrecision(Leido(campo_, &x))))
        return;
    an_.PRECISION = TruncarEntero(x);
    an_.MODIFICADO = 1;
    an_.CORRIENTE = 1;
    done(1);
}

// ---------------------------------------------------------------------------
// Working frequency.

DialogoFrecuencia::DialogoFrecuencia(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_FRE", QStringLiteral("FRECUENCIA DE TRABAJO"), Cancelar::Termina), an_(an)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    frecuencia_ = Fila(this, rejilla, 0, "Frecuencia (MHz):", CAMPO_FRECUENCIA);
    onda_ = Fila(this, rejilla, 1, "Longitud onda (m):", CAMPO_ONDA);
    principal->addLayout(rejilla);
    OkCancelar(this, principal);

    f = an_.Frec * 1000;
    l = an_.Lambda / 100;
    frecuencia_->Escribir(f);
    onda_->Escribir(l);

    // Each field gives the other: f = 300 / l and l = 300 / f.  A field
    // left without a number (or showing "-?-") has the value "-?-" reads
    // as, 0, not the one it had: an emptied field is not taken as before.
    auto acoplar = [](CampoEdicion* editado, long double* valor, CampoEdicion* otro, long double* derivado) {
        if (!LeerAcoplado(editado, valor)) {
            *valor = *derivado = 0;
            otro->Escribir(SIN_VALOR);
            return;
        }
        if (*valor > 0) {
            *derivado = 300 / *valor;
            otro->Escribir(*derivado);
        } else {
            *derivado = 0;
            otro->Escribir(SIN_VALOR);
        }
    };
    frecuencia_->AlNotificar([this, acoplar] { acoplar(frecuencia_, &f, onda_, &l); });
    onda_->AlNotificar([this, acoplar] { acoplar(onda_, &l, frecuencia_, &f); });
}

void DialogoFrecuencia::Aceptar()
{
    // The working values, which the fields keep coupled; a field whose text
    // is no number (as typed) has none.
    long double x = 0;
    const CampoLeido mhz = frecuencia_->Leer(&x) ? CampoLeido(f) : std::nullopt;
    const CampoLeido metros = onda_->Leer(&x) ? CampoLeido(l) : std::nullopt;
    if (!Pasa(ComprobarFrecuencia(mhz, metros)))
        return;
    FijarFrecuencia(an_, f / 1000);
    an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    done(1);
}

// ---------------------------------------------------------------------------
// Field scale.

DialogoEscala::DialogoEscala(Analisis& an, QWidget* duenyo)
    : DialogoEje(duenyo, "DIALOG_ESC", QStringLiteral("ESCALA EJE CAMPO"), Cancelar::Termina), an_(an)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    maximo_ = Fila(this, rejilla, 0, "Emax:", CAMPO_EMAX);
    minimo_ = Fila(this, rejilla, 1, "Emin:", CAMPO_EMIN);
    principal->addLayout(rejilla);
    Nota(this, principal, QStringLiteral("(Valores en dB's)"));
    FilasDivisiones(principal, "dB/div:", DIVISIONES_ESCALA_MAXIMAS);
    OkCancelar(this, principal);

    YM = an_.YMAX;
    ym = an_.YMIN;
    ndiv = an_.NUMDIVE;
    dbdiv = (an_.YMAX - an_.YMIN) / an_.NUMDIVE;
    Acoplar(Movido::Minimo, &ym, &YM, &ndiv, &dbdiv);
}

void DialogoEscala::Aceptar()
{
    const CampoLeido minimo = Leido(minimo_, &ym);
    const CampoLeido maximo = minimo ? Leido(maximo_, &YM) : std::nullopt;
    if (!Pasa(ComprobarEscalaLeida(minimo, maximo)))
        return;
    if (!LeerPasoYDivisiones("dB/div no válido.", "Número de dB's por división incorrecto."))
        return;
    if (!Pasa(ComprobarEscala(ym, YM)))
        return;
    an_.YMIN = ym;
    an_.YMAX = YM;
    an_.NUMDIVE = ndiv;
    an_.CORRIENTE = 1;
    done(1);
}

// ---------------------------------------------------------------------------
// Beamwidth.

DialogoHaz::DialogoHaz(Analisis& an, QWidget* duenyo, std::function<void()> redibujar)
    : DialogoVastreno(duenyo, "DIALOG_HAZ", QStringLiteral("ANCHO DE HAZ (grados)"), Cancelar::Termina),
      an_(an), redibujar_(std::move(redibujar))
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    nivel_ = Fila(this, rejilla, 0, "Ancho de haz a (dB):", CAMPO_NIVEL);
    resultado_ = Fila(this, rejilla, 1, "Ancho de haz =", CAMPO_ANCHO);
    resultado_->setEnabled(false);
    principal->addLayout(rejilla);

    QPushButton* predeterminar = NuevoBoton(this, BOTON_PREDETERMINAR, QStringLiteral("Predeterminar"));
    QPushButton* calcular = BotonAceptar(QStringLiteral("Calcular"));
    QPushButton* cerrar = NuevoBoton(this, BOTON_CANCELAR, QStringLiteral("Cerrar"));
    connect(predeterminar, &QPushButton::clicked, this, [this] { Predeterminar(); });
    connect(calcular, &QPushButton::clicked, this, [this] { Calcular(); });
    connect(cerrar, &QPushButton::clicked, this, [this] { done(1); });
    Botones(principal, {predeterminar, calcular, cerrar});

    nivel_->Escribir(an_.ANCHODESEADO, 6);
}

bool DialogoHaz::LeerNivel()
{
    const std::string fallo = ComprobarNivel(Leido(nivel_, &Ancho));
    if (fallo.empty())
        return true;
    Aviso(fallo);
    resultado_->Escribir(SIN_VALOR);
    return false;
}

void DialogoHaz::Calcular()
{
    if (!LeerNivel())
        return;
    AnchoAnterior = an_.ANCHOHAZ;
    {
        CursorEspera espera;
        const ProgresoCancelable cancelable(dynamic_cast<QWidget*>(hwndprog));
        if (!SolucionAlDia(an_)) {
            // On failure the solution stays stale.
            if (!ResolverAntena(an_))
                return;
            an_.CALCULAR = 0;
            an_.XMAXIMO = Maximo(an_, an_.XMAXIMO);
        }
        const long double fijo = GradosARadianes(an_.CORTETHETA ? an_.TH90 : an_.PHI);
        AnchoHaz(an_, Ancho, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, fijo, EXACTITUD_HAZ, 0);
        const long double ancho = 2 * RadianesAGrados(an_.ANCHOHAZ);
        if (std::isfinite(ancho))
            resultado_->Escribir(ancho, 6);
        else
            resultado_->Escribir(SIN_VALOR);
    }
    an_.ANCHOHAZ = AnchoAnterior;
    QuitaBarra();
}

void DialogoHaz::Predeterminar()
{
    if (!LeerNivel())
        return;
    if (an_.MODIFICADO == 0 && SolucionAlDia(an_)) {
        {
            CursorEspera espera;
            const long double fijo = GradosARadianes(an_.CORTETHETA ? an_.TH90 : an_.PHI);
            AnchoHaz(an_, Ancho, HAZ_DESDE_MAXIMO, HAZ_DESDE_MAXIMO, fijo, EXACTITUD_HAZ, 0);
        }
        QuitaBarra();
        if (redibujar_)
            redibujar_();
    }
    an_.ANCHODESEADO = Ancho;
    done(1);
}

// ---------------------------------------------------------------------------
// Model of the analysis.

DialogoModelo::DialogoModelo(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_MOD", QStringLiteral("MODELO DE CÁLCULO"), Cancelar::Termina), an_(an)
{
    QVBoxLayout* principal = Principal(this);
    principal->addWidget(NuevaEtiqueta(this, 0, QStringLiteral("Impedancias mutuas entre modos:")));
    clasico_ = new QRadioButton(QStringLiteral("&Clásico"), this);
    preciso_ = new QRadioButton(QStringLiteral("&Preciso"), this);
    PonerId(clasico_, 101);
    PonerId(preciso_, 102);
    principal->addWidget(clasico_);
    principal->addWidget(preciso_);
    QLabel* nota = NuevaEtiqueta(this, 0,
                                 QStringLiteral("El preciso integra cada par de modos con exactitud y separa los "
                                                "hilos √(D² + a²): acierta con hilos finos y segmentos largos, "
                                                "y tarda más en antenas irregulares grandes."));
    nota->setWordWrap(true);
    nota->setFixedWidth(300);
    principal->addWidget(nota);
    // Two choices, each in a group of its own.
    QButtonGroup* modelos = new QButtonGroup(this);
    modelos->addButton(clasico_);
    modelos->addButton(preciso_);
    principal->addWidget(NuevaEtiqueta(this, 0, QStringLiteral("Solución del sistema:")));
    QButtonGroup* soluciones = new QButtonGroup(this);
    const SolucionSistema todas[3] = {SolucionSistema::eliminacion, SolucionSistema::refinada,
                                      SolucionSistema::automatica};
    const char* const textos[3] = {"&Eliminación", "&Refinada", "&Automática"};
    for (int s = 0; s < 3; ++s) {
        soluciones_[s] = new QRadioButton(QString::fromUtf8(textos[s]), this);
        PonerId(soluciones_[s], 103 + s);
        soluciones->addButton(soluciones_[s]);
        principal->addWidget(soluciones_[s]);
        if (an_.SOLUCION == todas[s])
            soluciones_[s]->setChecked(true);
    }
    QLabel* nota_solucion = NuevaEtiqueta(
        this, 0,
        QStringLiteral("La refinada factoriza una copia en doble precisión y corrige la solución con la matriz de "
                       "80 bits: la misma precisión, mucho antes en antenas grandes. La automática la usa desde "
                       "%1 modos.")
            .arg(UMBRAL_REFINADA));
    nota_solucion->setWordWrap(true);
    nota_solucion->setFixedWidth(300);
    principal->addWidget(nota_solucion);
    OkCancelar(this, principal);
    (an_.MODELO == ModeloCalculo::preciso ? preciso_ : clasico_)->setChecked(true);
}

namespace {

const QString CLAVE_MODELO = QStringLiteral("calculo/modelo");

} // namespace

ModeloCalculo ModeloRecordado()
{
    ModeloCalculo m = ModeloCalculo::clasico;
    ModeloDeClave(QSettings().value(CLAVE_MODELO).toString().toStdString(), &m);
    return m;
}

void RecordarModelo(ModeloCalculo modelo) { QSettings().setValue(CLAVE_MODELO, QString::fromUtf8(ClaveModelo(modelo))); }

void DialogoModelo::Aceptar()
{
    const ModeloCalculo elegido = preciso_->isChecked() ? ModeloCalculo::preciso : ModeloCalculo::clasico;
    SolucionSistema solucion = SolucionSistema::automatica;
    if (soluciones_[0]->isChecked())
        solucion = SolucionSistema::eliminacion;
    else if (soluciones_[1]->isChecked())
        solucion = SolucionSistema::refinada;
    if (elegido != an_.MODELO || solucion != an_.SOLUCION) {
        an_.MODELO = elegido;
        an_.SOLUCION = solucion;
        an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    }
    done(1);
}

// ---------------------------------------------------------------------------
// Ground.

DialogoSuelo::DialogoSuelo(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_SUE", QStringLiteral("SUELO"), Cancelar::Termina), an_(an)
{
    QVBoxLayout* principal = Principal(this);
    principal->addWidget(NuevaEtiqueta(this, 0, QStringLiteral("Bajo la antena:")));
    QButtonGroup* tipos = new QButtonGroup(this);
    const char* const textos_tipo[3] = {"&Espacio libre", "Suelo &perfecto", "Suelo &real"};
    for (int t = 0; t < 3; ++t) {
        tipos_[t] = new QRadioButton(QString::fromUtf8(textos_tipo[t]), this);
        PonerId(tipos_[t], BOTON_LIBRE + t);
        tipos->addButton(tipos_[t]);
        principal->addWidget(tipos_[t]);
    }
    principal->addWidget(NuevaEtiqueta(this, 0, QStringLiteral("Dipolos sobre el suelo:")));
    QButtonGroup* dipolos = new QButtonGroup(this);
    const char* const textos_dipolos[2] = {"&Verticales: suelo z = 0, z hacia arriba",
                                           "&Horizontales: suelo x = 0, x hacia arriba"};
    for (int d = 0; d < 2; ++d) {
        dipolos_[d] = new QRadioButton(QString::fromUtf8(textos_dipolos[d]), this);
        PonerId(dipolos_[d], BOTON_VERTICALES + d);
        dipolos->addButton(dipolos_[d]);
        principal->addWidget(dipolos_[d]);
    }
    auto* rejilla = new QGridLayout;
    permitividad_ = Fila(this, rejilla, 0, "Permitividad relativa:", CAMPO_PERMITIVIDAD);
    conductividad_ = Fila(this, rejilla, 1, "Conductividad (S/m):", CAMPO_CONDUCTIVIDAD);
    principal->addLayout(rejilla);
    QLabel* nota = NuevaEtiqueta(this, 0,
                                 QStringLiteral("La permitividad y la conductividad son las del suelo real. Con "
                                                "dipolos horizontales el acimut 0° es el eje +y (el de la "
                                                "Yagi); con verticales, el eje +x."));
    nota->setWordWrap(true);
    nota->setFixedWidth(300);
    principal->addWidget(nota);
    OkCancelar(this, principal);
    tipos_[static_cast<int>(an_.suelo.tipo)]->setChecked(true);
    dipolos_[static_cast<int>(an_.suelo.dipolos)]->setChecked(true);
    permitividad_->Escribir(an_.suelo.permitividad);
    conductividad_->Escribir(an_.suelo.conductividad);
}

void DialogoSuelo::Aceptar()
{
    // A field left as shown keeps the value in force (which it shows to 8
    // digits); one typed into gives its number.
    Suelo s = an_.suelo;
    auto leido = [](const CampoEdicion* campo, long double* valor) -> CampoLeido {
        return campo->isModified() ? Leido(campo, valor) : CampoLeido(*valor);
    };
    const CampoLeido permitividad = leido(permitividad_, &s.permitividad);
    const CampoLeido conductividad = leido(conductividad_, &s.conductividad);
    if (!Pasa(ComprobarSuelo(permitividad, conductividad)))
        return;
    for (int t = 0; t < 3; ++t)
        if (tipos_[t]->isChecked())
            s.tipo = static_cast<TipoSuelo>(t);
    s.dipolos = dipolos_[0]->isChecked() ? DipolosSobreSuelo::verticales : DipolosSobreSuelo::horizontales;
    // What the analysis does not see (the constants of a perfect ground, all
    // of free space) is kept all the same, and leaves the results current.
    if (!MismoSuelo(s, an_.suelo))
        an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    an_.suelo = s;
    done(1);
}

// ---------------------------------------------------------------------------
// Dipole of an element for the current distribution.

DialogoDipolo::DialogoDipolo(QWidget* duenyo, int numero, long long dipolos, int propuesto, int* elegido)
    : DialogoVastreno(duenyo, "DIALOG_DIP", QStringLiteral("DIPOLO DEL ELEMENTO %1").arg(numero),
                      Cancelar::Termina),
      dipolos_(dipolos), elegido_(elegido)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    const std::string etiqueta = "Dipolo (1 - " + std::to_string(dipolos) + "):";
    campo_ = Fila(this, rejilla, 0, etiqueta.c_str(), CAMPO_DIPOLO);
    principal->addLayout(rejilla);
    OkCancelar(this, principal);
    campo_->Escribir(propuesto);
}

void DialogoDipolo::Aceptar()
{
    long double x = 0;
    const long long n = campo_->Leer(&x) ? TruncarEntero(x) : 0;
    if (n < 1 || n > dipolos_) {
        Aviso("El dipolo debe estar entre 1 y " + std::to_string(dipolos_) + ".");
        return;
    }
    *elegido_ = static_cast<int>(n);
    done(1);
}

// ---------------------------------------------------------------------------
// SWR of the sweep's second bandwidth.

DialogoRoeBanda::DialogoRoeBanda(QWidget* duenyo, long double* roe)
    : DialogoVastreno(duenyo, "DIALOG_ROE", QStringLiteral("ANCHO DE BANDA"), Cancelar::Termina), roe_(roe)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    campo_ = Fila(this, rejilla, 0, "ROE (mayor que 1):", CAMPO_ROE);
    principal->addLayout(rejilla);
    OkCancelar(this, principal);
    campo_->Escribir(*roe);
}

void DialogoRoeBanda::Aceptar()
{
    long double x = 0;
    if (!campo_->Leer(&x) || !(x > 1) || !(x <= SWR_LIMITE)) {
        Aviso("La ROE debe ser un número mayor que 1.");
        return;
    }
    *roe_ = x;
    done(1);
}

// ---------------------------------------------------------------------------
// The gain map's grid and floor.

DialogoMapa::DialogoMapa(QWidget* duenyo, AjustesMapa* ajustes)
    : DialogoVastreno(duenyo, "DIALOG_MAPA", QStringLiteral("MAPA DE GANANCIA"), Cancelar::Termina), ajustes_(ajustes)
{
    QVBoxLayout* principal = Principal(this);
    auto* rejilla = new QGridLayout;
    campos_[0] = Fila(this, rejilla, 0, "Paso de theta (grados):", CAMPO_PASO_THETA);
    campos_[1] = Fila(this, rejilla, 1, "Paso de phi (grados):", CAMPO_PASO_PHI);
    campos_[2] = Fila(this, rejilla, 2, "Suelo de la escala (dBi):", CAMPO_SUELO);
    principal->addLayout(rejilla);
    Nota(this, principal, QStringLiteral("Suelo vacío: 30 dB bajo el máximo"));
    OkCancelar(this, principal);
    campos_[0]->Escribir(ajustes->paso_theta);
    campos_[1]->Escribir(ajustes->paso_phi);
    if (std::isfinite(ajustes->suelo))
        campos_[2]->Escribir(ajustes->suelo);
}

void DialogoMapa::Aceptar()
{
    AjustesMapa a = *ajustes_;
    if (!campos_[0]->Leer(&a.paso_theta) || !campos_[1]->Leer(&a.paso_phi)) {
        Aviso("Los pasos de theta y de phi deben ser números.");
        return;
    }
    if (!Pasa(ComprobarRejilla(a.paso_theta, a.paso_phi, MemoriaDisponible())))
        return;
    a.suelo = std::numeric_limits<long double>::quiet_NaN();
    if (campos_[2]->Lleno() && (!campos_[2]->Leer(&a.suelo) || !(std::fabs(a.suelo) <= 1000))) {
        Aviso("El suelo de la escala debe ser un número entre -1000 y 1000 dBi, o quedar vacío.");
        return;
    }
    *ajustes_ = a;
    aceptado_ = true;
    done(1);
}
