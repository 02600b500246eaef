// The windowed program under the offscreen platform: menu, commands and the
// out-of-date flags, windows, panels, progress window, geometry view, splash
// and about box.
#include "graphics/corrient.h"
#include "graphics/geometri.h"
#include "graphics/graficas.h"
#include "model/declara.h"
#include "pattern/estado.h"
#include "pattern/servicios.h"
#include "platform/dialogos/campos.h"
#include "platform/dialogos/dialogo.h"
#include "platform/superficie_registro.h"
#include "shell/barra.h"
#include "shell/barrido_ventana.h"
#include "shell/mapa_ventana.h"
#include "shell/patron3d_ventana.h"
#include "shell/analisis_pantalla.h"
#include "shell/ayuda_texto.h"
#include "shell/paneles.h"
#include "shell/presentacion.h"
#include "shell/recursos.h"
#include "shell/reinicio.h"
#include "shell/traducciones.h"
#include "shell/ventanas.h"
#include "shell/vista.h"
#include "solver/adaptar.h"
#include "solver/vastreno.h"
#include "tests/ajustes_temporales.h"
#include "tests/listas.h"
#include "tests/registro.h"
#include "tests/sustituye.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

void EstadoDelPrograma()
{
    AjustesTemporales();
    ReiniciarPrograma();
}

// The first text drawn at (x, y), or "<none>".
std::string TextoEn(const std::vector<Primitiva>& registro, int x, int y)
{
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.x1 == x && p.y1 == y)
            return p.texto;
    return "<none>";
}

bool HayTexto(const std::vector<Primitiva>& registro, const std::string& texto)
{
    for (const Primitiva& p : registro)
        if (p.tipo == Primitiva::Tipo::TEXTO && p.texto == texto)
            return true;
    return false;
}

elemento* Anadir(const elemento& datos)
{
    elemento* e = NuevoElemento(datos);
    AnadirElemento(AnalisisEnPantalla(), e);
    return e;
}

std::vector<Primitiva> DibujoDatos()
{
    SuperficieRegistro dc(ANCHO_DATOS, ALTO_DATOS);
    DibujaDatos(AnalisisEnPantalla(), dc);
    return dc.Registro();
}

std::vector<Primitiva> DibujoResultados()
{
    SuperficieRegistro dc(640, 440);
    DibujaResultados(AnalisisEnPantalla(), dc);
    return dc.Registro();
}

// "r + j i" or "r - j i" read back.
complejo LeerImpedancia(const std::string& t)
{
    double r = 0, i = 0;
    char signo = '+';
    std::sscanf(t.c_str(), "%lf %c j %lf", &r, &signo, &i);
    return {r, signo == '-' ? -i : i};
}

} // namespace

class PruebaVentanas : public QObject {
    Q_OBJECT

private:
    // The program's analysis, the one its windows show.
    Analisis& an = AnalisisEnPantalla();
    std::unique_ptr<VentanaVastreno> v;
    // The modal dialogs the commands opened, by template, ended at once with
    // 1 (as "OK" and "Cancelar" end them); one not owned by the main window
    // is recorded with " sin propietario".
    std::vector<std::string> abiertos;
    std::unique_ptr<EjecucionSustituida> dialogos;
    // The questions a command asked, by template and caption.
    std::vector<std::string> preguntas;

private slots:
    void init()
    {
        EstadoDelPrograma();
        abiertos.clear();
        // These cases change the antenna behind the program's back: the
        // question before discarding it is answered "Descartar" (its own
        // cases are with the file commands).
        InstalarPreguntaCambios([](QWidget*) { return RespuestaCambios::DESCARTAR; });
        v = std::make_unique<VentanaVastreno>();
        dialogos = std::make_unique<EjecucionSustituida>([this](QDialog& d) {
            abiertos.push_back(d.objectName().toStdString() + (d.parentWidget() == v.get() ? "" : " sin propietario"));
            return 1;
        });
    }
    void cleanup()
    {
        dialogos.reset();
        v.reset();
        InstalarPreguntaCambios(nullptr);
        EstadoDelPrograma();
    }

    void menuComoSeDefine()
    {
        struct Esperado {
            const char* menu;
            std::vector<std::pair<const char*, int>> items; // nullptr: separator
        };
        const std::vector<Esperado> esperado = {
            {"&Menu",
             {{"&Abrir…", 103}, {"&Guardar", 104}, {"Guardar &como…", 105}, {"Archivos &recientes", 0},
              {nullptr, 0}, {"Exportar &diagrama…", 106}, {"Exportar co&rriente…", 107},
              {"Guardar &informe PDF…", 108}, {"Exportar &NEC-2…", 110}, {"Co&piar tabla de datos", 109},
              {nullptr, 0}, {"&Imprimir", 101}, {nullptr, 0}, {"&Salir", 102}}},
            {"&Opciones",
             {{"&Frecuencia...", 301}, {"&Barrido en frecuencia...", 312}, {"&Optimizar…", 319}, {nullptr, 0},
              {"Máximo en to&da la esfera", 315}, {"Mapa de ganan&cia...", 316}, {"Patrón en &3D...", 318},
              {"Co&rtes por el máximo", 317},
              {nullptr, 0}, {"corte &Phi...", 303}, {"&Theta...", 302},
              {"corte &Theta...", 310}, {"&Phi...", 311}, {nullptr, 0}, {"&Escala campo...", 304},
              {"&Automatico", 305}, {nullptr, 0}, {"Ancho de &haz...", 306}, {nullptr, 0}, {"&XY", 307},
              {"Po&lares", 308}, {nullptr, 0}, {"&Nº puntos...", 309}, {nullptr, 0},
              {"&Modelo de cálculo...", 314}, {"&Suelo...", 320}, {"Líneas de transm&isión...", 321},
              {"&Ganancia media", 313}}},
            {"&Tipo",
             {{"&Genérica", 201}, {"&Yagi", 202}, {"&Array", 203}, {"&Logoperiódica", 205},
              {"Alim. por &Corrientes", 204}}},
            {"&Editar", {}},
            {"&Diagrama", {}},
            {"&Comparar", {}},
            {"Co&rriente", {}},
            {"&Ayuda", {{"&Ayuda...", 801}, {"A&cerca de...", 802}}},
        };
        QCOMPARE(v->menuBar()->objectName(), QStringLiteral("MENU_VASTRENO"));
        const QList<QAction*> barra = v->menuBar()->actions();
        QCOMPARE(barra.size(), static_cast<qsizetype>(esperado.size()));
        const std::map<std::string, int> en_barra = {{"&Editar", 401}, {"&Diagrama", 501}, {"&Comparar", 601},
                                                     {"Co&rriente", 701}};
        for (std::size_t m = 0; m < esperado.size(); ++m) {
            QCOMPARE(barra[m]->text(), QString::fromUtf8(esperado[m].menu));
            if (esperado[m].items.empty()) {
                QVERIFY(!barra[m]->menu());
                QCOMPARE(barra[m]->data().toInt(), en_barra.at(esperado[m].menu));
                continue;
            }
            const QList<QAction*> items = barra[m]->menu()->actions();
            QCOMPARE(items.size(), static_cast<qsizetype>(esperado[m].items.size()));
            for (qsizetype i = 0; i < items.size(); ++i) {
                const auto& [texto, id] = esperado[m].items[i];
                if (!texto) {
                    QVERIFY(items[i]->isSeparator());
                    continue;
                }
                QCOMPARE(items[i]->text(), QString::fromUtf8(texto));
                if (id == 0) { // the submenu of recent files
                    QVERIFY(items[i]->menu());
                    continue;
                }
                QCOMPARE(items[i]->data().toInt(), id);
                QCOMPARE(v->Accion(id), items[i]);
            }
        }
        // Initial state: three check marks, "&Phi..." grey, the kinds unchecked.
        for (int id : {303, 304, 308})
            QVERIFY2(v->Accion(id)->isChecked(), qPrintable(QString::number(id)));
        for (int id : {302, 305, 307, 310, 201, 202, 203, 204, 205})
            QVERIFY2(!v->Accion(id)->isChecked(), qPrintable(QString::number(id)));
        QVERIFY(!v->Accion(311)->isEnabled());
        QVERIFY(v->Accion(302)->isEnabled());
    }

