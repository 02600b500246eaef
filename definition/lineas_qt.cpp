/*
 * Builds the dialog's controls and keeps them in step with a working copy of the antenna's lines.
 * Both the list and the fields follow one index, edicion_.actual: typed values travel through
 * Mostrada() into that line and its row, and Refrescar() carries the copy back to every control.
 * The antenna itself is handed the lines only in Aceptar(), so code that changes the copy's lines
 * or index must call Refrescar() afterwards.
 */
#include "definition/lineas_qt.h"

#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/dialogos/campos.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The text of a line in the list: its ends, impedance and sense.
QString Resumen(const LineaTransmision& l, int numero)
{
    // `numero` is the list position counted from 1, so row 0 reads "Línea 1". An uncrossed line
    // gets an empty last part.
    return QStringLiteral("Línea %1: elemento %2 → elemento %3, %4 Ω%5")
        .arg(numero)
        .arg(l.de)
        .arg(l.a)
        .arg(TextoNumero(l.z0))
        .arg(l.cruzada ? QStringLiteral(", cruzada") : QString());
}

} // namespace

// Takes the working copy first, then makes the controls, connects them and fills them last, since
// Refrescar() looks the fields up by identifier.
DialogoLineas::DialogoLineas(Analisis& an, QWidget* duenyo)
    : DialogoVastreno(duenyo, "DIALOG_LIN", QStringLiteral("LÍNEAS DE TRANSMISIÓN"), Cancelar::Termina), an_(an),
      edicion_(EditarLineas(an))
{
    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    QLabel* titulo = new QLabel(QStringLiteral("&Líneas entre los puntos de alimentación:"), this);
    lista_ = new QListWidget(this);
    PonerId(lista_, LISTA_LINEAS);
    titulo->setBuddy(lista_);
    // Wide enough for a long sample row in the current font, plus 24 pixels.
    lista_->setMinimumWidth(lista_->fontMetrics().horizontalAdvance(
        QStringLiteral("Línea 10: elemento 100 → elemento 101, 300 Ω, cruzada")) + 24);
    // Six rows of text and 8 pixels more: a font 15 pixels high gives 98.
    lista_->setFixedHeight(lista_->fontMetrics().height() * 6 + 8);
    principal->addWidget(titulo);
    principal->addWidget(lista_);
    auto* botones = new QHBoxLayout;
    QPushButton* anadir = NuevoBoton(this, BOTON_ANADIR, QStringLiteral("Añadir línea"));
    QPushButton* quitar = NuevoBoton(this, BOTON_QUITAR, QStringLiteral("Quitar línea"));
    botones->addWidget(anadir);
    botones->addWidget(quitar);
    botones->addStretch(1);
    principal->addLayout(botones);

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    int fila = 0;
    // Puts a label in `columna` and its field in the next one, so columns 0 and 2 make two pairs
    // per row. `fila` is captured by reference and follows each ++fila below. "G:" and "B:" both
    // appear twice, so those fields also carry a full name in the property "nombre".
    auto campo = [&](int columna, const char* texto, int id, const char* nombre = nullptr) {
        CampoEdicion* c = NuevoCampo(this, id);
        QLabel* etiqueta = new QLabel(QString::fromUtf8(texto), this);
        etiqueta->setBuddy(c);
        if (nombre)
            c->setProperty("nombre", QString::fromUtf8(nombre));
        rejilla->addWidget(etiqueta, fila, columna);
        rejilla->addWidget(c, fila, columna + 1);
        return c;
    };
    campo(0, "De elemento:", CAMPO_DE);
    campo(2, "A elemento:", CAMPO_A);
    ++fila;
    campo(0, "Impedancia característica (Ω):", CAMPO_Z0);
    campo(2, "Longitud (m, 0: la distancia):", CAMPO_LONGITUD);
    ++fila;
    cruzada_ = new QCheckBox(QStringLiteral("&Cruzada (los terminales de un extremo intercambiados)"), this);
    PonerId(cruzada_, CASILLA_CRUZADA);
    rejilla->addWidget(cruzada_, fila, 0, 1, 4);
    ++fila;
    rejilla->addWidget(new QLabel(QStringLiteral("Admitancia en el origen (S):"), this), fila, 0, 1, 4);
    ++fila;
    campo(0, "G:", CAMPO_G_DE, "Admitancia en el origen (S), G");
    campo(2, "B:", CAMPO_B_DE, "Admitancia en el origen (S), B");
    ++fila;
    rejilla->addWidget(new QLabel(QStringLiteral("Admitancia en el final (S):"), this), fila, 0, 1, 4);
    ++fila;
    campo(0, "G:", CAMPO_G_A, "Admitancia en el final (S), G");
    campo(2, "B:", CAMPO_B_A, "Admitancia en el final (S), B");
    principal->addLayout(rejilla);

    auto* mando = new QHBoxLayout;
    QPushButton* aceptar = BotonAceptar(QStringLiteral("Aceptar"));
    QPushButton* cancelar = NuevoBoton(this, BOTON_CANCELAR, QStringLiteral("Cancelar"));
    mando->addStretch(1);
    mando->addWidget(aceptar);
    mando->addWidget(cancelar);
    principal->addSpacing(6);
    principal->addLayout(mando);

    connect(lista_, &QListWidget::currentRowChanged, this, [this](int fila_) {
        if (fila_ == edicion_.actual || fila_ < 0)
            return;
        // A field without a number keeps its line shown until it has one.
        if (!CamposConNumero()) {
            const QSignalBlocker bloqueo(lista_);
            lista_->setCurrentRow(edicion_.actual);
            return;
        }
        edicion_.actual = fila_;
        Refrescar();
    });
    connect(anadir, &QPushButton::clicked, this, [this] {
        // Checked before adding because Refrescar() rewrites the fields, and the unfinished text
        // would be lost.
        if (!CamposConNumero())
            return;
        AnadirLinea(an_, &edicion_);
        Refrescar();
    });
    // Unlike adding, this does not ask for numbers first: an unfinished field does not hold up the
    // removal.
    connect(quitar, &QPushButton::clicked, this, [this] {
        QuitarLinea(&edicion_);
        Refrescar();
    });
    connect(cruzada_, &QCheckBox::toggled, this, [this](bool marcada) {
        if (LineaTransmision* l = Mostrada()) {
            l->cruzada = marcada;
            lista_->item(edicion_.actual)->setText(Resumen(*l, edicion_.actual + 1));
        }
    });
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    // The same result as after accepting, so the caller cannot tell the two apart by it.
    connect(cancelar, &QPushButton::clicked, this, [this] { done(1); });

    // A number typed goes into the line shown at once; the list shows it.
    auto enlaza = [this](int id, auto guardar) {
        // Mostrada() is asked at each change, so one binding serves whichever line is shown then.
        // `guardar` is captured by value because the callback outlives this call.
        Control<CampoEdicion>(this, id)->Enlazar([this, guardar](long double x) {
            if (LineaTransmision* l = Mostrada()) {
                guardar(*l, x);
                lista_->item(edicion_.actual)->setText(Resumen(*l, edicion_.actual + 1));
            }
        });
    };
    // Element numbers are stored as integers, so the row shows the stored number, not the typed
    // text.
    enlaza(CAMPO_DE, [](LineaTransmision& l, long double x) { l.de = TruncarEntero(x); });
    enlaza(CAMPO_A, [](LineaTransmision& l, long double x) { l.a = TruncarEntero(x); });
    enlaza(CAMPO_Z0, [](LineaTransmision& l, long double x) { l.z0 = x; });
    enlaza(CAMPO_LONGITUD, [](LineaTransmision& l, long double x) { l.longitud = x; });
    enlaza(CAMPO_G_DE, [](LineaTransmision& l, long double x) { l.y_de.r = x; });
    enlaza(CAMPO_B_DE, [](LineaTransmision& l, long double x) { l.y_de.i = x; });
    enlaza(CAMPO_G_A, [](LineaTransmision& l, long double x) { l.y_a.r = x; });
    enlaza(CAMPO_B_A, [](LineaTransmision& l, long double x) { l.y_a.i = x; });

    Refrescar();
}

