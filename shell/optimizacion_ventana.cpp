#include "shell/optimizacion_ventana.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/textos.h"
#include "platform/mensajes.h"
#include "platform/numeros.h"
#include "platform/progreso.h"
#include "platform/qt/superficie_qt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>
#include <iterator>
#include <mutex>

namespace {

// The builders' values a variable may set, with what the dialog calls them
// (the counts of dipoles and modes are whole numbers: not offered).
struct ClaveConstructor {
    const char* clave;
    const char* texto;
};
const ClaveConstructor CLAVES_YAGI[] = {
    {"lr", "longitud del reflector"},      {"rr", "radio del reflector"},
    {"sr", "separación de los reflectores"}, {"la", "longitud del alimentador"},
    {"ra", "radio del alimentador"},          {"sa", "separación del alimentador doblado"},
    {"ld", "longitud de los directores"},  {"rd", "radio de los directores"},
    {"sd", "separación de los directores"}, {"dr", "distancia del reflector al alimentador"},
    {"dd", "distancia del alimentador al primer director"},
};
const ClaveConstructor CLAVES_ARRAY[] = {
    {"l", "longitud de los dipolos"}, {"r", "radio de los dipolos"}, {"sx", "separación en x"},
    {"sy", "separación en y"},        {"sz", "separación en z"},     {"fx", "fase en x (grados)"},
    {"fy", "fase en y (grados)"},     {"fz", "fase en z (grados)"},
};
struct NombreCampoElemento {
    CampoElemento campo;
    const char* texto;
};
const NombreCampoElemento CAMPOS[] = {
    {CampoElemento::Longitud, "longitud"},
    {CampoElemento::Radio, "radio"},
    {CampoElemento::X, "x"},
    {CampoElemento::Y, "y"},
    {CampoElemento::Z, "z"},
    {CampoElemento::Separacion, "separación de los hilos o de los dipolos"},
    {CampoElemento::AlimentacionR, "alimentación (real)"},
    {CampoElemento::AlimentacionI, "alimentación (imaginaria)"},
    {CampoElemento::AnguloEjeX, "ángulo con el eje x"},
    {CampoElemento::AnguloEntreCaras, "ángulo entre caras (plano: separación de las filas)"},
};

const char* const MAGNITUDES[] = {"Ganancia máxima (dBi)", "Ganancia en (theta, phi) (dBi)", "F/B (dB)",
                                  "F/R (dB)", "ROE", "R (ohmios)", "X (ohmios)", "Ancho de haz (grados)"};
const char* const SENTIDOS[] = {"Maximizar", "Minimizar", "Al menos", "Como mucho", "Igual a"};
// The same, short, beside the plot, and what each sense writes there.
const char* const CORTAS[] = {"G máx. (dBi)", "G fija (dBi)", "F/B (dB)", "F/R (dB)",
                              "ROE", "R (ohmios)", "X (ohmios)", "Haz (grados)"};
const char* const SIGNOS[] = {", maximizar", ", minimizar", "≥", "≤", "="};
const char* const AGREGADOS[] = {"El peor punto", "La media"};
const char* const ALGORITMOS[] = {"Nelder-Mead (local)", "Subplex (local)", "BOBYQA (local)",
                                  "CRS, búsqueda aleatoria controlada (global)", "ISRES, estrategia evolutiva (global)"};

// Columns of the tables.
enum ColumnaVariable { V_PARAMETRO, V_MINIMO, V_MAXIMO, V_COLUMNAS };
enum ColumnaLigadura { L_PARAMETRO, L_CONSTANTE, L_COEFICIENTE, L_VARIABLE, L_COLUMNAS };
enum ColumnaObjetivo { O_MAGNITUD, O_SENTIDO, O_META, O_PESO, O_F1, O_F2, O_PUNTOS, O_BANDA, O_Z0, O_PUERTO, O_THETA, O_PHI,
                       O_COLUMNAS };

QString Numero(long double v) { return QString::fromStdString(TextoFormato("%.6Lg", v)); }

QComboBox* Lista(QWidget* duenyo, const QStringList& textos, int elegido)
{
    auto* c = new QComboBox(duenyo);
    c->addItems(textos);
    c->setCurrentIndex(elegido);
    return c;
}

template <std::size_t N>
QStringList Textos(const char* const (&t)[N])
{
    QStringList l;
    for (const char* s : t)
        l << QString::fromUtf8(s);
    return l;
}

QComboBox* Combo(QTableWidget* t, int fila, int columna) { return qobject_cast<QComboBox*>(t->cellWidget(fila, columna)); }

QString Celda(QTableWidget* t, int fila, int columna)
{
    const QTableWidgetItem* i = t->item(fila, columna);
    return i ? i->text() : QString();
}

void PonerCelda(QTableWidget* t, int fila, int columna, const QString& texto)
{
    t->setItem(fila, columna, new QTableWidgetItem(texto));
}

// The number of a cell; false after the message naming the cell.
bool LeerCelda(QTableWidget* t, int fila, int columna, const char* que, long double* x)
{
    bool fuera = false;
    if (LeerRealEscrito(Celda(t, fila, columna).toStdString(), x, &fuera))
        return true;
    MessageBox(TextoFormato("%s, fila %d: %s", que, fila + 1,
                            fuera ? FUERA_DE_INTERVALO : "no es un número"),
               "Datos incorrectos:");
    return false;
}

bool LeerEntero(const QLineEdit* l, const char* que, long minimo, long* n)
{
    bool bien = false;
    const long v = l->text().trimmed().toLong(&bien);
    if (!bien || v < minimo) {
        MessageBox(TextoFormato("%s: escriba un número entero desde %ld.", que, minimo), "Datos incorrectos:");
        return false;
    }
    *n = v;
    return true;
}

std::string TextoFin(FinOptimizacion f)
{
    switch (f) {
    case FinOptimizacion::Convergencia: return "Optimización terminada: el algoritmo ha convergido.";
    case FinOptimizacion::Presupuesto: return "Optimización terminada: hechas todas las evaluaciones.";
    case FinOptimizacion::Cancelada: return "Optimización cancelada: se conserva la mejor antena hallada.";
    case FinOptimizacion::InicioInfactible: return "La antena de partida no pudo evaluarse.";
    case FinOptimizacion::Error: return "La optimización no pudo hacerse.";
    }
    return "";
}

// The messages given while a run is under way (none should be: the core
// keeps them in its evaluations), kept instead of shown, from any thread.
class MensajesGuardados final : public ServicioMensajes {
public:
    void Mostrar(const std::string& texto, const std::string&) override
    {
        const std::lock_guard<std::mutex> cerrojo(m_);
        texto_ += texto_.empty() ? texto : "; " + texto;
    }

private:
    std::mutex m_;
    std::string texto_;
};

// The services in force while a run is under way: its analyses run on
// another thread, where no window may be drawn or box opened.
class ServiciosDelHilo {
public:
    ServiciosDelHilo() : progreso_(IndicadorProgresoActual()), mensajes_(ServicioMensajesActual())
    {
        InstalarIndicadorProgreso(nullptr);
        InstalarServicioMensajes(&guardados_);
    }
    ~ServiciosDelHilo()
    {
        InstalarServicioMensajes(mensajes_);
        InstalarIndicadorProgreso(progreso_);
    }

private:
    IndicadorProgreso* progreso_;
    ServicioMensajes* mensajes_;
    MensajesGuardados guardados_;
};

} // namespace

