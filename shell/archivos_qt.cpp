// The main window's file commands: open, save, save as, the recent files,
// the title with the file's name, the question before unsaved changes are
// discarded, and files dropped on the window.
#include "shell/ventanas.h"

#include "definition/archivo.h"
#include "definition/edicion.h"
#include "definition/nec.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "platform/mensajes.h"
#include "shell/ajustes.h"
#include "shell/barrido_ventana.h"
#include "shell/vista.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {

const QString TITULO = QStringLiteral("ANÁLISIS ARRAYS DE DIPOLOS POR MÉTODO DE LOS VASTRENO");
const QString CLAVE_RECIENTES = QStringLiteral("archivos/recientes");
constexpr int MAXIMO_RECIENTES = 8;

const QString FILTRO_ANTENAS = QStringLiteral("Antenas (*.json)");
const QString FILTRO_ABRIR =
    QStringLiteral("Antenas y mazos NEC-2 (*.json *.nec);;Antenas (*.json);;Mazos NEC-2 (*.nec)");
const QString FILTRO_NEC = QStringLiteral("Mazos NEC-2 (*.nec)");

QString ElegirConDialogo(QWidget* propietario, bool guardar, const QString& propuesto, const QString& filtro)
{
    if (guardar)
        return QFileDialog::getSaveFileName(propietario, QStringLiteral("Guardar"), propuesto, filtro);
    return QFileDialog::getOpenFileName(propietario, QStringLiteral("Abrir antena"), propuesto, filtro);
}

ElectorArchivo& Elector()
{
    static ElectorArchivo elector;
    return elector;
}


PreguntaCambios& Pregunta()
{
    static PreguntaCambios pregunta;
    return pregunta;
}

RespuestaCambios PreguntarConCaja(QWidget* propietario)
{
    QMessageBox caja(QMessageBox::Warning, QStringLiteral("Atención:"),
                     QStringLiteral("La antena tiene cambios sin guardar. ¿Quiere guardarlos?"), QMessageBox::NoButton,
                     propietario);
    QPushButton* guardar = caja.addButton(QStringLiteral("Guardar"), QMessageBox::AcceptRole);
    QPushButton* descartar = caja.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    QPushButton* cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    guardar->setObjectName(QStringLiteral("Guardar"));
    descartar->setObjectName(QStringLiteral("Descartar"));
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    caja.setDefaultButton(guardar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == descartar)
        return RespuestaCambios::DESCARTAR;
    if (caja.clickedButton() == guardar)
        return RespuestaCambios::GUARDAR;
    return RespuestaCambios::CANCELAR;
}

} // namespace

void InstalarElectorArchivo(ElectorArchivo elector) { Elector() = std::move(elector); }

QString VentanaVastreno::ElegirArchivo(bool guardar, const QString& propuesto, const QString& filtro)
{
    return Elector() ? Elector()(this, guardar, propuesto, filtro) : ElegirConDialogo(this, guardar, propuesto, filtro);
}
void InstalarPreguntaCambios(PreguntaCambios pregunta) { Pregunta() = std::move(pregunta); }

std::string VentanaVastreno::Instantanea() const { return TextoAntena(AntenaDelEscritorio(an_, ajustes_barrido_)); }

bool VentanaVastreno::HayCambios() const { return Instantanea() != guardada_; }

void VentanaVastreno::ActualizarTitulo()
{
    const QString nombre = archivo_.isEmpty() ? QStringLiteral("sin nombre") : QFileInfo(archivo_).fileName();
    setWindowTitle(TITULO + QStringLiteral(" - ") + nombre + QStringLiteral("[*]"));
    setWindowModified(HayCambios());
}

