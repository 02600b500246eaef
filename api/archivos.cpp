// The files of an antenna of the library: its antenna file, its NEC-2 deck
// and the CSV of its cut.
#include "interno.h"

#include "definition/nec.h"
#include "pattern/csv.h"
#include "platform/escritura.h"

#include <filesystem>

namespace vastreno {

using interno::Llamada;

namespace {

// The antenna as analysed, with its settings: a file that reads back to it.
ArchivoAntena ComoArchivo(Antena::Datos& d)
{
    const Llamada ll;
    interno::Comprobar(d, ll);
    AjustesArchivo ajustes = AjustesDelPrograma(d.an, d.otro_min, d.otro_max);
    ajustes.con_barrido = d.con_barrido;
    ajustes.barrido = d.barrido;
    ajustes.barrido.parte = ajustes.barrido.partes = 1;
    return AntenaDelPrograma(d.an, ajustes);
}

// The name a deck's comments give the antenna.
std::string NombreMazo(const Antena::Datos& d, const std::string& nombre)
{
    if (!nombre.empty())
        return nombre;
    return d.nombre.empty() ? std::string("antena") : std::filesystem::path(d.nombre).filename().string();
}

AntenaNec ComoMazo(Antena::Datos& d, const std::string& nombre)
{
    const Llamada ll;
    interno::Comprobar(d, ll);
    return AntenaNecDelPrograma(d.an, NombreMazo(d, nombre));
}

} // namespace

std::string Antena::TextoJson() const { return TextoAntena(ComoArchivo(*d_)); }

void Antena::Guardar(const std::string& ruta) const
{
    std::string error;
    if (!GuardarAntena(ruta, ComoArchivo(*d_), &error))
        interno::FallarCon(error);
}

std::string Antena::TextoNec(const std::string& nombre) const
{
    std::string texto, error;
    if (!EscribirNecTexto(ComoMazo(*d_, nombre), &texto, &error))
        interno::FallarCon(error);
    return texto;
}

void Antena::GuardarNec(const std::string& ruta, const std::string& nombre) const
{
    std::string error;
    if (!EscribirNec(ruta, ComoMazo(*d_, nombre), &error))
        interno::FallarCon(error);
}

std::string Antena::TextoCsvCorte()
{
    const Llamada ll;
    interno::Cortada(*d_, ll);
    return TextoCorteCsv(d_->an);
}

void Antena::GuardarCsvCorte(const std::string& ruta)
{
    const std::string texto = TextoCsvCorte();
    std::string error;
    if (!EscribirArchivoSeguro(ruta, texto, &error))
        interno::FallarCon(error);
}

} // namespace vastreno