struct DialogoOptimizar::Servicios : ServiciosDelHilo {};

// ---------------------------------------------------------------------------

GraficaOptimizacion::GraficaOptimizacion(QWidget* duenyo) : QWidget(duenyo)
{
    setObjectName(QStringLiteral("GraficaOptimizacion"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(560, 220);
}

void GraficaOptimizacion::Mostrar(CuadroOptimizacion cuadro)
{
    cuadro_ = std::move(cuadro);
    update();
}

void GraficaOptimizacion::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    SuperficieQt dc(&pintor, width(), height());
    DibujaOptimizacion(dc, width(), height(), cuadro_);
}

// ---------------------------------------------------------------------------

struct DialogoOptimizar::Avance {
    long evaluacion = 0, total = 0;
    bool con_mejor = false;
    long double mejor = 0;
    std::vector<long double> mejores;
    // The evaluation that became the best, when this one did.
    bool nueva_mejor = false;
    Evaluacion evaluacion_mejor;
};

DialogoOptimizar::DialogoOptimizar(QWidget* duenyo, const Analisis& an, const ProblemaOptimizacion* anterior)
    : QDialog(duenyo), an_(an)
{
    setObjectName(QStringLiteral("DIALOG_OPT"));
    setWindowTitle(QStringLiteral("Optimizar"));

    // The parameters of the antenna: its builder's values, or every field
    // of every element.
    if (an.ANTENA == Yagi || an.ANTENA == Array) {
        const bool yagi = an.ANTENA == Yagi;
        const ClaveConstructor* claves = yagi ? CLAVES_YAGI : CLAVES_ARRAY;
        const std::size_t n = yagi ? std::size(CLAVES_YAGI) : std::size(CLAVES_ARRAY);
        for (std::size_t i = 0; i < n; ++i) {
            Parametro p;
            p.tipo = yagi ? Parametro::Tipo::Yagi : Parametro::Tipo::Array;
            p.clave = claves[i].clave;
            parametros_.push_back(p);
            cortos_.push_back(claves[i].clave);
            nombres_ << QStringLiteral("%1: %2 (%3)")
                            .arg(yagi ? QStringLiteral("Yagi") : QStringLiteral("Array"),
                                 QString::fromUtf8(claves[i].texto), QString::fromLatin1(claves[i].clave));
        }
    } else {
        int numero = 1;
        for (const elemento* e = an.primer_elemento; e; e = e->siguiente_elemento, ++numero)
            for (const NombreCampoElemento& c : CAMPOS) {
                Parametro p;
                p.elemento = numero;
                p.campo = c.campo;
                parametros_.push_back(p);
                cortos_.push_back(TextoFormato("el. %d, %s", numero, c.texto));
                nombres_ << QStringLiteral("Elemento %1: %2").arg(numero).arg(QString::fromUtf8(c.texto));
            }
    }

    auto* principal = new QVBoxLayout(this);
    auto tabla = [this](const QStringList& cabeceras, const char* nombre) {
        auto* t = new QTableWidget(0, static_cast<int>(cabeceras.size()), this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setHorizontalHeaderLabels(cabeceras);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t->verticalHeader()->setVisible(true);
        t->setMinimumHeight(140);
        return t;
    };
    // The three tables on the tabs of one page, each with its note above it
    // and its buttons beside it.
    auto* pestanas = new QTabWidget(this);
    pestanas->setObjectName(QStringLiteral("pestanas"));
    principal->addWidget(pestanas);
    auto grupo = [this, pestanas](const char* nombre, const char* nota, QTableWidget* t,
                                  std::function<void()> anadir) {
        auto* caja = new QWidget(pestanas);
        auto* columna = new QVBoxLayout(caja);
        auto* texto = new QLabel(QString::fromUtf8(nota), caja);
        texto->setWordWrap(true);
        columna->addWidget(texto);
        auto* fila = new QHBoxLayout;
        columna->addLayout(fila, 1);
        t->setParent(caja);
        fila->addWidget(t, 1);
        auto* botones = new QVBoxLayout;
        auto* mas = new QPushButton(QStringLiteral("Añadir"), caja);
        auto* menos = new QPushButton(QStringLiteral("Quitar"), caja);
        mas->setObjectName(t->objectName() + QStringLiteral("_anadir"));
        menos->setObjectName(t->objectName() + QStringLiteral("_quitar"));
        botones->addWidget(mas);
        botones->addWidget(menos);
        botones->addStretch();
        fila->addLayout(botones);
        connect(mas, &QPushButton::clicked, this, std::move(anadir));
        connect(menos, &QPushButton::clicked, this, [this, t] { QuitarFila(t); });
        pestanas->addTab(caja, QString::fromUtf8(nombre));
    };

    variables_ = tabla({QStringLiteral("Parámetro"), QStringLiteral("Mínimo"), QStringLiteral("Máximo")}, "variables");
    grupo("&Variables",
          "Los valores que se ajustan, entre su mínimo y su máximo (metros, grados o voltios, como el "
          "parámetro); se numeran v1, v2, ... por su fila.",
          variables_,
          [this] { AnadirVariable(variables_->rowCount()); });
    ligaduras_ = tabla({QStringLiteral("Parámetro"), QStringLiteral("Constante"), QStringLiteral("Coeficiente"),
                        QStringLiteral("Variable")},
                       "ligaduras");
    grupo("&Ligaduras",
          "Valores que siguen a una variable: parámetro = constante + coeficiente × variable (la variable, "
          "por su número de fila).",
          ligaduras_, [this] { AnadirLigadura(); });
    objetivos_ = tabla({QStringLiteral("Magnitud"), QStringLiteral("Sentido"), QStringLiteral("Meta"),
                        QStringLiteral("Peso"), QStringLiteral("F1 (MHz)"), QStringLiteral("F2 (MHz)"),
                        QStringLiteral("Puntos"), QStringLiteral("En la banda"), QStringLiteral("Z0 (ohmios)"),
                        QStringLiteral("Elemento alimentado"),
                        QStringLiteral("Theta"), QStringLiteral("Phi")},
                       "objetivos");
    grupo("&Objetivos",
          "Cada objetivo, con su meta y su peso, en una frecuencia (F1 = F2, 1 punto) o en una banda de "
          "F1 a F2 en puntos equiespaciados; se minimiza la suma de los pesos por lo que falta a cada uno. "
          "ROE, R y X son las del elemento alimentado de la fila (0: el primero); theta y phi, la "
          "dirección de la ganancia fija.",
          objetivos_, [this] {
        ObjetivoOptimizacion o;
        o.f1_mhz = o.f2_mhz = an_.Frec * 1000;
        AnadirObjetivo(o);
    });

    auto* ajustes = new QHBoxLayout;
    auto* formulario = new QFormLayout;
    algoritmo_ = Lista(this, Textos(ALGORITMOS), 0);
    algoritmo_->setObjectName(QStringLiteral("algoritmo"));
    formulario->addRow(QStringLiteral("Algoritmo:"), algoritmo_);
    ajustes->addLayout(formulario, 1);
    auto* numeros = new QFormLayout;
    evaluaciones_ = new QLineEdit(QStringLiteral("200"), this);
    evaluaciones_->setObjectName(QStringLiteral("evaluaciones"));
    semilla_ = new QLineEdit(QStringLiteral("1"), this);
    semilla_->setObjectName(QStringLiteral("semilla"));
    numeros->addRow(QStringLiteral("Evaluaciones como mucho:"), evaluaciones_);
    numeros->addRow(QStringLiteral("Semilla:"), semilla_);
    ajustes->addLayout(numeros);
    principal->addLayout(ajustes);

    grafica_ = new GraficaOptimizacion(this);
    principal->addWidget(grafica_, 1);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("estado"));
    estado_->setWordWrap(true);
    principal->addWidget(estado_);

    auto* botones = new QDialogButtonBox(this);
    optimizar_ = botones->addButton(QStringLiteral("Optimizar"), QDialogButtonBox::ActionRole);
    cancelar_ = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::ActionRole);
    aplicar_ = botones->addButton(QStringLiteral("Aplicar"), QDialogButtonBox::AcceptRole);
    cerrar_ = botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    cancelar_->setToolTip(QStringLiteral("Detiene la optimización; se conserva la mejor antena hallada"));
    aplicar_->setToolTip(QStringLiteral("Sustituye la antena por la mejor hallada"));
    for (QPushButton* b : {optimizar_, cancelar_, aplicar_, cerrar_})
        b->setAutoDefault(false);
    principal->addWidget(botones);
    connect(optimizar_, &QPushButton::clicked, this, &DialogoOptimizar::Empezar);
    connect(cancelar_, &QPushButton::clicked, this, &DialogoOptimizar::Cancelar);
    connect(aplicar_, &QPushButton::clicked, this, [this] {
        if (hay_resultado_ && !EnCurso())
            accept();
    });
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        Detener();
        QDialog::reject();
    });

    if (!anterior || !Mostrar(*anterior))
        PrimerProblema();
    resize(980, 720);
    MostrarCuadro();
    Habilitar();
}

