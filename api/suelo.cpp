// The ground under an antenna of the library.
#include "interno.h"

#include "model/funcione.h"
#include "pattern/ajustes_datos.h"
#include "pattern/suelo_datos.h"

#include <vector>

namespace vastreno {

using interno::Llamada;

namespace interno {

::Suelo AlCore(const Suelo& s)
{
    ::Suelo n;
    n.tipo = s.tipo == TipoSuelo::perfecto ? ::TipoSuelo::perfecto
             : s.tipo == TipoSuelo::real   ? ::TipoSuelo::real
                                           : ::TipoSuelo::libre;
    n.dipolos = s.dipolos == DipolosSobreSuelo::verticales ? ::DipolosSobreSuelo::verticales
                                                           : ::DipolosSobreSuelo::horizontales;
    n.permitividad = s.permitividad;
    n.conductividad = s.conductividad;
    if (const std::string fallo = ComprobarSuelo(n.permitividad, n.conductividad); !fallo.empty())
        throw Error(fallo, TITULO_AJUSTES);
    return n;
}

Suelo DelCore(const ::Suelo& n)
{
    Suelo s;
    s.tipo = n.tipo == ::TipoSuelo::perfecto ? TipoSuelo::perfecto
             : n.tipo == ::TipoSuelo::real   ? TipoSuelo::real
                                             : TipoSuelo::libre;
    s.dipolos = n.dipolos == ::DipolosSobreSuelo::verticales ? DipolosSobreSuelo::verticales
                                                             : DipolosSobreSuelo::horizontales;
    s.permitividad = n.permitividad;
    s.conductividad = n.conductividad;
    return s;
}

} // namespace interno

void Antena::FijarSuelo(const Suelo& suelo)
{
    const ::Suelo s = interno::AlCore(suelo);
    // The list as it stands, over the new ground, through the check every
    // list passes; refused, the ground in force stays.
    const Llamada ll;
    std::vector<elemento> lista;
    for (const elemento* e = d_->an.primer_elemento; e; e = e->siguiente_elemento)
        lista.push_back(*e);
    if (CruzaElSuelo(lista, s))
        ll.Fallar();
    // What the analysis does not see (the constants of a perfect ground,
    // all of free space) leaves the results current, as in the dialog.
    if (!MismoSuelo(s, d_->an.suelo))
        interno::Cambiada(d_->an);
    d_->an.suelo = s;
    d_->por_comprobar = true;
}

Suelo Antena::SueloActual() const { return interno::DelCore(d_->an.suelo); }

} // namespace vastreno
