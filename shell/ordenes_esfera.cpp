// The commands of the whole sphere: its maximum for the results panel, the
// gain map's window and its click, and the pair of cuts through the
// maximum in the diagram.
#include "shell/ventanas.h"

#include "graphics/graficas.h"
#include "graphics/mapa_ganancia.h"
#include "model/declara.h"
#include "pattern/ajustes_datos.h"
#include "pattern/esfera.h"
#include "pattern/estado.h"
#include "pattern/procesos.h"
#include "pattern/textos.h"
#include "platform/mensajes.h"
#include "platform/progreso.h"
#include "shell/colocacion.h"
#include "shell/mapa_ventana.h"
#include "shell/patron3d_ventana.h"
#include "shell/progreso_cancelable.h"
#include "shell/recursos.h"
#include "shell/vista.h"
#include "solver/adaptar.h"

#include <QScreen>

#include <cmath>
#include <numbers>

namespace {


// An angle in degrees in (-180, 180], as the cuts take phi.
long double Centrado(long double grados)
{
    long double x = std::remainder(grados, 360.0L);
    if (x <= -180)
        x += 360;
    return x == 0 ? 0.0L : x;
}

} // namespace

void VentanaVastreno::MaximoEsfera()
{
    ConCursorDeEspera([this] { MaximoEsferaAlDia(an_); });
    // The results panel shows it.
    cliente_->InvalidateRect();
}

bool VentanaVastreno::RejillaDeLaEsfera()
{
    DialogoMapa dialogo(this, &ajustes_mapa_);
    dialogo.Ejecutar();
    if (!dialogo.Aceptado())
        return false;
    bool hecho = false;
    std::string error;
    ConCursorDeEspera([&] {
        if (!MaximoEsferaAlDia(an_))
            return;
        // The grid drawn last serves while it is of this solution and of
        // these steps: a new floor only draws it again.
        const EstadoSolucion s = SolucionActual(an_);
        if (rejilla_numero_ != 0 && rejilla_numero_ == s.numero && rejilla_pasos_[0] == ajustes_mapa_.paso_theta &&
            rejilla_pasos_[1] == ajustes_mapa_.paso_phi) {
            hecho = true;
            return;
        }
        RejillaGanancia r;
        hecho = CalcularRejilla(an_, ajustes_mapa_.paso_theta, ajustes_mapa_.paso_phi, &r, &error) != 0;
        QuitaBarra();
        if (hecho) {
            rejilla_ = std::move(r);
            rejilla_numero_ = s.numero;
            rejilla_pasos_[0] = ajustes_mapa_.paso_theta;
            rejilla_pasos_[1] = ajustes_mapa_.paso_phi;
        }
    });
    // The panel shows the maximum, whatever became of the grid.
    cliente_->InvalidateRect();
    if (!error.empty())
        MessageBox(error, "Datos incorrectos:");
    return hecho;
}

template <class V>
V* VentanaVastreno::MostrarEsfera(V*& ventana)
{
    if (!ventana) {
        // A window of its own, as the sweep's, opening beside the main one.
        ventana = new V(nullptr, Qt::Window);
        ventana->setWindowIcon(LoadIcon("ICON_GRAFICA"));
        if (const QScreen* pantalla = screen()) {
            const QRect lugar = LugarBarrido(pantalla->availableGeometry(), frameGeometry(), ventana->size());
            ventana->move(lugar.topLeft());
            ventana->resize(lugar.size());
        }
    }
    ventana->Mostrar(MapaDeRejilla(rejilla_, an_.maximo_esfera), ajustes_mapa_.suelo);
    Mostrar(ventana);
    ventana->raise();
    ventana->activateWindow();
    return ventana;
}

void VentanaVastreno::MapaGanancia()
{
    if (!RejillaDeLaEsfera())
        return;
    const bool nueva = !mapa_;
    MostrarEsfera(mapa_);
    if (nueva)
        mapa_->AlElegir([this](long double theta, long double phi) { CorteDelMapa(theta, phi); });
    MarcarCortesEnMapa();
}