void DialogoOptimizar::PrimerProblema()
{
    // A first problem to start from.  A Yagi: the fed element's and the
    // directors' lengths and the two spacings next to the fed element, for
    // the most gain with F/B at least 20 dB and SWR at most 1.5 over the
    // working frequency's 2 % band; any other antenna: the first value of
    // the list, for resonance at the working frequency.
    const long double mhz = an_.Frec * 1000;
    if (an_.ANTENA == Yagi) {
        for (const char* clave : {"la", "ld", "dr", "dd"})
            for (std::size_t i = 0; i < parametros_.size(); ++i)
                if (parametros_[i].clave == clave)
                    AnadirVariable(static_cast<int>(i));
        ObjetivoOptimizacion g, fb, roe;
        g.f1_mhz = fb.f1_mhz = roe.f1_mhz = mhz * 0.99L;
        g.f2_mhz = fb.f2_mhz = roe.f2_mhz = mhz * 1.01L;
        g.puntos = fb.puntos = roe.puntos = 3;
        fb.magnitud = MagnitudObjetivo::FB;
        fb.sentido = SentidoObjetivo::AlMenos;
        fb.meta = 20;
        roe.magnitud = MagnitudObjetivo::Swr;
        roe.sentido = SentidoObjetivo::ComoMucho;
        roe.meta = 1.5L;
        for (const ObjetivoOptimizacion& o : {g, fb, roe})
            AnadirObjetivo(o);
    } else {
        if (!parametros_.empty())
            AnadirVariable(0);
        ObjetivoOptimizacion o;
        o.f1_mhz = o.f2_mhz = mhz;
        o.magnitud = MagnitudObjetivo::X;
        o.sentido = SentidoObjetivo::Igual;
        AnadirObjetivo(o);
    }
}