void VentanaVastreno::CrearMenuArchivos(QMenu* menu, QAction* antes)
{
    struct Item {
        const char* texto;
        int id;
        QKeySequence atajo;
    };
    auto anadir = [&](const Item& item) {
        auto* accion = new QAction(QString::fromUtf8(item.texto), menu);
        accion->setData(item.id);
        accion->setObjectName(QString::number(item.id));
        accion->setShortcut(item.atajo);
        const int id = item.id;
        connect(accion, &QAction::triggered, this, [this, id] { Orden(id); });
        menu->insertAction(antes, accion);
        acciones_[id] = accion;
    };
    const Item items[] = {{"&Abrir…", ORDEN_ABRIR, QKeySequence(QStringLiteral("Ctrl+O"))},
                          {"&Guardar", ORDEN_GUARDAR, QKeySequence(QStringLiteral("Ctrl+S"))},
                          {"Guardar &como…", ORDEN_GUARDAR_COMO, QKeySequence(QStringLiteral("Ctrl+Shift+S"))}};
    for (const Item& item : items)
        anadir(item);
    recientes_ = new QMenu(QStringLiteral("Archivos &recientes"), menu);
    recientes_->setObjectName(QStringLiteral("recientes"));
    menu->insertMenu(antes, recientes_);
    menu->insertSeparator(antes);
    ActualizarRecientes();

    // The exports, in the menu and in the context menu of the window each
    // one exports.
    const Item exportaciones[] = {{"Exportar &diagrama…", ORDEN_EXPORTAR_DIAGRAMA, {}},
                                  {"Exportar co&rriente…", ORDEN_EXPORTAR_CORRIENTE, {}},
                                  {"Guardar &informe PDF…", ORDEN_INFORME_PDF, {}},
                                  {"Exportar &NEC-2…", ORDEN_EXPORTAR_NEC, {}},
                                  {"Co&piar tabla de datos", ORDEN_COPIAR_DATOS, {}}};
    for (const Item& item : exportaciones)
        anadir(item);
    menu->insertSeparator(antes);
}

QStringList VentanaVastreno::Recientes() const { return QSettings().value(CLAVE_RECIENTES).toStringList(); }

void VentanaVastreno::ActualizarRecientes()
{
    if (!recientes_)
        return;
    recientes_->clear();
    const QStringList lista = Recientes();
    int n = 0;
    for (const QString& ruta : lista) {
        ++n;
        QAction* a = recientes_->addAction(QStringLiteral("&%1 %2").arg(n).arg(QFileInfo(ruta).fileName()));
        a->setToolTip(ruta);
        a->setData(ruta);
        connect(a, &QAction::triggered, this, [this, ruta] {
            // A file that is gone leaves the list (after its message).
            if (!Abrir(ruta) && !QFileInfo::exists(ruta)) {
                QStringList quedan = Recientes();
                quedan.removeAll(ruta);
                QSettings().setValue(CLAVE_RECIENTES, quedan);
                ActualizarRecientes();
            }
            MarcarVistas();
        });
    }
    recientes_->setEnabled(!lista.isEmpty());
}

void VentanaVastreno::AnadirReciente(const QString& ruta)
{
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    QStringList lista = Recientes();
    lista.removeAll(absoluta);
    lista.prepend(absoluta);
    while (lista.size() > MAXIMO_RECIENTES)
        lista.removeLast();
    QSettings().setValue(CLAVE_RECIENTES, lista);
    ActualizarRecientes();
}

bool VentanaVastreno::PuedeDescartar()
{
    if (!HayCambios())
        return true;
    const RespuestaCambios r = Pregunta() ? Pregunta()(this) : PreguntarConCaja(this);
    if (r == RespuestaCambios::DESCARTAR)
        return true;
    if (r == RespuestaCambios::GUARDAR)
        return Guardar();
    return false;
}

bool VentanaVastreno::Abrir(const QString& ruta)
{
    if (ruta.isEmpty() || !PuedeDescartar())
        return false;
    // A NEC-2 deck becomes a generic list of dipoles with no file of its
    // own: "Guardar" then asks where to write the antenna.
    const bool mazo = EsArchivoNec(ruta.toStdString());
    ArchivoAntena antena;
    std::vector<std::string> avisos;
    std::string error;
    if (mazo ? !LeerAntenaDeMazo(ruta.toStdString(), &antena, &avisos, &error)
             : !LeerAntena(ruta.toStdString(), &antena, &error)) {
        MessageBox(error, "Abrir:");
        return false;
    }
    if (!mazo)
        avisos = antena.avisos;
    if (antena.frecuencia_ghz <= 0) {
        MessageBox(ruta.toStdString() + ": ¿Frecuencia 0 o negativa?", "Abrir:");
        return false;
    }
    // The list passes the checks every list passes, whatever made it, over
    // its ground.
    if (!ComprobarLista(&antena.elementos, antena.suelo) || !InstalarAntena(an_, antena))
        return false;
    if (antena.con_ajustes)
        InstalarAjustesDelEscritorio(an_, antena.ajustes);
    // A file keeps its model (the classic one when it names none, as the
    // batch analyser reads it); a deck names none: a new antenna, of the
    // model chosen last.
    an_.MODELO = mazo ? ModeloRecordado() : antena.ajustes.modelo;
    // The file is the user's document: its sweep settings win over the
    // remembered ones.
    ajustes_barrido_ = antena.con_ajustes && antena.ajustes.con_barrido ? antena.ajustes.barrido : BarridoRecordado();
    archivo_ = mazo ? QString() : QFileInfo(ruta).absoluteFilePath();
    TrasInstalar();
    guardada_ = mazo ? std::string() : Instantanea();
    AnadirReciente(QFileInfo(ruta).absoluteFilePath());
    ActualizarTitulo();
    if (!avisos.empty()) {
        std::string texto = ruta.toStdString() + ":";
        for (const std::string& aviso : avisos)
            texto += "\n" + aviso;
        MessageBox(texto, "Abrir:");
    }
    return true;
}