    // The help file describes every command: the text of each item of the
    // menu and of the sweep window's context menu (without its "&" and its
    // dots) stands in it.
    void ayudaDescribeCadaOrden()
    {
        std::ifstream f(std::string(VASTRENO_RECURSOS) + "/vastreno.hlp", std::ios::binary);
        QVERIFY(f);
        const std::string ayuda =
            Utf8DeAnsi(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
        std::vector<QString> ordenes;
        std::function<void(const QList<QAction*>&)> recoger = [&](const QList<QAction*>& acciones) {
            for (const QAction* a : acciones) {
                if (a->isSeparator())
                    continue;
                ordenes.push_back(a->text());
                // The recent files are files, not commands.
                if (a->menu() && a->menu()->objectName() != QStringLiteral("recientes"))
                    recoger(a->menu()->actions());
            }
        };
        recoger(v->menuBar()->actions());
        const VentanaBarrido barrido(nullptr, Qt::Window);
        recoger(barrido.Ordenes());
        const VentanaMapa mapa(nullptr, Qt::Window);
        recoger(mapa.Ordenes());
        const VentanaPatron3D patron(nullptr, Qt::Window);
        recoger(patron.Ordenes());
        QVERIFY(ordenes.size() > 40);
        for (QString texto : ordenes) {
            texto.remove(QLatin1Char('&'));
            while (texto.endsWith(QLatin1Char('.')) || texto.endsWith(QChar(0x2026)))
                texto.chop(1);
            QVERIFY2(ayuda.find(texto.toStdString()) != std::string::npos, qPrintable(texto));
        }
    }

    void ventanasTitulosLugaresYPropietario()
    {
        // The program's title, the file's name (none yet) and the mark of
        // unsaved changes, shown while there are.
        QCOMPARE(v->windowTitle(), QStringLiteral("ANÁLISIS ARRAYS DE DIPOLOS POR MÉTODO DE LOS VASTRENO - sin nombre[*]"));
        QVERIFY(!v->isWindowModified());
        QCOMPARE(v->geometry(), QRect(0, 5, 640, 470));
        struct Caso {
            QWidget* ventana;
            const char* titulo;
            QRect lugar;
        };
        const Caso casos[] = {
            {v->Diagrama(), "Diagrama de radiación", QRect(236, 128, 381, 336)},
            {v->Corriente(), "Distribución de corriente:", QRect(256, 147, 381, 336)},
            {v->Ayuda(), "Ayuda", QRect(20, 25, 620, 455)},
            {v->Progreso(), "Calculando...", QRect(320, 25, 235, 80)},
        };
        for (const Caso& c : casos) {
            QCOMPARE(c.ventana->windowTitle(), QString::fromUtf8(c.titulo));
            QCOMPARE(c.ventana->pos(), c.lugar.topLeft()); // the frame's corner
            QCOMPARE(c.ventana->size(), c.lugar.size());
            QVERIFY(c.ventana->isWindow());
            QCOMPARE(c.ventana->parentWidget(), v.get());
            QVERIFY(!c.ventana->isVisible());
        }
        QCOMPARE(v->Datos()->windowTitle(), QStringLiteral("Datos de los dipolos:"));
        QCOMPARE(v->Datos()->pos(), QPoint(5, 300));
        QCOMPARE(v->Datos()->Cliente()->size(), QSize(ANCHO_DATOS, ALTO_DATOS));
        QCOMPARE(v->Datos()->parentWidget(), v.get());
        QVERIFY(v->Datos()->isWindow());
        QCOMPARE(v->Datos()->Barra()->minimum(), 1);
        QCOMPARE(v->Datos()->Barra()->maximum(), 1);
        QCOMPARE(marca, 1);

        // Closing a secondary window hides it; "&Diagrama" shows it again.
        v->show();
        v->Diagrama()->show();
        QVERIFY(v->Diagrama()->close() == false || !v->Diagrama()->isVisible());
        QVERIFY(!v->Diagrama()->isVisible());
        v->Orden(501);
        QVERIFY(v->Diagrama()->isVisible());
        // The data panel has no close box: it stays.
        v->Datos()->show();
        v->Datos()->close();
        QVERIFY(v->Datos()->isVisible());
        v->Ayuda()->show();
        v->Ayuda()->close();
        QVERIFY(!v->Ayuda()->isVisible());
    }

    void diagramaRedibujaAlCambiarDeTamano()
    {
        auto pintado = [](const QImage& imagen) {
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    if ((imagen.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                        return true;
            return false;
        };
        VentanaQt* grafica = v->Diagrama();
        grafica->show();
        grafica->resize(300, 250);
        grafica->UpdateWindow();
        QVERIFY(!pintado(grafica->ImagenCliente())); // no diagram yet: nothing drawn

        v->Orden(501);
        RegistroProgreso registro;
        grafica->resize(420, 380);
        grafica->UpdateWindow();
        QCOMPARE(AnchoAreaTrabajo, 420);
        QCOMPARE(AltoAreaTrabajo, 380);
        QCOMPARE(grafica->ImagenCliente().size(), QSize(420, 380));
        QVERIFY(pintado(grafica->ImagenCliente())); // the stored cut again
        QVERIFY(registro.llamadas.empty());          // without computing
    }

    void tiposCambianElTipoYLosIndicadores()
    {
        an.MODIFICADO = an.CALCULAR = an.CORRIENTE = 0;
        v->Orden(201); // the kind in force: only a repaint
        QVERIFY(abiertos.empty());
        QCOMPARE(an.MODIFICADO + an.CALCULAR + an.CORRIENTE, 0);

        an.ALIMCORR = 1;
        v->Orden(202);
        QCOMPARE(an.ANTENA, Yagi);
        QCOMPARE(an.ALIMCORR, 0);
        QCOMPARE(an.MODIFICADO, 1);
        QCOMPARE(an.CALCULAR, 1);
        QCOMPARE(an.CORRIENTE, 1);
        QCOMPARE(abiertos, std::vector<std::string>{"DIALOG_YAGI"});
        v->Orden(202);
        QCOMPARE(abiertos.size(), std::size_t{1});
        v->Orden(203);
        v->Orden(205);
        QCOMPARE(an.ANTENA, LogPeriodica);
        v->Orden(201);
        QCOMPARE(abiertos, (std::vector<std::string>{"DIALOG_YAGI", "DIALOG_ARR", "DIALOG_LOGP", "DIALOG_GEN"}));
        QVERIFY(!v->Accion(201)->isChecked());
    }

    void corrientesDejanUnDipoloOUnModoPorDipolo()
    {
        ListaDeDipolos(an, 3);
        v->Orden(204);
        QCOMPARE(an.ANTENA, Ali);
        QCOMPARE(an.ALIMCORR, 1);
        QCOMPARE(an.ultimo_numero, 1);
        QVERIFY(an.primer_elemento == an.ultimo_elemento && !an.primer_elemento->siguiente_elemento &&
                !an.primer_elemento->elemento_anterior);
        const elemento& e = *an.primer_elemento;
        QCOMPARE(e.tipo, dipolo);
        QCOMPARE(e.longitud, 0.5L);
        QCOMPARE(e.radio, static_cast<long double>(0.01));
        QCOMPARE(e.separacion, static_cast<long double>(0.1));
        QCOMPARE(e.modos_dipolo, 1);
        QCOMPARE(e.n_dipolos_ancho, 1);
        QCOMPARE(e.n_dipolos_alto, 1);
        QCOMPARE(e.angulo_entre_caras, 90.0L);
        QVERIFY(e.alimentacion.r == 1 && e.alimentacion.i == 0);
        QVERIFY(e.posicion.x == 0 && e.posicion.y == 0 && e.posicion.z == 0);
        QCOMPARE(abiertos, std::vector<std::string>{"DIALOG_ALI"});
        v->Orden(204); // already current-fed
        QCOMPARE(abiertos.size(), std::size_t{1});

        // An array keeps its elements, each with one mode.
        an.ANTENA = Array;
        an.ALIMCORR = 0;
        ListaDeDipolos(an, 4, 7);
        v->Orden(204);
        QCOMPARE(an.ultimo_numero, 4);
        for (const elemento* p = an.primer_elemento; p; p = p->siguiente_elemento)
            QCOMPARE(p->modos_dipolo, 1);
        QCOMPARE(v->Datos()->Barra()->maximum(), 4);
    }

    void editarAbreElEditorEnElElementoMarcado()
    {
        int en = 0;
        const EjecucionSustituida editor([this, &en](QDialog& d) {
            en = d.objectName() == "DIALOG_GEN" ? an.numero_actual : -1;
            return 1;
        });
        ListaDeDipolos(an, 3);
        marca = 2;
        v->Orden(401);
        QCOMPARE(en, 2);
        marca = 5; // beyond the list: the last element
        v->Orden(401);
        QCOMPARE(en, 3);
    }

    void corteIntercambiaLosRangos()
    {
        an.XMIN = -1.0;
        an.XMAX = 2.0;
        v->Orden(303); // already a phi cut: nothing moves
        QCOMPARE(an.XMIN, -1.0L);
        QCOMPARE(an.XMAX, 2.0L);
        v->Orden(310);
        QCOMPARE(an.CORTETHETA, static_cast<unsigned char>(1));
        QCOMPARE(an.XMIN, -PI);
        QCOMPARE(an.XMAX, PI);
        QVERIFY(!v->Accion(303)->isChecked() && v->Accion(310)->isChecked());
        QVERIFY(!v->Accion(302)->isEnabled() && v->Accion(311)->isEnabled());
        an.XMIN = -0.5;
        an.XMAX = 0.5;
        v->Orden(303);
        QCOMPARE(an.CORTETHETA, static_cast<unsigned char>(0));
        QCOMPARE(an.XMIN, -1.0L);
        QCOMPARE(an.XMAX, 2.0L);
        QVERIFY(v->Accion(303)->isChecked() && !v->Accion(310)->isChecked());
        QVERIFY(v->Accion(302)->isEnabled() && !v->Accion(311)->isEnabled());
        v->Orden(310);
        QCOMPARE(an.XMIN, -0.5L);
        QCOMPARE(an.XMAX, 0.5L);
        QCOMPARE(abiertos, (std::vector<std::string>{"DIALOG_PHI", "DIALOG_TH90", "DIALOG_PHI", "DIALOG_TH90"}));
        QCOMPARE(an.MODIFICADO, 1); // unchanged by the switch itself
    }

    void ordenesAbrenSuDialogo()
    {
        RegistroMensajes mensajes;
        struct Caso {
            int orden;
            TAntena antena; // the kind in force, for "&Editar"
            const char* plantilla;
        };
        const Caso casos[] = {
            {301, Generica, "DIALOG_FRE"}, {302, Generica, "DIALOG_THE"},  {303, Generica, "DIALOG_PHI"},
            {304, Generica, "DIALOG_ESC"}, {306, Generica, "DIALOG_HAZ"},  {309, Generica, "DIALOG_PRE"},
            {310, Generica, "DIALOG_TH90"}, {311, Generica, "DIALOG_PH90"}, {314, Generica, "DIALOG_MOD"}, {320, Generica, "DIALOG_SUE"},
            {401, Generica, "DIALOG_GEN"}, {401, Yagi, "DIALOG_YAGI"},     {401, Array, "DIALOG_ARR"},
            {401, Ali, "DIALOG_ALI"},      {401, LogPeriodica, "DIALOG_LOGP"}, {802, Generica, "DIALOG_ACE"},
        };
        for (const Caso& c : casos) {
            abiertos.clear();
            an.ANTENA = c.antena;
            v->Orden(c.orden);
            QCOMPARE(abiertos, std::vector<std::string>{c.plantilla});
        }
        QVERIFY(mensajes.mensajes.empty());
        abiertos.clear();
        v->Orden(999); // unknown identifiers are ignored
        QVERIFY(abiertos.empty());
        QVERIFY(mensajes.mensajes.empty());
    }

    void imprimirQueFallaAvisa()
    {
        // A printer that cannot be used, with results to print.
        class ImpresoraQueFalla final : public Impresora {
        public:
            std::unique_ptr<Superficie> CrearPagina() override { return nullptr; }
        } falla;
        RegistroMensajes mensajes;
        v->Orden(501);
        const ServiciosInstalados servicios({.impresora = &falla});
        v->Orden(101);
        QCOMPARE(mensajes.mensajes,
                 (std::vector<MensajeRegistrado>{{"Fallo al intentar acceder a la impresora.", "Imprimir:"}}));
    }

    void diagramaDelDipoloPredeterminado()
    {
        RegistroProgreso progreso_registrado; // records; the window is checked below
        InstalarIndicadorProgreso(nullptr);
        v->show();
        v->Orden(501);
        QCOMPARE(PRIMERAVEZ, 0);
        QCOMPARE(an.MODIFICADO, 0);
        QCOMPARE(an.CALCULAR, 0);
        QVERIFY(v->Diagrama()->isVisible());
        QVERIFY(!v->Progreso()->isVisible());
        // A half-wave dipole: about 2.15 dBi, 78 degrees between the -3 dB
        // points of the E plane.
        QVERIFY(std::fabs(10 * std::log10(an.DIRECTIVIDAD) - 2.15) < 0.1);
        QVERIFY(std::fabs(2 * an.ANCHOHAZ * 180 / PI - 78) < 3);

        const auto resultados = DibujoResultados();
        QCOMPARE(TextoEn(resultados, 350, 5), "Ganancia max. =" + std::string(36 - 15, ' '));
        QCOMPARE(TextoEn(resultados, 525, 5), std::string("dBi"));
        QCOMPARE(TextoEn(resultados, 528, 25), std::string("º"));
        QCOMPARE(TextoEn(resultados, 480, 5),
                 std::string(QString::asprintf("%.4Lg", 10 * std::log10(an.DIRECTIVIDAD)).toStdString()));

        // The table: the impedance of a resonant dipole, "---" for the
        // self-impedance of a dipole of 5 modes.
        const auto datos = DibujoDatos();
        const complejo Z = LeerImpedancia(TextoEn(datos, 340, 15));
        QVERIFY2(Z.r > 70 && Z.r < 100 && Z.i > 20 && Z.i < 50, TextoEn(datos, 340, 15).c_str());
        QCOMPARE(TextoEn(datos, 523, 15), std::string("---"));
        QCOMPARE(TextoEn(datos, 205, 15), std::string("1.000 + j0.000"));

        // A repeated diagram with nothing changed computes nothing: the
        // stored cut is drawn again.
        RegistroProgreso registro;
        v->Orden(501);
        QCOMPARE(registro.llamadas.size(), std::size_t{1});
        QVERIFY(registro.llamadas[0].quita);
    }

    void vistaRedibujaSoloSiEstaAlDia()
    {
        RegistroProgreso registro;
        v->Orden(307); // stale: only the setting and the marks
        QCOMPARE(an.POLARES, 0);
        QVERIFY(v->Accion(307)->isChecked() && !v->Accion(308)->isChecked());
        QVERIFY(registro.llamadas.empty());
        QVERIFY(!v->Diagrama()->isVisible());

        v->Orden(501);
        registro.llamadas.clear();
        v->Orden(308); // up to date: redrawn at once from the stored cut
        QCOMPARE(an.POLARES, 1);
        QVERIFY(!v->Accion(307)->isChecked() && v->Accion(308)->isChecked());
        QCOMPARE(registro.llamadas.size(), std::size_t{1});
        QVERIFY(registro.llamadas[0].quita);
    }

    void automaticoTomaElRangoDelCorte()
    {
        // No cut yet: the empty range keeps the previous lower end.
        v->Orden(305);
        QCOMPARE(an.EJESAUTOMATICO, 1);
        QVERIFY(v->Accion(305)->isChecked() && !v->Accion(304)->isChecked());
        QCOMPARE(an.YMAX, 0.0L);
        QCOMPARE(an.YMIN, -25.0L);
        an.YMIN = 10; // a previous lower end above the top: the initial span
        v->Orden(305);
        QCOMPARE(an.YMIN, -25.0L);
        QVERIFY(NormY(an, 0) - NormY(an, -1) > 0); // the mapping divides by a span

        v->Orden(501);
        v->Orden(305);
        QCOMPARE(an.YMAX, an.listaF.MaxCoy);
        QCOMPARE(an.YMIN, an.listaF.MinCoy);
        QVERIFY(an.YMIN < -20);

        // "&Comparar" is refused in automatic scale.
        RegistroProgreso registro;
        v->Orden(601);
        QVERIFY(registro.llamadas.empty());

        v->Orden(304);
        QCOMPARE(an.EJESAUTOMATICO, 0);
        QVERIFY(!v->Accion(305)->isChecked() && v->Accion(304)->isChecked());
        QCOMPARE(abiertos, std::vector<std::string>{"DIALOG_ESC"});
    }

    void compararAntesDelPrimerDiagramaNoHaceNada()
    {
        RegistroProgreso registro;
        v->Orden(601);
        QVERIFY(registro.llamadas.empty());
        QVERIFY(!v->Diagrama()->isVisible());
        QCOMPARE(an.COMPARAR, 0);
        v->Orden(501);
        registro.llamadas.clear();
        an.MODIFICADO = 1; // a changed setting: the new cut over the old one
        v->Orden(601);
        QVERIFY(!registro.llamadas.empty());
        QCOMPARE(an.COMPARAR, 0);
    }

    void corrienteDeCualquierDipoloDeUnPlanoOReflector()
    {
        RegistroMensajes mensajes;
        // The fed dipole, a plano of two unfed dipoles 0.2 m and 1.2 m from
        // it, and a one-dipole reflector (as the Yagi builder makes it).
        ListaDeDipolos(an, 1);
        elemento p = ElementoPredeterminado();
        p.tipo = plano;
        p.alimentacion = {0, 0};
        p.posicion = {0.2L, 0, 0};
        p.separacion = 1;
        p.n_dipolos_ancho = 2;
        p.n_dipolos_alto = 1;
        Anadir(p);
        elemento r = ElementoPredeterminado();
        r.tipo = reflector;
        r.alimentacion = {0, 0};
        r.posicion = {0, -0.3L, 0};
        r.n_dipolos_ancho = 1;
        Anadir(r);
        std::vector<std::string> textos;
        v->Corriente()->alAnotar = [&textos](const Primitiva& p) {
            if (p.tipo == Primitiva::Tipo::TEXTO)
                textos.push_back(p.texto);
        };
        auto pide = [&](std::vector<const char*> tecleado) {
            preguntas.clear();
            dialogos.reset(); // the run in force comes back before the next one
            dialogos = std::make_unique<EjecucionSustituida>([this, tecleado](QDialog& d) {
                preguntas.push_back(d.objectName().toStdString() + " " + d.windowTitle().toStdString());
                int resultado = 1; // "Cancelar" when nothing is accepted
                for (const char* t : tecleado) {
                    Control<QLineEdit>(&d, 103)->setText(QString::fromUtf8(t));
                    Control<QPushButton>(&d, 1)->click();
                    resultado = d.result();
                }
                return resultado;
            });
        };

        // The plano's second dipole, after a number it does not have.
        marca = 2;
        pide({"3", "2"});
        v->Orden(701);
        QCOMPARE(preguntas, std::vector<std::string>{"DIALOG_DIP DIPOLO DEL ELEMENTO 2"});
        QCOMPARE(mensajes.mensajes,
                 (std::vector<MensajeRegistrado>{{"El dipolo debe estar entre 1 y 2.", "Datos incorrectos:"}}));
        QCOMPARE(an.num, 2);
        QCOMPARE(an.num_dipolo, 2);
        QCOMPARE(an.CORRIENTE, 0);
        QVERIFY(v->Corriente()->isVisible());
        QVERIFY(std::find(textos.begin(), textos.end(), "Elemento: 2, dipolo 2") != textos.end());
        const long double lejos = an.lista.MaxCoy;
        QVERIFY(lejos > 0);

        // Its first dipole, nearer the fed one, carries more current; the
        // dialog offers the dipole shown last.
        QString ofrecido;
        dialogos.reset();
        dialogos = std::make_unique<EjecucionSustituida>([&ofrecido](QDialog& d) {
            ofrecido = Control<QLineEdit>(&d, 103)->text();
            Control<QLineEdit>(&d, 103)->setText(QStringLiteral("1"));
            Control<QPushButton>(&d, 1)->click();
            return d.result();
        });
        v->Orden(701);
        QCOMPARE(ofrecido, QStringLiteral("2"));
        QCOMPARE(an.num_dipolo, 1);
        QVERIFY(an.lista.MaxCoy > 2 * lejos);

        // "Cancelar" draws nothing new.
        pide({});
        const long double cerca = an.lista.MaxCoy;
        v->Orden(701);
        QCOMPARE(preguntas.size(), std::size_t{1});
        QCOMPARE(an.num_dipolo, 1);
        QCOMPARE(an.lista.MaxCoy, cerca);

        // A one-dipole reflector is drawn without a question.
        marca = 3;
        an.CORRIENTE = 1;
        pide({});
        v->Orden(701);
        QVERIFY(preguntas.empty());
        QCOMPARE(an.num, 3);
        QCOMPARE(an.num_dipolo, 1);
        QVERIFY(std::find(textos.begin(), textos.end(), "Elemento: 3") != textos.end());
        QCOMPARE(mensajes.mensajes.size(), std::size_t{1});
        v->Corriente()->alAnotar = nullptr;
    }

    void corrienteAntesDelPrimerDiagrama()
    {
        // On a dipole before any diagram: the diagram first, then the current.
        ListaDeDipolos(an, 1);
        marca = 1;
        DibujoDatos();
        v->Orden(701);
        QCOMPARE(PRIMERAVEZ, 0);
        QCOMPARE(an.CALCULAR, 0);
        // The distribution of element 1, drawn on the current window.
        QCOMPARE(an.num, 1);
        QCOMPARE(an.CORRIENTE, 0);
        QCOMPARE(hwndcorr, static_cast<Ventana*>(v->Corriente()));
        QVERIFY(v->Corriente()->isVisible());
    }

    void noSeCierraDuranteUnCalculo()
    {
        // The computation lets events through between its steps: a close
        // arriving then is refused, the arrays stay until it ends.
        v->show();
        bool cerrada = true;
        QTimer::singleShot(0, v.get(), [this, &cerrada] { cerrada = v->close(); });
        v->Orden(501);
        QVERIFY(!cerrada);
        QVERIFY(an.primer_elemento != nullptr);
        QVERIFY(v->isVisible());
        QCOMPARE(an.CALCULAR, 0);
    }

    void salirLiberaTodo()
    {
        v->show();
        v->Orden(102);
        QVERIFY(!an.primer_elemento);
        QCOMPARE(an.ultimo_numero, static_cast<std::int16_t>(0));
        QVERIFY(!an.matriz_z && !an.matriz_v && !an.matriz_i);
    }

    // Every kind of element is named in the data panel, the monopole (the
    // last kind) too.
    void panelNombraCadaTipo()
    {
        Analisis& an = AnalisisEnPantalla();
        an.suelo = Suelo{TipoSuelo::perfecto, DipolosSobreSuelo::verticales, 13, 0.005L};
        elemento m = ElementoPredeterminado();
        m.tipo = monopolo;
        m.longitud = 0.25;
        m.posicion = {0, 0, 0};
        m.modos_dipolo = 3;
        an.primer_elemento->posicion = {1, 0, 0};
        Anadir(m);
        const auto d = DibujoDatos();
        QCOMPARE(TextoEn(d, 20, 15), std::string("El. 1: <dipolo>"));
        QCOMPARE(TextoEn(d, 20, 30), std::string("El. 2: <monopolo>"));
    }

    void panelesAlArrancar()
    {
        const auto r = DibujoResultados();
        QCOMPARE(TextoEn(r, 350, 5), "Ganancia max. = ?" + std::string(56 - 17, ' '));
        QCOMPARE(TextoEn(r, 350, 25), "Ancho haz a      dB = ?" + std::string(56 - 23, ' '));
        QCOMPARE(TextoEn(r, 432, 25), std::string("-3"));
        QCOMPARE(TextoEn(r, 350, 50), "Número modos =" + std::string(36 - 14, ' '));
        QCOMPARE(TextoEn(r, 475, 50), std::string("5"));
        QCOMPARE(TextoEn(r, 55, 220), std::string("f = "));
        QCOMPARE(TextoEn(r, 77, 220), std::string("300"));
        QCOMPARE(TextoEn(r, 130, 220), std::string("MHz"));
        QCOMPARE(TextoEn(r, 480, 5), std::string("<none>"));

        const auto d = DibujoDatos();
        QCOMPARE(TextoEn(d, 20, 15), std::string("El. 1: <dipolo>"));
        QCOMPARE(TextoEn(d, 160, 15), std::string("5"));
        QCOMPARE(TextoEn(d, 205, 15), std::string("1.000 + j0.000"));
        QCOMPARE(TextoEn(d, 380, 15), std::string("?"));
        QCOMPARE(TextoEn(d, 525, 15), std::string("?"));
        const std::pair<int, const char*> cabecera[] = {
            {20, "ELEMENTO:"}, {135, "MODOS:"}, {205, "TENSIÓN ALIM:"}, {340, "IMPEDANCIA:"}, {485, "AUTOIMPED:"}};
        for (const auto& [x, t] : cabecera)
            QCOMPARE(TextoEn(d, x, 0), std::string(t));
        // Clear, cyan row band, magenta header, in that order.
        std::vector<std::pair<COLORREF, int>> rectangulos;
        for (const Primitiva& p : d)
            if (p.tipo == Primitiva::Tipo::RECTANGULO)
                rectangulos.push_back({p.pincel.color, p.y1});
        QCOMPARE(rectangulos, (std::vector<std::pair<COLORREF, int>>{
                                  {RGB(255, 255, 255), -1}, {RGB(0, 255, 255), 15}, {RGB(255, 0, 255), -1}}));
    }

    // "&Ganancia media": solves the antenna when stale, under the progress
    // window, and the results panel shows the value; no message.
    void gananciaMediaEnElPanel()
    {
        RegistroMensajes mensajes;
        QCOMPARE(an.CALCULAR, 1);
        v->Orden(313);
        QCOMPARE(an.CALCULAR, 0);
        QCOMPARE(an.MODIFICADO, 1); // the cut is not computed
        QVERIFY(!v->Progreso()->isVisible());
        QVERIFY(mensajes.mensajes.empty());
        const std::string t = TextoEn(DibujoResultados(), 350, Y_MEDIA);
        QCOMPARE(t.substr(0, 20), std::string("Ganancia media = 1.0"));
        QCOMPARE(TextoEn(DibujoResultados(), 350, 70), "Modelo de cálculo: Clásico" + std::string(CARACTERES_AVISO - 26, ' '));
    }

    void formatosDeLosValores()
    {
        // A result that is no number is never shown as one.
        InicializarMatrices(an);
        CalcularResultados(an);
        an.MODIFICADO = an.CALCULAR = 0;
        an.DIRECTIVIDAD = 0;
        QCOMPARE(TextoEn(DibujoResultados(), 480, 5), std::string("---"));

        QCOMPARE(TextoAlimentacion({1, 0}), std::string("1.000 + j0.000"));
        QCOMPARE(TextoAlimentacion({1, -2}), std::string("1.000 - j2.000"));
        QCOMPARE(TextoImpedancia({73.1256, 42.5}), std::string("73.126 + j 42.500"));
        QCOMPARE(TextoImpedancia({-5, -0.25}), std::string("-5.000 - j 0.250"));
        // What rounds to zero shows without a minus sign (a feed of an array
        // whose phase step leaves a part at -1e-17).
        QCOMPARE(TextoAlimentacion({-1e-17, -0.0004}), std::string("0.000 + j0.000"));
        QCOMPARE(TextoImpedancia({-0.00049, -3}), std::string("0.000 - j 3.000"));
        QCOMPARE(TextoAlimentacion({-0.0006, 0.0006}), std::string("-0.001 + j0.001"));
    }

    void desplazamientoDeLaTabla()
    {
        struct Caso {
            int elementos, marca, primero_en_fila_0;
        };
        const Caso casos[] = {{10, 6, 4}, {10, 9, 6}, {10, 10, 6}, {10, 3, 1}, {5, 5, 1}, {10, 4, 2}};
        for (const Caso& c : casos) {
            an.ultimo_numero = static_cast<std::int16_t>(c.elementos);
            marca = static_cast<std::int16_t>(c.marca);
            QCOMPARE(1 - DesplazamientoDatos(an), c.primero_en_fila_0);
        }
        ListaDeDipolos(an, 10);
        marca = 6;
        const auto d = DibujoDatos();
        QCOMPARE(TextoEn(d, 20, 15), std::string("El. 4: <dipolo>"));
        QCOMPARE(TextoEn(d, 20, 45), std::string("El. 6: <dipolo>"));
        QCOMPARE(TextoEn(d, 20, 75), std::string("El. 8: <dipolo>"));
        // An unfed dipole shows its kind and modes only.
        QCOMPARE(TextoEn(d, 205, 45), std::string("<none>"));
    }

    void barraDeDatosMueveLaMarca()
    {
        ListaDeDipolos(an, 4);
        v->FijarRangoDatos();
        QScrollBar* barra = v->Datos()->Barra();
        QCOMPARE(barra->maximum(), 4);
        an.CORRIENTE = 0;
        barra->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(marca, 2);
        QCOMPARE(an.CORRIENTE, 1);
        barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(marca, 4);
        an.CORRIENTE = 0;
        barra->triggerAction(QAbstractSlider::SliderSingleStepAdd); // on the last element
        QCOMPARE(marca, 4);
        QCOMPARE(an.CORRIENTE, 1);
        barra->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(marca, 1);
        QCOMPARE(barra->value(), 1);
        barra->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(marca, 4);
        barra->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(marca, 1);
    }

    void autoimpedanciaDeUnDipoloDeUnModo()
    {
        // One dipole of one mode: the system is 1 x 1, so the input
        // impedance is the self-impedance of its mode.
        ListaDeDipolos(an, 1, 1);
        v->Orden(501);
        const auto d = DibujoDatos();
        const std::string z = TextoEn(d, 340, 15);
        QVERIFY(z != "<none>");
        QCOMPARE(TextoEn(d, 485, 15), z);

        // Current-fed: the feed voltage is the feed current times Z.
        an.ALIMCORR = 1;
        an.ANTENA = Ali;
        an.primer_elemento->alimentacion = {0, 2};
        an.MODIFICADO = an.CALCULAR = 1;
        v->Orden(501);
        const auto d2 = DibujoDatos();
        const complejo Z = LeerImpedancia(TextoEn(d2, 340, 15));
        QCOMPARE(TextoEn(d2, 485, 15), TextoEn(d2, 340, 15));
        const complejo V = LeerImpedancia(TextoEn(d2, 205, 15).replace(TextoEn(d2, 205, 15).find('j'), 1, "j "));
        QVERIFY(std::fabs(V.r - (-2 * Z.i)) < 0.002 && std::fabs(V.i - 2 * Z.r) < 0.002);
    }

    void corrienteNulaSinImpedancia()
    {
        ListaDeDipolos(an, 1, 1);
        InicializarMatrices(an);
        CalcularResultados(an);
        an.MODIFICADO = an.CALCULAR = 0;
        an.matriz_i[0] = {0, 0};
        const auto d = DibujoDatos();
        QCOMPARE(TextoEn(d, 380, 15), std::string("æ"));
        QCOMPARE(TextoEn(d, 525, 15), std::string("æ"));
    }

    void barraDeProgreso()
    {
        struct Caso {
            int progreso, maximo;
            int derecha; // right end of the bar, 0: nothing drawn
            const char* porcentaje;
        };
        const Caso casos[] = {{2, 8, 70, "25 %"}, {4, 8, 120, "50 %"}, {8, 8, 0, nullptr}, {99, 100, 218, "99 %"},
                              {3, 100, 26, "3 %"}};
        for (const Caso& c : casos) {
            SuperficieRegistro dc(ANCHO_PROGRESO, ALTO_PROGRESO);
            DibujaBarra(dc, "Calculando resultados...                ", c.progreso, c.maximo);
            if (!c.derecha) {
                QVERIFY(dc.Registro().empty());
                continue;
            }
            QCOMPARE(dc.Registro().size(), std::size_t{2});
            const Primitiva& barra = dc.Registro()[0];
            QCOMPARE(barra.tipo, Primitiva::Tipo::RELLENO);
            QCOMPARE(barra.pincel.color, RGB(0, 0, 255));
            QCOMPARE(barra.x1, 21);
            QCOMPARE(barra.y1, 21);
            QCOMPARE(barra.x2, c.derecha);
            QCOMPARE(barra.y2, 39);
            QCOMPARE(TextoEn(dc.Registro(), 100, 22), std::string(c.porcentaje));
        }
        for (int p : {0, 1}) {
            SuperficieRegistro dc(ANCHO_PROGRESO, ALTO_PROGRESO);
            DibujaBarra(dc, "Calculando diagrama...          ", p, 8);
            QCOMPARE(TextoEn(dc.Registro(), 20, 2), std::string("Calculando diagrama...        "));
            QCOMPARE(dc.Registro()[1].tipo, Primitiva::Tipo::RECTANGULO);
            QCOMPARE(dc.Registro()[1].x1, 20);
            QCOMPARE(dc.Registro()[1].x2, 220);
            QCOMPARE(dc.Registro()[2].tipo, Primitiva::Tipo::RELLENO);
        }
    }

    // Thousands of calls in a row: every one draws on the window, the
    // screen is brought up to date at every start of a bar, and otherwise at
    // most once per interval.
    void indicadorDibujaCadaLlamadaYMuestraAlRitmoDeLaPantalla()
    {
        VentanaRegistro ventana(ANCHO_PROGRESO, ALTO_PROGRESO);
        int mostrados = 0;
        IndicadorVentana indicador(&ventana, [&mostrados] { ++mostrados; });
        const auto inicio = std::chrono::steady_clock::now();
        const int llamadas = 3000, barras = 3;
        for (int b = 0; b < barras; ++b)
            for (int q = 0; q < llamadas / barras; ++q)
                indicador.Barra("Calculando matriz_i...                 ", q, llamadas / barras - 1);
        const auto transcurrido = std::chrono::steady_clock::now() - inicio;
        QCOMPARE(ventana.tomadas, llamadas);
        QCOMPARE(ventana.devueltas, llamadas);
        // Calls 0 and 1 of each bar, and one per interval at the most.
        const long intervalos = static_cast<long>(transcurrido / IndicadorVentana::INTERVALO_PANTALLA);
        QVERIFY(mostrados >= 2 * barras);
        QVERIFY2(mostrados <= 2 * barras + intervalos + 1, std::to_string(mostrados).c_str());
        // After a pause the next call reaches the screen.
        const int antes = mostrados;
        QTest::qWait(static_cast<int>(IndicadorVentana::INTERVALO_PANTALLA.count()) + 5);
        indicador.Barra("Calculando matriz_i...                 ", 500, 999);
        QCOMPARE(mostrados, antes + 1);
    }

    void ventanaDeProgresoSeVeEnCadaLlamada()
    {
        v->show();
        QWidget* prog = v->Progreso();
        BarraProgreso("Calculando matriz_z...                 ", 0, 8);
        QVERIFY(prog->isVisible());
        BarraProgreso("Calculando matriz_z...                 ", 4, 8);
        const QImage imagen = v->Progreso()->ImagenCliente();
        QCOMPARE(imagen.pixelColor(60, 30), QColor(0, 0, 255));
        QCOMPARE(imagen.pixelColor(150, 30).rgb() & 0xFFFFFF, 0xFFFFFFu);
        QVERIFY(prog->isVisible());
        QuitaBarra();
        QVERIFY(!prog->isVisible());
    }

    void geometriaCajaYColores()
    {
        VentanaRegistro ventana(640, 440);
        const Sustituye<Ventana*> en_ventana(hwnd, &ventana);
        AnchoPantalla = 640;
        AltoPantalla = 440;
        // One half-wave dipole keeps the box of two wavelengths either side.
        Geometria(an);
        QCOMPARE(menor_x, -2.0f);
        QCOMPARE(mayor_x, 2.0f);
        QCOMPARE(menor_y, -2.0f);
        QCOMPARE(mayor_y, 2.0f);
        QVERIFY(HayTexto(ventana.registro, "+x") && HayTexto(ventana.registro, "+y") &&
                HayTexto(ventana.registro, "+z"));
        QCOMPARE(ventana.tomadas, ventana.devueltas);

        // A dipole far out widens the box by twice its length.
        ListaDeDipolos(an, 2);
        an.primer_elemento->siguiente_elemento->posicion = {0, 3, 0};
        marca = 2;
        ventana.registro.clear();
        Geometria(an);
        QCOMPARE(mayor_x, 4.0f);
        // The selected element only is red, with magenta boxes.
        std::vector<COLORREF> dipolos, cajas;
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Primitiva::Tipo::LINEA) {
                if (p.pluma.estilo == PS_SOLID && p.pluma.color != RGB(0, 250, 0))
                    dipolos.push_back(p.pluma.color);
                if (p.pluma.estilo == PS_DOT)
                    cajas.push_back(p.pluma.color);
            }
        QCOMPARE(dipolos, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(250, 0, 0)}));
        QVERIFY(!cajas.empty());
        for (COLORREF c : cajas)
            QCOMPARE(c, RGB(255, 0, 255)); // the first dipole sits at the origin: no box
    }