int DialogoOptimizar::Indice(const Parametro& p) const
{
    for (std::size_t i = 0; i < parametros_.size(); ++i) {
        const Parametro& q = parametros_[i];
        if (q.tipo == p.tipo && (p.tipo == Parametro::Tipo::Elemento ? q.elemento == p.elemento && q.campo == p.campo
                                                                        : q.clave == p.clave))
            return static_cast<int>(i);
    }
    return -1;
}

bool DialogoOptimizar::Mostrar(const ProblemaOptimizacion& p)
{
    // Only a problem every parameter of which the antenna still offers,
    // with ties of one term, as the tables write them.
    for (const VariableOptimizacion& v : p.variables)
        if (!v.con_parametro || Indice(v.parametro) < 0)
            return false;
    for (const Ligadura& l : p.ligaduras)
        if (Indice(l.parametro) < 0 || l.terminos.size() != 1)
            return false;
    for (const VariableOptimizacion& v : p.variables) {
        AnadirVariable(Indice(v.parametro));
        const int fila = variables_->rowCount() - 1;
        PonerCelda(variables_, fila, V_MINIMO, Numero(v.minimo));
        PonerCelda(variables_, fila, V_MAXIMO, Numero(v.maximo));
    }
    for (const Ligadura& l : p.ligaduras) {
        AnadirLigadura();
        const int fila = ligaduras_->rowCount() - 1;
        Combo(ligaduras_, fila, L_PARAMETRO)->setCurrentIndex(Indice(l.parametro));
        PonerCelda(ligaduras_, fila, L_CONSTANTE, Numero(l.constante));
        PonerCelda(ligaduras_, fila, L_COEFICIENTE, Numero(l.terminos[0].coeficiente));
        PonerCelda(ligaduras_, fila, L_VARIABLE, QString::number(l.terminos[0].variable + 1));
    }
    for (const ObjetivoOptimizacion& o : p.objetivos)
        AnadirObjetivo(o);
    algoritmo_->setCurrentIndex(static_cast<int>(p.algoritmo));
    evaluaciones_->setText(QString::number(p.evaluaciones));
    semilla_->setText(QString::number(p.semilla));
    return true;
}