bool VentanaVastreno::ExportarNec()
{
    if (an_.ALIMCORR) {
        MessageBox(NEC_POR_CORRIENTES, "Exportar NEC-2:");
        return false;
    }
    const QFileInfo actual(archivo_);
    QString ruta = ElegirArchivo(
        true, archivo_.isEmpty() ? QString() : actual.absolutePath() + QStringLiteral("/") + actual.completeBaseName() +
                                                   QStringLiteral(".nec"),
        FILTRO_NEC);
    if (ruta.isEmpty())
        return false;
    if (QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".nec");
    std::string error;
    if (!EscribirNec(ruta.toStdString(),
                     AntenaNecDelPrograma(an_, archivo_.isEmpty() ? "sin nombre" : actual.fileName().toStdString()),
                     &error)) {
        MessageBox(error, "Exportar NEC-2:");
        return false;
    }
    return true;
}

void VentanaVastreno::TrasInstalar()
{
    an_.MODIFICADO = an_.CALCULAR = an_.CORRIENTE = 1;
    marca = 1;
    MarcarOrden(ORDEN_CORTE_PHI, an_.CORTETHETA == 0);
    MarcarOrden(ORDEN_CORTE_THETA, an_.CORTETHETA != 0);
    HabilitarOrden(ORDEN_MARGEN_THETA, an_.CORTETHETA == 0);
    HabilitarOrden(ORDEN_MARGEN_PHI, an_.CORTETHETA != 0);
    MarcarOrden(ORDEN_ESCALA, an_.EJESAUTOMATICO == 0);
    MarcarOrden(ORDEN_AUTOMATICO, an_.EJESAUTOMATICO != 0);
    MarcarOrden(ORDEN_XY, an_.POLARES == 0);
    MarcarOrden(ORDEN_POLARES, an_.POLARES != 0);
    FijarRangoDatos();
    cliente_->InvalidateRect();
    ActualizarDatos();
    MarcarVistas();
}

bool VentanaVastreno::GuardarEn(const QString& ruta)
{
    std::string error;
    const ArchivoAntena antena = AntenaDelEscritorio(an_, ajustes_barrido_);
    if (!GuardarAntena(ruta.toStdString(), antena, &error)) {
        MessageBox(error, "Guardar:");
        return false;
    }
    archivo_ = QFileInfo(ruta).absoluteFilePath();
    guardada_ = TextoAntena(antena);
    AnadirReciente(archivo_);
    ActualizarTitulo();
    return true;
}

bool VentanaVastreno::Guardar()
{
    if (archivo_.isEmpty())
        return GuardarComo();
    return GuardarEn(archivo_);
}

bool VentanaVastreno::GuardarComo()
{
    QString ruta = ElegirArchivo(true, archivo_, FILTRO_ANTENAS);
    if (!ruta.isEmpty() && QFileInfo(ruta).suffix().isEmpty())
        ruta += QStringLiteral(".json");
    return !ruta.isEmpty() && GuardarEn(ruta);
}

void VentanaVastreno::dragEnterEvent(QDragEnterEvent* evento)
{
    const QList<QUrl> urls = evento->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        evento->acceptProposedAction();
}

void VentanaVastreno::dropEvent(QDropEvent* evento)
{
    const QList<QUrl> urls = evento->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    evento->acceptProposedAction();
    // Opened once the drop has ended: the question and the messages are
    // modal.
    const QString ruta = urls.front().toLocalFile();
    QMetaObject::invokeMethod(this, [this, ruta] {
        Abrir(ruta);
        MarcarVistas();
    }, Qt::QueuedConnection);
}

void VentanaVastreno::AbrirConDialogo()
{
    const QString ruta =
        ElegirArchivo(false, archivo_.isEmpty() ? QString() : QFileInfo(archivo_).absolutePath(), FILTRO_ABRIR);
    if (!ruta.isEmpty())
        Abrir(ruta);
}