// Null when the index is outside the list, as with no lines. The pointer goes into the vector, so
// fetch it again after adding or removing lines.
LineaTransmision* DialogoLineas::Mostrada()
{
    const int i = edicion_.actual;
    return i >= 0 && i < static_cast<int>(edicion_.lineas.size()) ? &edicion_.lineas[static_cast<std::size_t>(i)]
                                                                   : nullptr;
}

void DialogoLineas::Refrescar()
{
    {
        // Rebuilding moves the current row; unblocked, the handler could take that for a user's
        // choice and change `actual`.
        const QSignalBlocker bloqueo(lista_);
        lista_->clear();
        for (std::size_t i = 0; i < edicion_.lineas.size(); ++i)
            lista_->addItem(Resumen(edicion_.lineas[i], static_cast<int>(i) + 1));
        lista_->setCurrentRow(edicion_.actual);
    }
    const LineaTransmision* l = Mostrada();
    const struct {
        int id;
        long double valor;
    } campos[] = {{CAMPO_DE, l ? static_cast<long double>(l->de) : 0},
                  {CAMPO_A, l ? static_cast<long double>(l->a) : 0},
                  {CAMPO_Z0, l ? l->z0 : 0},
                  {CAMPO_LONGITUD, l ? l->longitud : 0},
                  {CAMPO_G_DE, l ? l->y_de.r : 0},
                  {CAMPO_B_DE, l ? l->y_de.i : 0},
                  {CAMPO_G_A, l ? l->y_a.r : 0},
                  {CAMPO_B_A, l ? l->y_a.i : 0}};
    for (const auto& c : campos) {
        CampoEdicion* campo = Control<CampoEdicion>(this, c.id);
        campo->setEnabled(l != nullptr);
        // Without a line the fields are emptied, so the zeros in the table above are never shown.
        if (l)
            campo->Escribir(c.valor);
        else
            campo->Escribir(QString());
    }
    {
        // Blocked so that showing the state does not run the handler that stores it.
        const QSignalBlocker bloqueo(cruzada_);
        cruzada_->setEnabled(l != nullptr);
        cruzada_->setChecked(l && l->cruzada);
    }
    Control<QPushButton>(this, BOTON_QUITAR)->setEnabled(l != nullptr);
}

// Shows the message itself, so callers only have to stop.
bool DialogoLineas::CamposConNumero()
{
    const std::string fallo = CampoSinNumero(this);
    if (fallo.empty())
        return true;
    MessageBox(fallo, "Error en los datos:");
    return false;
}

void DialogoLineas::Aceptar()
{
    // The order matters: AceptarLineas is reached only when the fields hold numbers, and a false
    // from either check leaves the dialog open.
    if (CamposConNumero() && AceptarLineas(an_, edicion_.lineas))
        done(1);
}