DialogoOptimizar::~DialogoOptimizar() { Detener(); }

void DialogoOptimizar::AnadirVariable(int parametro)
{
    if (nombres_.isEmpty())
        return;
    const int fila = variables_->rowCount();
    variables_->insertRow(fila);
    QComboBox* c = Lista(variables_, nombres_, std::min(parametro, static_cast<int>(nombres_.size()) - 1));
    variables_->setCellWidget(fila, V_PARAMETRO, c);
    AcotarVariable(fila);
    connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
        for (int f = 0; f < variables_->rowCount(); ++f)
            if (Combo(variables_, f, V_PARAMETRO) == c)
                AcotarVariable(f);
    });
}

void DialogoOptimizar::AcotarVariable(int fila)
{
    const QComboBox* c = Combo(variables_, fila, V_PARAMETRO);
    if (!c || c->currentIndex() < 0)
        return;
    // The parameter's value now (the core reads it), and 20 % either side.
    ProblemaOptimizacion p;
    VariableOptimizacion v;
    v.parametro = parametros_[static_cast<std::size_t>(c->currentIndex())];
    v.minimo = -LDBL_MAX;
    v.maximo = LDBL_MAX;
    p.variables.push_back(v);
    const long double x = ValoresIniciales(an_, p).front();
    const long double d = x != 0 ? std::fabs(x) / 5 : 1;
    PonerCelda(variables_, fila, V_MINIMO, Numero(x - d));
    PonerCelda(variables_, fila, V_MAXIMO, Numero(x + d));
}

void DialogoOptimizar::AnadirLigadura()
{
    const int fila = ligaduras_->rowCount();
    ligaduras_->insertRow(fila);
    ligaduras_->setCellWidget(fila, L_PARAMETRO, Lista(ligaduras_, nombres_, 0));
    PonerCelda(ligaduras_, fila, L_CONSTANTE, QStringLiteral("0"));
    PonerCelda(ligaduras_, fila, L_COEFICIENTE, QStringLiteral("1"));
    PonerCelda(ligaduras_, fila, L_VARIABLE, QStringLiteral("1"));
}

void DialogoOptimizar::AnadirObjetivo(const ObjetivoOptimizacion& o)
{
    const int fila = objetivos_->rowCount();
    objetivos_->insertRow(fila);
    objetivos_->setCellWidget(fila, O_MAGNITUD, Lista(objetivos_, Textos(MAGNITUDES), static_cast<int>(o.magnitud)));
    objetivos_->setCellWidget(fila, O_SENTIDO, Lista(objetivos_, Textos(SENTIDOS), static_cast<int>(o.sentido)));
    objetivos_->setCellWidget(fila, O_BANDA, Lista(objetivos_, Textos(AGREGADOS), static_cast<int>(o.agregado)));
    PonerCelda(objetivos_, fila, O_META, Numero(o.meta));
    PonerCelda(objetivos_, fila, O_PESO, Numero(o.peso));
    PonerCelda(objetivos_, fila, O_F1, Numero(o.f1_mhz));
    PonerCelda(objetivos_, fila, O_F2, Numero(o.f2_mhz));
    PonerCelda(objetivos_, fila, O_PUNTOS, QString::number(o.puntos));
    PonerCelda(objetivos_, fila, O_Z0, Numero(o.z0));
    PonerCelda(objetivos_, fila, O_PUERTO, QString::number(o.puerto));
    PonerCelda(objetivos_, fila, O_THETA, Numero(o.theta));
    PonerCelda(objetivos_, fila, O_PHI, Numero(o.phi));
}