    void geometriaMuestraElSuelo()
    {
        VentanaRegistro ventana(640, 440);
        const Sustituye<Ventana*> en_ventana(hwnd, &ventana);
        AnchoPantalla = 640;
        AltoPantalla = 440;
        const COLORREF marron = RGB(150, 90, 30);
        auto del_suelo = [&] {
            std::vector<Primitiva> lineas;
            for (const Primitiva& p : ventana.registro)
                if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.color == marron)
                    lineas.push_back(p);
            return lineas;
        };
        // Free space: no ground drawn, the sketch as it was.
        Geometria(an);
        const std::vector<Primitiva> libre = ventana.registro;
        QVERIFY(del_suelo().empty());
        QVERIFY(!HayTexto(ventana.registro, "suelo z = 0") && !HayTexto(ventana.registro, "suelo x = 0"));
        // The plane z = 0 seen from above: its lines run along y (level) or
        // along x (down and to the left at the projection's angle); the plane
        // x = 0 face on, its lines level or upright.  Inside the box.
        for (DipolosSobreSuelo d : {DipolosSobreSuelo::verticales, DipolosSobreSuelo::horizontales}) {
            an.suelo = {TipoSuelo::perfecto, d, 13, 0.005L};
            an.primer_elemento->posicion = {1, 0, 1};
            ventana.registro.clear();
            Geometria(an);
            const bool vertical = d == DipolosSobreSuelo::verticales;
            QVERIFY(HayTexto(ventana.registro, vertical ? "suelo z = 0" : "suelo x = 0"));
            const std::vector<Primitiva> lineas = del_suelo();
            QCOMPARE(lineas.size(), 18u);
            for (const Primitiva& p : lineas) {
                const int du = p.x2 - p.x1, dv = p.y2 - p.y1;
                const bool nivelada = dv == 0, vertical_en_vista = du == 0;
                const bool a_lo_largo_de_x = du != 0 && std::fabs(static_cast<double>(dv) / du - 0.6428 / 0.766) < 0.02;
                QVERIFY(vertical ? nivelada || a_lo_largo_de_x : nivelada || vertical_en_vista);
                for (int u : {p.x1, p.x2})
                    QVERIFY(u >= 100 * menor_x && u <= 100 * mayor_x);
                for (int v : {p.y1, p.y2})
                    QVERIFY(v >= 100 * menor_y && v <= 100 * mayor_y);
            }
            QCOMPARE(ventana.tomadas, ventana.devueltas);
        }
        an.suelo = Suelo{};
        an.primer_elemento->posicion = {0, 0, 0};
        ventana.registro.clear();
        Geometria(an);
        QCOMPARE(ventana.registro.size(), libre.size());
    }

    void geometriaNoPasaDelFinalDeLaLista()
    {
        VentanaRegistro ventana(640, 440);
        const Sustituye<Ventana*> en_ventana(hwnd, &ventana);
        AnchoPantalla = 640;
        AltoPantalla = 440;
        ListaDeDipolos(an, 2);
        an.ultimo_numero = 5; // a count that does not match the list
        Geometria(an);
        int dipolos = 0;
        for (const Primitiva& p : ventana.registro)
            if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.estilo == PS_SOLID && p.pluma.color != RGB(0, 250, 0))
                ++dipolos;
        QCOMPARE(dipolos, 2);
        an.ultimo_numero = 2;
    }

    void geometriaCajaDePosicion()
    {
        VentanaRegistro ventana(640, 440);
        const Sustituye<Ventana*> en_ventana(hwnd, &ventana);
        AnchoPantalla = 640;
        AltoPantalla = 440;
        struct Caso {
            punto p;
            const char* trazos; // L line, M move, after the first move to the point
        };
        const Caso casos[] = {
            {{1, 2, 3}, "LLLLLLLMLL"},
            {{1, 0, 0}, "LLLLMLMMML"}, // on the x axis: no edge along it
            {{0, 2, 0}, "MLMLLLLMLM"},
        };
        for (const Caso& c : casos) {
            ventana.registro.clear();
            Coordenadas(c.p.x, c.p.y, c.p.z, 0);
            std::string trazos;
            for (std::size_t i = 1; i < ventana.registro.size(); ++i)
                trazos += ventana.registro[i].tipo == Primitiva::Tipo::LINEA ? 'L' : 'M';
            QCOMPARE(trazos, std::string(c.trazos));
            QCOMPARE(ventana.registro[0].tipo, Primitiva::Tipo::MOVER);
            QCOMPARE(ventana.registro[0].x1, static_cast<int>(100 * (c.p.y - 0.766 * c.p.x)));
        }
    }

    void geometriaReflectorParEImpar()
    {
        VentanaRegistro ventana(640, 440);
        const Sustituye<Ventana*> en_ventana(hwnd, &ventana);
        AnchoPantalla = 640;
        AltoPantalla = 440;
        for (int n : {4, 5}) {
            BorrarLista(an);
            elemento r = ElementoPredeterminado();
            r.tipo = reflector;
            r.n_dipolos_ancho = n;
            r.separacion = 0.25;
            r.angulo_eje_x = 0;
            r.angulo_entre_caras = PI / 2;
            Anadir(r);
            ventana.registro.clear();
            Geometria(an);
            int dipolos = 0;
            bool en_vertice = false;
            for (const Primitiva& p : ventana.registro)
                if (p.tipo == Primitiva::Tipo::LINEA && p.pluma.estilo == PS_SOLID && p.pluma.color == RGB(250, 0, 0)) {
                    ++dipolos;
                    en_vertice = en_vertice || (p.x1 == 0 && p.x2 == 0);
                }
            QCOMPARE(dipolos, n);
            QCOMPARE(en_vertice, n % 2 == 1);
        }
    }

    void presentacionSoloConAceptar()
    {
        std::unique_ptr<DialogoImagen> splash(CrearPresentacion(v.get()));
        QCOMPARE(splash->size(), QSize(620, 380));
        QCOMPARE(splash->Aceptar()->text(), QStringLiteral("Aceptar"));
        splash->open();
        QTest::keyClick(splash.get(), Qt::Key_Escape);
        QVERIFY(splash->isVisible());
        splash->close();
        QVERIFY(splash->isVisible());
        splash->Aceptar()->click();
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->result(), 0);

        std::unique_ptr<DialogoImagen> acerca(CrearAcercaDe(v.get()));
        acerca->open();
        QTest::keyClick(acerca.get(), Qt::Key_Escape);
        QVERIFY(!acerca->isVisible());
        QCOMPARE(acerca->result(), 1);
    }

    void recursosPresentes()
    {
        for (const char* icono : {"ICON_1", "ICON_GRAFICA", "ICON_AYUDA"})
            QVERIFY2(!LoadIcon(icono).isNull(), icono);
        QVERIFY(!LoadBitmap("BITMAP_PRESENTA").isNull());
        QVERIFY(!LoadBitmap("BITMAP_ACERCADE").isNull());
        QVERIFY(LoadBitmap("BITMAP_PRESENTA").width() <= 267 * PIXELES_UNIDAD);
        QVERIFY(LoadBitmap("BITMAP_ACERCADE").width() <= 248 * PIXELES_UNIDAD);
        QVERIFY(LoadCursor("CURSOR_TIEMPO").shape() == Qt::BitmapCursor);
    }

    // Qt's own buttons in the user's language, and in Spanish for a language
    // Qt has no texts for (the "C" locale among them).
    void textosDeQtEnElIdiomaDelUsuario_data()
    {
        QTest::addColumn<QLocale>("idioma");
        QTest::addColumn<QString>("cancelar");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("Cancelar");
        QTest::newRow("Esperanto") << QLocale(QLocale::Esperanto) << QStringLiteral("Cancelar");
        QTest::newRow("francés") << QLocale(QLocale::French) << QStringLiteral("Annuler");
    }
    void textosDeQtEnElIdiomaDelUsuario()
    {
        QFETCH(QLocale, idioma);
        QFETCH(QString, cancelar);
        QTranslator* traduccion = InstalarTraduccionesQt(*qApp, idioma);
        QVERIFY(traduccion);
        QMessageBox caja(QMessageBox::Warning, QStringLiteral("Atención:"), QStringLiteral("texto"),
                         QMessageBox::Ok | QMessageBox::Cancel);
        const QString texto = caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&'));
        QCoreApplication::removeTranslator(traduccion);
        delete traduccion;
        QCOMPARE(texto, cancelar);
    }
};

QTEST_MAIN(PruebaVentanas)
#include "prueba_ventanas.moc"
