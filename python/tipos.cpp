// The library's values in Python: the point and the direction (also from a
// tuple), the four elements, the builders' values, the cut's and the
// sweep's settings, a port, a warning, the cut's results (its samples as
// NumPy arrays) and the enumerations.
#include "valores.h"

namespace enlaces {

namespace {

using namespace vastreno;

void Enumeraciones(py::module_& m)
{
    py::enum_<Modelo>(m, "Modelo", "El modelo de la impedancia mutua.")
        .value("clasico", Modelo::clasico)
        .value("preciso", Modelo::preciso);
    py::enum_<Solucion>(m, "Solucion", "La resolución del sistema.")
        .value("eliminacion", Solucion::eliminacion)
        .value("refinada", Solucion::refinada)
        .value("automatica", Solucion::automatica);
    py::enum_<Alimentacion>(m, "Alimentacion", "Alimentación por tensiones o por corrientes.")
        .value("tensiones", Alimentacion::tensiones)
        .value("corrientes", Alimentacion::corrientes);
}

void PuntoYDireccion(py::module_& m)
{
    Valores<Punto>(m, "Punto", "Un punto (m).")
        .Campo("x", &Punto::x, "m")
        .Campo("y", &Punto::y, "m")
        .Campo("z", &Punto::z, "m")
        .Clase()
        .def(py::init([](RealPython x, RealPython y, RealPython z) { return Punto{x.valor, y.valor, z.valor}; }),
             py::arg("x"), py::arg("y") = RealPython{}, py::arg("z") = RealPython{})
        .def(py::init([](const py::sequence& s) {
            if (py::len(s) != 3)
                throw Error("Un punto tiene tres coordenadas (x, y, z).");
            return Punto{s[0].cast<RealPython>().valor, s[1].cast<RealPython>().valor,
                         s[2].cast<RealPython>().valor};
        }));
    py::implicitly_convertible<py::tuple, Punto>();
    py::implicitly_convertible<py::list, Punto>();

    Valores<Direccion>(m, "Direccion", "Una dirección: theta y phi en grados.")
        .Campo("theta", &Direccion::theta, "grados")
        .Campo("phi", &Direccion::phi, "grados")
        .Clase()
        .def(py::init([](RealPython theta, RealPython phi) { return Direccion{theta.valor, phi.valor}; }),
             py::arg("theta"), py::arg("phi") = RealPython{Direccion{}.phi})
        .def(py::init([](const py::tuple& t) {
            if (py::len(t) != 2)
                throw Error("Una dirección tiene dos ángulos (theta, phi).");
            return Direccion{t[0].cast<RealPython>().valor, t[1].cast<RealPython>().valor};
        }));
    py::implicitly_convertible<py::tuple, Direccion>();
}

void Elementos(py::module_& m)
{
    Valores<Dipolo>(m, "Dipolo", "Un dipolo; alimentacion 0 lo deja sin alimentar.")
        .Campo("longitud", &Dipolo::longitud, "m")
        .Campo("radio", &Dipolo::radio, "m")
        .Campo("posicion", &Dipolo::posicion, "el centro")
        .Campo("modos", &Dipolo::modos, "modos de corriente")
        .Campo("alimentacion", &Dipolo::alimentacion, "V (A con alimentación por corrientes)")
        .Clase();
    Valores<DipoloDoblado>(m, "DipoloDoblado", "Un dipolo doblado.")
        .Campo("longitud", &DipoloDoblado::longitud, "m")
        .Campo("radio", &DipoloDoblado::radio, "m, de cada hilo")
        .Campo("separacion", &DipoloDoblado::separacion, "m, entre los dos hilos")
        .Campo("posicion", &DipoloDoblado::posicion, "el centro")
        .Campo("modos", &DipoloDoblado::modos, "modos de corriente")
        .Campo("alimentacion", &DipoloDoblado::alimentacion, "V (A con alimentación por corrientes)")
        .Clase();
    Valores<Plano>(m, "Plano", "Un plano de dipolos en filas, sin alimentar.")
        .Campo("longitud", &Plano::longitud, "m")
        .Campo("radio", &Plano::radio, "m")
        .Campo("modos", &Plano::modos, "modos de cada dipolo")
        .Campo("dipolos_por_fila", &Plano::dipolos_por_fila, "")
        .Campo("filas", &Plano::filas, "")
        .Campo("separacion", &Plano::separacion, "m, entre los dipolos de una fila")
        .Campo("separacion_filas", &Plano::separacion_filas, "m, entre filas")
        .Campo("posicion", &Plano::posicion, "el primer dipolo de la primera fila")
        .Campo("angulo_eje_x", &Plano::angulo_eje_x, "grados: la dirección de las filas")
        .Clase();
    Valores<Reflector>(m, "Reflector", "Un reflector diédrico de dipolos en dos caras, sin alimentar.")
        .Campo("longitud", &Reflector::longitud, "m")
        .Campo("radio", &Reflector::radio, "m")
        .Campo("modos", &Reflector::modos, "modos de cada dipolo")
        .Campo("dipolos", &Reflector::dipolos, "en total")
        .Campo("separacion", &Reflector::separacion, "m, entre los dipolos de una cara")
        .Campo("posicion", &Reflector::posicion, "la esquina")
        .Campo("angulo_eje_x", &Reflector::angulo_eje_x, "grados: la primera cara")
        .Campo("angulo_entre_caras", &Reflector::angulo_entre_caras, "grados")
        .Clase();
}

void Constructores(py::module_& m)
{
    Valores<Yagi>(m, "Yagi",
                  "Los valores del constructor de Yagis (m; números de elementos y de modos como los toma su "
                  "diálogo), con los iniciales del constructor.",
                  Yagi::Inicial())
        .Campo("lr", &Yagi::lr, "reflectores: longitud")
        .Campo("rr", &Yagi::rr, "reflectores: radio")
        .Campo("mr", &Yagi::mr, "reflectores: modos")
        .Campo("nr", &Yagi::nr, "reflectores: número")
        .Campo("sr", &Yagi::sr, "reflectores: separación")
        .Campo("la", &Yagi::la, "elemento alimentado: longitud")
        .Campo("ra", &Yagi::ra, "elemento alimentado: radio")
        .Campo("ma", &Yagi::ma, "elemento alimentado: modos")
        .Campo("sa", &Yagi::sa, "elemento alimentado: separación de los hilos si es doblado")
        .Campo("ld", &Yagi::ld, "directores: longitud")
        .Campo("rd", &Yagi::rd, "directores: radio")
        .Campo("md", &Yagi::md, "directores: modos")
        .Campo("nd", &Yagi::nd, "directores: número")
        .Campo("sd", &Yagi::sd, "directores: separación")
        .Campo("dr", &Yagi::dr, "del reflector al elemento alimentado")
        .Campo("dd", &Yagi::dd, "del elemento alimentado al primer director")
        .Campo("tipo", &Yagi::tipo, "elemento alimentado: 1 dipolo, 0 dipolo doblado")
        .Clase();
    Valores<Array>(m, "Array",
                   "Los valores del constructor de arrays: nx x ny x nz dipolos iguales con una fase progresiva "
                   "(grados) a lo largo de cada eje.",
                   Array::Inicial())
        .Campo("l", &Array::l, "longitud")
        .Campo("r", &Array::r, "radio")
        .Campo("m", &Array::m, "modos")
        .Campo("nx", &Array::nx, "")
        .Campo("ny", &Array::ny, "")
        .Campo("nz", &Array::nz, "")
        .Campo("sx", &Array::sx, "m")
        .Campo("sy", &Array::sy, "m")
        .Campo("sz", &Array::sz, "m")
        .Campo("fx", &Array::fx, "grados")
        .Campo("fy", &Array::fy, "grados")
        .Campo("fz", &Array::fz, "grados")
        .Clase();
    Valores<LogPeriodica>(m, "LogPeriodica",
                          "Los valores del constructor de antenas logoperiódicas: n dipolos a lo largo de +y desde el "
                          "más largo (en el origen) hasta el más corto (alimentado), cada uno tau veces el anterior y "
                          "a 2 sigma veces su longitud de él, cada par de vecinos unido por una línea cruzada de z0 "
                          "ohmios.",
                          LogPeriodica::Inicial())
        .Campo("tau", &LogPeriodica::tau, "relación de escala, entre 0 y 1")
        .Campo("sigma", &LogPeriodica::sigma, "espaciado relativo")
        .Campo("n", &LogPeriodica::n, "número de elementos, entero desde 2")
        .Campo("por_frecuencia", &LogPeriodica::por_frecuencia,
               "True: el más largo mide media longitud de onda en f_mhz; False: mide l")
        .Campo("l", &LogPeriodica::l, "m: longitud del elemento más largo")
        .Campo("f_mhz", &LogPeriodica::f_mhz, "MHz: frecuencia más baja")
        .Campo("r", &LogPeriodica::r, "m: radio de todos los dipolos")
        .Campo("m", &LogPeriodica::m, "modos por dipolo")
        .Campo("z0", &LogPeriodica::z0, "ohmios: impedancia de la línea")
        .Clase();
}

void Ajustes(py::module_& m)
{
    Valores<AjustesCorte>(m, "AjustesCorte",
                          "El corte del diagrama: theta False corta en phi (phi fija, theta recorre la vuelta), "
                          "True en theta; 5 x precision pasos; el ancho del haz a nivel dB del máximo.")
        .Campo("theta", &AjustesCorte::theta, "")
        .Campo("angulo", &AjustesCorte::angulo, "el ángulo fijo, grados")
        .Campo("precision", &AjustesCorte::precision, "")
        .Campo("nivel", &AjustesCorte::nivel, "dB")
        .Clase();
    Valores<AjustesBarrido>(m, "AjustesBarrido",
                            "Un barrido de frecuencia: la banda (MHz), los puntos, la impedancia de referencia y "
                            "la dirección de la ganancia dada (sin ella, la del máximo en la primera frecuencia).")
        .Campo("f1_mhz", &AjustesBarrido::f1_mhz, "MHz")
        .Campo("f2_mhz", &AjustesBarrido::f2_mhz, "MHz")
        .Campo("puntos", &AjustesBarrido::puntos, "")
        .Campo("z0", &AjustesBarrido::z0, "ohmios")
        .Campo("direccion_fija", &AjustesBarrido::direccion_fija, "Direccion o None")
        .Clase();
}

void Resultados(py::module_& m)
{
    Valores<Puerto>(m, "Puerto", "Un elemento alimentado tras el análisis.")
        .Campo("elemento", &Puerto::elemento, "su número en la lista, desde 1")
        .Campo("impedancia", &Puerto::impedancia, "ohmios; None sin corriente en la alimentación")
        .Campo("tension", &Puerto::tension, "V, en los terminales")
        .Campo("alimentacion", &Puerto::alimentacion, "la alimentación dada")
        .Clase();
    Valores<Aviso>(m, "Aviso", "Un aviso de hilo fino.")
        .Campo("elemento", &Aviso::elemento, "desde 1; 0 para la antena entera")
        .Campo("largo", &Aviso::largo, "segmentos largos para su radio (si no, cortos)")
        .Campo("radios", &Aviso::radios, "longitud del segmento entre el radio")
        .Campo("texto", &Aviso::texto, "")
        .Clase();
    py::class_<ResultadoCorte>(m, "ResultadoCorte",
                               "El último corte: sus muestras (ángulo recorrido en grados, nivel en dB del "
                               "máximo), el máximo y dónde está, el ancho del haz y las relaciones F/B y F/R.")
        .def_readonly("ajustes", &ResultadoCorte::ajustes)
        .def_property_readonly("angulos", [](const ResultadoCorte& r) { return Reales(r.angulos); }, "grados")
        .def_property_readonly("niveles", [](const ResultadoCorte& r) { return Reales(r.niveles); }, "dB")
        .def_readonly("ganancia_max_dbi", &ResultadoCorte::ganancia_max_dbi)
        .def_readonly("direccion_max", &ResultadoCorte::direccion_max, "grados")
        .def_readonly("ancho_haz", &ResultadoCorte::ancho_haz, "grados; 0 si no se encontró")
        .def_readonly("fb_db", &ResultadoCorte::fb_db)
        .def_readonly("fr_db", &ResultadoCorte::fr_db)
        .def("__repr__", [](const ResultadoCorte& r) {
            return "ResultadoCorte(" + std::to_string(r.angulos.size()) + " puntos, ganancia_max_dbi=" +
                   py::repr(py::float_(static_cast<double>(r.ganancia_max_dbi))).cast<std::string>() + ")";
        });
}

} // namespace

void EnlazarTipos(py::module_& m)
{
    Enumeraciones(m);
    PuntoYDireccion(m);
    Elementos(m);
    Constructores(m);
    Ajustes(m);
    Resultados(m);
}

} // namespace enlaces