void DialogoOptimizar::QuitarFila(QTableWidget* tabla)
{
    if (EnCurso() || tabla->rowCount() == 0)
        return;
    const int fila = tabla->currentRow();
    tabla->removeRow(fila >= 0 ? fila : tabla->rowCount() - 1);
}

bool DialogoOptimizar::LeerProblema(ProblemaOptimizacion* p)
{
    ProblemaOptimizacion r;
    for (int f = 0; f < variables_->rowCount(); ++f) {
        VariableOptimizacion v;
        v.nombre = TextoFormato("v%d", f + 1);
        v.parametro = parametros_[static_cast<std::size_t>(Combo(variables_, f, V_PARAMETRO)->currentIndex())];
        if (!LeerCelda(variables_, f, V_MINIMO, "Variables, mínimo", &v.minimo) ||
            !LeerCelda(variables_, f, V_MAXIMO, "Variables, máximo", &v.maximo))
            return false;
        r.variables.push_back(v);
    }
    for (int f = 0; f < ligaduras_->rowCount(); ++f) {
        Ligadura l;
        l.parametro = parametros_[static_cast<std::size_t>(Combo(ligaduras_, f, L_PARAMETRO)->currentIndex())];
        TerminoLigadura t;
        long double variable = 0;
        if (!LeerCelda(ligaduras_, f, L_CONSTANTE, "Ligaduras, constante", &l.constante) ||
            !LeerCelda(ligaduras_, f, L_COEFICIENTE, "Ligaduras, coeficiente", &t.coeficiente) ||
            !LeerCelda(ligaduras_, f, L_VARIABLE, "Ligaduras, variable", &variable))
            return false;
        // Variables are numbered from 1 as the table shows them; the core
        // says which numbers are not there.
        if (variable != std::floor(variable) || std::fabs(variable) > 1e6L) {
            MessageBox(TextoFormato("Ligaduras, fila %d: la variable es el número de una fila de las variables.",
                                    f + 1),
                       "Datos incorrectos:");
            return false;
        }
        t.variable = static_cast<int>(variable) - 1;
        l.terminos.push_back(t);
        r.ligaduras.push_back(l);
    }
    for (int f = 0; f < objetivos_->rowCount(); ++f) {
        ObjetivoOptimizacion o;
        o.magnitud = static_cast<MagnitudObjetivo>(Combo(objetivos_, f, O_MAGNITUD)->currentIndex());
        o.sentido = static_cast<SentidoObjetivo>(Combo(objetivos_, f, O_SENTIDO)->currentIndex());
        o.agregado = static_cast<AgregadoBanda>(Combo(objetivos_, f, O_BANDA)->currentIndex());
        long double puntos = 0, puerto = 0;
        if (!LeerCelda(objetivos_, f, O_META, "Objetivos, meta", &o.meta) ||
            !LeerCelda(objetivos_, f, O_PESO, "Objetivos, peso", &o.peso) ||
            !LeerCelda(objetivos_, f, O_F1, "Objetivos, F1", &o.f1_mhz) ||
            !LeerCelda(objetivos_, f, O_F2, "Objetivos, F2", &o.f2_mhz) ||
            !LeerCelda(objetivos_, f, O_PUNTOS, "Objetivos, puntos", &puntos) ||
            !LeerCelda(objetivos_, f, O_Z0, "Objetivos, Z0", &o.z0) ||
            !LeerCelda(objetivos_, f, O_PUERTO, "Objetivos, elemento alimentado", &puerto) ||
            !LeerCelda(objetivos_, f, O_THETA, "Objetivos, theta", &o.theta) ||
            !LeerCelda(objetivos_, f, O_PHI, "Objetivos, phi", &o.phi))
            return false;
        // A whole number; how many a band may have, the core says.
        if (puntos != std::floor(puntos) || puntos < 1 || puntos > 1e9L) {
            MessageBox(TextoFormato("Objetivos, fila %d: los puntos son un número entero desde 1.", f + 1),
                       "Datos incorrectos:");
            return false;
        }
        o.puntos = static_cast<long>(puntos);
        // The element's number (0: the first fed one); which the list has,
        // the core says.
        if (puerto != std::floor(puerto) || puerto < 0 || puerto > 1e6L) {
            MessageBox(TextoFormato("Objetivos, fila %d: el elemento alimentado es un número entero desde 0 "
                                    "(0: el primero que lo esté).",
                                    f + 1),
                       "Datos incorrectos:");
            return false;
        }
        o.puerto = static_cast<int>(puerto);
        r.objetivos.push_back(o);
    }
    r.algoritmo = static_cast<AlgoritmoOptimizacion>(algoritmo_->currentIndex());
    long semilla = 0;
    if (!LeerEntero(evaluaciones_, "Evaluaciones", 1, &r.evaluaciones) ||
        !LeerEntero(semilla_, "Semilla", 0, &semilla))
        return false;
    if (semilla > static_cast<long>(UINT32_MAX)) {
        MessageBox("Semilla: escriba un número entero de 0 a 4294967295.", "Datos incorrectos:");
        return false;
    }
    r.semilla = static_cast<std::uint32_t>(semilla);
    // The core's own checks of the whole problem.
    const std::string error = ComprobarProblema(an_, r);
    if (!error.empty()) {
        MessageBox(error, "Datos incorrectos:");
        return false;
    }
    *p = std::move(r);
    return true;
}

