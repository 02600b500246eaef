// The menu bar of the main window: the menu built from its table, and the
// marks and the enabling of its items.
#include "shell/ventanas.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu "MENU_VASTRENO" in display order: a submenu opens with its title
// (id 0), its items follow, 0 without text is a separator; an item with id
// and no submenu open stands on the menu bar itself.
struct ItemMenu {
    const char* texto;
    int id;
    bool submenu;
};

const ItemMenu MENU_VASTRENO[] = {
    {"&Menu", 0, true},
    {"&Imprimir", ORDEN_IMPRIMIR, false},
    {nullptr, 0, false},
    {"&Salir", ORDEN_SALIR, false},
    {"&Opciones", 0, true},
    {"&Frecuencia...", ORDEN_FRECUENCIA, false},
    {"&Barrido en frecuencia...", ORDEN_BARRIDO, false},
    {"&Optimizar…", ORDEN_OPTIMIZAR, false},
    {nullptr, 0, false},
    {"Máximo en to&da la esfera", ORDEN_MAXIMO_ESFERA, false},
    {"Mapa de ganan&cia...", ORDEN_MAPA, false},
    {"Patrón en &3D...", ORDEN_PATRON_3D, false},
    {"Co&rtes por el máximo", ORDEN_CORTES_MAXIMO, false},
    {nullptr, 0, false},
    {"corte &Phi...", ORDEN_CORTE_PHI, false},
    {"&Theta...", ORDEN_MARGEN_THETA, false},
    {"corte &Theta...", ORDEN_CORTE_THETA, false},
    {"&Phi...", ORDEN_MARGEN_PHI, false},
    {nullptr, 0, false},
    {"&Escala campo...", ORDEN_ESCALA, false},
    {"&Automatico", ORDEN_AUTOMATICO, false},
    {nullptr, 0, false},
    {"Ancho de &haz...", ORDEN_HAZ, false},
    {nullptr, 0, false},
    {"&XY", ORDEN_XY, false},
    {"Po&lares", ORDEN_POLARES, false},
    {nullptr, 0, false},
    {"&Nº puntos...", ORDEN_PUNTOS, false},
    {nullptr, 0, false},
    {"&Modelo de cálculo...", ORDEN_MODELO, false},
    {"&Suelo...", ORDEN_SUELO, false},
    {"Líneas de transm&isión...", ORDEN_LINEAS, false},
    {"&Ganancia media", ORDEN_GANANCIA_MEDIA, false},
    {"&Tipo", 0, true},
    {"&Genérica", ORDEN_GENERICA, false},
    {"&Yagi", ORDEN_YAGI, false},
    {"&Array", ORDEN_ARRAY, false},
    {"&Logoperiódica", ORDEN_LOGPERIODICA, false},
    {"Alim. por &Corrientes", ORDEN_CORRIENTES, false},
    {"&Editar", ORDEN_EDITAR, false},
    {"&Diagrama", ORDEN_DIAGRAMA, false},
    {"&Comparar", ORDEN_COMPARAR, false},
    {"Co&rriente", ORDEN_CORRIENTE, false},
    {"&Ayuda", 0, true},
    {"&Ayuda...", ORDEN_AYUDA, false},
    {"A&cerca de...", ORDEN_ACERCA_DE, false},
};

bool EnMenuBar(int id) { return id == ORDEN_EDITAR || id == ORDEN_DIAGRAMA || id == ORDEN_COMPARAR || id == ORDEN_CORRIENTE; }

} // namespace

void VentanaVastreno::CrearMenu()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MENU_VASTRENO"));
    QMenu* actual = nullptr;
    for (const ItemMenu& item : MENU_VASTRENO) {
        if (item.submenu) {
            actual = barra->addMenu(QString::fromUtf8(item.texto));
            continue;
        }
        if (!item.texto) {
            actual->addSeparator();
            continue;
        }
        QAction* accion = nullptr;
        if (EnMenuBar(item.id)) {
            accion = barra->addAction(QString::fromUtf8(item.texto));
            actual = nullptr;
        } else {
            accion = actual->addAction(QString::fromUtf8(item.texto));
        }
        accion->setData(item.id);
        accion->setObjectName(QString::number(item.id));
        const int id = item.id;
        connect(accion, &QAction::triggered, this, [this, id] { Orden(id); });
        acciones_[id] = accion;
    }
    acciones_[ORDEN_BARRIDO]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    MarcarOrden(ORDEN_CORTE_PHI, true);
    MarcarOrden(ORDEN_ESCALA, true);
    MarcarOrden(ORDEN_POLARES, true);
    if (QAction* imprimir = Accion(ORDEN_IMPRIMIR))
        if (auto* menu = qobject_cast<QMenu*>(imprimir->parent()))
            CrearMenuArchivos(menu, imprimir);
}

QAction* VentanaVastreno::Accion(int id) const
{
    const auto it = acciones_.find(id);
    return it == acciones_.end() ? nullptr : it->second;
}

void VentanaVastreno::MarcarOrden(int id, bool marcada)
{
    // An item shows a mark only while it is checked, as a menu item without
    // a check mark shows none.
    if (QAction* a = Accion(id)) {
        a->setCheckable(marcada);
        a->setChecked(marcada);
    }
}

void VentanaVastreno::HabilitarOrden(int id, bool habilitada)
{
    if (QAction* a = Accion(id))
        a->setEnabled(habilitada);
}