void VentanaVastreno::Patron3DGanancia()
{
    if (RejillaDeLaEsfera())
        MostrarEsfera(patron3d_);
}

void VentanaVastreno::MarcarCortesEnMapa()
{
    if (!mapa_)
        return;
    std::vector<CorteMapa> cortes;
    if (PRIMERAVEZ == 0) {
        // The grid's phi runs from 0 below 360.
        const long double phi = std::fmod(an_.PHI + 360, 360.0L);
        cortes.push_back(an_.CORTETHETA ? CorteMapa{true, an_.TH90} : CorteMapa{false, phi});
        // With the pair, the theta cut across the maximum too.
        if (par_en_diagrama_ && HayComparacion() && !an_.CORTETHETA)
            cortes.push_back({true, RadianesAGrados(an_.maximo_esfera.theta)});
    }
    mapa_->FijarCortes(std::move(cortes));
}

void VentanaVastreno::CorteDelMapa(long double theta, long double phi)
{
    // Rounded to a hundredth of a degree, as a user would type it.
    const long double angulo = std::round((an_.CORTETHETA ? theta : Centrado(phi)) * 100) / 100;
    if (!ComprobarAnguloFijo(an_.CORTETHETA ? "Theta" : "Phi", angulo).empty())
        return;
    (an_.CORTETHETA ? an_.TH90 : an_.PHI) = angulo;
    an_.MODIFICADO = 1;
    Orden(ORDEN_DIAGRAMA);
}

void VentanaVastreno::CortesPorElMaximo()
{
    bool hallado = false;
    ConCursorDeEspera([&] { hallado = MaximoEsferaAlDia(an_) != 0; });
    cliente_->InvalidateRect();
    if (!hallado)
        return;
    const long double theta = RadianesAGrados(an_.maximo_esfera.theta), phi = Centrado(RadianesAGrados(an_.maximo_esfera.phi));
    auto nombre = [this](const char* fijo, long double angulo) {
        const std::string haz = an_.ANCHOHAZ > 0 ? TextoFormato("%.1Lfº", 2 * RadianesAGrados(an_.ANCHOHAZ)) : "---";
        return TextoFormato("%s = %.1Lfº, haz ", fijo, angulo) + haz;
    };
    // The cut across the maximum first: theta fixed at the maximum's, phi
    // swept.  It is kept as the compared cut.
    OlvidarComparacion();
    par_en_diagrama_ = false;
    Mostrar(grafica_);
    const unsigned char corte = an_.CORTETHETA;
    CambiarCorte(an_, 1);
    an_.TH90 = theta;
    an_.MODIFICADO = 1;
    ConCursorDeEspera([this] { ::Diagrama(an_); });
    if (an_.MODIFICADO == 0) {
        const std::string a_traves = nombre("Theta", theta);
        CompararCon(an_, a_traves, "");
        // Then the cut through the maximum: phi fixed, theta swept.
        CambiarCorte(an_, 0);
        an_.PHI = phi;
        an_.MODIFICADO = 1;
        an_.COMPARAR = 1;
        ConCursorDeEspera([this] { ::Diagrama(an_); });
        an_.COMPARAR = 0;
        if (an_.MODIFICADO == 0) {
            NombrarComparacion(a_traves, nombre("Phi", phi));
            par_en_diagrama_ = true;
            PRIMERAVEZ = 0;
            frecuencia_corte_ = an_.Frec;
        } else {
            OlvidarComparacion();
        }
    } else if (corte != an_.CORTETHETA) {
        CambiarCorte(an_, corte);
    }
    MarcarCorte();
    grafica_->InvalidateRect();
    grafica_->UpdateWindow();
    MarcarCortesEnMapa();
    VolverAlFrente();
    cliente_->InvalidateRect();
}