void DialogoOptimizar::Empezar()
{
    if (EnCurso())
        return;
    ProblemaOptimizacion p;
    if (!LeerProblema(&p))
        return;
    copia_ = std::make_unique<Analisis>();
    if (!CopiarDefinicion(an_, copia_.get())) {
        copia_.reset();
        MessageBox("No hay memoria suficiente. Utilize menos elementos.", "Optimizar:");
        return;
    }
    problema_ = std::move(p);
    etiquetas_.clear();
    for (int f = 0; f < variables_->rowCount(); ++f)
        etiquetas_.push_back(cortos_[static_cast<std::size_t>(Combo(variables_, f, V_PARAMETRO)->currentIndex())]);
    hay_resultado_ = false;
    historia_.clear();
    evaluacion_ = 0;
    con_mejor_ = false;
    mejores_.clear();
    evaluacion_mejor_ = {};
    estado_->setText(QStringLiteral("Optimizando..."));
    MostrarCuadro();

    OlvidarCancelacion();
    servicios_ = std::make_unique<Servicios>();
    // The worker runs the core on the copy; after each evaluation it posts
    // what the plot shows to this dialog's thread.
    hilo_ = std::make_unique<std::thread>([this] {
        long double mejor = 0;
        bool con_mejor = false;
        auto resultado = std::make_shared<ResultadoOptimizacion>(
            Optimizar(*copia_, problema_, [this, &mejor, &con_mejor](const AvanceOptimizacion& a) {
                auto av = std::make_shared<Avance>();
                av->evaluacion = a.evaluacion;
                av->total = a.total;
                av->con_mejor = a.con_mejor;
                av->mejor = a.mejor;
                if (a.mejores)
                    av->mejores = *a.mejores;
                // This evaluation is the new best: its goals' values go too.
                if (a.con_mejor && a.actual && a.actual->factible && a.actual->objetivo == a.mejor &&
                    (!con_mejor || a.mejor < mejor)) {
                    av->nueva_mejor = true;
                    av->evaluacion_mejor = *a.actual;
                }
                con_mejor = a.con_mejor;
                mejor = a.mejor;
                QMetaObject::invokeMethod(this, [this, av] { Recibir(*av); }, Qt::QueuedConnection);
            }));
        QMetaObject::invokeMethod(
            this,
            [this, resultado] {
                resultado_ = std::move(*resultado);
                Terminar();
            },
            Qt::QueuedConnection);
    });
    Habilitar();
}

void DialogoOptimizar::Recibir(const Avance& a)
{
    if (!EnCurso())
        return;
    evaluacion_ = a.evaluacion;
    historia_.push_back(a.con_mejor ? a.mejor : std::numeric_limits<long double>::quiet_NaN());
    con_mejor_ = a.con_mejor;
    mejor_ = a.mejor;
    mejores_ = a.mejores;
    if (a.nueva_mejor)
        evaluacion_mejor_ = a.evaluacion_mejor;
    // The plot at most every INTERVALO_CUADRO_MS, however fast the
    // evaluations come.
    if (!cuadro_pendiente_) {
        cuadro_pendiente_ = true;
        QTimer::singleShot(INTERVALO_CUADRO_MS, this, [this] {
            cuadro_pendiente_ = false;
            MostrarCuadro();
        });
    }
}

void DialogoOptimizar::Cancelar()
{
    // The core ends the run at its next point of cancellation and returns
    // the best so far.
    if (EnCurso())
        PedirCancelacion();
}

void DialogoOptimizar::Detener()
{
    if (!hilo_)
        return;
    PedirCancelacion();
    hilo_->join();
    hilo_.reset();
    copia_.reset();
    servicios_.reset();
    OlvidarCancelacion();
}

void DialogoOptimizar::Terminar()
{
    if (!hilo_)
        return;
    hilo_->join();
    hilo_.reset();
    copia_.reset();
    servicios_.reset();
    OlvidarCancelacion();

    const ResultadoOptimizacion& r = resultado_;
    // The history as the core gives it, the last word on what was done.
    historia_.clear();
    for (const std::optional<long double>& h : r.historia)
        historia_.push_back(h ? *h : std::numeric_limits<long double>::quiet_NaN());
    evaluacion_ = r.evaluaciones;
    con_mejor_ = r.con_mejor;
    if (r.con_mejor) {
        mejor_ = r.mejor.objetivo;
        mejores_ = r.mejores;
        evaluacion_mejor_ = r.mejor;
    }
    hay_resultado_ = r.con_mejor && r.mejores.size() == problema_.variables.size() &&
                     (r.fin == FinOptimizacion::Convergencia || r.fin == FinOptimizacion::Presupuesto ||
                      r.fin == FinOptimizacion::Cancelada);
    std::string texto = TextoFin(r.fin);
    if (hay_resultado_ && r.inicio.factible)
        texto += TextoFormato(" Objetivo: %.6Lg al empezar, %.6Lg el mejor.", r.inicio.objetivo, r.mejor.objetivo);
    estado_->setText(QString::fromStdString(texto));
    MostrarCuadro();
    Habilitar();
    if (r.fin == FinOptimizacion::InicioInfactible || r.fin == FinOptimizacion::Error) {
        const std::string motivo = !r.mensaje.empty() ? r.mensaje : r.inicio.error;
        MessageBox(motivo.empty() ? TextoFin(r.fin) : motivo, "Optimizar:");
    }
}

void DialogoOptimizar::MostrarCuadro()
{
    CuadroOptimizacion c;
    c.historia = historia_;
    // The axis: the budget while the run goes on, the evaluations done once
    // it has ended.
    c.evaluaciones = EnCurso() ? problema_.evaluaciones : evaluacion_;
    if (evaluacion_ > 0)
        c.valores.push_back(TextoFormato("Evaluación %ld de %ld", evaluacion_, problema_.evaluaciones));
    if (con_mejor_) {
        c.valores.push_back(TextoFormato("Mejor objetivo: %.6Lg", mejor_));
        for (std::size_t i = 0; i < mejores_.size() && i < problema_.variables.size(); ++i)
            c.valores.push_back(TextoFormato("v%zu", i + 1) +
                                (i < etiquetas_.size() ? " (" + etiquetas_[i] + ")" : std::string()) +
                                TextoFormato(" = %.6Lg", mejores_[i]));
        for (std::size_t i = 0; i < evaluacion_mejor_.objetivos.size() && i < problema_.objetivos.size(); ++i) {
            const ObjetivoOptimizacion& o = problema_.objetivos[i];
            const ValorObjetivo& v = evaluacion_mejor_.objetivos[i];
            // "F/B (dB) ≥ 20: 12.3", "G máx. (dBi), maximizar: 6.78".
            const bool con_meta = o.sentido != SentidoObjetivo::Maximizar && o.sentido != SentidoObjetivo::Minimizar;
            std::string linea = std::string(CORTAS[static_cast<int>(o.magnitud)]) +
                                (con_meta ? TextoFormato(" %s %.4Lg: ", SIGNOS[static_cast<int>(o.sentido)], o.meta)
                                          : std::string(SIGNOS[static_cast<int>(o.sentido)]) + ": ");
            linea += v.valido ? TextoFormato("%.4Lg", v.valor) : std::string("sin valor");
            if (con_meta && v.valido && v.cumplido)
                linea += " (cumplido)";
            c.valores.push_back(linea);
        }
    } else if (evaluacion_ > 0) {
        c.valores.push_back("Ninguna antena válida todavía");
    }
    grafica_->Mostrar(std::move(c));
}

void DialogoOptimizar::Habilitar()
{
    const bool en_curso = EnCurso();
    optimizar_->setEnabled(!en_curso);
    cancelar_->setEnabled(en_curso);
    aplicar_->setEnabled(!en_curso && hay_resultado_);
    for (QWidget* w : std::initializer_list<QWidget*>{variables_, ligaduras_, objetivos_, algoritmo_,
                                                      evaluaciones_, semilla_})
        w->setEnabled(!en_curso);
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->objectName().endsWith(QStringLiteral("_anadir")) || b->objectName().endsWith(QStringLiteral("_quitar")))
            b->setEnabled(!en_curso);
}

void DialogoOptimizar::closeEvent(QCloseEvent* evento)
{
    Detener();
    QDialog::closeEvent(evento);
}

void DialogoOptimizar::reject()
{
    // Esc during a run is "Cancelar": the dialog stays with the best so far.
    if (EnCurso()) {
        Cancelar();
        return;
    }
    QDialog::reject();
}
